#include "platform/WlrDataControl.h"

#include "platform/WaylandClient.h"

#include "wlr-data-control-unstable-v1-client.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

constexpr char PngType[] = "image/png";
constexpr int SetupTimeoutMs = 5000;

// The holder's state while it serves.
struct THolder {
    const QByteArray* Png = nullptr;
    bool Cancelled = false;
};

void WriteAll(int Fd, const QByteArray& Bytes)
{
    const char* From = Bytes.constData();
    qsizetype Left = Bytes.size();
    while (Left > 0) {
        const ssize_t Written = write(Fd, From, std::size_t(Left));
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return;
        From += Written;
        Left -= Written;
    }
}

void SourceSend(void* Data, zwlr_data_control_source_v1*, const char* MimeType, int32_t Fd)
{
    // Only the offered type is asked for; anything else gets nothing.
    if (std::strcmp(MimeType, PngType) == 0)
        WriteAll(Fd, *static_cast<THolder*>(Data)->Png);
    close(Fd);
}
void SourceCancelled(void* Data, zwlr_data_control_source_v1*)
{
    static_cast<THolder*>(Data)->Cancelled = true;
}
const zwlr_data_control_source_v1_listener SourceListener{SourceSend, SourceCancelled};

// Offers from other programs arrive as well: they are let go at once.
void DeviceOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
void DeviceSelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* Offer)
{
    if (Offer)
        zwlr_data_control_offer_v1_destroy(Offer);
}
void DeviceFinished(void* Data, zwlr_data_control_device_v1*)
{
    static_cast<THolder*>(Data)->Cancelled = true;
}
const zwlr_data_control_device_v1_listener DeviceListener{DeviceOffer, DeviceSelection, DeviceFinished,
                                                          DeviceSelection};

// In the holder process: takes the clipboard, tells the caller through
// Report (one byte: 1 held, 0 not), then serves until it is taken over.
int Hold(const QByteArray& Png, int Report)
{
    char Held = 0;
    const auto Tell = [&] {
        while (write(Report, &Held, 1) < 0 && errno == EINTR) {
        }
        close(Report);
    };
    TWaylandClient Client;
    auto* Manager = Client ? static_cast<zwlr_data_control_manager_v1*>(
                                 Client.BindFirst(zwlr_data_control_manager_v1_interface, 1))
                           : nullptr;
    auto* Seat = Client ? static_cast<wl_seat*>(Client.BindFirst(wl_seat_interface, 1)) : nullptr;
    if (!Manager || !Seat) {
        Tell();
        return 1;
    }
    THolder Holder{&Png};
    zwlr_data_control_device_v1* Device = zwlr_data_control_manager_v1_get_data_device(Manager, Seat);
    zwlr_data_control_device_v1_add_listener(Device, &DeviceListener, &Holder);
    zwlr_data_control_source_v1* Source = zwlr_data_control_manager_v1_create_data_source(Manager);
    zwlr_data_control_source_v1_add_listener(Source, &SourceListener, &Holder);
    zwlr_data_control_source_v1_offer(Source, PngType);
    zwlr_data_control_device_v1_set_selection(Device, Source);
    Held = wl_display_roundtrip(Client.Display()) >= 0 && !Holder.Cancelled;
    Tell();
    while (!Holder.Cancelled && wl_display_dispatch(Client.Display()) >= 0) {
    }
    zwlr_data_control_source_v1_destroy(Source);
    zwlr_data_control_device_v1_destroy(Device);
    wl_seat_destroy(Seat);
    zwlr_data_control_manager_v1_destroy(Manager);
    return 0;
}

} // namespace

bool WlrDataControlOffered()
{
    const TWaylandClient Probe;
    return Probe && !Probe.Globals(zwlr_data_control_manager_v1_interface.name).empty();
}

int RunClipboardHolder()
{
    // A PNG of the largest screens is tens of megabytes; more is not ours.
    constexpr qsizetype MaxPngBytes = qsizetype(1) << 30;
    QByteArray Png;
    char Block[1 << 16];
    for (ssize_t Got; (Got = read(STDIN_FILENO, Block, sizeof Block)) != 0;) {
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0 || Png.size() + Got > MaxPngBytes)
            return 1;
        Png.append(Block, Got);
    }
    if (const int Null = open("/dev/null", O_RDONLY); Null >= 0)
        dup2(Null, STDIN_FILENO);
    std::signal(SIGPIPE, SIG_IGN);
    return Hold(Png, 3);
}

QString WlrHoldClipboardPng(const QByteArray& Png)
{
    if (!WlrDataControlOffered())
        return u"this Wayland desktop lets no program without a window hold the clipboard "
               u"(it has no data-control protocol): give the capture a file name"_s;
    const QString Failed = u"no process could be started to hold the clipboard"_s;
    int Input[2], Report[2];
    if (pipe2(Input, O_CLOEXEC) != 0)
        return Failed;
    if (pipe2(Report, O_CLOEXEC) != 0) {
        close(Input[0]);
        close(Input[1]);
        return Failed;
    }
    const int Null = open("/dev/null", O_RDWR | O_CLOEXEC);
    // This program's own file, whatever became of its name since; its name
    // shows in the process list.
    char Self[] = "/proc/self/exe";
    QByteArray Name = QFile::encodeName(QCoreApplication::applicationFilePath());
    if (Name.isEmpty())
        Name = Self;
    QByteArray Switch(ClipboardHolderSwitch);
    char* const Argv[] = {Name.data(), Switch.data(), nullptr};
    const pid_t Child = fork();
    if (Child == 0) {
        // Only calls that are safe after a fork of a threaded program, then
        // this program anew: detached from the caller's terminal, pipes and
        // files, so a script reading the command's output does not wait for
        // the clipboard to change and nothing the caller opened stays open.
        setsid();
        dup2(Input[0], STDIN_FILENO);
        if (Null >= 0) {
            dup2(Null, STDOUT_FILENO);
            dup2(Null, STDERR_FILENO);
        }
        dup2(Report[1], 3);
        close_range(4, ~0u, 0);
        std::signal(SIGHUP, SIG_IGN);
        execv(Self, Argv);
        _exit(127);
    }
    if (Null >= 0)
        close(Null);
    close(Input[0]);
    close(Report[1]);
    if (Child < 0) {
        close(Input[1]);
        close(Report[0]);
        return Failed;
    }
    // The holder reads the whole picture before it answers.
    const auto OldPipe = std::signal(SIGPIPE, SIG_IGN);
    WriteAll(Input[1], Png);
    close(Input[1]);
    std::signal(SIGPIPE, OldPipe);
    char Held = 0;
    pollfd Fd{Report[0], POLLIN, 0};
    const bool Told = poll(&Fd, 1, SetupTimeoutMs) == 1 && read(Report[0], &Held, 1) == 1;
    close(Report[0]);
    if (!Told || !Held) {
        if (!Told)
            kill(Child, SIGTERM);
        waitpid(Child, nullptr, 0);
        return u"the Wayland compositor did not hand over the clipboard"_s;
    }
    return {};
}

} // namespace ka
