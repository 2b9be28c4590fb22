#pragma once

#include "core/json/JsonSerializer.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Korvane {

// Names the key a persistable state is kept under, and whether it is public.
struct SettingsProviderAttribute {
    std::string Name;
    bool IsPublic = false;
};

// A state the store reconciles with another copy: `newest` is never null, `last` may be.
template <class T> class IPersistableState {
public:
    virtual ~IPersistableState() = default;
    virtual void MergeFromOther(const T* newest, const T* last) = 0;
};

// One registered state type: its provider attribute and how its JSON is read and written.
struct SettingsProvider {
    std::type_index Type = typeid(void);
    SettingsProviderAttribute Attribute;
    std::function<std::shared_ptr<void>()> Create;
    std::function<std::string(const void*)> Encode;
    // Throws on text that is not a state of the type.
    std::function<std::shared_ptr<void>(const std::string&)> Decode;
};

template <class T> SettingsProvider MakeSettingsProvider(std::string name, bool isPublic) {
    SettingsProvider provider;
    provider.Type = typeid(T);
    provider.Attribute = {std::move(name), isPublic};
    provider.Create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    provider.Encode = [](const void* state) { return JsonSerializer::Encode(*static_cast<const T*>(state)); };
    provider.Decode = [](const std::string& text) -> std::shared_ptr<void> {
        std::shared_ptr<T> decoded = JsonSerializer::Decode<T>(text);
        if (!decoded) return nullptr;
        return decoded;
    };
    return provider;
}

// The player's save data: one live instance per registered state type.
class IUserSettings {
public:
    virtual ~IUserSettings() = default;
    // The live state of type T (changed in place, then saved), or null for an unregistered type.
    template <class T> std::shared_ptr<T> GetSettings() {
        return std::static_pointer_cast<T>(GetSettingsOfType(typeid(T)));
    }
    virtual std::shared_ptr<void> GetSettingsOfType(std::type_index type) = 0;
    // Writes all local settings to local storage at once.
    virtual void SaveLocalSettings() = 0;
};

} // namespace Korvane
