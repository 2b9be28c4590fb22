/*
 * Keeps one table of marked properties per exact component type, filled by Store and looked up by
 * Find.
 */
#include "core/instantiator/InstantiatorProperties.h"

#include <unordered_map>

namespace {
// Tables are never replaced: cached listings point into them for the whole run.
std::unordered_map<std::type_index, std::vector<InstantiatorBase::MarkedProperty>>& Tables() {
    // Allocated once and never freed, so the tables outlive static destruction.
    static auto* tables =
        new std::unordered_map<std::type_index, std::vector<InstantiatorBase::MarkedProperty>>();
    return *tables;
}
} // namespace

const std::vector<InstantiatorBase::MarkedProperty>* InstantiatorProperties::Find(std::type_index type) {
    auto it = Tables().find(type);
    return it != Tables().end() ? &it->second : nullptr;
}

void InstantiatorProperties::Store(std::type_index type,
                                   std::vector<InstantiatorBase::MarkedProperty> properties) {
    // Storing a type again changes nothing: try_emplace keeps the first table.
    Tables().try_emplace(type, std::move(properties));
}
