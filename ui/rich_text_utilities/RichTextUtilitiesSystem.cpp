/*
 * Wires the rich-text toolkit into the game's start-up. Construction hands the font fallback
 * routine to the content loader and creates the handler that serves item sprites to inline icons.
 * The container's constructor wraps its item data interface in a callable and delegates to the
 * other one, so both share one set-up path.
 */
#include "ui/rich_text_utilities/RichTextUtilitiesSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/localization/ILocalizationRuntime.h"
#include "ui/rich_text_utilities/RichTextFallbacks.h"

namespace KorvaneModules::RichTextUtilities {

RichTextUtilitiesSystem::RichTextUtilitiesSystem(
    const std::shared_ptr<SystemContentLoader::ISystemContentLoader>& systemContentLoader,
    std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime,
    ItemSpriteAssets inventoryItemDataProvider) {
    // Without a loader the fallback task is not registered here, but the icon handler below is
    // still created.
    if (systemContentLoader) {
        systemContentLoader->RegisterInitializer(FALLBACKS_TASK_ID,
                                                 RichTextFallbacks::Init(std::move(localizationRuntime)),
                                                 FALLBACKS_TASK_WEIGHT);
    }
    // The handler lives through its broadcast subscriptions for the run; the composer keeps none.
    handler_ = std::make_shared<InlineIconReplacerLifecycleHandler>(std::move(inventoryItemDataProvider));
}

namespace {

ItemSpriteAssets FromItemData(std::shared_ptr<IItemSpriteAssets> itemData) {
    // Null item data becomes an empty callable rather than a lambda that would dereference null
    // when asked for a sprite.
    if (!itemData) return {};
    // The lambda owns the shared pointer, so the item data lives at least as long as the callable
    // does.
    return [itemData = std::move(itemData)](const std::string& itemId) {
        return itemData->GetItemSpriteAsset(itemId);
    };
}

} // namespace

RichTextUtilitiesSystem::RichTextUtilitiesSystem(
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime,
    std::shared_ptr<IItemSpriteAssets> inventoryItemDataProvider)
    : RichTextUtilitiesSystem(systemContentLoader, std::move(localizationRuntime),
                              FromItemData(std::move(inventoryItemDataProvider))) {}

void RegisterRichTextUtilitiesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.richtextutilities");
    package.Interface<IItemSpriteAssets>("KorvaneModules.RichTextUtilities.IItemSpriteAssets");
    package.Class<RichTextUtilitiesSystem>("KorvaneModules.RichTextUtilities.RichTextUtilitiesSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<Localization::ILocalizationRuntime>, std::shared_ptr<IItemSpriteAssets>>(
            {.Parameters = {"systemContentLoader", "localizationRuntime", "inventoryItemDataProvider"}});
}

} // namespace KorvaneModules::RichTextUtilities
