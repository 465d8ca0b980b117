/*
 * Wraps zlib for whole-buffer compression at level 9 and for expansion with a size limit. TZStream
 * owns one z_stream set up for a single direction and ends it in its destructor, so every return
 * path releases it; Ok() must be tested before the stream is used. ZlibCompress sizes its output
 * with deflateBound so that one Z_FINISH call completes, and ZlibExpand inflates in 64 KiB steps
 * without ever growing past MaxSize plus one byte.
 */
#include "storage/KaZlib.h"

#include <algorithm>
#include <limits>

namespace ka {

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

Bytef* Bytes(const char* p)
{
    return reinterpret_cast<Bytef*>(const_cast<char*>(p));
}

} // namespace

TZStream::TZStream(TZDirection Direction) : FDirection(Direction)
{
    const int status =
        Direction == TZDirection::Compress ? deflateInit(&FStream, Z_BEST_COMPRESSION) : inflateInit(&FStream);
    FOk = status == Z_OK;
}

TZStream::~TZStream()
{
    if (FDirection == TZDirection::Compress)
        deflateEnd(&FStream);
    else
        inflateEnd(&FStream);
}

QByteArray ZlibCompress(QByteArrayView Data)
{
    TZStream stream(TZDirection::Compress);
    if (!stream.Ok())
        throw std::bad_alloc();
    z_stream& z = stream.Stream();
    QByteArray out(qsizetype(deflateBound(&z, uLong(Data.size()))), Qt::Uninitialized);
    z.next_in = Bytes(Data.data());
    z.avail_in = uInt(Data.size());
    z.next_out = Bytes(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH); // the output holds the bound: one call finishes
    out.resize(qsizetype(z.total_out));
    return out;
}

std::optional<QByteArray> ZlibExpand(QByteArrayView Block, qint64 MaxSize)
{
    // avail_in is a uInt, so a larger block could not be handed over in one piece.
    if (Block.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return std::nullopt;
    TZStream stream(TZDirection::Expand);
    if (!stream.Ok())
        return std::nullopt;
    z_stream& z = stream.Stream();
    z.next_in = Bytes(Block.data());
    z.avail_in = uInt(Block.size());
    QByteArray out;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qsizetype used = out.size();
        // The room is capped at MaxSize + 1 - used, so overlong output shows as one extra byte.
        // E.g. with MaxSize 10 the first room is 11; eleven bytes with no stream end give room 0
        // next time and nullopt.
        const qsizetype room = qsizetype(std::min<qint64>(ChunkSize, MaxSize + 1 - used));
        if (room <= 0)
            return std::nullopt; // larger than allowed
        out.resize(used + room);
        z.next_out = Bytes(out.data() + used);
        z.avail_out = uInt(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(used + room - qsizetype(z.avail_out));
        // No input left while more output is wanted means the stream ended early.
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            return std::nullopt; // truncated
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return std::nullopt;
    }
    // Input left after the stream's end, or the extra byte past MaxSize, rejects the block.
    if (z.avail_in != 0 || out.size() > MaxSize)
        return std::nullopt;
    return out;
}

} // namespace ka
