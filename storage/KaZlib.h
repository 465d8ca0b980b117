#pragma once
// zlib streams (RFC 1950), the compression of pack files, packages and
// document files.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <optional>

#include <zlib.h>

namespace ka {

enum class TZDirection { Compress, Expand };

// A zlib stream that is ended on every way out. Compression uses the
// highest level.
class TZStream {
public:
    explicit TZStream(TZDirection Direction);
    ~TZStream();
    TZStream(const TZStream&) = delete;
    TZStream& operator=(const TZStream&) = delete;
    bool Ok() const { return FOk; }
    z_stream& Stream() { return FStream; }

private:
    z_stream FStream{};
    TZDirection FDirection;
    bool FOk = false;
};

// Data as one zlib stream at the highest level.
QByteArray ZlibCompress(QByteArrayView Data);

// The contents of a block that must be exactly one zlib stream; nullopt
// when it is damaged, has bytes after its end, or would expand beyond
// MaxSize bytes (outside input must not exhaust memory).
std::optional<QByteArray> ZlibExpand(QByteArrayView Block, qint64 MaxSize);

} // namespace ka
