#include "metadata/zlib_inflate.h"

#include "metadata/limits.h"

// Input pointers to const data.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace velto {

namespace {

// Owns one zlib inflate stream.
class InflateStream {
public:
    InflateStream() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~InflateStream()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

std::optional<QByteArray> InflateZlib(QByteArrayView compressed)
{
    InflateStream inflater;
    if (!inflater.ok())
        return std::nullopt;
    z_stream& stream = inflater.stream();
    // zlib counts its input in uInt, so a longer input is fed in pieces.
    constexpr qsizetype kMaxPiece = std::numeric_limits<uInt>::max();
    qsizetype fed = 0;
    QByteArray out;
    char piece[16 * 1024];
    for (;;) {
        if (stream.avail_in == 0 && fed < compressed.size()) {
            const qsizetype size = std::min(compressed.size() - fed, kMaxPiece);
            stream.next_in = reinterpret_cast<const Bytef*>(compressed.data() + fed);
            stream.avail_in = static_cast<uInt>(size);
            fed += size;
        }
        // Never room for more than one byte past the bound: reaching it is the answer.
        const qsizetype room = std::min<qsizetype>(sizeof piece, kMaxPacketBytes + 1 - out.size());
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        out.append(piece, room - stream.avail_out);
        if (out.size() > kMaxPacketBytes)
            return std::nullopt;
        if (result == Z_STREAM_END)
            return out;
        // Anything but progress is damage, or the input ending before the stream does.
        if (result != Z_OK)
            return std::nullopt;
    }
}

}  // namespace velto
