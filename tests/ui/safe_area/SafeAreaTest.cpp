/*
 * Tests layout components that adapt to the screen: the safe-area panel, the aspect and top-bar
 * scalers, the pager of screen-wide pages and the components that copy size and scale. The tests
 * set a resolution and often a safe area, activate a component, and read the resulting anchors,
 * scale or size. Some components react on activation and others in a later frame or canvas update,
 * so the order of these calls matters. A snapshot can freeze the safe area for the life of a
 * Player, and the tests cover reading with and without one.
 */
#include "ui/safe_area/SafeArea.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/aspect_correction/AspectCorrection.h"

#include <gtest/gtest.h>

namespace SafeAreaTest {

namespace {

using namespace KorvaneModules::KorvaneUI;
using namespace Code::Modules::Client::AspectCorrection;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;

class SafeAreaTest : public ::testing::Test {
protected:
    // The snapshot is the run's: it goes with the fixture's Player.
    Engine::GameObject* Child(const std::string& name, Engine::Transform* parent = nullptr) {
        // Without a parent the object goes under the fixture's canvas, so its rectangle is laid
        // out against the screen.
        auto* go = Engine::GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
        // The result is dropped; the call is made for its effect on the new object, which the
        // tests then use as a rectangle.
        RectTransform::Of(go);
        return go;
    }
    // The flags are set while the object is inactive, so the first anchors the panel computes on
    // activation already respect them and callers can read the result without running a frame.
    SafeArea* Panel(bool conformX = true, bool conformY = true) {
        auto* go = Child("SafeArea");
        go->SetActive(false);
        auto* area = go->AddComponent<SafeArea>();
        area->conformX = conformX;
        area->conformY = conformY;
        go->SetActive(true);
        return area;
    }
    static RectTransform& RectOf(Engine::Component* c) { return *RectTransform::Of(c->gameObject()); }

    // Declared before the canvas, so it exists when the canvas object is created.
    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(SafeAreaTest, NotchedPhoneKeepsPartOfTheTopAndBottomInsets) {
    Engine::Screen::SetResolution(1125, 2436);
    Engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    SafeArea* area = Panel();
    // The bottom inset of 102 is kept at 0.4, giving y = 40.8. The top inset is 2436 - 102 - 2202
    // = 132 and is kept at half, 66. The height left is 2436 - 40.8 - 66 = 2329.2.
    const Rect adjusted = area->AdjustedSafeArea(Engine::Screen::safeArea(), 2436);
    EXPECT_FLOAT_EQ(adjusted.x, 0.0f);
    EXPECT_FLOAT_EQ(adjusted.y, 40.8f);
    EXPECT_FLOAT_EQ(adjusted.width, 1125.0f);
    EXPECT_FLOAT_EQ(adjusted.height, 2329.2f);
    const RectTransform& rect = RectOf(area);
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.0f);
    // Anchors are the adjusted edges divided by the screen height: 40.8 / 2436 is about 0.01675,
    // and the upper edge (40.8 + 2329.2) / 2436 is about 0.97291.
    EXPECT_NEAR(rect.anchorMin().y, 0.01675f, 1e-5f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 1.0f);
    EXPECT_NEAR(rect.anchorMax().y, 0.97291f, 1e-5f);
}

TEST_F(SafeAreaTest, ConformFlagsSpanTheWholeScreenOnTheirAxis) {
    Engine::Screen::SetResolution(1000, 2000);
    Engine::Screen::SetSafeArea({50, 100, 900, 1700});
    struct Case {
        bool conformX, conformY;
        Vector2 min, max;
    };
    // Adjusted area: (50, 40, 900, 2000 - 0.5 * 200 - 0.4 * 100 = 1860).
    const Case cases[] = {
        {true, true, {0.05f, 0.02f}, {0.95f, 0.95f}},
        {false, true, {0.0f, 0.02f}, {1.0f, 0.95f}},
        {true, false, {0.05f, 0.0f}, {0.95f, 1.0f}},
        {false, false, {0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    // Each case activates a new panel. On a conforming axis the anchors are the edges over the
    // screen size, such as 40 / 2000 = 0.02 and (40 + 1860) / 2000 = 0.95; on the other axis they
    // are 0 and 1.
    for (const Case& c : cases) {
        const RectTransform& rect = RectOf(Panel(c.conformX, c.conformY));
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-6f) << c.conformX << c.conformY;
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-6f) << c.conformX << c.conformY;
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-6f) << c.conformX << c.conformY;
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-6f) << c.conformX << c.conformY;
    }
}

TEST_F(SafeAreaTest, FollowsChangesUntilASnapshotIsTaken) {
    Engine::Screen::SetResolution(1000, 2000);
    SafeArea* area = Panel();
    EXPECT_NEAR(RectOf(area).anchorMax().y, 1.0f, 1e-6f);
    Engine::Screen::SetSafeArea({0, 0, 1000, 1800});
    // A change of the safe area reaches an active panel in the next frame. The top inset is now
    // 200, of which half is kept: 1900 / 2000 = 0.95.
    player.Step(1.0 / 60.0);
    EXPECT_NEAR(RectOf(area).anchorMax().y, 0.95f, 1e-6f);

    SafeAreaGetter::CreateSnapshot();
    Engine::Screen::SetSafeArea({0, 0, 1000, 1600});
    player.Step(1.0 / 60.0);
    // Following the live area would give an inset of 400, half of it kept, and so 0.9; staying at
    // 0.95 shows that the panel reads the snapshot.
    EXPECT_NEAR(RectOf(area).anchorMax().y, 0.95f, 1e-6f) << "the snapshot stands";
    EXPECT_FLOAT_EQ(SafeAreaGetter::GetSafeArea().height, 1800.0f);
}

// A game started again in the same process (the tests do) lays out by its own screen.
TEST(SafeAreaRunTest, ASnapshotStandsForItsRunOnly) {
    {
        // Each run has its own Player in this test, which is why it does not use the fixture. The
        // end of this block destroys the first one, and the snapshot with it.
        Engine::Player first;
        Engine::Screen::SetResolution(1000, 2000);
        Engine::Screen::SetSafeArea({0, 0, 1000, 1800});
        SafeAreaGetter::CreateSnapshot();
        Engine::Screen::SetSafeArea({0, 0, 1000, 1700});
        EXPECT_FLOAT_EQ(SafeAreaGetter::GetSafeArea().height, 1800.0f);
    }
    // No snapshot is taken in this run, so the getter must return the live height of 1600 and not
    // the 1800 frozen in the first.
    Engine::Player second;
    Engine::Screen::SetResolution(1000, 2000);
    Engine::Screen::SetSafeArea({0, 0, 1000, 1600});
    EXPECT_FLOAT_EQ(SafeAreaGetter::GetSafeArea().height, 1600.0f);
}

TEST_F(SafeAreaTest, WithoutASnapshotTheLiveSafeAreaIsRead) {
    Engine::Screen::SetResolution(1000, 2000);
    Engine::Screen::SetSafeArea({0, 0, 1000, 1800});
    EXPECT_FLOAT_EQ(SafeAreaGetter::GetSafeArea().height, 1800.0f);
    // No frame runs between the change and the next read, so the getter looks at the screen at the
    // time of the call.
    Engine::Screen::SetSafeArea({0, 0, 1000, 1700});
    EXPECT_FLOAT_EQ(SafeAreaGetter::GetSafeArea().height, 1700.0f);
}

TEST_F(SafeAreaTest, ScreensWithoutPixelsOrNegativeAnchorsChangeNothing) {
    SafeArea* area = Panel();
    // A screen with no width or no height gives no anchors, since they are found by dividing by
    // these sizes. A left edge of -10 would give a negative anchor and is refused too.
    EXPECT_FALSE(area->AnchorsFor({0, 0, 100, 100}, 0, 2000));
    EXPECT_FALSE(area->AnchorsFor({0, 0, 100, 100}, 1000, 0));
    EXPECT_FALSE(area->AnchorsFor({-10, 0, 100, 100}, 1000, 2000));
    // Only zero sizes and negative anchors are refused: an area much larger than its 1 x 1 screen
    // is still accepted.
    EXPECT_TRUE(area->AnchorsFor({0, 0, 100, 100}, 1, 1));
}

TEST_F(SafeAreaTest, AspectScalerMatchesWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        int width, height;
        float match;
    };
    // The reference ratio is 1080 / 1920 = 0.5625. Narrower screens such as 1080 / 2400 = 0.45
    // match the width, and so does an equal ratio; 1536 / 2048 = 0.75 is wider and matches the
    // height.
    const Case cases[] = {{1080, 2400, 0.0f}, {1080, 1920, 0.0f}, {1536, 2048, 1.0f}, {1125, 2436, 0.0f}};
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        auto* go = Engine::GameObject::Create("Scaled");
        go->SetActive(false);
        auto* scaler = go->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        // Starts halfway, so both expected results, 0 and 1, can only come from the adjustment.
        scaler->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<KorvaneUICanvasScaler>()->aspectScalerAdjustment = true;
        go->SetActive(true);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << " x " << c.height;
        // This wide screen would call for a match of 1, so the cases that expect 0 show that the
        // value is not chosen again while the scaler stays enabled.
        Engine::Screen::SetResolution(2000, 1000);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << "chosen only when enabled";
    }
}

TEST_F(SafeAreaTest, TopBarShrinksToNarrowCanvasesAndNeverGrows) {
    struct Case {
        int canvasWidth;
        float designWidth;
        float scale;
    };
    // A design width of 0 takes the authored width, 1080.
    const Case cases[] = {{1200, 1080, 1.0f}, {900, 1080, 900.0f / 1080.0f}, {900, 0, 900.0f / 1080.0f}};
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.canvasWidth, 1920);
        // Fits the canvas to the new resolution first, because the top bar is measured against the
        // canvas width.
        canvas->UpdateRoot();
        auto* go = Child("TopBar");
        go->SetActive(false);
        // Set before activation, since with a design width of 0 the scaler falls back on this
        // width.
        RectTransform::Of(go)->SetSizeDelta({1080, 200});
        go->AddComponent<TopBarWidthScaler>()->designWidth = c.designWidth;
        go->SetActive(true);
        player.Step(1.0 / 60.0);
        // A canvas of 900 gives 900 / 1080, about 0.833. A canvas of 1200 would give 1.11, but the
        // scale stops at 1.
        EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-5f) << c.canvasWidth;
        EXPECT_EQ(go->transform()->localScale().z, 1.0f);
    }
}

TEST_F(SafeAreaTest, ScreenWidthPagesLieSideBySide) {
    Engine::Screen::SetResolution(1080, 1920);
    canvas->UpdateRoot();
    auto* pager = Child("Pager");
    auto* group = pager->AddComponent<ScreenWidthLayoutGroup>();
    for (int i = 0; i < 3; ++i)
        Child("Page", pager->transform());
    // Lays out the pages at once, so the positions can be read without a frame.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(pager));
    EXPECT_FLOAT_EQ(group->ScreenWidth(), 1080.0f);
    for (int i = 0; i < 3; ++i) {
        const RectTransform& page = *RectTransform::Of(pager->transform()->GetChild(i)->gameObject());
        // The pages begin at 0, 1080 and 2160. With the pivot on the left edge, the anchored
        // position is where a page begins and not its middle.
        EXPECT_FLOAT_EQ(page.anchoredPosition().x, 1080.0f * static_cast<float>(i));
        EXPECT_EQ(page.sizeDelta(), Vector2(1080, 1920));
        EXPECT_EQ(page.pivot(), Vector2(0, 0.5f));
    }
    // For three pages the size delta is two page widths, which is where the last page begins, and
    // not the full 3240.
    EXPECT_EQ(RectTransform::Of(pager)->sizeDelta(), Vector2(2160, 1920));
}

TEST_F(SafeAreaTest, LayoutRebuildCountsDepthAndCoversTheTree) {
    auto* a = Child("a");
    auto* b = Child("b", a->transform());
    auto* c = Child("c", b->transform());
    // Depth is the number of parents above an object: the canvas has none, and c lies below b, a
    // and the canvas.
    EXPECT_EQ(LayoutUtility::GetTransformDepth(canvas->transform()), 0);
    EXPECT_EQ(LayoutUtility::GetTransformDepth(c->transform()), 3);
    // A pager two levels down is laid out by a rebuild from the top.
    auto* group = c->AddComponent<ScreenWidthLayoutGroup>();
    Child("Page", c->transform());
    Child("Page", c->transform());
    canvas->UpdateRoot();
    // The rebuild starts at a while the pager sits on c, two levels further down, so it must reach
    // descendants and not only direct children.
    LayoutUtility::ForceUpdateLayout(a);
    EXPECT_FLOAT_EQ(group->ScreenWidth(), RectTransform::Of(canvas->gameObject())->rect().width);
    // The second page lies one screen width along, which shows that the pager really placed its
    // children.
    EXPECT_FLOAT_EQ(RectTransform::Of(c->transform()->GetChild(1)->gameObject())->anchoredPosition().x,
                    group->ScreenWidth());
}

TEST_F(SafeAreaTest, FollowersCopySizeAndScale) {
    auto* source = Child("source");
    RectTransform::Of(source)->SetSizeDelta({300, 120});
    source->transform()->SetLocalScale({2, 3, 1});
    auto* follower = Child("follower");
    follower->SetActive(false);
    auto* copy = follower->AddComponent<CopyRectSize>();
    copy->source = RectTransform::Of(source);
    // The margin is added to the source's size for each axis and may be negative: 300 + 10 = 310
    // and 120 - 20 = 100. The scale is copied as it is.
    copy->margin = {10, -20};
    follower->AddComponent<KorvaneModules::CanvasUtils::CopyScale>()->source = source->transform();
    follower->SetActive(true);
    player.Step(1.0 / 60.0);
    EXPECT_EQ(RectTransform::Of(follower)->sizeDelta(), Vector2(310, 100));
    EXPECT_EQ(follower->transform()->localScale(), Engine::Vector3(2, 3, 1));
}

TEST_F(SafeAreaTest, RootCanvasesRefitWhenTheWindowIsResized) {
    auto* scaler = canvas->gameObject()->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    Engine::Screen::SetResolution(1080, 1920);
    player.Step(1.0 / 60.0);
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(RectTransform::Of(canvas->gameObject())->sizeDelta(), Vector2(1080, 1920));
    Engine::Screen::SetResolution(540, 960);
    // No frame runs after the resize, so the refit comes from this call alone.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Both axes are halved, 540 / 1080 and 960 / 1920, so the factor is 0.5 whichever axis is
    // matched. The canvas keeps its reference size, as 540 / 0.5 = 1080.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(RectTransform::Of(canvas->gameObject())->sizeDelta(), Vector2(1080, 1920));
}

} // namespace

} // namespace SafeAreaTest
