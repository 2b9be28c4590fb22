/*
 * Finds the game's provider list through the type registry and supplies helpers that providers are
 * built with. The lookup goes by name from class to static method to returned map, and a failure
 * at any of these steps surfaces as the same exception type. The helpers shorten a type's name for
 * messages and turn a state into its JSON table.
 */
#include "services/user_settings/SettingsProviderRepository.h"

#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonText.h"
#include "services/user_settings/DataValidation.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>

namespace Korvane {

using KorvaneModules::ReflectionUtilities::BindingFlags;

// "Korvane::MapState" has its last "::" at 7, so the text from 9 on, "MapState", is returned. A
// name that cannot be demangled is used as it came.
std::string SimpleTypeName(const char* mangledName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangledName;
    // The demangler allocates its result with malloc, so it is released with free, which also
    // accepts null.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

SettingsProviderUtilities::SettingsProviderUtilities(
    KorvaneModules::ReflectionUtilities::TypeRegistry& registry, std::string bakedTypeName)
    : registry_(registry), bakedTypeName_(std::move(bakedTypeName)) {}

std::vector<SettingsProvider> SettingsProviderUtilities::GetAll() {
    const std::string message = "Could not load baked settings provider type: " + bakedTypeName_;
    std::string cause;
    try {
        const auto* type = registry_.FindByFullName(bakedTypeName_);
        if (type == nullptr) throw System::KeyNotFoundException("the class is not registered");
        const auto* method = type->GetMethod("GetBakedMap", BindingFlags::Public | BindingFlags::Static);
        if (method == nullptr) throw System::KeyNotFoundException("it has no public static GetBakedMap");
        auto map = method->Invoke({}, {}).As<BakedSettingsMap>();
        if (map == nullptr) throw System::InvalidCastException("GetBakedMap returned no provider map");
        return map->Providers;
    } catch (const std::exception& e) {
        // Only the text is kept, so that the one throw below reports every standard exception with
        // its cause in parentheses.
        cause = e.what();
    }
    throw BakedTypeNotFoundException(message + " (" + cause + ")");
}

} // namespace Korvane

namespace Korvane::Detail {

KorvaneModules::JSON::Value StateToTable(const KorvaneModules::JSON::TypeDescriptor& type,
                                         const void* state) {
    auto& json = JsonSerializer::GetJson();
    // The table the text form is written from, so a stored state reads exactly as its text.
    if (auto* layer = dynamic_cast<KorvaneModules::JSON::Json*>(&json))
        return layer->EncodeObjectIntermediate(type, state);
    // Any other serializer offers only text, so the state is encoded and parsed back; text that
    // does not parse yields a default-constructed Value.
    auto parsed = KorvaneModules::JSON::JsonText::Read(json.Encode(type, state, false, 0));
    return parsed ? std::move(*parsed) : KorvaneModules::JSON::Value();
}

} // namespace Korvane::Detail
