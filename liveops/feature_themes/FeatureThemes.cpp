/*
 * Keeps one theme name provider per feature type and falls back to a default for the rest. The
 * composer creates a single registry and exposes it through two interfaces, one for adding
 * providers and one for looking them up.
 */
#include "liveops/feature_themes/FeatureThemes.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::FeatureThemes {

void FeatureThemeNameProviderRegistry::Register(std::shared_ptr<IFeatureThemeNameProvider> provider) {
    const std::string featureType = provider->FeatureType();
    // The check comes before the push, so a rejected duplicate leaves the list unchanged.
    for (const auto& registered : providers_)
        if (registered->FeatureType() == featureType)
            throw System::InvalidOperationException("A provider for feature: " + featureType +
                                                    " is already registered!)");
    providers_.push_back(std::move(provider));
}

std::shared_ptr<IFeatureThemeNameProvider>
FeatureThemeNameProviderRegistry::Get(const std::string& featureType) {
    for (const auto& provider : providers_)
        if (provider->FeatureType() == featureType) return provider;
    // Types without a provider share this one, whose Get returns the feature's own Type, or an
    // empty string when it is unset.
    return defaultThemeNameProvider_;
}

FeatureThemesSystemComposer::FeatureThemesSystemComposer() {
    // Both fields must point to the same object, or providers added through registerer would not
    // be found through registry.
    auto themes = std::make_shared<FeatureThemeNameProviderRegistry>();
    registry = themes;
    registerer = themes;
}

void RegisterFeatureThemesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.featurethemes");
    package.Interface<IFeatureThemeNameProviderRegistry>(
        "KorvaneModules.FeatureThemes.IFeatureThemeNameProviderRegistry");
    package.Interface<IFeatureThemeNameProviderRegisterer>(
        "KorvaneModules.FeatureThemes.IFeatureThemeNameProviderRegisterer");
    package.Class<FeatureThemesSystemComposer>("KorvaneModules.FeatureThemes.FeatureThemesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("registry", &FeatureThemesSystemComposer::registry)
        .Field("registerer", &FeatureThemesSystemComposer::registerer);
}

} // namespace KorvaneModules::FeatureThemes
