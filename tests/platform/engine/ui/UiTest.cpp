#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace UiTest {

namespace {

using namespace Engine;
using namespace Engine::UI;
using testing::ElementsAre;

RectTransform* Child(GameObject* parent, const std::string& name, Vector2 size, Vector2 at = {}) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rect = RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

class UiTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(400, 800);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    Canvas* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 size, Vector2 at,
                       std::vector<std::string>& log) {
        auto* rect = Child(parent, name, size, at);
        rect->gameObject()->AddComponent<Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        subscriptions.push_back(button->onClick().AddListener([&log, name] { log.push_back(name); }));
        return button;
    }

    void Tap(Vector2 at) {
        Input::QueueTap(at);
        player.Step(0.016);
        player.Step(0.016);
    }

    Player player;
    std::vector<Subscription> subscriptions;
};

TEST_F(UiTest, RectTransformCornersFollowAnchorsPivotAndCanvasScale) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({200, 400});
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);

    // Stretched over the top half with a 10-unit inset.
    auto* panel = Child(canvas->gameObject(), "panel", {-20, -20});
    panel->SetAnchorMin({0.0f, 0.5f});
    panel->SetAnchorMax({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(panel->rect().width, 180.0f);
    EXPECT_FLOAT_EQ(panel->rect().height, 180.0f);
    // A 20 x 10 box pinned to the panel's bottom-right corner by its own bottom-right.
    auto* box = Child(panel->gameObject(), "box", {20, 10});
    box->SetAnchorMin({1, 0});
    box->SetAnchorMax({1, 0});
    box->SetPivot({1, 0});
    const auto corners = box->GetWorldCorners(); // screen pixels: canvas units times 2
    EXPECT_FLOAT_EQ(corners[0].x, 340.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 420.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 380.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 440.0f);
}

TEST_F(UiTest, ClicksGoToTheTopMostTargetAcrossNestedCanvases) {
    std::vector<std::string> clicks;
    Canvas* low = MakeCanvas("low", 0);
    Canvas* high = MakeCanvas("high", 10);
    // "high" is created later but the draw order is by sorting order: make it first in the scene.
    high->transform()->SetAsFirstSibling();
    MakeButton(low->gameObject(), "lowButton", {400, 800}, {}, clicks);
    Button* popup = MakeButton(high->gameObject(), "popup", {100, 100}, {0, 0}, clicks);
    // Inside the popup: a nested canvas that does not override draws with it (after it, on top);
    // one that overrides with a lower order goes under everything of "high" and above "low".
    auto* inner = Child(popup->gameObject(), "inner", {100, 100});
    inner->gameObject()->AddComponent<Canvas>();
    MakeButton(inner->gameObject(), "innerButton", {50, 50}, {}, clicks);
    auto* under = Child(low->gameObject(), "underHolder", {400, 800});
    auto* underCanvas = under->gameObject()->AddComponent<Canvas>();
    underCanvas->SetOverrideSorting(true);
    underCanvas->SetSortingOrder(5);
    MakeButton(under->gameObject(), "overridden", {60, 60}, {0, 300}, clicks);

    Tap({200, 400}); // centre: inner button over popup over low
    Tap({240, 440}); // in the popup, outside the inner button
    Tap({200, 700}); // the overriding canvas (5) over the low canvas (0)
    Tap({20, 20});   // only the low canvas
    EXPECT_THAT(clicks, ElementsAre("innerButton", "popup", "overridden", "lowButton"));

    // A canvas group that stops raycasts lets the pointer through; a non-interactable one
    // blocks it without clicking.
    auto* group = high->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap({200, 400});
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    Tap({200, 400});
    EXPECT_THAT(clicks, ElementsAre("innerButton", "popup", "overridden", "lowButton", "lowButton"));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
}

// A finger that came down while what it landed on took no taps yet (a pop-up still opening) is no
// click when it lifts, though that pop-up takes taps by then; the next tap is one.
TEST_F(UiTest, APressThatBeganWhereNoTapIsTakenIsNoClickWhenItLifts) {
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("popup", 0);
    MakeButton(canvas->gameObject(), "ok", {200, 200}, {}, clicks);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Input::QueueTouchDown(0, {200, 400});
    player.Step(0.016);
    group->SetInteractable(true);
    Input::QueueTouchUp(0, {200, 400});
    player.Step(0.016);
    EXPECT_TRUE(clicks.empty()) << "the press began before the button took taps";
    Tap({200, 400});
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

TEST_F(UiTest, TapsGoToWhatTheCamerasDrawOnTop) {
    std::vector<std::string> clicks;
    auto* main = GameObject::Create("main")->AddComponent<Camera>();
    auto* view = GameObject::Create("view")->AddComponent<Camera>();
    view->SetRenderType(CameraRenderType::Overlay);
    main->AddToStack(view);
    // The home screen sorts above the popup, but the popup's camera draws after the main one.
    Canvas* home = MakeCanvas("home", 10);
    home->SetRenderMode(RenderMode::ScreenSpaceCamera);
    home->SetWorldCamera(main);
    MakeButton(home->gameObject(), "homeButton", {400, 800}, {}, clicks);
    Canvas* popup = MakeCanvas("popup", 0);
    popup->SetRenderMode(RenderMode::ScreenSpaceCamera);
    popup->SetWorldCamera(view);
    Child(popup->gameObject(), "backdrop", {400, 800})->gameObject()->AddComponent<Image>();
    MakeButton(popup->gameObject(), "close", {50, 50}, {}, clicks);

    Tap({200, 400}); // the popup's button
    Tap({20, 20});   // the backdrop: blocks the home screen
    EXPECT_THAT(clicks, ElementsAre("close"));

    // A camera that draws nothing leaves its canvas under what is drawn.
    view->SetEnabled(false);
    Tap({200, 400});
    EXPECT_THAT(clicks, ElementsAre("close", "homeButton"));
}

TEST_F(UiTest, DragScrollsContentAndCancelsTheClick) {
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* view = Child(canvas->gameObject(), "view", {200, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    auto* content = Child(view->gameObject(), "content", {200, 600});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    scroll->SetContent(content);
    for (auto [name, top] : {std::pair{"item", 0.0f}, std::pair{"below", -250.0f}}) {
        auto* rect = MakeButton(content->gameObject(), name, {200, 100}, {0, top}, clicks)
                         ->GetComponent<RectTransform>();
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
    }
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // The view shows y 300 to 500 on screen: "below" (150 to 250) is masked out.
    Tap({200, 200});
    EXPECT_THAT(clicks, ElementsAre());
    Tap({200, 450});
    EXPECT_THAT(clicks, ElementsAre("item"));

    Input::QueueTouchDown(0, {200, 450});
    player.Step(0.016);
    Input::QueueTouchMove(0, {200, 550});
    player.Step(0.016);
    Input::QueueTouchUp(0, {200, 550});
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_THAT(clicks, ElementsAre("item"));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    Tap({200, 320}); // "below" moved up into view
    EXPECT_THAT(clicks, ElementsAre("item", "below"));

    // Clamped: dragging far past the end stops at the bottom.
    Input::QueueTouchDown(0, {200, 300});
    player.Step(0.016);
    Input::QueueTouchMove(0, {200, 790});
    player.Step(0.016);
    Input::QueueTouchUp(0, {200, 790});
    player.Step(0.016);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UiTest, LayoutGroupsAndFittersPlaceChildrenAtOnce) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* column = Child(canvas->gameObject(), "column", {200, 0});
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->padding = {10, 10, 5, 15};
    vertical->spacing = 4;
    vertical->childControlWidth = true;
    vertical->childControlHeight = true;
    vertical->childForceExpandHeight = false;
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* a = Child(column->gameObject(), "a", {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    auto* label = Child(column->gameObject(), "label", {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("<b>two</b>\nlines");
    auto* skipped = Child(column->gameObject(), "skipped", {7, 7});
    skipped->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Text: 2 lines of 1.15 em at 20 px = 46; tags are not measured but stay in the text.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 46.0f);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 5 * 0.55f * 20);
    EXPECT_EQ(text->text(), "<b>two</b>\nlines");
    EXPECT_FLOAT_EQ(column->rect().height, 5 + 30 + 4 + 46 + 15);
    EXPECT_FLOAT_EQ(a->rect().width, 180.0f);
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, -5 - 15.0f);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, -(5 + 30 + 4) - 23.0f);
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, 10 + 90.0f);
    EXPECT_FLOAT_EQ(skipped->sizeDelta().x, 7.0f);

    // Grid: 5 cells of 40 x 20 in a 130-wide area with spacing 5 make 3 columns and 2 rows.
    auto* area = Child(canvas->gameObject(), "grid", {130, 100});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 20};
    grid->spacing = {5, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Child(area->gameObject(), "c" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    EXPECT_EQ(grid->GridSize(5).x, 3);
    EXPECT_EQ(grid->GridSize(5).y, 2);
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition().x, 45 + 20.0f);
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition().y, -25 - 10.0f);
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 45.0f);
}

TEST_F(UiTest, TogglesInAGroupAndInputFieldsTakeTypedText) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        auto* rect = Child(canvas->gameObject(), "t" + std::to_string(i), {100, 100},
                           {static_cast<float>(i * 150), 0});
        rect->gameObject()->AddComponent<Image>();
        auto* toggle = rect->gameObject()->AddComponent<Toggle>();
        toggle->SetGroup(group);
        subscriptions.push_back(toggle->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    Tap({200 + 150, 400});
    Tap({200 + 150, 400}); // the group keeps one on
    EXPECT_THAT(changes, ElementsAre("0+", "0-", "1+"));
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);

    auto* fieldRect = Child(canvas->gameObject(), "field", {100, 40}, {0, -200});
    fieldRect->gameObject()->AddComponent<Image>();
    auto* field = fieldRect->gameObject()->AddComponent<InputField>();
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    subscriptions.push_back(field->onEndEdit().AddListener([&ended](std::string t) { ended.push_back(t); }));
    Tap({200, 200});
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("héllo");
    player.Step(0.016);
    EXPECT_EQ(field->text(), "héll");
    Input::QueueKey(KeyCode::Backspace, true);
    player.Step(0.016);
    EXPECT_EQ(field->text(), "hél");
    Input::QueueKey(KeyCode::Return, true);
    player.Step(0.016);
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ended, ElementsAre("hél"));
}

} // namespace

namespace {

// A button that hooks its own click when it starts, as a script would.
class StartingButton final : public Engine::UI::Button {
public:
    StartingButton() : Button(WithStart{}) {}
    int starts = 0;
    std::vector<std::string>* log = nullptr;

protected:
    void Start() override {
        ++starts;
        click_ = onClick().AddListener([this] { log->push_back(name()); });
    }

private:
    Engine::Subscription click_;
};

} // namespace

TEST_F(UiTest, AButtonAskingForStartStartsOnceWhenActiveBeforeItTakesAClick) {
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto make = [&](const std::string& name, Vector2 at) {
        auto* rect = Child(canvas->gameObject(), name, {100, 100}, at);
        rect->gameObject()->AddComponent<Image>();
        auto* button = rect->gameObject()->AddComponent<StartingButton>();
        button->log = &clicks;
        return button;
    };
    StartingButton* shown = make("shown", {0, -200});
    StartingButton* hidden = make("hidden", {0, 200});
    hidden->gameObject()->SetActive(false);
    StartingButton* gone = make("gone", {0, 0});
    EXPECT_EQ(shown->starts, 0) << "nothing starts before the frame";
    Object::DestroyImmediate(gone->gameObject());

    Tap({200, 200}); // the first frame starts it and routes the tap to the hooked click
    EXPECT_THAT(clicks, ElementsAre("shown"));
    EXPECT_EQ(hidden->starts, 0) << "an inactive button waits";
    hidden->gameObject()->SetActive(true);
    Tap({200, 600});
    Tap({200, 200});
    EXPECT_THAT(clicks, ElementsAre("shown", "hidden", "shown"));
    EXPECT_EQ(shown->starts, 1);
    EXPECT_EQ(hidden->starts, 1);
}

} // namespace UiTest
