#pragma once

#include "base/reflection/Forward.h"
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

// The items' rich-text sprite assets as the toolkit sees them: the economy sits above the UI
// toolkit, so the game's composition adapts the inventory's item data to this.
class IItemSpriteAssets {
public:
    virtual ~IItemSpriteAssets() = default;
    // Nothing when the item has no sprite asset or is not known.
    virtual std::shared_ptr<Engine::UI::SpriteAsset> GetItemSpriteAsset(const std::string& itemId) = 0;
};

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
    // The container's constructor; no item data leaves the replacers without icons of their own.
    RichTextUtilitiesSystem(std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
                            std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime,
                            std::shared_ptr<IItemSpriteAssets> inventoryItemDataProvider);

private:
    std::shared_ptr<InlineIconReplacerLifecycleHandler> handler_;
};

void RegisterRichTextUtilitiesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RichTextUtilities
