#pragma once

#include "core/json/Value.h"

#include <string>
#include <string_view>

namespace Backend {

// A request body is outside input: a member that is missing or of another kind reads as empty.
inline std::string Text(const KorvaneModules::JSON::Hashtable& table, std::string_view key) {
    const KorvaneModules::JSON::Value* v = table.Find(key);
    const std::string* s = v ? v->AsString() : nullptr;
    return s ? *s : std::string();
}

inline const KorvaneModules::JSON::Hashtable* Object(const KorvaneModules::JSON::Hashtable& table,
                                                     std::string_view key) {
    const KorvaneModules::JSON::Value* v = table.Find(key);
    return v ? v->AsObject() : nullptr;
}

} // namespace Backend
