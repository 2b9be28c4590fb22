#pragma once

#include <cstddef>
#include <cstdint>

namespace KorvaneModules::CollectionUtilities {

// Equality and hash of 32-bit integers, usable as both of a hash map's function objects.
class IntComparer {
public:
    static const IntComparer& Instance() {
        static const IntComparer instance;
        return instance;
    }
    bool Equals(std::int32_t x, std::int32_t y) const { return x == y; }
    std::int32_t GetHashCode(std::int32_t obj) const { return obj; }

    bool operator()(std::int32_t x, std::int32_t y) const { return Equals(x, y); }
    std::size_t operator()(std::int32_t obj) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(obj)));
    }

private:
    IntComparer() = default;
};

} // namespace KorvaneModules::CollectionUtilities
