#include "base/random/SeededRandom.h"

#include "platform/system/Exceptions.h"

#include <cstdlib>
#include <limits>

namespace KorvaneModules::Random {

namespace {

constexpr std::int32_t Modulus = 2147483647;
constexpr std::int32_t SeedConstant = 161803398;

// The generator's arithmetic wraps around at 32 bits (large seeds leave negative entries in the
// table that overflow when subtracted); signed overflow is undefined in C++, so wrap explicitly.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    Seed(seed);
}

void SeededRandom::Seed(std::int32_t seed) {
    // Boards seed a generator for each of their systems, so the table is filled without a division:
    // the spread visits 21 * i mod 55, and each round subtracts entry 1 + (i + 30) mod 55.
    const std::int32_t s = seed == std::numeric_limits<std::int32_t>::min() ? Modulus : std::abs(seed);
    std::int32_t a = Sub(SeedConstant, s);
    table_[0] = 0;
    table_[55] = a;
    std::int32_t b = 1;
    int k = 0;
    for (int i = 1; i < 55; ++i) {
        k += 21;
        if (k >= 55) k -= 55;
        table_[k] = b;
        b = Sub(a, b);
        if (b < 0) b = Add(b, Modulus);
        a = table_[k];
    }
    const auto step = [](std::int32_t value, std::int32_t minus) {
        const std::int32_t v = Sub(value, minus);
        return v < 0 ? Add(v, Modulus) : v;
    };
    std::int32_t* t = table_.data();
    for (int round = 0; round < 4; ++round) {
        // Entries 1..24 take the not yet updated 32..55; entries 25..55 take the updated 1..31,
        // each 24 places back, so both runs vectorise.
        for (int i = 1; i < 25; ++i)
            t[i] = step(t[i], t[i + 31]);
        for (int i = 25; i < 56; ++i)
            t[i] = step(t[i], t[i - 24]);
    }
    readIndex_ = 0;
    laggedIndex_ = 21;
}

std::int32_t SeededRandom::NextSample() {
    if (++readIndex_ >= 56) readIndex_ = 1;
    if (++laggedIndex_ >= 56) laggedIndex_ = 1;
    std::int32_t v = Sub(table_[readIndex_], table_[laggedIndex_]);
    if (v == Modulus) v = Modulus - 1;
    if (v < 0) v = Add(v, Modulus);
    table_[readIndex_] = v;
    return v;
}

double SeededRandom::NextDouble() {
    return NextSample() * (1.0 / Modulus);
}

double SeededRandom::LargeRangeSample() {
    std::int32_t r = NextSample();
    if (NextSample() % 2 == 0) r = -r;
    double d = r;
    d += 2147483646.0;
    d /= 4294967293.0;
    return d;
}

float SeededRandom::GetNextFloat() {
    return static_cast<float>(NextDouble());
}

std::int32_t SeededRandom::Range(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw System::ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    }
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    std::int64_t offset;
    if (range <= std::numeric_limits<std::int32_t>::max()) {
        offset = static_cast<std::int64_t>(NextDouble() * static_cast<double>(range));
    } else {
        offset = static_cast<std::int64_t>(LargeRangeSample() * static_cast<double>(range));
    }
    return static_cast<std::int32_t>(minValue + offset);
}

float SeededRandom::RangeFloat(float minValue, float maxValue) {
    const float draw = GetNextFloat();
    if (minValue >= maxValue) return minValue;
    const float span = maxValue - minValue;
    const float scaled = span * draw;
    return scaled + minValue;
}

} // namespace KorvaneModules::Random
