#pragma once

#include <cstdint>

namespace KorvaneModules::RuntimeTools {

// Three-way comparisons for sorting scores. They compare rather than subtract: a difference of
// two large scores overflows and would flip the order.
class SortUtils {
public:
    static std::int32_t AscendingSort(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
    static std::int32_t DescendingSort(std::int32_t a, std::int32_t b) { return AscendingSort(b, a); }
};

} // namespace KorvaneModules::RuntimeTools
