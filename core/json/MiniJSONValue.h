#pragma once

#include "core/json/Value.h"

#include <optional>
#include <vector>

// A raw JSON subtree that a record keeps undecoded; expected to be an ArrayList or a Hashtable
// (null stands for absent).
class MiniJSONValue {
public:
    MiniJSONValue() = default;
    explicit MiniJSONValue(KorvaneModules::JSON::Value incomingValue)
        : IncomingValue(std::move(incomingValue)) {}

    KorvaneModules::JSON::Value IncomingValue;

    // The subtree as elements of T: every element of a list, or the one object of a table; absent
    // for anything else. Defined in JsonSerializer.h.
    template <class T> std::optional<std::vector<T>> GetValuesAsIEnumerable() const;

    bool operator==(const MiniJSONValue& other) const { return IncomingValue == other.IncomingValue; }
};
