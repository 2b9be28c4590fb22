// libFuzzer target for gzip: any bytes must inflate within the cap or be refused, never crash;
// what inflates, and the input itself, must survive a compress and inflate round trip.
#include "platform/system/Gzip.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void RoundTrip(std::span<const std::uint8_t> bytes) {
    auto packed = System::Gzip::Compress(bytes);
    auto back = System::Gzip::Decompress(packed, bytes.size());
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    RoundTrip(input);
    std::string error;
    auto inflated = System::Gzip::Decompress(input, 1u << 20, &error);
    if (!inflated) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (inflated->size() > (1u << 20)) std::abort();
    RoundTrip(*inflated);
    return 0;
}
