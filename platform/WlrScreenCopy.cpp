/*
 * Captures every Wayland output through the wlroots screen-copy protocol and joins the copies into
 * one desktop picture. WlrGrabDesktop binds the manager, wl_shm and each output, starts one frame
 * per output and dispatches until every TFrameCopy has ended. The frame listener records the
 * buffer parameters; once they are known, TFrameCopy::Copy allocates a TShmBuffer and asks for the
 * copy. ToImage then turns each buffer into an opaque RGB32 image, placed at the position its
 * output's listener reported. One failed output fails the whole grab.
 */
#include "platform/WlrScreenCopy.h"

#include "platform/WaylandClient.h"

#include "wlr-screencopy-unstable-v1-client.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

constexpr int CopyTimeoutMs = 5000;

// wl_shm formats as four-character codes, beside the two with numbers of their own.
constexpr std::uint32_t FormatXbgr8888 = 0x34324258; // 'XB24'
// In these two formats a 32-bit word holds red in its lowest byte and blue in bits 16-23, the
// reverse of XRGB8888.
constexpr std::uint32_t FormatAbgr8888 = 0x34324241; // 'AB24'

// An output's handle and its place in the desktop layout, as the geometry event gives it.
struct TOutput {
    wl_output* Handle = nullptr;
    QPoint Position;
};

void OutputGeometry(void* Data, wl_output*, int32_t X, int32_t Y, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t)
{
    // Only the position is kept; the output's size comes from its copied buffer instead.
    static_cast<TOutput*>(Data)->Position = QPoint(X, Y);
}
// The other output events are not needed, but the listener needs a function for each of them.
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener OutputListener{OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName,
                                        OutputDescription};

// A shared-memory buffer the compositor copies one output into.
class TShmBuffer {
public:
    // Stride times height bytes: 1920x1080 with stride 7680 makes 8294400 bytes.
    TShmBuffer(wl_shm* Shm, std::uint32_t Format, int Width, int Height, int Stride)
        : FSize(std::size_t(Stride) * std::size_t(Height))
    {
        const int Fd = memfd_create("quillet-screencopy", MFD_CLOEXEC);
        if (Fd < 0)
            return;
        // The memory file is sized before it is mapped and shared. Any failed step leaves Buffer()
        // null, which Copy takes as a failed frame.
        if (ftruncate(Fd, off_t(FSize)) == 0) {
            void* Mapped = mmap(nullptr, FSize, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
            if (Mapped != MAP_FAILED) {
                FData = static_cast<uchar*>(Mapped);
                wl_shm_pool* Pool = wl_shm_create_pool(Shm, Fd, int32_t(FSize));
                FBuffer = wl_shm_pool_create_buffer(Pool, 0, Width, Height, Stride, Format);
                // The buffer keeps the pool's memory after the pool is destroyed, so only the
                // buffer and the mapping need freeing later.
                wl_shm_pool_destroy(Pool);
            }
        }
        // The mapping and the compositor's pool keep the memory, so the descriptor is no longer
        // needed.
        close(Fd);
    }
    ~TShmBuffer()
    {
        if (FBuffer)
            wl_buffer_destroy(FBuffer);
        if (FData)
            munmap(FData, FSize);
    }
    TShmBuffer(const TShmBuffer&) = delete;
    TShmBuffer& operator=(const TShmBuffer&) = delete;

    wl_buffer* Buffer() const { return FBuffer; }
    const uchar* Data() const { return FData; }

private:
    std::size_t FSize;
    uchar* FData = nullptr;
    wl_buffer* FBuffer = nullptr;
};

// One output's copy, from the frame's first event to ready or failed.
struct TFrameCopy {
    wl_shm* Shm = nullptr;
    zwlr_screencopy_frame_v1* Frame = nullptr;
    std::uint32_t Format = 0;
    int Width = 0, Height = 0, Stride = 0;
    // Ended is the only flag the dispatch loop waits on; Failed says how the frame ended.
    bool HaveShm = false, Inverted = false, Ended = false, Failed = false;
    std::unique_ptr<TShmBuffer> Buffer;

    void Copy()
    {
        // Runs at most once per frame, and only once buffer parameters usable with wl_shm have
        // arrived.
        if (Buffer || !HaveShm)
            return;
        Buffer = std::make_unique<TShmBuffer>(Shm, Format, Width, Height, Stride);
        if (!Buffer->Buffer()) {
            Failed = Ended = true;
            return;
        }
        // The outcome of the copy arrives later as a ready or a failed event.
        zwlr_screencopy_frame_v1_copy(Frame, Buffer->Buffer());
    }
};

void FrameBuffer(void* Data, zwlr_screencopy_frame_v1* Frame, uint32_t Format, uint32_t Width, uint32_t Height,
                 uint32_t Stride)
{
    auto& C = *static_cast<TFrameCopy*>(Data);
    C.Format = Format;
    C.Width = int(Width);
    C.Height = int(Height);
    C.Stride = int(Stride);
    // ToImage reads 32-bit words, so the stride must hold four bytes per pixel: a width of 1920
    // needs a stride of at least 7680.
    C.HaveShm = Width > 0 && Height > 0 && Stride >= Width * 4;
    // Before version 3 no list of buffer kinds follows: copy at once.
    if (zwlr_screencopy_frame_v1_get_version(Frame) < 3)
        C.Copy();
}
void FrameFlags(void* Data, zwlr_screencopy_frame_v1*, uint32_t Flags)
{
    // Set when rows arrive bottom-up; ToImage then reads them in reverse.
    static_cast<TFrameCopy*>(Data)->Inverted = Flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}
void FrameReady(void* Data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t)
{
    static_cast<TFrameCopy*>(Data)->Ended = true;
}
void FrameFailed(void* Data, zwlr_screencopy_frame_v1*)
{
    auto& C = *static_cast<TFrameCopy*>(Data);
    C.Failed = C.Ended = true;
}
// Damage and dmabuf go unused, since only shared memory is read.
void FrameDamage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void FrameBufferDone(void* Data, zwlr_screencopy_frame_v1*)
{
    auto& C = *static_cast<TFrameCopy*>(Data);
    // Once every buffer kind is announced and none suits wl_shm, the frame ends as failed.
    if (!C.HaveShm)
        C.Failed = C.Ended = true;
    else
        C.Copy();
}
const zwlr_screencopy_frame_v1_listener FrameListener{FrameBuffer, FrameFlags,  FrameReady,     FrameFailed,
                                                      FrameDamage, FrameDmabuf, FrameBufferDone};

// The copied pixels as an opaque RGB32 picture; null for a format we do not read.
QImage ToImage(const TFrameCopy& C)
{
    // Only four formats are read; any other gives a null image, which fails the grab.
    const bool Bgr = C.Format == FormatXbgr8888 || C.Format == FormatAbgr8888;
    if (!Bgr && C.Format != WL_SHM_FORMAT_XRGB8888 && C.Format != WL_SHM_FORMAT_ARGB8888)
        return {};
    QImage Image(C.Width, C.Height, QImage::Format_RGB32);
    if (Image.isNull())
        return {};
    // Little-endian XRGB words are RGB32 once made opaque (whatever the
    // unused byte holds); XBGR words swap red and blue as well.
    for (int y = 0; y < C.Height; ++y) {
        // With a height of 1080 and inversion, image row 0 comes from buffer row 1079.
        const int Source = C.Inverted ? C.Height - 1 - y : y;
        const auto* From = reinterpret_cast<const std::uint32_t*>(C.Buffer->Data() + std::size_t(C.Stride) * Source);
        auto* To = reinterpret_cast<std::uint32_t*>(Image.scanLine(y));
        // Green stays in place, the low byte moves to red and bits 16-23 to blue: 0x00112233 (blue
        // 0x11, red 0x33) becomes 0xff332211.
        if (Bgr)
            for (int x = 0; x < C.Width; ++x)
                To[x] = 0xff000000u | (From[x] & 0x0000ff00u) | ((From[x] & 0xffu) << 16) | ((From[x] >> 16) & 0xffu);
        else
            for (int x = 0; x < C.Width; ++x)
                To[x] = From[x] | 0xff000000u;
    }
    return Image;
}

} // namespace

bool WlrScreenCopyOffered(const TWaylandClient& Client)
{
    // Looks only at the globals this client has seen, without binding anything.
    return !Client.Globals(zwlr_screencopy_manager_v1_interface.name).empty();
}

TScreenGrab WlrGrabDesktop(TWaylandClient& Client, bool IncludeCursor)
{
    TScreenGrab Result;
    auto* Manager =
        static_cast<zwlr_screencopy_manager_v1*>(Client.BindFirst(zwlr_screencopy_manager_v1_interface, 3));
    auto* Shm = static_cast<wl_shm*>(Client.BindFirst(wl_shm_interface, 1));
    // Declared first, this guard runs after the one that destroys frames and outputs, so the
    // manager and shm outlive them on every return.
    const auto Release = qScopeGuard([&] {
        if (Manager)
            zwlr_screencopy_manager_v1_destroy(Manager);
        if (Shm)
            wl_shm_destroy(Shm);
    });
    if (!Manager || !Shm) {
        Result.Failure = u"the compositor offers no screen-copy"_s;
        return Result;
    }
    const std::vector<TWaylandGlobal> Globals = Client.Globals(wl_output_interface.name);
    // Outputs and Copies are sized once and never grow, so the listeners' pointers to their
    // elements stay valid.
    std::vector<TOutput> Outputs(Globals.size());
    std::vector<TFrameCopy> Copies(Globals.size());
    const auto Destroy = qScopeGuard([&] {
        for (TFrameCopy& C : Copies)
            if (C.Frame)
                zwlr_screencopy_frame_v1_destroy(C.Frame);
        for (TOutput& O : Outputs)
            if (O.Handle)
                wl_output_destroy(O.Handle);
    });
    for (std::size_t i = 0; i < Globals.size(); ++i) {
        // At most version 2 is bound; the position comes through the geometry event.
        Outputs[i].Handle = static_cast<wl_output*>(Client.Bind(Globals[i], wl_output_interface, 2));
        wl_output_add_listener(Outputs[i].Handle, &OutputListener, &Outputs[i]);
        Copies[i].Shm = Shm;
        // The frame is requested right after its output is bound, so the output's geometry and the
        // frame's events arrive in the same dispatch loop.
        Copies[i].Frame = zwlr_screencopy_manager_v1_capture_output(Manager, IncludeCursor, Outputs[i].Handle);
        zwlr_screencopy_frame_v1_add_listener(Copies[i].Frame, &FrameListener, &Copies[i]);
    }
    // All frames share the one timeout, and a frame that failed early counts as ended.
    const bool Finished = Client.DispatchUntil(
        [&] { return std::all_of(Copies.begin(), Copies.end(), [](const TFrameCopy& C) { return C.Ended; }); },
        CopyTimeoutMs);
    // With no outputs, all_of is true at once, so the empty case is caught here.
    if (Copies.empty() || !Finished) {
        Result.Failure = Copies.empty() ? u"the compositor shows no output"_s
                                        : u"the compositor did not copy the screen in time"_s;
        return Result;
    }
    std::vector<QImage> Pictures;
    QRect Desktop;
    for (std::size_t i = 0; i < Copies.size(); ++i) {
        // A refused frame or an unreadable format fails the whole grab instead of leaving a gap.
        Pictures.push_back(Copies[i].Failed ? QImage() : ToImage(Copies[i]));
        if (Pictures.back().isNull()) {
            Result.Failure = u"the compositor refused to copy an output"_s;
            return Result;
        }
        // The desktop is the bounding rectangle of all outputs: (0,0) 1920x1080 and (1920,0)
        // 1280x1024 give (0,0) 3200x1080.
        Desktop |= QRect(Outputs[i].Position, Pictures.back().size());
    }
    // The origin is negative when an output lies left of or above the layout's zero point.
    Result.Origin = Desktop.topLeft();
    // A single output's picture is returned as it is, with nothing composed.
    if (Pictures.size() == 1) {
        Result.Image = std::move(Pictures.front());
        return Result;
    }
    Result.Image = QImage(Desktop.size(), QImage::Format_RGB32);
    // Areas that no output covers, such as the strip below the shorter output in the example
    // above, stay black.
    Result.Image.fill(Qt::black);
    QPainter Painter(&Result.Image);
    for (std::size_t i = 0; i < Pictures.size(); ++i)
        Painter.drawImage(Outputs[i].Position - Result.Origin, Pictures[i]);
    return Result;
}

} // namespace ka
