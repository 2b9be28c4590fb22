/*
 * Checks a settings table for member names that cannot be stored, gathering them all first so that
 * one exception names every offender.
 */
#include "services/user_settings/DataValidation.h"

#include <string>
#include <vector>

namespace Korvane {

namespace {
// Goes into a nested object even when its own name is invalid. Names are added without their path,
// so a repeated name appears repeatedly.
void CollectInvalidKeys(const KorvaneModules::JSON::Hashtable& table, std::vector<std::string>& found) {
    for (const auto& [name, value] : table) {
        if (IsInvalidSettingsKey(name)) found.push_back(name);
        if (const auto* nested = value.AsObject()) CollectInvalidKeys(*nested, found);
    }
}
} // namespace

bool IsInvalidSettingsKey(const std::string& name) {
    return name.find_first_of(".$") != std::string::npos;
}

void DevelopmentUserSettingsValidation::Validate(const KorvaneModules::JSON::Value& table) {
    const auto* object = table.AsObject();
    // A value that is not an object has no member names and passes.
    if (object == nullptr) return;
    std::vector<std::string> found;
    CollectInvalidKeys(*object, found);
    if (found.empty()) return;
    std::string names;
    for (const std::string& name : found) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    throw InvalidKeyException("Invalid key found in patch data: " + names + ".");
}

} // namespace Korvane
