#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "game/map_elements_visuals/MapLevelVariantProvider.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace Client::MapElementsVisuals {

class MapItem;
class MapItemVisualsMap;

// Which templates the level map uses for a level.
class IMapElementsVisualsProvider {
public:
    virtual ~IMapElementsVisualsProvider() = default;
    // None when the level has no item template or the visuals are not loaded yet.
    virtual MapItem* GetMapItemTemplate(std::int32_t levelIndex) = 0;
    virtual Engine::UI::RectTransform* GetHighlightTemplate(std::int32_t levelIndex) = 0;
};

// Loads the visuals map once, when boot completes; nothing is answered before (nor ever, without
// life-cycle events).
class MapElementsVisualsAssetLoader {
public:
    explicit MapElementsVisualsAssetLoader(
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents* applicationLifeCycleEvents);

    MapItem* GetMapItemTemplate(MapLevelVariant variant) const;
    Engine::UI::RectTransform* GetHighlightTemplate(MapLevelVariant variant) const;

private:
    std::shared_ptr<MapItemVisualsMap> mapItemVisualsMap_;
    Engine::Subscription bootCompleted_;
};

class MapElementsVisualsProvider final : public IMapElementsVisualsProvider {
public:
    MapElementsVisualsProvider(std::shared_ptr<IMapLevelVariantProvider> mapLevelVariantProvider,
                               std::shared_ptr<MapElementsVisualsAssetLoader> assetLoader)
        : mapLevelVariantProvider_(std::move(mapLevelVariantProvider)), assetLoader_(std::move(assetLoader)) {
    }

    MapItem* GetMapItemTemplate(std::int32_t levelIndex) override;
    Engine::UI::RectTransform* GetHighlightTemplate(std::int32_t levelIndex) override;
    MapLevelVariant GetLevelVariant(std::int32_t levelIndex) {
        return mapLevelVariantProvider_->GetLevelVariant(levelIndex);
    }

private:
    std::shared_ptr<IMapLevelVariantProvider> mapLevelVariantProvider_;
    std::shared_ptr<MapElementsVisualsAssetLoader> assetLoader_;
};

class MapElementsVisualsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Without a proxy provider the levels come from the main level database.
    MapElementsVisualsSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<ILevelProxyProvider> levelProxyProvider = nullptr);

    std::shared_ptr<IMapElementsVisualsProvider> mapElementsVisualsProvider;
    std::shared_ptr<ICurrentLevelDifficultyProvider> currentLevelDifficultyProvider;

private:
    // Both subscribe to events that live as long as the composer's products.
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents_;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
};

void RegisterMapElementsVisualsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MapElementsVisuals
