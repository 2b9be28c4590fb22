/*
 * Encodes a live texture as an 8-bit RGBA PNG held in a string. The texels are copied into
 * filtered rows, the rows are packed by zlib into one block, and the block is written between the
 * header and end chunks. A destroyed texture or a failed compression gives an empty string.
 */
#include "tests/support/journeys/QuickPng.h"

#include "platform/engine/render/Texture2D.h"

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace TestSupport::Journeys {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

// The type is a four-letter literal, whose terminator makes five. The checksum covers type and
// data but not the length, so its start is taken after the length is written.
void PutChunk(std::string& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::string QuickPng(const Engine::Texture2D& texture) {
    if (!texture.IsAlive()) return {};
    const std::size_t width = static_cast<std::size_t>(texture.width());
    const std::size_t height = static_cast<std::size_t>(texture.height());
    const std::size_t stride = width * 4;
    const auto& texels = texture.texels();
    // Rows top down (the texture keeps them bottom up), each led by its filter: the first row
    // plain, the others as their difference from the row above.
    std::vector<unsigned char> rows(height * (stride + 1));
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* row = &rows[y * (stride + 1)];
        // With height 3, output row 0 reads texel row 2 and output row 2 reads texel row 0.
        const auto* texel = &texels[(height - 1 - y) * width];
        // Filter 0 stores a row as it is, 2 stores it less the row above.
        row[0] = y == 0 ? 0 : 2;
        for (std::size_t x = 0; x < width; ++x) {
            unsigned char* p = row + 1 + x * 4;
            p[0] = texel[x].r;
            p[1] = texel[x].g;
            p[2] = texel[x].b;
            p[3] = texel[x].a;
        }
    }
    // Filtered from the bottom up, so each row is taken from an unfiltered row above.
    for (std::size_t y = height; y-- > 1;) {
        unsigned char* row = &rows[y * (stride + 1) + 1];
        const unsigned char* above = &rows[(y - 1) * (stride + 1) + 1];
        // Differences wrap modulo 256, as the format expects: 10 under 250 is stored as 16.
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = static_cast<unsigned char>(row[i] - above[i]);
    }
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the bytes
    // actually written, which is what IDAT must use.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};

    std::string out("\x89PNG\r\n\x1a\n", 8);
    // The last three bytes stay zero: deflate compression, the standard filter set, no
    // interlacing.
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        // Highest byte first: a width of 540 gives 0, 0, 2, 28.
        header[i] = static_cast<unsigned char>((width >> (24 - 8 * i)) & 0xff);
        header[4 + i] = static_cast<unsigned char>((height >> (24 - 8 * i)) & 0xff);
    }
    header[8] = 8; // bits a channel
    header[9] = 6; // RGBA
    PutChunk(out, "IHDR", header, sizeof header);
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace TestSupport::Journeys
