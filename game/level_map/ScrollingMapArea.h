#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "game/level_map/MainMapViewSource.h"
#include "game/level_map/MapLine.h"
#include "game/map_elements_visuals/MapItem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Client::MapElementsVisuals {
class IMapElementsVisualsProvider;
}

namespace Client::MainMap {

class IMapEndSpriteProviderRegistry;

// The scrolling path of level items: the level to play at the bottom, the last available level at
// the top. Only the levels in the viewport plus `poolBuffer` on either side have items, recycled
// through one pool per template as the player scrolls.
//
// Content coordinates: everything hangs from the content's top centre, y negative downwards. The
// level of rank r = N - 1 - i sits at y = -(T + S/2 + S·r).
class ScrollingMapArea : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    using MapItem = MapElementsVisuals::MapItem;

    ScrollingMapArea() = default;

    // Template settings.
    float levelSpacing = 200.0f;
    float topPaddingMin = 400.0f;
    float pathLineFrameOverlap = 0.3f;
    std::int32_t poolBuffer = 2;
    float fallbackViewportHeight = 800.0f;
    bool hideCompletedLevels = true;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<MapItem> defaultLevelItemTemplate;
    Engine::Ref<MapLine> pathLineTemplate;
    Engine::Ref<MapEnd> mapEndTemplate;
    Engine::Ref<Engine::GameObject> noLevelsLeftObject;
    Engine::Ref<Engine::GameObject> scrollTopMask;

    void InjectDependencies(std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
                            std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry);
    void SetData(const MapViewData& data);

    // Read back by tests and tools.
    std::int32_t CurrentLevelCount() const { return currentLevelCount_; }
    std::int32_t FirstVisibleIndex() const { return currentFirstVisibleIndex_; }
    float TopPadding() const { return topPadding_; }
    float ViewportHeight() const { return viewportHeight_; }
    MapItem* ActiveItem(std::int32_t levelIndex) const;
    std::vector<std::int32_t> ActiveLevels() const;
    const std::vector<Engine::Ref<MapLine>>& PathLines() const { return pathPool_; }
    MapLine* BottomPath() const { return bottomPath_.get(); }
    MapEnd* MapEndInstance() const { return mapEnd_.get(); }
    Engine::UI::RectTransform* Highlight() const { return highlight_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float S() const { return levelSpacing; }
    float H() const;
    float ItemCentreY(std::int32_t levelIndex) const;
    float PathLineHeight() const;
    float ContentHeight() const;

    void RefreshViewportHeight();
    void CreateMapEndAndBottomPath();
    MapLine* NewLine();
    void UpdateVisibleRange(bool force);
    void PlaceLevelItems(std::int32_t start, std::int32_t end);
    void PlaceHighlight();
    void PlacePathLines(std::int32_t start, std::int32_t end);
    void UpdateMapEnd(std::int32_t rMin);
    void UpdateBottomPath(std::int32_t rMax);
    void ScrollToLevel(std::int32_t levelIndex);
    void ClearMap();
    void ApplyMapEndSprite();

    MapItem* TakeItem(MapItem& itemTemplate);
    void ReturnItem(MapItem& item);

    std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider_;
    std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry_;
    Engine::Subscription registryChanged_;
    Engine::Subscription scrollChanged_;

    std::int32_t currentLevelCount_ = 0;
    std::int32_t currentSelectedIndex_ = 0;
    std::int32_t currentFirstVisibleIndex_ = 0;
    float topPadding_ = 0.0f;
    float viewportHeight_ = 0.0f;
    float mapEndHeight_ = 0.0f;
    std::int32_t lastVisibleStartIndex_ = -1;
    std::int32_t lastVisibleEndIndex_ = -1;

    std::map<std::int32_t, Engine::Ref<MapItem>> activeItems_;
    std::unordered_map<const MapItem*, std::vector<Engine::Ref<MapItem>>> itemPools_;
    // Every live item to the template it was made from.
    std::unordered_map<const MapItem*, const MapItem*> itemTemplates_;
    std::vector<std::int32_t> indicesToRemove_;
    std::vector<Engine::Ref<MapLine>> pathPool_;
    Engine::Ref<Engine::UI::RectTransform> highlight_;
    const Engine::UI::RectTransform* highlightTemplate_ = nullptr;
    Engine::Ref<MapEnd> mapEnd_;
    Engine::Ref<MapLine> bottomPath_;
};

} // namespace Client::MainMap
