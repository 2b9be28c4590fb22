/*
 * Checks a scroll view that picks one axis from the first movement of a drag and holds to it,
 * passes sideways drags on to a pager above it, and announces the layouts that cover it. The
 * fixture tests call the drag handlers and the layout rebuilder directly, on views centred over
 * content so large that no drag reaches an edge. The last test queues touches and steps frames
 * instead, because it needs the canvas's own layout pass to run in the middle of a drag.
 */
#include "ui/ui_layouts/KorvaneUIScrollRect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace KorvaneUIScrollRectTest {

namespace {

using namespace Code::Modules::Client::UILayouts;
using Engine::Vector2;
using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;

// Records the calls as strings in order, so that a test can compare the whole sequence at once. It
// sits on an object above the list and is never handed to it: the list has to find it through the
// hierarchy.
class Pager final : public Engine::ScriptBehaviour, public IHorizontalScrollOverride {
public:
    // Names the scroll view that takes the sideways drags; null until the test has filled in
    // `pages`.
    Engine::UI::ScrollRect* ScrollRect() const override { return pages; }
    void OnDragStart() override { calls.push_back("start"); }
    void OnDragUpdated() override { calls.push_back("update"); }
    void OnDragEnd() override { calls.push_back("end"); }

    Engine::UI::ScrollRect* pages = nullptr;
    std::vector<std::string> calls;
};

class KorvaneUIScrollRectTest : public ::testing::Test {
protected:
    // A 100 x 100 view over 1000 x 1000 content, starting in the middle.
    template <class T> T* View(Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("View", parent);
        RectTransform::Of(go)->SetSizeDelta({100, 100});
        auto* content = Engine::GameObject::Create("Content", go->transform());
        // The content is 900 larger than the view on both axes, so from the middle there are 450
        // units of travel each way. The drags made through Drag add up to 70 at most on an axis,
        // so clamping at an edge cannot hide a movement.
        RectTransform::Of(content)->SetSizeDelta({1000, 1000});
        auto* view = go->AddComponent<T>();
        view->SetContent(RectTransform::Of(content));
        // Without inertia the position after a drag depends on the moves alone.
        view->SetInertia(false);
        // The canvas is fitted before the position is set, because a normalized position becomes
        // an offset through the sizes of the view and its content.
        canvas->UpdateRoot();
        view->SetNormalizedPosition({0.5f, 0.5f});
        return view;
    }
    // One drag from (500, 500) through the given movements.
    static void Drag(Engine::UI::ScrollRect& view, std::vector<Vector2> moves) {
        PointerEventData event;
        event.position = {500, 500};
        view.OnBeginDrag(event);
        for (Vector2 move : moves) {
            // Delta and position have to agree, whichever of the two the view reads: from (500,
            // 500), the moves (-50, 10) and (-20, 0) give (450, 510) and then (430, 510).
            event.delta = move;
            event.position = event.position + move;
            view.OnDrag(event);
        }
        view.OnEndDrag(event);
    }

    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(KorvaneUIScrollRectTest, TheFirstMovementLocksTheAxis) {
    struct Case {
        const char* name;
        std::vector<Vector2> moves;
        PrimaryDirection direction;
        bool movesX, movesY;
    };
    // In each case the second movement leans to the other axis, so it would show if the lock were
    // chosen again. "diagonal" opens with 30 against 30, which fixes that a tie goes to vertical;
    // its later 40 sideways must then leave x alone.
    const Case cases[] = {
        {"diagonal", {{30, 30}, {40, 10}}, PrimaryDirection::Vertical, false, true},
        {"mostly up", {{5, 40}, {60, 0}}, PrimaryDirection::Vertical, false, true},
        {"mostly across", {{-40, 5}, {0, 60}}, PrimaryDirection::Horizontal, true, false},
    };
    for (const Case& c : cases) {
        // A new view for each case, so that neither the lock nor the position carries over from
        // the one before.
        auto* view = View<KorvaneUIScrollRect>(canvas->transform());
        const Vector2 before = view->normalizedPosition();
        Drag(*view, c.moves);
        EXPECT_EQ(view->Direction(), c.direction) << c.name;
        EXPECT_EQ(view->normalizedPosition().x != before.x, c.movesX) << c.name;
        EXPECT_EQ(view->normalizedPosition().y != before.y, c.movesY) << c.name;
    }
}

TEST_F(KorvaneUIScrollRectTest, HorizontalDragsAlsoReachTheOverrideAbove) {
    auto* outer = Engine::GameObject::Create("Pager", canvas->transform());
    RectTransform::Of(outer);
    auto* pager = outer->AddComponent<Pager>();
    // The pages hang under the pager and the list under the pages' view, so the list has both
    // above it.
    pager->pages = View<Engine::UI::ScrollRect>(outer->transform());
    auto* list = View<KorvaneUIScrollRect>(pager->pages->transform());
    const float pagesBefore = pager->pages->normalizedPosition().x;

    // 50 up against 10 across locks vertical, so the pager must not hear even a start.
    Drag(*list, {{10, 50}});
    EXPECT_TRUE(pager->calls.empty()) << "vertical drags stay with the list";

    // The first movement both decides the axis and counts as an update: two moves give two updates
    // between one start and one end.
    Drag(*list, {{-50, 10}, {-20, 0}});
    EXPECT_EQ(pager->calls, (std::vector<std::string>{"start", "update", "update", "end"}));
    EXPECT_NE(pager->pages->normalizedPosition().x, pagesBefore);
    // The pages were given the end of the drag too; otherwise they would still count as being
    // dragged.
    EXPECT_FALSE(pager->pages->isDragging());
}

TEST_F(KorvaneUIScrollRectTest, SetScrollPositionMovesTheContent) {
    auto* view = View<KorvaneUIScrollRect>(canvas->transform());
    view->SetScrollPosition({-120, 40});
    EXPECT_EQ(view->content()->anchoredPosition(), Vector2(-120, 40));
}

TEST_F(KorvaneUIScrollRectTest, EveryLayoutThatCoversTheViewIsAnnounced) {
    auto* holder = Engine::GameObject::Create("Holder", canvas->transform());
    RectTransform::Of(holder);
    auto* view = View<KorvaneUIScrollRect>(holder->transform());
    // Declared outside the block below so that it can still be read once the subscription is gone.
    int layouts = 0;
    {
        // The subscription lives as long as this block, and leaving the block is what
        // unsubscribes.
        Engine::Subscription listening = view->SubscribeLayoutComplete([&layouts] { ++layouts; });
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(holder));
        EXPECT_EQ(layouts, 1) << "a rebuild from an ancestor covers the view";
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content());
        EXPECT_EQ(layouts, 1) << "a rebuild of its content alone does not";
        // Switches the view off through its parent, so the view must heed its state in the
        // hierarchy and not just its own flag.
        holder->SetActive(false);
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(canvas->gameObject()));
        EXPECT_EQ(layouts, 1) << "an inactive view is not laid out";
        // Active again before the last rebuild; otherwise the final check would pass because of
        // the inactive holder and prove nothing about unsubscribing.
        holder->SetActive(true);
    }
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(holder));
    EXPECT_EQ(layouts, 1) << "unsubscribed";
}

TEST_F(KorvaneUIScrollRectTest, AViewDestroyedByAnotherViewsLayoutHandlerIsSkipped) {
    auto* first = View<KorvaneUIScrollRect>(canvas->transform());
    auto* second = View<KorvaneUIScrollRect>(canvas->transform());
    int secondLayouts = 0;
    // Relies on the first view being announced before the second. The handler destroys the second
    // view while the announcements are still going round, so whoever makes them must look again
    // before calling the next view.
    Engine::Subscription destroyer =
        first->SubscribeLayoutComplete([second] { Engine::Object::DestroyImmediate(second->gameObject()); });
    // This subscription outlives its view, so it must also be possible to let go of it after the
    // view is destroyed.
    Engine::Subscription counter = second->SubscribeLayoutComplete([&secondLayouts] { ++secondLayouts; });
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(canvas->gameObject()));
    EXPECT_EQ(secondLayouts, 0);
}

// The road a player takes: touches through the event system, frames through the player, and a
// list that grows in the middle of the drag, laid out by the canvas's own pass.
TEST(KorvaneUIScrollRectScreenTest, ALockedDragGoesOnThroughALayoutRebuild) {
    Engine::Player player;
    // Each frame's canvases are fitted as a window's drawing fits them.
    Engine::Subscription drawing = player.AddHook(Engine::FramePoint::AfterLateUpdate,
                                                  [] { Engine::UI::Canvas::ForceUpdateCanvases(); });
    Engine::Screen::SetResolution(400, 800);
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    auto* viewObject = Engine::GameObject::Create("List", canvas->transform());
    RectTransform::Of(viewObject)->SetSizeDelta({200, 300});
    viewObject->AddComponent<Engine::UI::Image>();
    auto* content = RectTransform::Of(Engine::GameObject::Create("Content", viewObject->transform()));
    // Anchors and pivot all lie on the top edge, so the content grows downwards. A new row leaves
    // the anchored position alone, and its y reads directly as the distance scrolled up.
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({400, 0}); // wider than the view: it could move sideways
    auto* group = content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    // The rows keep their height of 100, so six make the 600 and seven the 700 expected below.
    // Over a view 300 high that leaves at least 300 to scroll, well beyond the 130 dragged.
    group->childForceExpandHeight = false;
    content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    const auto addRow = [content] {
        auto* row = RectTransform::Of(Engine::GameObject::Create("Row", content->transform()));
        row->SetSizeDelta({400, 100});
        row->gameObject()->AddComponent<Engine::UI::Image>();
    };
    for (int i = 0; i < 6; ++i)
        addRow();
    auto* view = viewObject->AddComponent<KorvaneUIScrollRect>();
    view->SetContent(content);
    view->SetInertia(false);

    int layouts = 0;
    float contentHeightSeen = 0.0f;
    // Reads the height at the moment of the announcement, which shows whether the content had
    // already been fitted by then.
    Engine::Subscription listening = view->SubscribeLayoutComplete([&] {
        ++layouts;
        contentHeightSeen = content->rect().height;
    });
    player.Step(0.016);
    EXPECT_EQ(layouts, 1) << "the first layout of a new view is announced";
    EXPECT_FLOAT_EQ(contentHeightSeen, 600.0f);
    player.Step(0.016);
    EXPECT_EQ(layouts, 1) << "a frame that changes nothing is no rebuild";

    const Vector2 start{200, 450};
    // The middle of the 400 by 800 screen is (200, 400), so the finger goes down 50 above it. Down
    // and move are stepped in separate frames.
    Engine::Input::QueueTouchDown(0, start);
    player.Step(0.016);
    Engine::Input::QueueTouchMove(0, start + Vector2(10, 60)); // mostly up: locked vertical
    player.Step(0.016);
    ASSERT_EQ(view->Direction(), PrimaryDirection::Vertical);
    const Vector2 afterFirstMove = content->anchoredPosition();
    EXPECT_FLOAT_EQ(afterFirstMove.y, 60.0f);
    EXPECT_EQ(layouts, 1) << "scrolling is no rebuild";

    // The row is added while the finger is still down and no touch is queued, so the rebuild falls
    // between two movements of the same drag.
    addRow();
    player.Step(0.016);
    EXPECT_EQ(layouts, 2) << "the new row's rebuild is announced once";
    EXPECT_FLOAT_EQ(contentHeightSeen, 700.0f) << "after the rows were placed";
    player.Step(0.016);
    EXPECT_EQ(layouts, 2);

    // Counted from the previous touch at (10, 60), this step is (-80, 70). An axis chosen afresh
    // here would be horizontal, so staying vertical shows that the lock was kept.
    Engine::Input::QueueTouchMove(0, start + Vector2(-70, 130)); // sideways as much as up
    player.Step(0.016);
    EXPECT_EQ(view->Direction(), PrimaryDirection::Vertical) << "the rebuild did not unlock the axis";
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, afterFirstMove.x);
    // The full 130 from where the finger went down, so the rebuild did not lose the drag's
    // starting point either.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 130.0f);
    Engine::Input::QueueTouchUp(0, start + Vector2(-70, 130));
    player.Step(0.016);
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(layouts, 2);
}

} // namespace

} // namespace KorvaneUIScrollRectTest
