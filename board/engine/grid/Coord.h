#pragma once

#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine {

// A board coordinate: X is the column, Y the row; Y grows upward, so row 0 is the bottom row.
struct Coord {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Coord() = default;
    constexpr Coord(std::int32_t nx, std::int32_t ny) : x(nx), y(ny) {}

    constexpr std::int32_t X() const { return x; }
    constexpr std::int32_t Y() const { return y; }
    void SetX(std::int32_t v) { x = v; }
    void SetY(std::int32_t v) { y = v; }

    static const Coord Down;
    static const Coord Up;
    static const Coord Left;
    static const Coord Right;
    static const Coord Zero;

    // Any index other than 0 addresses Y, as level tools have always relied on.
    std::int32_t operator[](int index) const { return index == 0 ? x : y; }
    std::int32_t& operator[](int index) { return index == 0 ? x : y; }

    // Wrapping arithmetic: level data is outside input and must not reach signed overflow.
    friend constexpr Coord operator+(Coord a, Coord b) {
        return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)};
    }
    friend constexpr Coord operator-(Coord a, Coord b) {
        return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)};
    }
    friend constexpr Coord operator-(Coord a) { return {Wrap(-std::int64_t{a.x}), Wrap(-std::int64_t{a.y})}; }
    friend constexpr Coord operator*(Coord a, std::int32_t m) {
        return {Wrap(std::int64_t{a.x} * m), Wrap(std::int64_t{a.y} * m)};
    }
    friend constexpr bool operator==(Coord a, Coord b) = default;

    operator Engine::Vector2() const { return Engine::Vector2(static_cast<float>(x), static_cast<float>(y)); }

    std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) * 397u) ^
                                         static_cast<std::uint32_t>(y));
    }
    std::string ToString() const;
    float Magnitude() const;

private:
    static constexpr std::int32_t Wrap(std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
};

inline constexpr Coord Coord::Down{0, -1};
inline constexpr Coord Coord::Up{0, 1};
inline constexpr Coord Coord::Left{-1, 0};
inline constexpr Coord Coord::Right{1, 0};
inline constexpr Coord Coord::Zero{0, 0};

} // namespace BoardEngine

template <> struct std::hash<BoardEngine::Coord> {
    std::size_t operator()(BoardEngine::Coord c) const noexcept {
        return static_cast<std::uint32_t>(c.GetHashCode());
    }
};
