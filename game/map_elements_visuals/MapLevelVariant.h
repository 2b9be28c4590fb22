/*
 * Pairs a level's type and difficulty into one small value that can be compared and used as a key
 * in hashed containers. Equality and the hash both read the same two fields, so equal variants
 * hash alike; a new field would have to go into both.
 */
#pragma once

#include "game/map_elements_visuals/MapLevelDifficulty.h"
#include "game/map_elements_visuals/MapLevelType.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Client::MapElementsVisuals {

// How a main level looks and pays: its type and, for regular levels, its difficulty.
class MapLevelVariant {
public:
    constexpr MapLevelVariant() = default;
    constexpr MapLevelVariant(MapLevelType levelType, MapLevelDifficulty difficulty)
        : levelType_(levelType), difficulty_(difficulty) {}

    constexpr MapLevelType LevelType() const { return levelType_; }
    constexpr MapLevelDifficulty Difficulty() const { return difficulty_; }

    constexpr bool Equals(const MapLevelVariant& other) const {
        return levelType_ == other.levelType_ && difficulty_ == other.difficulty_;
    }
    friend constexpr bool operator==(const MapLevelVariant& a, const MapLevelVariant& b) {
        return a.Equals(b);
    }

    // difficulty XOR (type × 397), wrapping in 32 bits.
    constexpr std::int32_t GetHashCode() const {
        // Unsigned arithmetic, since signed overflow would be undefined. (Regular, Hard) gives 2 ^
        // 397 = 399.
        const auto type = static_cast<std::uint32_t>(levelType_);
        const auto difficulty = static_cast<std::uint32_t>(difficulty_);
        return static_cast<std::int32_t>(difficulty ^ (type * 397u));
    }

private:
    MapLevelType levelType_ = MapLevelType::Undefined;
    MapLevelDifficulty difficulty_ = MapLevelDifficulty::Undefined;
};

} // namespace Client::MapElementsVisuals

template <> struct std::hash<Client::MapElementsVisuals::MapLevelVariant> {
    std::size_t operator()(const Client::MapElementsVisuals::MapLevelVariant& variant) const noexcept {
        // Through 32 unsigned bits first, so that a negative hash is not sign-extended where
        // size_t is wider.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(variant.GetHashCode()));
    }
};
