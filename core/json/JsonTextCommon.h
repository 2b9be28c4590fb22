#pragma once

// What the JSON text reader and writer share: which thread uses the shared working buffers, the
// count of those uses, and the UTF-8 check both run in their loops (inline, so that each loop
// keeps it in place).

#include <cstddef>

namespace KorvaneModules::JSON::TextDetail {

// Whether the calling thread is the one JsonText::SetMainThreadId named.
bool IsMainThread();
// Counts one read or write through the shared working buffers.
void CountSharedUse();

// The UTF-8 sequence at s (n > 0 bytes available): its length, and whether it is valid. An
// invalid one spans its maximal subpart (the bytes that could have begun a valid sequence, at
// least one), the unit that becomes one U+FFFD here as in System::Utf16::FromUtf8.
struct Utf8Sequence {
    std::size_t length;
    bool valid;
};

inline Utf8Sequence NextUtf8Sequence(const unsigned char* s, std::size_t n) {
    const unsigned char c = s[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;  // overlong
        if (c == 0xED) high = 0x9F; // surrogate halves
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;  // overlong
        if (c == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= n || s[i] < low || s[i] > high) return {i, false};
        low = 0x80;
        high = 0xBF;
    }
    return {length, true};
}

} // namespace KorvaneModules::JSON::TextDetail
