#pragma once

#include "core/di/SystemComposition.h"
#include "ui/rich_text_utilities/InlineIconReplacer.h"

#include <memory>

namespace KorvaneModules::Localization {
class ILocalizationRuntime;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

namespace KorvaneModules::RichTextUtilities {

// Registers the device-font fallback task and hands inline icon replacers the items' sprite
// assets. It has no products.
class RichTextUtilitiesSystem final : public SystemComposition::ISystemComposer {
public:
    static constexpr const char* FALLBACKS_TASK_ID = "RichTextFallbacks";
    static constexpr int FALLBACKS_TASK_WEIGHT = 1;

    RichTextUtilitiesSystem(
        const std::shared_ptr<SystemContentLoader::ISystemContentLoader>& systemContentLoader,
        std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime,
        ItemSpriteAssets inventoryItemDataProvider);

private:
    std::shared_ptr<InlineIconReplacerLifecycleHandler> handler_;
};

} // namespace KorvaneModules::RichTextUtilities
