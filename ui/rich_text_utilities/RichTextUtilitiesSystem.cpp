#include "ui/rich_text_utilities/RichTextUtilitiesSystem.h"

#include "boot/content/ISystemContentLoader.h"
#include "ui/rich_text_utilities/RichTextFallbacks.h"

namespace KorvaneModules::RichTextUtilities {

RichTextUtilitiesSystem::RichTextUtilitiesSystem(
    const std::shared_ptr<SystemContentLoader::ISystemContentLoader>& systemContentLoader,
    std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime,
    ItemSpriteAssets inventoryItemDataProvider) {
    if (systemContentLoader) {
        systemContentLoader->RegisterInitializer(FALLBACKS_TASK_ID,
                                                 RichTextFallbacks::Init(std::move(localizationRuntime)),
                                                 FALLBACKS_TASK_WEIGHT);
    }
    // The handler lives through its broadcast subscriptions for the run; the composer keeps none.
    handler_ = std::make_shared<InlineIconReplacerLifecycleHandler>(std::move(inventoryItemDataProvider));
}

} // namespace KorvaneModules::RichTextUtilities
