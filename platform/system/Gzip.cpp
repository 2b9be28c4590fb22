/*
 * Compresses and decompresses whole buffers in memory through zlib's streaming calls. Both
 * directions feed input in pieces that fit zlib's counter and collect output in steps of kChunk
 * bytes until zlib reports the end of the stream. Compress throws on failure, while Decompress
 * treats bad data as an expected result and returns nullopt through Failure. In both, the loop is
 * left by its condition or a break so that the matching zlib end call runs.
 */
#include "platform/system/Gzip.h"

#include "platform/system/Exceptions.h"

#include <limits>
#include <zlib.h>

namespace System::Gzip {
namespace {

constexpr int kGzipWindowBits = 15 + 16; // 15-bit window, gzip wrapper
constexpr std::size_t kChunk = 64 * 1024;

// Lets callers record the reason and return nullopt in one statement; `error` may be null.
std::optional<std::vector<std::uint8_t>> Failure(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw InvalidOperationException("gzip: could not initialise the compressor");
    std::vector<std::uint8_t> out;
    std::size_t offset = 0;
    int flush = Z_NO_FLUSH;
    int status = Z_OK;
    do {
        // zlib counts in uInt: feed large inputs in pieces.
        if (stream.avail_in == 0 && flush != Z_FINISH) {
            // Where uInt has 32 bits, a 5 GiB input goes in as 4294967295 bytes and then
            // 1073741825. Empty input gives a piece of 0 and selects Z_FINISH at once, which still
            // produces a valid gzip stream.
            const std::size_t piece =
                std::min<std::size_t>(data.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data.data() + offset);
            stream.avail_in = static_cast<uInt>(piece);
            offset += piece;
            // Once Z_FINISH has been passed, zlib requires it on the following calls until
            // Z_STREAM_END, so `flush` is not changed back.
            if (offset == data.size()) flush = Z_FINISH;
        }
        const std::size_t before = out.size();
        out.resize(before + kChunk);
        // Taken after the resize, since growing the vector can move its storage.
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(kChunk);
        status = deflate(&stream, flush);
        out.resize(before + (kChunk - stream.avail_out));
    } while (status != Z_STREAM_END && status != Z_STREAM_ERROR);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw InvalidOperationException("gzip: compression failed");
    return out;
}

std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data, std::size_t maxOutput,
                                                    std::string* error) {
    if (data.size() < 2 || data[0] != 0x1F || data[1] != 0x8B)
        return Failure(error, "gzip: not a gzip stream");
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return Failure(error, "gzip: could not initialise");
    std::vector<std::uint8_t> out;
    std::size_t offset = 0;
    std::optional<std::string> failure;
    std::uint8_t buffer[kChunk];
    while (!failure) {
        if (stream.avail_in == 0) {
            // In a valid stream the eight-byte trailer follows the compressed data, so input
            // remains unread while output is still pending. Running out here therefore means the
            // stream was cut short.
            if (offset == data.size()) {
                failure = "gzip: truncated stream";
                break;
            }
            const std::size_t piece =
                std::min<std::size_t>(data.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data.data() + offset);
            stream.avail_in = static_cast<uInt>(piece);
            offset += piece;
        }
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - stream.avail_out;
        // Every append passes this test first, so out.size() stays at or below maxOutput and the
        // subtraction cannot wrap. With a limit of 100 and 90 bytes held, 10 more are accepted and
        // 11 fail. The limit covers all members together.
        if (produced > maxOutput - out.size()) {
            failure = "gzip: decompressed data exceeds the limit of " + std::to_string(maxOutput) + " bytes";
            break;
        }
        out.insert(out.end(), buffer, buffer + produced);
        if (status == Z_STREAM_END) {
            const std::size_t remaining = stream.avail_in + (data.size() - offset);
            if (remaining == 0) break;
            // Another member follows; anything else after the end is corruption.
            const std::uint8_t* next = stream.next_in;
            if (stream.avail_in < 2 || next[0] != 0x1F || next[1] != 0x8B) {
                failure = "gzip: unexpected data after the stream";
                break;
            }
            // The reset prepares for a new header but keeps next_in and avail_in, so decoding goes
            // on right after the previous member.
            inflateReset(&stream);
            continue;
        }
        // Z_BUF_ERROR means no progress was possible and is not fatal in itself; it becomes a
        // failure here when no input is left to supply.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && offset == data.size()) {
            failure = "gzip: truncated stream";
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            failure = std::string("gzip: corrupt stream") +
                      (stream.msg ? std::string(" (") + stream.msg + ")" : "");
        }
    }
    inflateEnd(&stream);
    if (failure) return Failure(error, *failure);
    return out;
}

} // namespace System::Gzip
