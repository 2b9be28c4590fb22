#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureThemes {

using FeatureManager::DataClasses::FeatureData;

// The theme an instance of one feature type is dressed in, for code that knows no feature type.
class IFeatureThemeNameProvider {
public:
    virtual ~IFeatureThemeNameProvider() = default;
    virtual std::string FeatureType() const = 0;
    virtual std::string Get(const FeatureData& featureData) = 0;
};

// For types without themes: the theme is the feature type itself.
class DefaultFeatureThemeNameProvider final : public IFeatureThemeNameProvider {
public:
    std::string FeatureType() const override { return "Default"; }
    std::string Get(const FeatureData& featureData) override {
        return featureData.Type.value_or(std::string());
    }
};

class IFeatureThemeNameProviderRegisterer {
public:
    virtual ~IFeatureThemeNameProviderRegisterer() = default;
    // A second provider for one feature type is an error.
    virtual void Register(std::shared_ptr<IFeatureThemeNameProvider> provider) = 0;
};

class IFeatureThemeNameProviderRegistry {
public:
    virtual ~IFeatureThemeNameProviderRegistry() = default;
    // Never null: a type without a provider gets the default one.
    virtual std::shared_ptr<IFeatureThemeNameProvider> Get(const std::string& featureType) = 0;
};

// Feature types compare exactly, case included. The default provider is not registered, so a
// type may register one under "Default" too.
class FeatureThemeNameProviderRegistry final : public IFeatureThemeNameProviderRegisterer,
                                               public IFeatureThemeNameProviderRegistry {
public:
    void Register(std::shared_ptr<IFeatureThemeNameProvider> provider) override;
    std::shared_ptr<IFeatureThemeNameProvider> Get(const std::string& featureType) override;

private:
    std::vector<std::shared_ptr<IFeatureThemeNameProvider>> providers_;
    std::shared_ptr<IFeatureThemeNameProvider> defaultThemeNameProvider_ =
        std::make_shared<DefaultFeatureThemeNameProvider>();
};

class FeatureThemesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    FeatureThemesSystemComposer();

    std::shared_ptr<IFeatureThemeNameProviderRegistry> registry;
    std::shared_ptr<IFeatureThemeNameProviderRegisterer> registerer;
};

void RegisterFeatureThemesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureThemes
