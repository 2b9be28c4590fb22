#pragma once

#include "board/engine/grid/TypeNames.h"

#include <optional>
#include <string>
#include <typeindex>

namespace BoardEngine {

// The JSON type id each level record type declares itself (not inherited); none for a type that
// declares none. Answers are remembered per type.
struct JsonTypeIds {
    static std::optional<std::string> Get(std::type_index type);
    template <class T> static std::optional<std::string> GetFromInstance(const T& object) { return Get(typeid(object)); }
    // Declares the id of a record type that no polymorphic registry lists (nested records).
    static void Declare(std::type_index type, std::string id);
};

} // namespace BoardEngine
