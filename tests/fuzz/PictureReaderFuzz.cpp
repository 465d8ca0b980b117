// Fuzz target of picture decoding through the program's own entry (only
// its formats, with its pixel limit): any bytes, held in memory as package
// and document blocks are and as a file, decode to a picture of the size
// they declare within the limit, or are refused. The header alone and the
// thumbnail (decoded at a reduced size) take the same bytes.

#include "FuzzSupport.h"

#include "raster/KaImageFiles.h"

#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr int ThumbnailBox = 48;

const QString& PictureFile()
{
    static QTemporaryDir Dir;
    static const QString Name = Dir.filePath(u"picture"_s);
    return Name;
}

// A decoded picture holds exactly the pixels it says, within the limit;
// its last pixel is read so that a shorter buffer shows up.
std::uint32_t CheckDecoded(const TLoadedImage& Loaded)
{
    if (Loaded.Status != TImageLoadStatus::lsOk)
        return 0;
    const TBitmap32& Bmp = Loaded.Bitmap;
    if (Bmp.Empty() || Bmp.Width() != Loaded.Size.width() || Bmp.Height() != Loaded.Size.height())
        fuzz::Fault("a decoded picture is not of the size it reports");
    if (qint64(Bmp.Width()) * Bmp.Height() > ka::MaxImagePixels)
        fuzz::Fault("a picture above the pixel limit was decoded");
    return Bmp.Pixel(Bmp.Width() - 1, Bmp.Height() - 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartGuiApplication();
    PictureFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes = fuzz::Input(Data, Size);
    std::uint32_t Seen = 0;
    fuzz::CrashOnEscape("picture", [&] {
        Seen += CheckDecoded(ka::ReadImageData(Bytes));
        QFile File(PictureFile());
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            return;
        File.close();
        const TLoadedImage Header = ka::ReadImageHeader(PictureFile());
        if (Header.Status == TImageLoadStatus::lsOk && !Header.Bitmap.Empty())
            fuzz::Fault("reading a picture's header decoded its pixels");
        TBitmap32 Thumbnail;
        int Width = 0, Height = 0;
        ka::LoadThumbnail(PictureFile(), Thumbnail, ThumbnailBox, ThumbnailBox, false, Width, Height);
        if (Thumbnail.Width() > ThumbnailBox || Thumbnail.Height() > ThumbnailBox)
            fuzz::Fault("a thumbnail is larger than its box");
        Seen += Thumbnail.Empty() ? 0 : Thumbnail.Pixel(Thumbnail.Width() - 1, Thumbnail.Height() - 1);
    });
    fuzz::Keep(Seen);
    return 0;
}
