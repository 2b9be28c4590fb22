/*
 * Answers which item and highlight template the level map shows for a level index. The provider
 * turns the index into a level variant, and the asset loader looks that variant up in the visuals
 * map, which it loads when boot completes. The composer wires these parts together with the
 * difficulty provider and keeps the event sources they subscribe to alive.
 */
#include "game/map_elements_visuals/MapElementsVisuals.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/map_elements_visuals/MapItem.h"
#include "game/map_elements_visuals/MapItemTemplates.h"
#include "game/map_elements_visuals/MapItemVisualsMap.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/storage/Resources.h"

namespace Client::MapElementsVisuals {

using KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents;
using KorvaneModules::LevelAbstractions::ILevelSessionEvents;
using KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter;

MapElementsVisualsAssetLoader::MapElementsVisualsAssetLoader(
    IApplicationLifeCycleEvents* applicationLifeCycleEvents) {
    if (applicationLifeCycleEvents == nullptr) return;
    bootCompleted_ = applicationLifeCycleEvents->BootCompleted().Subscribe([this] {
        // A repeated boot event does not load the map a second time, but if the first load gave
        // nothing, the next event tries again.
        if (mapItemVisualsMap_ == nullptr)
            mapItemVisualsMap_ = Engine::Resources::Load<MapItemVisualsMap>(MapItemVisualsMap::ResourcePath);
    });
}

MapItem* MapElementsVisualsAssetLoader::GetMapItemTemplate(MapLevelVariant variant) const {
    // Before the map is loaded the answer is null, not a default: the defaults are part of the map
    // itself. Callers must therefore handle null and ask again later.
    return mapItemVisualsMap_ != nullptr ? mapItemVisualsMap_->GetTemplate(variant) : nullptr;
}

Engine::UI::RectTransform*
MapElementsVisualsAssetLoader::GetHighlightTemplate(MapLevelVariant variant) const {
    return mapItemVisualsMap_ != nullptr ? mapItemVisualsMap_->GetHighlightTemplate(variant) : nullptr;
}

// The variant is worked out anew on each call and nothing is cached here, so the answer can change
// from null to a template once boot completes. Both collaborators must be set, as neither is
// checked.
MapItem* MapElementsVisualsProvider::GetMapItemTemplate(std::int32_t levelIndex) {
    return assetLoader_->GetMapItemTemplate(GetLevelVariant(levelIndex));
}

Engine::UI::RectTransform* MapElementsVisualsProvider::GetHighlightTemplate(std::int32_t levelIndex) {
    return assetLoader_->GetHighlightTemplate(GetLevelVariant(levelIndex));
}

MapElementsVisualsSystemComposer::MapElementsVisualsSystemComposer(
    std::shared_ptr<IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<ILevelProxyProvider> levelProxyProvider)
    : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      levelSessionEvents_(std::move(levelSessionEvents)) {
    // Has to happen before the visuals map is loaded: the map resolves its template paths while it
    // is decoded, and a path not registered by then would leave its entry without a template.
    RegisterMapItemTemplates();
    // The database getter is used only in this case; with a proxy provider passed in, it is
    // ignored. The constructor described for reflection has three parameters, so a composer made
    // through it ends up here.
    if (levelProxyProvider == nullptr)
        levelProxyProvider = std::make_shared<DefaultLevelProxyProvider>(std::move(mainLevelsDatabaseGetter));
    auto variantProvider = std::make_shared<LevelProxyMapLevelVariantProvider>(std::move(levelProxyProvider));
    // The raw pointers here and below come from the members because the parameters were moved
    // from. The members keep the event sources alive while the subscriptions exist.
    auto assetLoader = std::make_shared<MapElementsVisualsAssetLoader>(applicationLifeCycleEvents_.get());
    mapElementsVisualsProvider =
        std::make_shared<MapElementsVisualsProvider>(std::move(variantProvider), std::move(assetLoader));
    currentLevelDifficultyProvider =
        std::make_shared<LevelSessionCurrentLevelDifficultyProvider>(levelSessionEvents_.get());
}

// The constructor is described without the optional proxy provider. Parameter and field names are
// strings, to be kept in step with the composer by hand.
void RegisterMapElementsVisualsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IMapElementsVisualsProvider>("Client.MapElementsVisuals.IMapElementsVisualsProvider");
    package.Interface<ICurrentLevelDifficultyProvider>(
        "Client.MapElementsVisuals.ICurrentLevelDifficultyProvider");
    package.Interface<ILevelProxyProvider>("Client.MapElementsVisuals.ILevelProxyProvider");
    package
        .Class<MapElementsVisualsSystemComposer>("Client.MapElementsVisuals.MapElementsVisualsSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IMainLevelsDatabaseGetter>, std::shared_ptr<IApplicationLifeCycleEvents>,
                     std::shared_ptr<ILevelSessionEvents>>(
            {.Parameters = {"mainLevelsDatabaseGetter", "applicationLifeCycleEvents", "levelSessionEvents"}})
        .Field("mapElementsVisualsProvider", &MapElementsVisualsSystemComposer::mapElementsVisualsProvider)
        .Field("currentLevelDifficultyProvider",
               &MapElementsVisualsSystemComposer::currentLevelDifficultyProvider);
}

} // namespace Client::MapElementsVisuals
