// make_picture_corpus DIR: the seeds of the picture reader's fuzzing: a
// small picture with transparency written by the program in every form it
// writes (BMP of each depth, PNG with and without alpha, JPEG, GIF), as a
// TIFF, and a small metafile.

#include "CorpusSupport.h"

#include "tests/raster/EmfSamples.h"

#include "common/KaErrors.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

TBitmap32 Picture()
{
    TBitmap32 Bmp(5, 3);
    for (int Y = 0; Y < Bmp.Height(); ++Y)
        for (int X = 0; X < Bmp.Width(); ++X)
            Bmp.SetPixel(X, Y, ka::Color32(std::uint8_t(X * 50), std::uint8_t(Y * 80), 120, X == 0 ? 0 : 255));
    return Bmp;
}

QByteArray Written(const QString& Name, TImageFormat Format, int Option)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(Name);
    ka::SaveBitmap32(Picture(), File, Format, Option, ka::TWriteTarget::wtUserFile);
    QFile In(File);
    if (!In.open(QIODevice::ReadOnly))
        throw EInOutError("cannot read back " + Name.toStdString());
    return In.readAll();
}

QByteArray Tiff()
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!Picture().ToImage().save(&Buffer, "TIFF"))
        throw EInOutError("cannot write a TIFF");
    return Bytes;
}

fuzz::TSeeds Seeds()
{
    using enum TImageFormat;
    fuzz::TSeeds Seeds;
    for (const int Bits : {1, 4, 8, 16, 24, 32})
        Seeds.emplace_back(u"bmp-%1"_s.arg(Bits), Written(u"a.bmp"_s, ifBmp, Bits));
    Seeds.emplace_back(u"png-rgba"_s, Written(u"a.png"_s, ifPng, -1));
    Seeds.emplace_back(u"png-rgb"_s, Written(u"a.png"_s, ifPng, 0));
    Seeds.emplace_back(u"jpeg"_s, Written(u"a.jpg"_s, ifJpg, 8));
    Seeds.emplace_back(u"gif"_s, Written(u"a.gif"_s, ifGif, 0));
    Seeds.emplace_back(u"tiff"_s, Tiff());
    Seeds.emplace_back(u"emf"_s, RectangleEmf(12, 9));
    return Seeds;
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
