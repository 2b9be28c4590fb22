#pragma once

#include "base/random/IRandom.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace BoardEngine {

// The shuffle that replays from a board's seed: every index draws over the whole list.
struct SeededShuffleUtility {
    template <class T> static void Shuffle(std::vector<T>& list, KorvaneModules::Random::IRandom& random) {
        const auto count = static_cast<std::int32_t>(list.size());
        for (std::int32_t i = 0; i < count; ++i) {
            const auto j = static_cast<std::size_t>(random.Range(0, count));
            std::swap(list[static_cast<std::size_t>(i)], list[j]);
        }
    }
};

} // namespace BoardEngine
