#pragma once

#include "board/engine/grid/TypeNames.h"

#include <optional>
#include <string>
#include <typeindex>

namespace BoardEngine {

// The JSON type id each level record type declares itself (not inherited); none for a type that
// declares none. Read-only tables only: boards on any thread may ask.
struct JsonTypeIds {
    static std::optional<std::string> Get(std::type_index type);
    template <class T> static std::optional<std::string> GetFromInstance(const T& object) {
        return Get(typeid(object));
    }
};

} // namespace BoardEngine
