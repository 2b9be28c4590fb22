// The sticky list over a scripted scroll: 100-high rows in a 1000-high viewport, so ten rows show
// at a time, and the local row's copy pins to the edge its row left by.
#include "ui/scroll_views/StickyVerticalList.h"

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

namespace StickyVerticalListTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Vector2;
using Engine::UI::RectTransform;

constexpr float RowHeight = 100, ViewHeight = 1000, Width = 600;

RectTransform* Child(Engine::GameObject* parent, const std::string& name, Vector2 size) {
    auto* rect = RectTransform::Of(Engine::GameObject::Create(name, parent->transform()));
    rect->SetSizeDelta(size);
    return rect;
}

// A row whose copy is built blank, as a template's would be: it writes its label on the copy.
struct Row final : IStickyListEntry {
    explicit Row(Engine::GameObject* o) : object(o) {}
    Engine::GameObject* object = nullptr;
    Engine::GameObject* EntryGameObject() const override { return object; }
    void ShowOnCopy(Engine::GameObject& copy) const override {
        copy.GetComponentInChildren<Engine::UI::Text>(true)->SetText("copy of " + object->name());
    }
};

class StickyVerticalListTest : public testing::Test {
protected:
    StickyVerticalListTest() {
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(800, 1400);
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        RectTransform* listRect = Child(canvas->gameObject(), "List", {Width, ViewHeight});
        list = listRect->gameObject()->AddComponent<StickyVerticalList>();
        auto* scroll = listRect->gameObject()->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        RectTransform* viewport = Child(listRect->gameObject(), "Viewport", {Width, ViewHeight});
        content = Child(viewport->gameObject(), "Content", {Width, 0});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        list->scrollRect = scroll;
        // Zero-height strips on the list's edges.
        RectTransform* bottom = Child(listRect->gameObject(), "BottomSticky", {Width, 0});
        bottom->SetAnchorMin({0.5f, 0});
        bottom->SetAnchorMax({0.5f, 0});
        bottom->SetAnchoredPosition({0, RowHeight * 0.5f});
        RectTransform* top = Child(listRect->gameObject(), "TopSticky", {Width, 0});
        top->SetAnchorMin({0.5f, 1});
        top->SetAnchorMax({0.5f, 1});
        list->bottomStickyContainer = bottom->transform();
        list->topStickyContainer = top->transform();
        canvas->UpdateRoot();
    }

    ~StickyVerticalListTest() override { Fibers::FiberCtrl::Detach(); }

    // `count` rows stacked from the content's top; row n (from 1) is named "Row n".
    void Fill(int count) {
        content->SetSizeDelta({Width, count * RowHeight});
        for (int i = 0; i < count; ++i) {
            RectTransform* row =
                Child(content->gameObject(), "Row " + std::to_string(i + 1), {Width, RowHeight});
            row->SetAnchorMin({0.5f, 1});
            row->SetAnchorMax({0.5f, 1});
            row->SetPivot({0.5f, 1});
            row->SetAnchoredPosition({0, -i * RowHeight});
            Engine::GameObject::Create("Label", row->transform())
                ->AddComponent<Engine::UI::Text>()
                ->SetText(row->gameObject()->name());
            rows.emplace_back(row->gameObject());
        }
    }
    void Frame() { player.Step(1.0 / 60); }
    // The normalised position at which `pixels` of content are scrolled past the top.
    float ScrolledBy(float pixels) const { return 1.0f - pixels / (content->sizeDelta().y - ViewHeight); }
    std::string Shown() const {
        if (list->IsBottomStickyShown() && list->IsTopStickyShown()) return "both";
        if (list->IsBottomStickyShown()) return "bottom";
        if (list->IsTopStickyShown()) return "top";
        return "none";
    }
    std::string CopyText(const Engine::Ref<Engine::Transform>& container) const {
        if (container->childCount() != 1) return "copies: " + std::to_string(container->childCount());
        return container->GetChild(0)->gameObject()->GetComponentInChildren<Engine::UI::Text>(true)->text();
    }

    Engine::Player player;
    StickyVerticalList* list = nullptr;
    RectTransform* content = nullptr;
    std::vector<Row> rows;
};

TEST_F(StickyVerticalListTest, TheLocalRowPinsToTheEdgeItLeftByOneFrameAfterItIsSet) {
    Fill(100);
    list->scrollRect->SetVerticalNormalizedPosition(1);
    list->InitializeStickyValues(&rows[79]);
    EXPECT_EQ(Shown(), "none") << "the first evaluation waits for the frame's layout";
    EXPECT_EQ(CopyText(list->bottomStickyContainer), "copy of Row 80");
    EXPECT_EQ(CopyText(list->topStickyContainer), "copy of Row 80");
    Frame();
    EXPECT_EQ(Shown(), "bottom");

    // Row 80 spans 7900..8000 below the content's top.
    const struct {
        float scrolledBy;
        const char* shown;
    } scrolls[] = {
        {6899, "bottom"}, // its top one pixel under the viewport's bottom edge
        {6900, "none"},   // exactly at the edge: not pinned
        {7500, "none"},   // in view
        {8000, "none"},   // its bottom exactly at the top edge
        {8001, "top"},    // gone by the top
        {7000, "none"},   // back in view
        {0, "bottom"},    // back to the top of the list
    };
    for (const auto& s : scrolls) {
        list->scrollRect->SetVerticalNormalizedPosition(ScrolledBy(s.scrolledBy));
        EXPECT_EQ(Shown(), s.shown) << "scrolled by " << s.scrolledBy;
    }
}

// A list filled while its window is still small (a view's canvas takes the screen's size only at its
// first draw) pins a row that is in sight once the window has its size: the window's change, with no
// scroll, is evaluated again.
TEST_F(StickyVerticalListTest, AWindowThatGrowsWithoutAScrollIsEvaluatedAgain) {
    auto* listRect = RectTransform::Of(list->gameObject());
    auto* viewport = list->scrollRect->viewport();
    const auto resize = [&](float height) {
        listRect->SetSizeDelta({Width, height});
        viewport->SetSizeDelta({Width, height});
    };
    resize(300);
    Fill(20);
    list->scrollRect->SetVerticalNormalizedPosition(1);
    list->InitializeStickyValues(&rows[7]);
    Frame();
    EXPECT_EQ(Shown(), "bottom") << "row 8 is below a 300-high window";
    resize(ViewHeight);
    Frame();
    EXPECT_EQ(Shown(), "none") << "row 8 is in sight of the full window";
    resize(300);
    Frame();
    EXPECT_EQ(Shown(), "bottom") << "and out of it again";
    Frame();
    EXPECT_EQ(Shown(), "bottom") << "a still window keeps its pin";
}

TEST_F(StickyVerticalListTest, OffsetsMoveTheLimitsAndASideSwitchedOffNeverShows) {
    Fill(100);
    list->bottomOffset = 50;
    list->topOffset = 50;
    list->InitializeStickyValues(&rows[79]);
    Frame();
    const struct {
        float scrolledBy;
        const char* shown;
    } scrolls[] = {{6949, "bottom"}, {6950, "none"}, {7950, "none"}, {7951, "top"}};
    for (const auto& s : scrolls) {
        list->scrollRect->SetVerticalNormalizedPosition(ScrolledBy(s.scrolledBy));
        EXPECT_EQ(Shown(), s.shown) << "scrolled by " << s.scrolledBy;
    }

    list->shouldStickToTop = false;
    list->InitializeStickyValues(&rows[79]);
    EXPECT_EQ(list->topStickyContainer->childCount(), 0) << "no copy for a side that never shows";
    EXPECT_EQ(list->bottomStickyContainer->childCount(), 1) << "the earlier copies are replaced";
    list->scrollRect->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(StickyVerticalListTest, NoCopyShowsForAVisibleFirstRowOrWithoutALocalRow) {
    Fill(30);
    list->InitializeStickyValues(&rows[0]);
    Frame();
    EXPECT_EQ(Shown(), "none");

    list->InitializeStickyValues(nullptr);
    EXPECT_FALSE(list->IsPinning());
    EXPECT_FALSE(list->IsListeningToScroll());
    for (float position : {1.0f, 0.5f, 0.0f}) {
        list->scrollRect->SetVerticalNormalizedPosition(position);
        Frame();
        EXPECT_EQ(Shown(), "none") << position;
    }
}

TEST_F(StickyVerticalListTest, ALaterPinReplacesAPendingEvaluationAndTheCopies) {
    Fill(100);
    list->InitializeStickyValues(&rows[79]);
    list->InitializeStickyValues(&rows[4]);
    EXPECT_EQ(CopyText(list->bottomStickyContainer), "copy of Row 5");
    Frame();
    EXPECT_EQ(Shown(), "none") << "row 5 is in view; the first pin's evaluation is gone";
}

TEST_F(StickyVerticalListTest, ReEnablingHidesThePinAndEvaluatesItAFrameLater) {
    Fill(100);
    list->InitializeStickyValues(&rows[79]);
    Frame();
    ASSERT_EQ(Shown(), "bottom");
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "none");
    Frame();
    EXPECT_EQ(Shown(), "bottom");
}

TEST_F(StickyVerticalListTest, ADestroyedListStopsItsPendingEvaluation) {
    Fill(100);
    list->InitializeStickyValues(&rows[79]);
    Engine::Ref<Engine::Transform> bottom = list->bottomStickyContainer;
    Engine::Object::DestroyImmediate(list);
    Frame();
    ASSERT_TRUE(bottom);
    EXPECT_FALSE(bottom->gameObject()->activeSelf());
}

} // namespace StickyVerticalListTest
