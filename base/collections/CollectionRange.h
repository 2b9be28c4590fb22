#pragma once

#include "base/random/EngineRandom.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <vector>

namespace KorvaneModules::CollectionUtilities {

// The non-generic members of the collection helpers: an integer range and the shared random
// source of the shuffles that take none.
class CollectionRange {
public:
    // start, start + 1, ..., start + count - 1; a negative count is an overflow error, as an
    // array of negative length is.
    static std::vector<std::int32_t> Range(std::int32_t start, std::int32_t count) {
        if (count < 0) throw System::OverflowException("Arithmetic operation resulted in an overflow.");
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            values[static_cast<std::size_t>(i)] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(start) + static_cast<std::uint32_t>(i));
        }
        return values;
    }

    static Random::EngineRandom& DefaultRandom() {
        static Random::EngineRandom defaultRandom;
        return defaultRandom;
    }
};

} // namespace KorvaneModules::CollectionUtilities
