#include "raster/KaTexture.h"

#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace ka {

namespace {

// Textures are small tiles as a rule; these bounds only stop a document
// full of large pictures from holding them all in memory.
constexpr size_t MaxTableTextures = 32;
constexpr qint64 MaxTableBytes = 256LL * 1024 * 1024;

struct TTextureEntry {
    QString FileName;
    std::shared_ptr<const TBitmap32> Texture;
};

struct TTextureTable {
    std::mutex Lock;
    std::vector<TTextureEntry> Entries; // most recently used first
    qint64 Bytes = 0;
};

TTextureTable& Table()
{
    static TTextureTable table;
    return table;
}

qint64 BytesOf(const TBitmap32& Bitmap)
{
    return qint64(Bitmap.Width()) * Bitmap.Height() * qint64(sizeof(TColor32));
}

// A texture name comes from a document: only an absolute path to a regular
// file of sensible size is read (no device, folder or relative path).
bool IsTextureFile(const QString& FileName)
{
    if (FileName.isEmpty() || !QDir::isAbsolutePath(FileName))
        return false;
    const QFileInfo info(FileName);
    return info.isFile() && info.size() <= MaxTextureFileBytes;
}

std::shared_ptr<const TBitmap32> DecodeTexture(const QString& FileName)
{
    if (!IsTextureFile(FileName))
        return nullptr;
    TLoadedImage loaded = ReadImageFile(FileName);
    if (loaded.Status != TImageLoadStatus::lsOk || loaded.Bitmap.Empty())
        return nullptr;
    return std::make_shared<const TBitmap32>(std::move(loaded.Bitmap));
}

} // namespace

std::shared_ptr<const TBitmap32> FindTexture(const QString& FileName)
{
    TTextureTable& table = Table();
    const std::lock_guard lock(table.Lock);
    auto& entries = table.Entries;
    const auto hit = std::find_if(entries.begin(), entries.end(),
                                  [&](const TTextureEntry& e) { return e.FileName == FileName; });
    if (hit != entries.end()) {
        std::rotate(entries.begin(), hit, hit + 1);
        return entries.front().Texture;
    }
    std::shared_ptr<const TBitmap32> texture = DecodeTexture(FileName);
    if (!texture)
        return nullptr;
    entries.insert(entries.begin(), TTextureEntry{FileName, texture});
    table.Bytes += BytesOf(*texture);
    // The newest texture always stays, even when it alone exceeds the budget.
    while (entries.size() > 1 && (entries.size() > MaxTableTextures || table.Bytes > MaxTableBytes)) {
        table.Bytes -= BytesOf(*entries.back().Texture);
        entries.pop_back();
    }
    return texture;
}

TFillSource TextureSource(std::shared_ptr<const TBitmap32> Texture, QPointF Origin, const QTransform& ToDrawing)
{
    return [Texture = std::move(Texture), Origin, ToDrawing](int X0, int Y, int Count, TColor32* Out) {
        const qint64 width = Texture->Width();
        const qint64 height = Texture->Height();
        // Texel (0, 0) is centred on Origin, so a drawing point p falls in
        // texel floor(p - Origin + 0.5).
        const QPointF first = ToDrawing.map(QPointF(X0, Y));
        const QPointF step = ToDrawing.map(QPointF(X0 + 1, Y)) - first;
        const QPointF start = first - Origin + QPointF(0.5, 0.5);
        for (int i = 0; i < Count; ++i) {
            const auto u = qint64(std::floor(start.x() + i * step.x()));
            const auto v = qint64(std::floor(start.y() + i * step.y()));
            Out[i] = Texture->Pixel(int(((u % width) + width) % width), int(((v % height) + height) % height));
        }
    };
}

} // namespace ka
