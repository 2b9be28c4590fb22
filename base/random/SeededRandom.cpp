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
    table_.fill(0);
    const std::int32_t s = seed == std::numeric_limits<std::int32_t>::min() ? Modulus : std::abs(seed);
    std::int32_t a = Sub(SeedConstant, s);
    table_[55] = a;
    std::int32_t b = 1;
    for (int i = 1; i < 55; ++i) {
        const int k = (21 * i) % 55;
        table_[k] = b;
        b = Sub(a, b);
        if (b < 0) b = Add(b, Modulus);
        a = table_[k];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = Sub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] = Add(table_[i], Modulus);
        }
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
