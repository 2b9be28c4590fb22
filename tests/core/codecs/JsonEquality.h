/*
 * Compares two JSON trees recursively: objects by key, arrays by position, everything else with
 * the value's own ==.
 */
#pragma once

#include "core/json/Value.h"

namespace CodecsTest {

// Equal as JSON: objects compare without regard to key order.
inline bool SameJson(const KorvaneModules::JSON::Value& a, const KorvaneModules::JSON::Value& b) {
    const auto* objectA = a.AsObject();
    const auto* objectB = b.AsObject();
    if (objectA != nullptr && objectB != nullptr) {
        if (objectA->size() != objectB->size()) return false;
        for (const auto& [key, value] : *objectA) {
            // The sizes already match, so finding every key of a in b is enough; b has no room for
            // an extra one.
            const KorvaneModules::JSON::Value* other = objectB->Find(key);
            if (other == nullptr || !SameJson(value, *other)) return false;
        }
        return true;
    }
    const auto* arrayA = a.AsArray();
    const auto* arrayB = b.AsArray();
    if (arrayA != nullptr && arrayB != nullptr) {
        if (arrayA->size() != arrayB->size()) return false;
        for (std::size_t i = 0; i < arrayA->size(); ++i)
            if (!SameJson((*arrayA)[i], (*arrayB)[i])) return false;
        return true;
    }
    // Mixed kinds, such as an object against an array, end here too.
    return a == b;
}

} // namespace CodecsTest
