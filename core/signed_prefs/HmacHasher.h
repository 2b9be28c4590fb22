#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The signature of a stored value: HMAC-SHA256 over the value, then the salt (the entry's name),
// each fed in pieces of at most BUFFER_SIZE UTF-16 code units converted to UTF-8 one piece at a
// time. A surrogate pair cut by a piece boundary therefore enters as two U+FFFD: stored entries
// were signed that way, so verification must cut the same way.
class HmacHasher {
public:
    static constexpr std::size_t BUFFER_SIZE = 4096;
    static constexpr const char* hexChars = "0123456789abcdef";
    // Three bytes per code unit at most (a pair is two units for four bytes).
    static constexpr std::size_t maxByteCountForBufferSize = BUFFER_SIZE * 3;

    // 64 lower-case hex digits.
    static std::string CreateHash(std::string_view value, std::string_view salt,
                                  const std::vector<std::uint8_t>& secretBytes);

    // The pieces `text` is fed as, for tests and for anyone who must reproduce the format.
    static std::vector<std::string> Pieces(std::string_view text);
};
