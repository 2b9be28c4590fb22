/*
 * Ties the localization runtime and the language formatter registry together as one system, and
 * declares the builder that creates it. The builder receives its formatting options when it is
 * constructed, before Build is called. A separate static step joins the runtime to the download
 * handler, so bundle support can be set up apart from the system itself.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/StringFormatting.h"

#include <memory>

namespace KorvaneModules::AssetDelivery {
class IManualAssetBundlesHandler;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace KorvaneModules::Localization {

class AssetBundleHandler;

class LocalizationSystem : public Foundation::ISystem {
public:
    LocalizationSystem(std::shared_ptr<ILocalizationRuntime> localizationRuntime,
                       std::shared_ptr<ILanguageFormatterRegistry> languageFormatterRegistry)
        : localizationRuntime(std::move(localizationRuntime)),
          languageFormatterRegistry(std::move(languageFormatterRegistry)) {}
    // The pointers are const, so the system keeps the same two objects for its whole life, though
    // their contents can still change.
    const std::shared_ptr<ILocalizationRuntime> localizationRuntime;
    const std::shared_ptr<ILanguageFormatterRegistry> languageFormatterRegistry;
};

// The first system of the boot: detects the language, loads its translations and sets up L.
class LocalizationSystemBuilder : public Foundation::ISystemBuilder {
public:
    explicit LocalizationSystemBuilder(StringFormattingOptions formattingOptions)
        : formattingOptions(formattingOptions) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Lets a caller learn the concrete system type without building it first.
    std::type_index GetSystemType() override { return typeid(LocalizationSystem); }

    // Applies the downloadable translations bundle now if it is cached, and whenever it arrives.
    static std::shared_ptr<AssetBundleHandler> BuildAssetBundleHandler(
        std::shared_ptr<ILocalizationRuntime> runtime,
        std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler,
        std::shared_ptr<Analytics::IAnalytics> analytics);

    // A copy, so later changes to the caller's options do not reach the builder.
    StringFormattingOptions formattingOptions;
};

void RegisterLocalizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Localization
