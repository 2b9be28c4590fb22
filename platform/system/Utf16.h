#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the game's UTF-8 text and the 16-bit code units the game's hashes,
// lengths and chunking count. Malformed input never fails: each invalid UTF-8 sequence (in its
// longest invalid prefix) and each lone surrogate becomes U+FFFD.
namespace System::Utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// How many UTF-16 code units FromUtf8(text) would produce, without building it.
std::size_t CodeUnitCount(std::string_view text);

// The UTF-8 text of `count` code units from `start` (both clamped to the text). A surrogate pair
// that the bounds cut in half leaves U+FFFD for its half, so the result is always valid UTF-8.
std::string Substring(std::string_view text, std::size_t start, std::size_t count);

} // namespace System::Utf16
