#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 of RFC 4648 (standard alphabet, '=' padding).
namespace System::Base64 {

std::string Encode(std::span<const std::uint8_t> data);
inline std::string Encode(std::string_view text) {
    return Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// White space (space, tab, CR, LF) between characters is ignored, as line-wrapped text has it.
// Nothing for a character outside the alphabet, a length that is not a multiple of four, or
// padding anywhere but the end.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

} // namespace System::Base64
