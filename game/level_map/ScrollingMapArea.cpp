/*
 * Lays out the level map as a vertical road and keeps only the items near the viewport in use.
 * SetData stores the level range, sizes the content, places what is visible and scrolls to the
 * selected level; afterwards scroll events call UpdateVisibleRange. Positions are counted in ranks
 * from the top, where rank 0 is the highest level, and y runs negative downwards from the
 * content's top edge. Items are pooled per template and lines in one shared pool, while the
 * highlight, map end and bottom path exist once each.
 */
#include "game/level_map/ScrollingMapArea.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "game/level_map/MapEndSpriteProviderRegistry.h"
#include "game/level_map/MapLine.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "game/map_elements_visuals/MapItem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Client::MainMap {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

constexpr float NoTemplateItemHeight = 120.0f;

// Under the content, hanging from its top centre.
void HangFromTop(RectTransform& rect, Vector2 pivot) {
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetPivot(pivot);
}

// A view's camera draws only its own layer, which the view takes when it is shown: what is made
// under the content later would keep its template's layer and never be drawn.
template <class T> T* MadeUnder(T* made, const RectTransform& content) {
    if (made != nullptr)
        GameObjectExtensions::SetLayerRecursively(made->gameObject(), content.gameObject()->layer());
    return made;
}

void PlaceAt(RectTransform& rect, float y) {
    rect.SetAnchoredPosition({0.0f, y});
}

// Both overloads accept an empty target, so callers need not check the optional parts of a view
// template.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

template <class T> void SetActive(T* component, bool active) {
    if (component != nullptr) component->gameObject()->SetActive(active);
}

} // namespace

void ScrollingMapArea::InjectDependencies(
    std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
    std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry) {
    visualsProvider_ = std::move(visualsProvider);
    mapEndSpriteProviderRegistry_ = std::move(mapEndSpriteProviderRegistry);
    // Drops the subscription to the previous registry even when the new one is null, so injecting
    // again never leaves the area listening to an old registry.
    registryChanged_ = {};
    if (mapEndSpriteProviderRegistry_ != nullptr)
        registryChanged_ =
            mapEndSpriteProviderRegistry_->Changed().Subscribe([this] { ApplyMapEndSprite(); });
    ApplyMapEndSprite();
}

float ScrollingMapArea::H() const {
    if (MapItem* itemTemplate = defaultLevelItemTemplate.get()) return itemTemplate->Rect()->rect().height;
    return NoTemplateItemHeight;
}

// With 20 levels, a top padding of 100 and S() returning 440, level index 19 has rank 0 and sits
// at -320; index 17 has rank 2 and sits at -1200.
float ScrollingMapArea::ItemCentreY(std::int32_t levelIndex) const {
    const auto rank = static_cast<float>(currentLevelCount_ - 1 - levelIndex);
    return -(topPadding_ + S() / 2 + S() * rank);
}

// Spans the space between two item edges and reaches into both items by the overlap share. For S()
// 440, H() 200 and an overlap of 0.1 that is 240 + 40 = 280.
float ScrollingMapArea::PathLineHeight() const {
    return (S() - H()) + 2 * H() * pathLineFrameOverlap;
}

// Counts only the levels from the first visible one up: with 20 levels and the first visible index
// at 12, eight levels add to the height.
float ScrollingMapArea::ContentHeight() const {
    return topPadding_ + mapEndHeight_ + (S() - H()) +
           S() * static_cast<float>(currentLevelCount_ - currentFirstVisibleIndex_);
}

void ScrollingMapArea::SetData(const MapViewData& data) {
    RectTransform* contentRect = content.get();
    if (contentRect == nullptr) return;
    // The index is zero-based, so an index equal to the count means every level is done. Zero
    // available levels with index 0 also lands here.
    if (data.CurrentLevelIndex >= data.NumAvailableLevels) {
        ClearMap();
        currentSelectedIndex_ = data.CurrentLevelIndex;
        contentRect->gameObject()->SetActive(false);
        SetActive(noLevelsLeftObject, true);
        return;
    }
    contentRect->gameObject()->SetActive(true);
    SetActive(noLevelsLeftObject, false);
    currentLevelCount_ = data.NumAvailableLevels;
    currentSelectedIndex_ = data.CurrentLevelIndex;
    // A negative index from outside shows the map from the first level.
    currentFirstVisibleIndex_ = hideCompletedLevels ? std::max(0, currentSelectedIndex_) : 0;

    // The viewport height and then the map end's height must be known before the padding is
    // computed from them, so these three calls keep their order.
    Engine::UI::Canvas::ForceUpdateCanvases();
    RefreshViewportHeight();
    CreateMapEndAndBottomPath();
    const float gap = S() - H();
    // The second candidate lets the topmost level reach the bottom of the viewport when scrolled
    // fully up. With a viewport of 2555, S() 440, H() 200 and a map end of 320, the candidates are
    // 2115 and 757.5, so 2115 wins unless topPaddingMin is larger.
    topPadding_ = std::max(
        {topPaddingMin, viewportHeight_ - S(), viewportHeight_ / 2 - 1.5f * gap - mapEndHeight_ / 2});
    contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());

    lastVisibleStartIndex_ = -1;
    lastVisibleEndIndex_ = -1;
    // Forced, because new data can yield the same index range with different positions, and an
    // unforced call would then leave the old layout standing.
    UpdateVisibleRange(true);
    ScrollToLevel(currentSelectedIndex_);
    // The placement above read the offset of the old data. When the scroll lands on the same
    // range it places nothing, and the top mask would keep the old offset's state.
    UpdateVisibleRange(true);
}

// Puts the items back into their pools and hides everything else, so a later SetData can reuse the
// objects. With the level count at zero, UpdateVisibleRange returns at once and scroll events do
// nothing.
void ScrollingMapArea::ClearMap() {
    for (auto& [index, item] : activeItems_)
        if (MapItem* placed = item.get()) ReturnItem(*placed);
    activeItems_.clear();
    for (const auto& line : pathPool_)
        SetActive(line.get(), false);
    SetActive(mapEnd_.get(), false);
    SetActive(bottomPath_.get(), false);
    SetActive(highlight_.get(), false);
    SetActive(scrollTopMask, false);
    currentLevelCount_ = 0;
    currentFirstVisibleIndex_ = 0;
    lastVisibleStartIndex_ = -1;
    lastVisibleEndIndex_ = -1;
}

void ScrollingMapArea::RefreshViewportHeight() {
    if (Engine::UI::ScrollRect* scroll = scrollRect.get()) {
        if (RectTransform* viewport = scroll->viewport()) {
            const float height = viewport->rect().height;
            // A height of zero, as before any layout, does not overwrite the last good
            // measurement; the fallback below applies only if there has never been one.
            if (height > 0.0f) viewportHeight_ = height;
        }
    }
    if (!(viewportHeight_ > 0.0f)) viewportHeight_ = fallbackViewportHeight;
}

// Returns null without a line template, which callers must handle. A new line starts inactive and
// shows once it has been placed.
MapLine* ScrollingMapArea::NewLine() {
    MapLine* lineTemplate = pathLineTemplate.get();
    if (lineTemplate == nullptr) return nullptr;
    MapLine* line = MadeUnder(Engine::Object::Instantiate(*lineTemplate, content->transform()), *content);
    RectTransform* rect = line->Rect();
    HangFromTop(*rect, {0.5f, 0.5f});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PathLineHeight());
    line->gameObject()->SetActive(false);
    return line;
}

void ScrollingMapArea::CreateMapEndAndBottomPath() {
    if (mapEnd_.get() == nullptr) {
        if (MapEnd* endTemplate = mapEndTemplate.get()) {
            MapEnd* end =
                MadeUnder(Engine::Object::Instantiate(*endTemplate, content->transform()), *content);
            RectTransform* rect = RectTransform::Of(end->gameObject());
            HangFromTop(*rect, {0.5f, 0.0f});
            // Read from the copy after its anchors were set, and only when the map end is created;
            // later calls reuse the stored height.
            mapEndHeight_ = rect->rect().height;
            end->gameObject()->SetActive(false);
            mapEnd_ = end;
        }
    }
    if (bottomPath_.get() == nullptr) bottomPath_ = NewLine();
}

void ScrollingMapArea::UpdateVisibleRange(bool force) {
    const std::int32_t shown = currentLevelCount_ - currentFirstVisibleIndex_;
    if (currentLevelCount_ == 0 || shown < 1) return;
    RefreshViewportHeight();
    const float y = content->anchoredPosition().y;
    const float s = S();
    // These are the ranks whose centres enclose the viewport. For y 4400, padding 2115, s 440 and
    // a viewport of 2555, the values 4.69 and 10.5 become 4 and 11. With a poolBuffer of 2 and 20
    // levels shown, ranks 2 to 13 are kept.
    const auto floorRank = static_cast<std::int32_t>(std::floor((y - topPadding_ - s / 2) / s));
    const auto ceilRank =
        static_cast<std::int32_t>(std::ceil((y + viewportHeight_ - topPadding_ - s / 2) / s));
    const std::int32_t rMin = std::max(0, floorRank - poolBuffer);
    const std::int32_t rMax = std::min(shown - 1, ceilRank + poolBuffer);

    const std::int32_t wantedLines = std::max(0, std::min(rMax - rMin + 1, shown - 1));
    while (static_cast<std::int32_t>(pathPool_.size()) < wantedLines) {
        MapLine* line = NewLine();
        // Without a template the pool cannot grow, and staying in the loop would never end.
        if (line == nullptr) break;
        pathPool_.emplace_back(line);
    }

    // Ranks run opposite to level indices, so the largest rank gives the start: ranks 2 to 13 of
    // 20 levels are indices 6 to 17.
    const std::int32_t start = currentLevelCount_ - 1 - rMax;
    const std::int32_t end = currentLevelCount_ - 1 - rMin;
    if (!force && start == lastVisibleStartIndex_ && end == lastVisibleEndIndex_) return;
    lastVisibleStartIndex_ = start;
    lastVisibleEndIndex_ = end;
    // Items go first because the highlight copies the position of one. The lines then move to the
    // front of the sibling list and the map end to its back, which fixes their order relative to
    // the items.
    PlaceLevelItems(start, end);
    PlaceHighlight();
    PlacePathLines(start, end);
    UpdateMapEnd(rMin);
    UpdateBottomPath(rMax);
}

void ScrollingMapArea::PlaceLevelItems(std::int32_t start, std::int32_t end) {
    // The indices are collected first, since erasing from activeItems_ during the loop over it
    // would invalidate the iterator.
    indicesToRemove_.clear();
    for (const auto& [index, item] : activeItems_)
        if (index < start || index > end) indicesToRemove_.push_back(index);
    for (std::int32_t index : indicesToRemove_) {
        if (MapItem* item = activeItems_[index].get()) ReturnItem(*item);
        activeItems_.erase(index);
    }

    for (std::int32_t i = start; i <= end; ++i) {
        // Asked again for each level on every placement, so a provider that changes its answer
        // gets the item swapped: the old one returns to its pool and one of the wanted template
        // takes its place.
        MapItem* wanted = visualsProvider_ != nullptr ? visualsProvider_->GetMapItemTemplate(i) : nullptr;
        if (wanted == nullptr) wanted = defaultLevelItemTemplate.get();
        if (wanted == nullptr) continue; // a template without items is a broken view template
        auto found = activeItems_.find(i);
        MapItem* item = found != activeItems_.end() ? found->second.get() : nullptr;
        if (item != nullptr && itemTemplates_[item] != wanted) {
            ReturnItem(*item);
            item = nullptr;
        }
        if (item == nullptr) {
            item = TakeItem(*wanted);
            activeItems_[i] = item;
        }
        PlaceAt(*item->Rect(), ItemCentreY(i));
        if (Engine::UI::Text* text = item->levelText.get()) text->SetText(std::to_string(i + 1));
        if (Engine::UI::Image* frame = item->frame.get()) frame->SetColor(Engine::Color(1, 1, 1, 1));
        item->CurrentIndex = i;
        item->gameObject()->SetActive(true);
        item->transform()->SetAsLastSibling();
    }
}

// Reuses a pooled copy of exactly this template if one is still alive, dropping destroyed entries
// on the way, and instantiates one otherwise. Either way the item's template is recorded, because
// ReturnItem needs it to find the right pool.
ScrollingMapArea::MapItem* ScrollingMapArea::TakeItem(MapItem& itemTemplate) {
    auto& pool = itemPools_[&itemTemplate];
    while (!pool.empty()) {
        Engine::Ref<MapItem> pooled = pool.back();
        pool.pop_back();
        if (MapItem* item = pooled.get()) {
            itemTemplates_[item] = &itemTemplate;
            return item;
        }
    }
    MapItem* item = MadeUnder(Engine::Object::Instantiate(itemTemplate, content->transform()), *content);
    HangFromTop(*item->Rect(), {0.5f, 0.5f});
    itemTemplates_[item] = &itemTemplate;
    return item;
}

// Leaves activeItems_ untouched: the caller has to erase or overwrite the entry, or the item would
// count as both active and pooled. An item with no recorded template belongs to no pool and is
// destroyed.
void ScrollingMapArea::ReturnItem(MapItem& item) {
    item.gameObject()->SetActive(false);
    auto record = itemTemplates_.find(&item);
    if (record == itemTemplates_.end()) {
        Engine::Object::Destroy(item.gameObject());
        return;
    }
    itemPools_[record->second].emplace_back(&item);
    itemTemplates_.erase(record);
}

void ScrollingMapArea::PlaceHighlight() {
    if (visualsProvider_ == nullptr) return;
    auto found = activeItems_.find(currentSelectedIndex_);
    MapItem* item = found != activeItems_.end() ? found->second.get() : nullptr;
    // The highlight shows only while the selected level has an active item, so scrolling that
    // level out of the kept range hides it. It is rebuilt only when the provider returns a
    // different template.
    RectTransform* wanted =
        item != nullptr ? visualsProvider_->GetHighlightTemplate(currentSelectedIndex_) : nullptr;
    if (wanted == nullptr) {
        SetActive(highlight_.get(), false);
        return;
    }
    if (highlight_.get() == nullptr || wanted != highlightTemplate_) {
        if (RectTransform* old = highlight_.get()) Engine::Object::Destroy(old->gameObject());
        RectTransform* highlight =
            MadeUnder(Engine::Object::Instantiate(*wanted, content->transform()), *content);
        HangFromTop(*highlight, {0.5f, 0.5f});
        highlight_ = highlight;
        highlightTemplate_ = wanted;
    }
    highlight_->SetAnchoredPosition(item->Rect()->anchoredPosition());
    highlight_->transform()->SetAsLastSibling();
    highlight_->gameObject()->SetActive(true);
}

void ScrollingMapArea::PlacePathLines(std::int32_t start, std::int32_t end) {
    const std::int32_t first = std::max(start, currentFirstVisibleIndex_);
    // A line leads up to the next level, so the topmost one has none: with 20 levels the last line
    // belongs to index 18.
    const std::int32_t last = std::min(currentLevelCount_ - 2, end);
    std::size_t k = 0;
    for (; k < pathPool_.size() && first + static_cast<std::int32_t>(k) <= last; ++k) {
        MapLine* line = pathPool_[k].get();
        if (line == nullptr) continue;
        const std::int32_t level = first + static_cast<std::int32_t>(k);
        // This is the midpoint between a level and the one above. With 20 levels, padding 2115 and
        // S() 440, index 17 is at -3215 and index 18 at -2775, and the line at -2995.
        PlaceAt(*line->Rect(), -(topPadding_ + S() * static_cast<float>(currentLevelCount_ - 1 - level)));
        line->CurrentIndex = level;
        line->gameObject()->SetActive(true);
        line->transform()->SetAsFirstSibling();
    }
    for (; k < pathPool_.size(); ++k) {
        if (MapLine* line = pathPool_[k].get()) {
            line->gameObject()->SetActive(false);
            line->CurrentIndex = -1;
        }
    }
}

void ScrollingMapArea::UpdateMapEnd(std::int32_t rMin) {
    MapEnd* end = mapEnd_.get();
    // The first kept rank is already beyond the buffer, so the top of the road is far out of view
    // and its exact position need not be checked.
    if (rMin > poolBuffer) {
        SetActive(end, false);
        SetActive(scrollTopMask, true);
        return;
    }
    // The map end's lower edge lies S() - H() above the top item's upper edge. With S() 440, H()
    // 200 and padding 2115 that is -1995, against an item edge of -2235.
    const float bottom = S() / 2 - H() / 2 - topPadding_;
    if (end != nullptr) {
        PlaceAt(*RectTransform::Of(end->gameObject()), bottom);
        end->transform()->SetAsLastSibling();
        end->gameObject()->SetActive(true);
    }
    const float y = content->anchoredPosition().y;
    // Outside means wholly above or wholly below the viewport. With the lower edge at -1995, an
    // offset of 2000 puts it above the visible top at -2000 and turns the mask on; at 1900 it is
    // in view again.
    const bool outside = bottom >= -y || bottom + mapEndHeight_ <= -(y + viewportHeight_);
    SetActive(scrollTopMask, outside);
}

void ScrollingMapArea::UpdateBottomPath(std::int32_t rMax) {
    MapLine* path = bottomPath_.get();
    if (path == nullptr) return;
    const std::int32_t shown = currentLevelCount_ - currentFirstVisibleIndex_;
    if (shown < 1 || rMax < shown - poolBuffer - 1) {
        path->gameObject()->SetActive(false);
        return;
    }
    const float h = H();
    // The last two terms add up to half of S(), so the path is centred that far beneath the lowest
    // shown level. With 20 levels, padding 2115 and S() 440 that is -10915, below an item at
    // -10695.
    PlaceAt(*path->Rect(),
            -(topPadding_ + S() / 2 + S() * static_cast<float>(shown - 1) + h / 2 + (S() - h) / 2));
    path->transform()->SetAsFirstSibling();
    path->gameObject()->SetActive(true);
}

void ScrollingMapArea::ScrollToLevel(std::int32_t levelIndex) {
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    if (scroll == nullptr || levelIndex < currentFirstVisibleIndex_ || levelIndex >= currentLevelCount_)
        return;
    Engine::UI::Canvas::ForceUpdateCanvases();
    const float range = ContentHeight() - viewportHeight_;
    // Content that fits the viewport has nothing to scroll; returning here also keeps the division
    // below from a zero range.
    if (range <= 0.0f) {
        scroll->SetVerticalNormalizedPosition(1.0f);
        return;
    }
    // Puts the bottom edge of the level's item on the bottom edge of the viewport.
    const float halfItem = defaultLevelItemTemplate.get() != nullptr ? H() / 2 : 60.0f;
    // p is the share of the range to scroll down from the top, while the scroll position counts 1
    // as the top. For index 5 of 20 with padding 2115, S() 440, H() 200, a map end of 320 and a
    // viewport of 2555, p is 6040 / 8920, about 0.68, giving a position of about 0.32.
    const float p = (topPadding_ + S() / 2 + S() * static_cast<float>(currentLevelCount_ - 1 - levelIndex) +
                     halfItem - viewportHeight_) /
                    range;
    scroll->SetVerticalNormalizedPosition(p < 0.0f ? 1.0f : 1.0f - std::min(p, 1.0f));
}

// Does nothing without a map end and a registry. When no picture is offered, the image is left as
// it is.
void ScrollingMapArea::ApplyMapEndSprite() {
    MapEnd* end = mapEnd_.get();
    if (end == nullptr || mapEndSpriteProviderRegistry_ == nullptr) return;
    std::shared_ptr<Engine::Sprite> sprite;
    if (mapEndSpriteProviderRegistry_->TryGetMapEndSprite(sprite)) end->SetImage(std::move(sprite));
}

// Null both for a level outside the kept range and for one whose item has been destroyed.
ScrollingMapArea::MapItem* ScrollingMapArea::ActiveItem(std::int32_t levelIndex) const {
    auto found = activeItems_.find(levelIndex);
    return found != activeItems_.end() ? found->second.get() : nullptr;
}

std::vector<std::int32_t> ScrollingMapArea::ActiveLevels() const {
    std::vector<std::int32_t> levels;
    for (const auto& [index, item] : activeItems_)
        if (item.get() != nullptr) levels.push_back(index);
    return levels;
}

// The scroll listener exists only while the component is enabled. Without a scroll rect, the
// visible range is refreshed by SetData alone.
void ScrollingMapArea::OnEnable() {
    ComponentLifecycleBroadcaster::OnEnable();
    if (Engine::UI::ScrollRect* scroll = scrollRect.get())
        scrollChanged_ = scroll->onValueChanged().AddListener([this](Vector2) { UpdateVisibleRange(false); });
}

void ScrollingMapArea::OnDisable() {
    scrollChanged_ = {};
    ComponentLifecycleBroadcaster::OnDisable();
}

void ScrollingMapArea::OnDestroy() {
    ComponentLifecycleBroadcaster::OnDestroy();
    // An item is either active or in one pool, never both, so each is destroyed once.
    for (auto& [index, item] : activeItems_)
        if (MapItem* placed = item.get()) Engine::Object::Destroy(placed->gameObject());
    for (auto& [itemTemplate, pool] : itemPools_)
        for (auto& pooled : pool)
            if (MapItem* item = pooled.get()) Engine::Object::Destroy(item->gameObject());
    activeItems_.clear();
    itemPools_.clear();
    itemTemplates_.clear();
    if (RectTransform* highlight = highlight_.get()) Engine::Object::Destroy(highlight->gameObject());
    highlight_ = nullptr;
    pathPool_.clear();
    // The registry can outlive this area, and its callback uses this object, so the subscription
    // must not remain.
    registryChanged_ = {};
}

} // namespace Client::MainMap
