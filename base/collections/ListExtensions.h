#pragma once

#include "base/random/EngineRandom.h"

#include <algorithm>
#include <vector>

// A random pick from a list and moving one element a step up or down. A random source is
// anything with `int Range(int minInclusive, int maxExclusive)`.
class ListExtensions {
public:
    // The index comes from the engine's global generator.
    template <class T> static T GetRandom(const std::vector<T>& list) {
        KorvaneModules::Random::EngineRandom random;
        return GetRandom(list, random);
    }

    template <class T, class Random> static T GetRandom(const std::vector<T>& list, Random& random) {
        if (list.empty()) return T();
        return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    }

    template <class T> static void MoveUp(std::vector<T>& list, const T& objToMove) {
        const int i = IndexOf(list, objToMove);
        if (i < 1) return;
        T moved = objToMove;
        list.erase(list.begin() + i);
        list.insert(list.begin() + (i - 1), std::move(moved));
    }

    template <class T> static void MoveDown(std::vector<T>& list, const T& objToMove) {
        const int i = IndexOf(list, objToMove);
        if (i < 0 || i >= static_cast<int>(list.size()) - 1) return;
        T moved = objToMove;
        list.erase(list.begin() + i);
        list.insert(list.begin() + (i + 1), std::move(moved));
    }

private:
    template <class T> static int IndexOf(const std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
};
