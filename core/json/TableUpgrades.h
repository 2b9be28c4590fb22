#pragma once

#include "core/json/Value.h"

#include <string>
#include <string_view>

// Helpers of the meta-data upgraders, which rewrite stored tables before they are decoded: parts of
// another shape than expected are left alone.
namespace KorvaneModules::JSON {

// Calls visit for every object of the array under `key`; anything else is skipped.
template <class Visit> void ForEachObject(Hashtable& table, std::string_view key, Visit&& visit) {
    Value* array = table.Find(key);
    if (array == nullptr || array->AsArray() == nullptr) return;
    for (Value& element : *array->AsArray())
        if (Hashtable* object = element.AsObject()) visit(*object);
}

// Puts "Inventory|" in front of a non-empty item id under `key` that names no domain yet.
inline void AddInventoryDomain(Hashtable& reward, std::string_view key) {
    Value* id = reward.Find(key);
    const std::string* text = id != nullptr ? id->AsString() : nullptr;
    if (text == nullptr || text->empty() || text->find('|') != std::string::npos) return;
    *id = Value("Inventory|" + *text);
}

} // namespace KorvaneModules::JSON
