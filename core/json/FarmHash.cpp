/*
 * Computes a 64-bit fingerprint for byte strings of 33 to 64 bytes. Fingerprint64Bytes checks the
 * length, then HashLen33to64 reads eight words, four from the front and four counted back from the
 * end, and folds them together through HashLen16. No state is kept between calls.
 */
#include "core/json/FarmHash.h"

#include "platform/system/Exceptions.h"

#include <cstring>

namespace KorvaneModules::JSON {

namespace {

constexpr std::uint64_t k2 = 0x9ae16a3b2f90404fULL;

std::uint64_t Fetch(const char* p) {
    // Little-endian load, whatever the host.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

std::uint64_t Rotate(std::uint64_t v, int shift) {
    // Zero is answered apart because shifting a 64-bit value by 64 is undefined.
    return shift == 0 ? v : (v >> shift) | (v << (64 - shift));
}

std::uint64_t HashLen16(std::uint64_t u, std::uint64_t v, std::uint64_t mul) {
    std::uint64_t a = (u ^ v) * mul;
    a ^= (a >> 47);
    std::uint64_t b = (v ^ a) * mul;
    b ^= (b >> 47);
    b *= mul;
    return b;
}

// The front loads cover bytes 0 to 31 and the tail loads the last 32. With 36 bytes the tail
// starts at offset 4 and overlaps the front; with 64 the halves just meet.
std::uint64_t HashLen33to64(const char* s, std::size_t len) {
    const std::uint64_t mul = k2 + len * 2;
    const std::uint64_t a = Fetch(s) * k2;
    const std::uint64_t b = Fetch(s + 8);
    const std::uint64_t c = Fetch(s + len - 8) * mul;
    const std::uint64_t d = Fetch(s + len - 16) * k2;
    const std::uint64_t y = Rotate(a + b, 43) + Rotate(c, 30) + d;
    const std::uint64_t z = HashLen16(y, a + Rotate(b + k2, 18) + c, mul);
    const std::uint64_t e = Fetch(s + 16) * mul;
    const std::uint64_t f = Fetch(s + 24);
    const std::uint64_t g = (y + Fetch(s + len - 32)) * mul;
    const std::uint64_t h = (z + Fetch(s + len - 24)) * mul;
    return HashLen16(Rotate(e + f, 43) + Rotate(g, 30) + h, e + Rotate(f + a, 18) + g, mul);
}

} // namespace

std::uint64_t FarmHash::Fingerprint64Bytes(std::string_view bytes) {
    if (bytes.size() < 33 || bytes.size() > 64)
        throw System::ArgumentException("Fingerprint64 is only defined here for inputs of 33 to 64 bytes.");
    return HashLen33to64(bytes.data(), bytes.size());
}

} // namespace KorvaneModules::JSON
