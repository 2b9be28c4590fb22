#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The on-disk form of the player-prefs store, version 1. All integers are little-endian.
//
//   offset  size  field
//   0       4     magic "BVPF"
//   4       4     format version (1)
//   8       8     payload length in bytes (N)
//   16      4     CRC-32 (zlib polynomial) of the payload
//   20      N     payload
//
// The file is exactly 20 + N bytes long. The payload is an entry count (u32) followed by the
// entries in ascending key order, each:
//
//   u8 kind (1 int, 2 float, 3 string) | u32 key length | key bytes | value
//
// where the value is an i32 for an int, the IEEE-754 bits of the float as a u32, or a u32 length
// and the bytes of a string. Keys and strings are raw bytes, so any UTF-8 (NUL and newlines
// included) round trips. A file that is shorter or longer than its header says, whose checksum
// fails, or whose payload does not parse to exactly its length is rejected as a whole.
namespace PlayerPrefsFile {

using Value = std::variant<std::int32_t, float, std::string>;
using Entries = std::map<std::string, Value>;

inline constexpr std::uint32_t Version = 1;

std::string Encode(const Entries& entries);

struct DecodeResult {
    bool ok = false;
    Entries entries;
    std::string error; // why the file was rejected, for the log
};

DecodeResult Decode(std::string_view bytes);

} // namespace PlayerPrefsFile
} // namespace Engine
