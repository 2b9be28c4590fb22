/*
 * Finds an image's width and height from its first bytes without decoding pixels. ReadImageSize
 * picks the format by its signature and hands the data to PngSize, which reads fixed offsets, or
 * to JpegSize, which walks the segments up to a frame header. Both read numbers through BigEndian
 * and give nullopt when the data ends too early.
 */
#include "services/files/ImageHeader.h"

#include <cstdint>

namespace KorvaneModules::Files {

namespace {

// The caller must have checked that at + count lies within bytes. The cast to uint8_t stops a
// negative char from filling the upper bits: bytes 0x01 0x90 give 400.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::optional<ImageSize> PngSize(std::string_view bytes) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = BigEndian(bytes, 16, 4), height = BigEndian(bytes, 20, 4);
    // Larger values would not fit the int members of ImageSize.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFU || height > 0x7FFFFFFFU) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> JpegSize(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        // Start-of-frame markers carry the size; 0xC4, 0xC8 and 0xCC share the range but do not.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            const std::uint32_t height = BigEndian(bytes, at + 5, 2), width = BigEndian(bytes, at + 7, 2);
            if (width == 0 || height == 0) return std::nullopt;
            return ImageSize{static_cast<int>(width), static_cast<int>(height)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    static constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    if (bytes.substr(0, png.size()) == png) return PngSize(bytes);
    if (bytes.size() >= 3 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
        static_cast<std::uint8_t>(bytes[1]) == 0xD8)
        return JpegSize(bytes);
    return std::nullopt;
}

} // namespace KorvaneModules::Files
