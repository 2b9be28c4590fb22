#pragma once

#include "base/reflection/Forward.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// What the baked provider list hands back: the providers in their order.
struct BakedSettingsMap {
    std::vector<SettingsProvider> Providers;
};

class ISettingsProviderRepository {
public:
    virtual ~ISettingsProviderRepository() = default;
    virtual std::vector<SettingsProvider> GetAll() = 0;
};

// Finds the game's baked provider list by its qualified class name in the type registry and calls
// its public static "GetBakedMap". Any failure on the way is a BakedTypeNotFoundException.
class SettingsProviderUtilities final : public ISettingsProviderRepository {
public:
    static constexpr const char* BakedTypeName = "KorvaneModules.UserSettings.BakedSettingsProviders";

    explicit SettingsProviderUtilities(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                       std::string bakedTypeName = BakedTypeName);
    std::vector<SettingsProvider> GetAll() override;

private:
    KorvaneModules::ReflectionUtilities::TypeRegistry& registry_;
    std::string bakedTypeName_;
};

// A fixed list, for tests and tools that compose the store without the game's registry.
class FixedSettingsProviders final : public ISettingsProviderRepository {
public:
    explicit FixedSettingsProviders(std::vector<SettingsProvider> providers)
        : providers_(std::move(providers)) {}
    std::vector<SettingsProvider> GetAll() override { return providers_; }

private:
    std::vector<SettingsProvider> providers_;
};

} // namespace Korvane
