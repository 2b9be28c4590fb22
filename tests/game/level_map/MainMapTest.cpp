/*
 * Checks the scrolling level map and the controller that shows it, building the view from its
 * registered templates and replacing what surrounds it with fakes. The map tests push level data
 * into a view, then read positions, active levels and object counts back from the scroll content.
 * The controller tests get their controller from the system composer, step the registered boot
 * routine by hand and follow the view through creation, showing, hiding and unloading. Both groups
 * share a fixture that fixes the template sizes, so that expected figures can be worked out on
 * paper, and that puts the screen resolution back afterwards.
 */
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_map/MainMapSystemComposer.h"
#include "game/level_map/MainMapView.h"
#include "game/level_map/MainMapViewController.h"
#include "game/level_map/MainMapViewTemplate.h"
#include "game/level_map/MapEndSpriteProviderRegistry.h"
#include "game/level_map/MapLine.h"
#include "game/level_map/ScrollingMapArea.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "game/map_elements_visuals/MapItem.h"
#include "game/map_elements_visuals/MapItemTemplates.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace MainMapTest {

using namespace Client::MainMap;
using Client::MapElementsVisuals::MapItem;
using Engine::UI::RectTransform;

// Item templates by level (the default one elsewhere); one highlight for every level.
class FakeVisuals final : public Client::MapElementsVisuals::IMapElementsVisualsProvider {
public:
    MapItem* GetMapItemTemplate(std::int32_t levelIndex) override {
        auto found = items.find(levelIndex);
        // Null stands for the default template, so a test needs entries only for the levels that
        // differ.
        return found != items.end() ? found->second : nullptr;
    }
    RectTransform* GetHighlightTemplate(std::int32_t) override { return highlight; }
    std::map<std::int32_t, MapItem*> items;
    RectTransform* highlight = nullptr;
};

class FakeProvider final : public IMapEndSpriteProvider {
public:
    bool CanProvide() override { return canProvide; }
    std::shared_ptr<Engine::Sprite> GetMapEndSprite() override { return sprite; }
    // Kept apart from the sprite, so a provider can hold a picture and still decline to give it.
    bool canProvide = false;
    std::shared_ptr<Engine::Sprite> sprite;
};

std::shared_ptr<Engine::Sprite> NewSprite(const std::string& name) {
    auto sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    sprite->SetName(name);
    return sprite;
}

class MainMapTestBase : public ::testing::Test {
protected:
    MainMapTestBase() {
        // Goes before the Resize calls, which wrap the builder already registered under a path.
        RegisterMainMapViewTemplate();
        // The figures of the tests are worked for items 120 high (H) and a map end 170 high.
        Resize(Client::MapElementsVisuals::LevelItemPath, {120, 120});
        Resize(MapEndPath, {420, 170});
        // The tests never hand the fakes to a map themselves; this handler receives them, and it
        // is held for as long as the fixture lives.
        handler = std::make_shared<ScrollingMapAreaLifecycleHandler>(visuals, registry);
    }
    ~MainMapTestBase() override { Engine::Screen::SetResolution(screenWidth_, screenHeight_); }

    static void Resize(const char* path, Engine::Vector2 size) {
        Engine::ObjectTemplates::Register(
            path, [build = Engine::ObjectTemplates::BuilderOf(path), size](Engine::GameObject& root) {
                // The builder runs first so that the size set after it is the last one written.
                build(root);
                RectTransform::Of(&root)->SetSizeDelta(size);
            });
    }
    static MapItem* ItemTemplate(const char* path) {
        return Engine::ObjectTemplates::Load(path)->GetComponent<MapItem>();
    }

    // Both sizes are read when the fixture is constructed, before NewMap changes the resolution,
    // so the destructor can restore them.
    const int screenWidth_ = Engine::Screen::width();
    const int screenHeight_ = Engine::Screen::height();
    Engine::Player player;
    std::shared_ptr<FakeVisuals> visuals = std::make_shared<FakeVisuals>();
    std::shared_ptr<MapEndSpriteProviderRegistry> registry = std::make_shared<MapEndSpriteProviderRegistry>();
    std::shared_ptr<ScrollingMapAreaLifecycleHandler> handler;
};

// The placeholder view with a viewport of exactly `viewportHeight` (0: none reported).
class ScrollingMapAreaTest : public MainMapTestBase {
protected:
    ScrollingMapArea& NewMap(float viewportHeight,
                             const std::function<void(ScrollingMapArea&)>& settings = {}) {
        // The view's canvas covers the screen; its scroll area is made to cover the view.
        Engine::Screen::SetResolution(1080, viewportHeight > 0 ? static_cast<int>(viewportHeight) : 1920);
        view = Client::ViewTemplates::InstantiateView<MainMapView>(MainMapViewPath);
        area = view->scrollingMapArea.get();
        // With y at 1 the area stretches over the full height of the view. With y at 0 it no
        // longer does, which is how a test gets a map without a viewport height and makes it use
        // the fallback of 800.
        RectTransform::Of(area->gameObject())->SetAnchorMax({1, viewportHeight > 0 ? 1.0f : 0.0f});
        // The figures below are worked for the defaults, not for the shipped template's settings.
        area->levelSpacing = 200;
        area->fallbackViewportHeight = 800;
        // Runs after the defaults, so a test can override them, and before any data is set, so the
        // first layout already uses the new settings.
        if (settings) settings(*area);
        return *area;
    }
    // Levels are counted from zero here, while the view also takes the number shown to the player,
    // one higher. A current level equal to the count means that every level is done: SetData(5, 5)
    // has no level left to play.
    void SetData(std::int32_t current, std::int32_t count) { view->SetData({current, current + 1, count}); }
    float Y() const { return area->content->anchoredPosition().y; }
    static float PosY(Engine::Component* component) {
        return RectTransform::Of(component->gameObject())->anchoredPosition().y;
    }
    std::vector<float> ActiveLineYs() const {
        std::vector<float> ys;
        for (const auto& line : area->PathLines())
            if (line->gameObject()->activeSelf()) ys.push_back(PosY(line.get()));
        return ys;
    }
    int ContentChildren() const { return area->content->transform()->childCount(); }
    // 0 is the bottom of the road, where the first level lies, and 1 is the top with the map end.
    void ScrollTo(float normalized) { area->scrollRect->SetVerticalNormalizedPosition(normalized); }

    std::shared_ptr<MainMapView> view;
    ScrollingMapArea* area = nullptr;
};

TEST_F(ScrollingMapAreaTest, TheTopPaddingIsTheLargestOfItsThreeBoundsAndSizesTheContent) {
    struct Case {
        const char* name;
        float viewport;
        float spacing, topPaddingMin;
        bool mapEnd;
        // Top padding, map end, one gap (spacing less item height) and one spacing per level: 2100
        // + 170 + 80 + 5·200 = 3350. In the last row the gap is 40 - 120 = -80 and there is no map
        // end, so the sum is 220 - 80 + 200 = 340.
        float topPadding, contentHeight; // for 5 levels from the first
    };
    // In the first row the bounds are 400, 2300 - 200 = 2100 and 1150 - 205 = 945, so 2100 wins.
    // In the second they are 400, 300 and 45, so the minimum wins. The third row counts the
    // viewport as 800 and gets 400, 600 and 195.
    const Case cases[] = {
        // S 200, H 120, map end 170: T = max(400, V - 200, V/2 - 120 - 85).
        {"the viewport less one spacing", 2300, 200, 400, true, 2100, 2100 + 170 + 80 + 1000},
        {"the least padding", 500, 200, 400, true, 400, 400 + 170 + 80 + 1000},
        {"no reported viewport: 800", 0, 200, 400, true, 600, 600 + 170 + 80 + 1000},
        // S 40 (gap -80), no map end: T = max(0, 160, 100 + 120).
        {"half the viewport above the gaps", 200, 40, 0, false, 220, 220 - 80 + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(c.viewport, [&](ScrollingMapArea& a) {
            a.levelSpacing = c.spacing;
            a.topPaddingMin = c.topPaddingMin;
            a.hideCompletedLevels = false;
            // Without a template no map end is made, and its 170 drops out of both the padding and
            // the content height.
            if (!c.mapEnd) a.mapEndTemplate = nullptr;
        });
        SetData(0, 5);
        EXPECT_FLOAT_EQ(area->TopPadding(), c.topPadding);
        EXPECT_FLOAT_EQ(area->content->rect().height, c.contentHeight);
    }
}

TEST_F(ScrollingMapAreaTest, ItemsLinesTheBottomPathAndTheMapEndHangFromTheContentTop) {
    // Level 1 is the current one below, so level 0 counts as completed and would be left off the
    // map with hiding switched on.
    NewMap(2300, [](ScrollingMapArea& a) { a.hideCompletedLevels = false; });
    visuals->highlight =
        RectTransform::Of(Engine::ObjectTemplates::Load(Client::MapElementsVisuals::LevelHighlightPath));
    SetData(1, 5);
    // T 2100: level i at -(2200 + 200·(4 - i)).
    EXPECT_EQ(area->ActiveLevels(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    for (std::int32_t i = 0; i < 5; ++i) {
        MapItem* item = area->ActiveItem(i);
        // The last level lies half a spacing below the padding, at -(2100 + 100) = -2200, and each
        // earlier level 200 further down, which puts level 0 at -3000.
        EXPECT_FLOAT_EQ(PosY(item), -(2200.0f + 200.0f * static_cast<float>(4 - i))) << i;
        EXPECT_EQ(item->levelText->text(), std::to_string(i + 1));
        EXPECT_EQ(item->CurrentIndex, i);
    }
    // Halfway between neighbours, 80 + 2·120·0.3 high, drawn behind every item.
    EXPECT_EQ(ActiveLineYs(), (std::vector<float>{-2900, -2700, -2500, -2300}));
    const Engine::UI::RectTransform* line = RectTransform::Of(area->PathLines()[0]->gameObject());
    EXPECT_FLOAT_EQ(line->rect().height, 152);
    // Siblings are drawn in index order, so the lower index puts the line behind the item.
    EXPECT_LT(line->transform()->GetSiblingIndex(), area->ActiveItem(0)->transform()->GetSiblingIndex());
    EXPECT_TRUE(area->BottomPath()->gameObject()->activeSelf());
    // Half a spacing below level 0: -3000 - 100.
    EXPECT_FLOAT_EQ(PosY(area->BottomPath()), -3100);
    EXPECT_TRUE(area->MapEndInstance()->gameObject()->activeSelf());
    // Half the gap of 80 above the end of the padding: -2100 + 40 = -2060.
    EXPECT_FLOAT_EQ(PosY(area->MapEndInstance()), 40 - 2100);
    ASSERT_NE(area->Highlight(), nullptr);
    EXPECT_FLOAT_EQ(area->Highlight()->anchoredPosition().y, PosY(area->ActiveItem(1)));
    // The last child has index count - 1 and is the map end; the ring comes directly before it and
    // so lies over the items and lines.
    EXPECT_EQ(area->Highlight()->transform()->GetSiblingIndex(), ContentChildren() - 2)
        << "in front, below the end";
}

// The view's camera draws only the layer the view took when it was shown; what the map makes
// later must be on it too, or the road is never drawn.
TEST_F(ScrollingMapAreaTest, WhatTheMapMakesUnderTheContentIsOnTheViewsLayer) {
    constexpr int ViewLayer = 22;
    NewMap(800, [](ScrollingMapArea& a) { a.hideCompletedLevels = false; });
    visuals->highlight =
        RectTransform::Of(Engine::ObjectTemplates::Load(Client::MapElementsVisuals::LevelHighlightPath));
    // Set once the view exists but before it has data. Objects the map makes from here on have to
    // take the layer from the map, because this call has already passed.
    GameObjectExtensions::SetLayerRecursively(view->gameObject(), ViewLayer);
    SetData(0, 100);
    ScrollTo(0.5f); // new items further up the road
    SetData(1, 100);
    std::vector<std::string> elsewhere;
    // Declared as a std::function so that the lambda can call itself by name; it walks the whole
    // tree below the content, inactive objects included.
    std::function<void(Engine::Transform&)> check = [&](Engine::Transform& t) {
        if (t.gameObject()->layer() != ViewLayer) elsewhere.push_back(t.gameObject()->name());
        for (int i = 0; i < t.childCount(); ++i)
            check(*t.GetChild(i));
    };
    check(*area->content->transform());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(elsewhere.empty()) << "off the view's layer: " << elsewhere.front();
    // Makes sure the walk had something to look at; an almost empty content would pass the layer
    // check without proving anything.
    EXPECT_GT(ContentChildren(), 10) << "items, lines, the end and the ring were made";
}

TEST_F(ScrollingMapAreaTest, EveryLevelDoneShowsTheNoLevelsObjectAndTheLastLevelStandsAlone) {
    // Keeps the setting that hides completed levels, so with level 4 current only that one of the
    // five remains.
    NewMap(2300);
    SetData(4, 5);
    EXPECT_EQ(area->ActiveLevels(), std::vector<std::int32_t>{4});
    EXPECT_EQ(area->ActiveItem(4)->levelText->text(), "5");
    EXPECT_TRUE(ActiveLineYs().empty());
    EXPECT_TRUE(area->BottomPath()->gameObject()->activeSelf());
    EXPECT_TRUE(area->MapEndInstance()->gameObject()->activeSelf());

    // The current index now equals the count, so no level is left: the content is switched off and
    // the no-levels object takes its place.
    SetData(5, 5);
    EXPECT_FALSE(area->content->gameObject()->activeSelf());
    EXPECT_TRUE(area->noLevelsLeftObject->activeSelf());
    EXPECT_TRUE(area->ActiveLevels().empty());
    EXPECT_EQ(area->CurrentLevelCount(), 0);
    EXPECT_FALSE(area->BottomPath()->gameObject()->activeSelf());

    // Going back to an unfinished level has to undo all of the above on the same map, not only on
    // a fresh one.
    SetData(2, 5);
    EXPECT_TRUE(area->content->gameObject()->activeSelf());
    EXPECT_FALSE(area->noLevelsLeftObject->activeSelf());
    EXPECT_EQ(area->ActiveLevels(), (std::vector<std::int32_t>{2, 3, 4}))
        << "completed levels are not on the map";
    EXPECT_EQ(area->ActiveItem(2)->levelText->text(), "3");
}

// Level 28 ends at 2260 + 200 = 2460, less 2300 gives 160. Level 29 would need 2260 - 2300 = -40,
// which is clamped to 0. Level 0 ends at 2260 + 5800 = 8060 and needs 5760, still inside the range
// of 6050. A single level has a content height of 2550 and also clamps to 0.
TEST_F(ScrollingMapAreaTest, TheCurrentLevelsItemEndsOnTheViewportsBottomEdgeClampedToTheScrollRange) {
    struct Case {
        std::int32_t current, count;
        float y; // the content's scroll offset
    };
    // 30 levels, V 2300, T 2100: content 8350, range 6050; the item bottom of level i is at
    // 2260 + 200·(29 - i), so the offset is that minus V.
    const Case cases[] = {{0, 30, 5760}, {10, 30, 3760}, {28, 30, 160}, {29, 30, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.current) + " of " + std::to_string(c.count));
        NewMap(2300, [](ScrollingMapArea& a) { a.hideCompletedLevels = false; });
        SetData(c.current, c.count);
        EXPECT_NEAR(Y(), c.y, 0.05f);
        MapItem* item = area->ActiveItem(c.current);
        ASSERT_NE(item, nullptr) << "the current level is placed";
        // The item's lower edge is half its height of 120 below its centre. The equality holds
        // only where the offset was not clamped: level 29 ends at -2260 while the viewport ends at
        // -2300.
        if (c.y > 0) EXPECT_NEAR(PosY(item) - 60, -(Y() + 2300), 0.05f);
    }
}

TEST_F(ScrollingMapAreaTest, ScrollingPlacesOnlyTheViewportAndItsBufferAndReusesItems) {
    NewMap(800, [](ScrollingMapArea& a) { a.hideCompletedLevels = false; });
    SetData(0, 100);
    // At the bottom: ranks 93..99 in view (4 of them and a part), 2 more on the top side.
    const std::vector<std::int32_t> bottom = area->ActiveLevels();
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(bottom.front(), 0);
    EXPECT_LE(bottom.size(), 9u);
    // The map end is switched off while the road is scrolled far from it, and the top mask shows
    // that there is more road above.
    EXPECT_FALSE(area->MapEndInstance()->gameObject()->activeSelf());
    EXPECT_TRUE(area->scrollTopMask->activeSelf());

    ScrollTo(1);
    const std::vector<std::int32_t> top = area->ActiveLevels();
    EXPECT_EQ(top, (std::vector<std::int32_t>{96, 97, 98, 99})) << "at the top there is no buffer above";
    EXPECT_TRUE(area->MapEndInstance()->gameObject()->activeSelf());
    EXPECT_FALSE(area->scrollTopMask->activeSelf()) << "the map end is in view";
    EXPECT_FALSE(area->BottomPath()->gameObject()->activeSelf());

    // The pools and the path lines grow to the widest range once; later scrolls reuse them.
    const float positions[] = {0.5f, 0.2f, 0.0f, 0.7f, 1.0f};
    // A warm-up pass over every position, so that the object count taken next already includes the
    // widest range.
    for (float p : positions)
        ScrollTo(p);
    const int children = ContentChildren();
    // Visits the same positions in the same order, so no step can need more objects than the
    // warm-up did.
    for (float p : positions) {
        ScrollTo(p);
        const std::vector<std::int32_t> levels = area->ActiveLevels();
        EXPECT_LE(levels.size(), 10u) << "4 in view, one cut, 2 on each side";
        // A reused item showed another level before, so its text must have been rewritten for the
        // level it now stands for.
        for (std::int32_t level : levels)
            EXPECT_EQ(area->ActiveItem(level)->levelText->text(), std::to_string(level + 1));
    }
    EXPECT_EQ(ContentChildren(), children) << "scrolling back and forth makes no new objects";
}

TEST_F(ScrollingMapAreaTest, NewDataLeavesTheTopMaskAsTheOffsetItScrollsToShowsTheMapEnd) {
    NewMap(800);
    // Five levels: the map end is placed, a little above the viewport.
    SetData(95, 100);
    ASSERT_TRUE(area->MapEndInstance()->gameObject()->activeSelf());
    // Placed and visible are different things: the map end is active here although the viewport
    // does not reach it, so the mask cannot be derived from its active state alone.
    ASSERT_TRUE(area->scrollTopMask->activeSelf()) << "the map end is above the viewport";
    // The last level alone: the content scrolls to its top, where the map end is in view; the
    // range placed is the same at both offsets.
    SetData(99, 100);
    EXPECT_EQ(area->ActiveLevels(), std::vector<std::int32_t>{99});
    EXPECT_TRUE(area->MapEndInstance()->gameObject()->activeSelf());
    EXPECT_FALSE(area->scrollTopMask->activeSelf()) << "the mask kept the old offset's state";
    // With all hundred levels on the map and the first one current, the map end is far above the
    // viewport again and the mask has to return.
    SetData(0, 100);
    EXPECT_TRUE(area->scrollTopMask->activeSelf());
}

TEST_F(ScrollingMapAreaTest, ALevelWhoseTemplateChangesSwapsItsItemOnTheNextPlacement) {
    NewMap(2300, [](ScrollingMapArea& a) { a.hideCompletedLevels = false; });
    SetData(0, 3);
    MapItem* before = area->ActiveItem(1);
    // Changing what the provider returns does not touch the map by itself; the data set next,
    // though identical, makes the map ask for the templates again.
    visuals->items[1] = ItemTemplate(Client::MapElementsVisuals::HardLevelItemPath);
    SetData(0, 3);
    MapItem* after = area->ActiveItem(1);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // The replaced item is only deactivated, not destroyed, which is why the old pointer can still
    // be read here and compared further down.
    EXPECT_FALSE(before->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(after->levelText->text(), "2");
    // With no entry the fake returns null again, so level 1 goes back to the default template.
    visuals->items.clear();
    SetData(0, 3);
    EXPECT_EQ(area->ActiveItem(1), before) << "the pooled item of the default template comes back";
}

TEST_F(ScrollingMapAreaTest, TheMapEndTakesThePictureOfTheFirstProviderThatCanProvide) {
    auto first = std::make_shared<FakeProvider>();
    auto second = std::make_shared<FakeProvider>();
    first->sprite = NewSprite("first");
    second->sprite = NewSprite("second");
    registry->Register(first);
    registry->Register(second);
    // Only the second provider can answer at first, so a registry that simply took the first entry
    // would fail.
    second->canProvide = true;
    registry->NotifyChanged(); // no map end yet: nothing to apply
    NewMap(2300);
    SetData(0, 3);
    Engine::UI::Image* image = area->MapEndInstance()->image.get();
    EXPECT_EQ(image->overrideSprite(), nullptr)
        << "a new map end keeps its own picture until the next change";
    registry->NotifyChanged();
    EXPECT_EQ(image->overrideSprite(), second->sprite);
    // Registration order decides, not who became able to provide first: the first provider takes
    // over from the second.
    first->canProvide = true;
    registry->NotifyChanged();
    EXPECT_EQ(image->overrideSprite(), first->sprite);
    first->canProvide = second->canProvide = false;
    registry->NotifyChanged();
    EXPECT_EQ(image->overrideSprite(), first->sprite) << "nobody provides: the picture stays";
    // Filled beforehand to show that a failed lookup clears the argument instead of leaving the
    // old sprite in it.
    std::shared_ptr<Engine::Sprite> out = NewSprite("stale");
    EXPECT_FALSE(registry->TryGetMapEndSprite(out));
    EXPECT_EQ(out, nullptr);
}

// The controller over the placeholder view.
class FakeMapAssets final : public IMapViewAssets {
public:
    std::shared_ptr<IMapView> CreateView() override {
        // Counts attempts, so a request that returns no view is counted too.
        ++created;
        return available ? Client::ViewTemplates::InstantiateView<MainMapView>(MainMapViewPath) : nullptr;
    }
    Fibers::Routine
    CreateViewAsync(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IMapView>>> result) override {
        co_yield nullptr;
        // Uses the same method as the direct path, so the counter and the availability switch
        // cover both.
        result->value = CreateView();
    }
    bool available = true;
    int created = 0;
};

// Records the instant calls and leaves the view alone, so a change in the view's active state seen
// by a test was not made by the presenter. The two routines end at once and record nothing.
class FakePresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override {
        calls.push_back("show");
    }
    void HideInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override {
        calls.push_back("hide");
    }
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override { co_return; }
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override { co_return; }
    std::vector<std::string> calls;

private:
    Engine::Signal<KorvaneModules::ViewFramework::IView*> shown_, hidden_;
};

class FakeProgression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    // Hands out one function by reference, not a list of listeners. Whoever subscribes has to wrap
    // the function already there, or the earlier listener is lost.
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    // With 10 levels, index 9 is the last one and not yet done, as 10 > 10 is false; index 10
    // gives 11 > 10. A count of zero never reads as completed.
    bool CompletedAllAvailableLevels() override { return count > 0 && index + 1 > count; }
    std::int32_t NumAvailableLevels() override { return count; }
    void Advance() {
        ++index;
        // Needs a listener to be set, because calling an empty std::function throws. The composer
        // has to be constructed before the first Advance.
        changed();
    }
    std::function<void()> changed;
    std::int32_t index = 3;
    std::int32_t count = 10;
};

// Stores the registered initializers instead of running them, so a test can check the id and
// weight and step the routine itself.
class FakeLoader final : public KorvaneModules::SystemContentLoader::ISystemContentLoader {
public:
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        ids.push_back(id + ":" + std::to_string(weight));
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>) override {
        co_return;
    }
    std::int32_t NumTasks() const override { return 0; }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }
    std::vector<std::string> ids;
    std::vector<Fibers::Routine> routines;
};

class CountingBinder final : public Client::Scenes::IViewSceneBinder {
public:
    void BindToScene(Engine::GameObject*) override { ++bound; }
    int bound = 0;
};

class MainMapViewControllerTest : public MainMapTestBase {
protected:
    MainMapViewControllerTest() {
        // The composer is local and goes away at the end of the constructor; the tests keep only
        // the controller, while the boot task stays in the loader.
        MainMapSystemComposer composer(assets, presenter, loader, progression, visuals, binder);
        controller = composer.mainMapViewController;
    }
    // Finds the view through the scene roots, including inactive ones, so a prewarmed view counts
    // as live. A view waiting for destruction is skipped, since it can still be among the roots
    // until the player steps.
    MainMapView* Live() const {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* view = root->GetComponent<MainMapView>(); view != nullptr && !root->IsDestroyPending())
                return view;
        return nullptr;
    }
    void RunBootTask() {
        // The routine is moved out of the loader, so this can run only once per test. at(0) throws
        // if the composer registered nothing.
        Fibers::Fiber fiber(std::move(loader->routines.at(0)), Fibers::FiberBucket::Manual);
        // The player advances between the fiber's steps, so work that needs engine frames can go
        // on while the routine waits.
        while (fiber.Step())
            player.Step(0.02);
    }

    std::shared_ptr<FakeMapAssets> assets = std::make_shared<FakeMapAssets>();
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>();
    std::shared_ptr<CountingBinder> binder = std::make_shared<CountingBinder>();
    std::shared_ptr<IMainMapViewController> controller;
};

TEST_F(MainMapViewControllerTest, TheBootTaskPrewarmsAnInactiveBoundViewThatShowsAndFollowsTheProgression) {
    EXPECT_EQ(loader->ids, std::vector<std::string>{"MainMapViewController:1"});
    RunBootTask();
    MainMapView* view = Live();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(binder->bound, 1);
    EXPECT_EQ(view->title->text(), "") << "the prewarm fills no data";

    controller->ShowViewInstantly();
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(presenter->calls, std::vector<std::string>{"show"});
    // The fake progression starts at index 3 of 10, shown to the player as level 4.
    EXPECT_EQ(view->title->text(), "Map : Level 4/10");
    EXPECT_EQ(view->scrollingMapArea->ActiveLevels().front(), 3);

    progression->Advance();
    EXPECT_EQ(view->title->text(), "Map : Level 5/10");
    controller->HideViewInstantly();
    // The second call finds the view already inactive and must not reach the presenter.
    controller->HideViewInstantly();
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"show", "hide"}))
        << "only an active view is hidden";
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // The prewarmed view served the show as well; a second creation would mean the prewarm was
    // wasted.
    EXPECT_EQ(assets->created, 1);
}

TEST_F(MainMapViewControllerTest, AListenerTheProgressionHadBeforeKeepsBeingCalledFirst) {
    auto other = std::make_shared<FakeProgression>();
    std::vector<std::string> heard;
    // Set before the composer exists, so the controller meets a listener that is already there and
    // has to chain to it.
    other->changed = [&heard] { heard.push_back("earlier"); };
    MainMapSystemComposer composer(assets, presenter, loader, other, visuals, binder);
    composer.mainMapViewController->ShowViewInstantly();
    MainMapView* view = Live();
    ASSERT_NE(view, nullptr);
    Engine::UI::Text* title = view->title.get();
    auto recordTitle = [&heard, title] { heard.push_back(title->text()); };
    std::function<void()>& changed = other->ProgressionChanged();
    // The capture moves the current chain out before the assignment replaces it, so the new
    // function wraps the old one. It calls that chain first and reads the title last.
    changed = [previous = std::move(changed), recordTitle] {
        previous();
        recordTitle();
    };
    other->Advance();
    // The title already says level 5 when it is recorded, so the controller's update ran between
    // the earlier listener and the recorder.
    EXPECT_EQ(heard, (std::vector<std::string>{"earlier", "Map : Level 5/10"}));
}

TEST_F(MainMapViewControllerTest, UnloadingForgetsTheViewSoTheNextShowBuildsANewOne) {
    controller->ShowViewInstantly();
    MainMapView* first = Live();
    ASSERT_NE(first, nullptr);
    controller->UnloadCurrentMapView();
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"show", "hide"}));
    // The object is only marked for destruction at this point and can still be read; after the
    // player's step the test no longer uses this pointer.
    EXPECT_TRUE(first->gameObject()->IsDestroyPending());
    player.Step(0.02);
    controller->ShowViewInstantly();
    // One creation for each show, since the unloaded view must not be used again.
    EXPECT_EQ(assets->created, 2);
    ASSERT_NE(Live(), nullptr);
    EXPECT_EQ(Live()->title->text(), "Map : Level 4/10");
}

TEST_F(MainMapViewControllerTest, WithoutAViewTheErrorsAreLoggedAndNothingElseHappens) {
    TestSupport::LogCapture capture;
    progression->Advance(); // no live view: ignored
    EXPECT_TRUE(capture.Console().empty());
    // Called directly, the update reports the missing view as an error, whereas the same situation
    // reached through a progression change stayed silent above.
    static_cast<MainMapViewController&>(*controller).UpdateMainMapViewData();
    EXPECT_EQ(
        capture.Console(Engine::LogType::Error),
        std::vector<std::string>{"UpdateMainMapViewData needs the mainMapViewInstance to be loaded first"});
    // From here on each request for a view returns null, for the instant show, the boot task and
    // the show routine alike.
    assets->available = false;
    controller->ShowViewInstantly();
    RunBootTask();
    Fibers::Fiber show(static_cast<MainMapViewController&>(*controller).ShowMainMapView(),
                       Fibers::FiberBucket::Manual);
    while (show.Step())
        player.Step(0.02);
    const std::string cannotShow =
        "MainMapViewController: cannot show map \u2014 no view was created. Check that a "
        "game core is registered.";
    // Three attempts got no view, but only two of them log the error, each with the same text. The
    // first entry comes from the direct update above.
    EXPECT_EQ(
        capture.Console(Engine::LogType::Error),
        (std::vector<std::string>{"UpdateMainMapViewData needs the mainMapViewInstance to be loaded first",
                                  cannotShow, cannotShow}));
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_EQ(binder->bound, 0);
}

// A composition that offers no map assets: the boot task still ends, and showing says why.
TEST_F(MainMapViewControllerTest, WithoutMapAssetsTheBootTaskEndsAndShowingLogsTheError) {
    // A loader of its own keeps this composer's boot task at index 0, apart from the one the
    // fixture registered.
    auto bare = std::make_shared<FakeLoader>();
    MainMapSystemComposer composer(nullptr, presenter, bare, progression, visuals, binder);
    TestSupport::LogCapture capture;
    Fibers::Fiber boot(std::move(bare->routines.at(0)), Fibers::FiberBucket::Manual);
    int steps = 0;
    while (boot.Step() && steps < 10)
        ++steps;
    EXPECT_LT(steps, 10) << "the boot task never ended";
    composer.mainMapViewController->ShowViewInstantly();
    // The log is captured from before the boot task ran, so the single entry also shows that the
    // task itself reports nothing.
    EXPECT_EQ(capture.Console(Engine::LogType::Error),
              std::vector<std::string>{"MainMapViewController: cannot show map \u2014 no view was created. "
                                       "Check that a game core is registered."});
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_EQ(Live(), nullptr);
}

} // namespace MainMapTest
