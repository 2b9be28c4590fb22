#pragma once

#include "base/collections/CollectionExtensions.h"
#include "base/random/EngineRandom.h"
#include "base/random/IRandom.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

// List picks over the board's seeded stream; callers pass a non-empty list.
struct GameBoardListUtility {
    template <class T>
    static const T& PickRandom(const std::vector<T>& list, KorvaneModules::Random::IRandom& random) {
        return list[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(list.size())))];
    }
    // A shuffled copy cut to `amount`; the given list keeps its order.
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& list, std::int32_t amount,
                                     KorvaneModules::Random::IRandom& random) {
        std::vector<T> copy = list;
        CollectionExtensions::Shuffle(copy, random);
        if (amount >= 0 && static_cast<std::size_t>(amount) < copy.size())
            copy.resize(static_cast<std::size_t>(amount));
        return copy;
    }
};

// The same picks over the engine's shared, unseeded generator: for views only.
struct ListUtility {
    template <class T> static const T& PickRandom(const std::vector<T>& list) {
        KorvaneModules::Random::EngineRandom random;
        return list[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(list.size())))];
    }
    template <class T> static void PickRandom(std::vector<T>& list, std::int32_t amount) {
        KorvaneModules::Random::EngineRandom random;
        CollectionExtensions::Shuffle(list, random);
        if (amount >= 0 && static_cast<std::size_t>(amount) < list.size())
            list.resize(static_cast<std::size_t>(amount));
    }
    template <class T> static std::int32_t IndexOf(const std::vector<T>& list, const T& element) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == element) return static_cast<std::int32_t>(i);
        return -1;
    }
};

// A weighted pick over the engine's generator, for views; weights are taken as they are.
struct WeightedPicker {
    template <class Map> static typename Map::key_type Pick(const Map& weights) {
        KorvaneModules::Random::EngineRandom random;
        float total = 0.0f;
        for (const auto& [key, weight] : weights)
            total += weight;
        float r = random.RangeFloat(0.0f, total);
        for (const auto& [key, weight] : weights) {
            r -= weight;
            if (r <= 0.0f) return key;
        }
        std::vector<typename Map::key_type> keys;
        for (const auto& [key, weight] : weights)
            keys.push_back(key);
        return keys[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(keys.size())))];
    }
};

} // namespace BoardEngine
