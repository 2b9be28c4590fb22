/*
 * Turns bytes into Base64 text and back, with one table for each direction. Encode packs three
 * bytes into a 24-bit number and writes it as four 6-bit digits, padding a short last group with
 * '='. Decode first drops white space, then checks length and padding, and only then rebuilds the
 * bytes group by group.
 */
#include "platform/system/Base64.h"

#include <array>

namespace System::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 256 entries let any unsigned char index the table without a range check. Unused entries hold -1,
// since 0 is the value of 'A'; '=' also stays -1, so stray padding fails like any foreign
// character.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

} // namespace

std::string Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One or two bytes may remain. The single byte 'M' (77, binary 01001101) gives the digits 19
    // and 16, hence "TQ==".
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    // Empty text passes this check and yields an empty vector, not nullopt.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    // Refuses a group such as "ab=c", where '=' stands before a last digit.
    if (padding == 1 && clean.size() >= 2 && clean[clean.size() - 2] == '=') return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        const std::size_t pad = last ? padding : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int value = 0;
            if (k >= 4 - pad) {
                if (c != '=') return std::nullopt;
            } else {
                value = kReverse[static_cast<unsigned char>(c)];
                if (value < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        // The casts keep the low eight bits; each padding character drops one byte.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

} // namespace System::Base64
