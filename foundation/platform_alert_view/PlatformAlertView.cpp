/*
 * Shows an alert with one or two buttons in two ways: through the native dialog, whose answer
 * arrives as an event carrying the button's text, and on a canvas built here, whose answer is
 * stored as a button index. Both are fibers that yield until an answer is in. The native path uses
 * a separate object per alert and goes through subscribe, show, wait, report and unsubscribe. The
 * canvas path takes its texts in Show, while OnEnable builds or reveals the window and LateUpdate
 * keeps its layout current, so the component must be enabled for the window to be seen.
 */
#include "foundation/platform_alert_view/PlatformAlertView.h"

#include "core/fibers/Fiber.h"
#include "platform/android/NativeDialogs.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <cmath>

Fibers::Routine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text) {
    return Run(std::make_shared<PlatformAlertView>(), std::move(title), std::move(message),
               std::move(button0Text), std::nullopt, nullptr);
}

Fibers::Routine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text,
                                        std::string button1Text, std::function<void(std::int32_t)> callback) {
    return Run(std::make_shared<PlatformAlertView>(), std::move(title), std::move(message),
               std::move(button0Text), std::move(button1Text), std::move(callback));
}

// Everything is taken by value because the routine is suspended while the alert is open and the
// caller's strings may be gone by then. Holding self in the routine also keeps the object alive
// for the event handlers, which capture a bare this.
Fibers::Routine PlatformAlertView::Run(std::shared_ptr<PlatformAlertView> self, std::string title,
                                       std::string message, std::string button0Text,
                                       std::optional<std::string> button1Text,
                                       std::function<void(std::int32_t)> callback) {
    self->callbackReceived_ = false;
    self->buttonPressed_.reset();
    // Subscribing comes before showing the alert, so an answer cannot arrive while nobody listens.
    self->Subscribe();
    // A terminated alert leaves no handler behind to hear later answers.
    co_yield Fibers::Fiber::OnExit{[self] { self->Unsubscribe(); }};
    // The second button's text goes first, since it is the positive one; the first button's text
    // follows as the negative one.
    if (button1Text)
        Android::NativeDialogs::ShowAlert(title, message, *button1Text, button0Text);
    else
        Android::NativeDialogs::ShowAlert(title, message, button0Text);
    // The handlers set the flag from outside; this loop merely looks at it each time the fiber
    // resumes.
    while (!self->callbackReceived_)
        co_yield nullptr;
    // The answer is recognised by its text. With buttons "Later" and "Retry", pressing "Retry"
    // reports 1, while "Later" or the cancel marker reports 0. A one-button alert reports nothing.
    if (button1Text && callback) callback(self->buttonPressed_ == *button1Text ? 1 : 0);
    self->Unsubscribe();
}

void PlatformAlertView::Subscribe() {
    // Both handlers capture this, so the subscriptions must be dropped before the object goes
    // away.
    clicked_ = Android::NativeDialogs::ButtonClicked().Subscribe(
        [this](const std::string& text) { AlertButtonClicked(text); });
    cancelled_ = Android::NativeDialogs::AlertCancelled().Subscribe([this] { AlertButtonCancelled(); });
}

void PlatformAlertView::Unsubscribe() {
    clicked_.Reset();
    cancelled_.Reset();
}

void PlatformAlertView::AlertButtonClicked(const std::string& buttonText) {
    Engine::Debug::Log("[PlatformAlertView::AlertButtonClicked]: " + buttonText);
    buttonPressed_ = buttonText;
    callbackReceived_ = true;
}

void PlatformAlertView::AlertButtonCancelled() {
    Engine::Debug::Log("[PlatformAlertView::AlertButtonCancelled]");
    // The marker takes the place of a button text, so a dismissal ends the wait like a press and
    // counts as the first button.
    buttonPressed_ = CancelledButton;
    callbackReceived_ = true;
}

// ---- the canvas dialog ------------------------------------------------------------------------

namespace {

constexpr float MessageSpace = 40.0f;
// A line of text plus 4 pixels, which makes 24.
constexpr float ButtonHeight = PlatformAlertViewEngineGUI::LineHeight + 4.0f;
constexpr float ButtonSpacing = 4.0f;

// A child placed from the parent's top-left corner, in pixels downwards.
void PlaceTopLeft(Engine::GameObject* object, float x, float y, float width, float height) {
    // Anchors and pivot all sit in the parent's top-left corner. UI positions grow upwards, hence
    // the negated y: a y of 60 lands 60 pixels below the top edge.
    auto* rect = Engine::UI::RectTransform::Of(object);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, -y});
}

Engine::UI::Text* Label(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent->transform());
    auto* text = object->AddComponent<Engine::UI::Text>();
    text->SetFontSize(PlatformAlertViewEngineGUI::FontSize);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::white);
    // Labels ignore the pointer, so a press on a button's text reaches the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

// Copies the texts and the state but leaves the canvas, widgets and click subscriptions empty. The
// copy then builds its own canvas in OnEnable; sharing the original's would send presses to the
// original, whose this the listeners hold.
PlatformAlertViewEngineGUI::PlatformAlertViewEngineGUI(const PlatformAlertViewEngineGUI& other)
    : Engine::ScriptBehaviour(other), title(other.title), message(other.message),
      button0Text(other.button0Text), button1Text(other.button1Text), windowHeight_(other.windowHeight_),
      closingResult_(other.closingResult_) {}

Fibers::Routine PlatformAlertViewEngineGUI::Show(std::string titleText, std::string messageText,
                                                 std::string button0) {
    title = std::move(titleText);
    message = std::move(messageText);
    button0Text = std::move(button0);
    // An empty second text means a one-button window, so text left from an earlier two-button
    // alert has to go.
    button1Text.clear();
    return WaitForAnswer();
}

Fibers::Routine PlatformAlertViewEngineGUI::Show(std::string titleText, std::string messageText,
                                                 std::string button0, std::string button1) {
    title = std::move(titleText);
    message = std::move(messageText);
    button0Text = std::move(button0);
    button1Text = std::move(button1);
    return WaitForAnswer();
}

Fibers::Routine PlatformAlertViewEngineGUI::WaitForAnswer() {
    // A value of -1 means no answer yet, while 0 and 1 are button indexes. Without this reset, the
    // initial 0 or the result of an earlier alert would end the wait at once. Setting a
    // non-negative result from outside ends it just like a press.
    closingResult_ = -1;
    co_yield nullptr;
    while (closingResult_ < 0)
        co_yield nullptr;
}

// Estimates the width from the text's length and a fixed advance per em instead of measuring
// glyphs. The padding is added on both sides, so an empty text still gives 24 pixels.
float PlatformAlertViewEngineGUI::ButtonWidth(const std::string& text) const {
    return std::ceil(static_cast<float>(text.size()) * static_cast<float>(FontSize) *
                     Engine::UI::Text::kAdvancePerEm) +
           2.0f * ButtonPadding;
}

// Centres the window using the current height. On a 1080 by 1920 screen with height 152, x is 540
// - 200 = 340 and y is 960 - 76 = 884.
Engine::Rect PlatformAlertViewEngineGUI::WindowRect() const {
    const float x = static_cast<float>(Engine::Screen::width() / 2) - windowWidth * 0.5f;
    const float y = static_cast<float>(Engine::Screen::height() / 2) - windowHeight_ * 0.5f;
    return {x, y, windowWidth, windowHeight_};
}

// Positions are relative to the window's top-left corner. The top is 20 + 40 + 20 + 40 = 120:
// caption, space, message line, space. The row is centred as a whole: widths 60 and 80 take 144
// with the gap, so the first starts at 128 and the second at 192. At least one rectangle is always
// returned.
std::vector<Engine::Rect> PlatformAlertViewEngineGUI::ButtonRects() const {
    std::vector<Engine::Rect> rects;
    const float top = WindowPaddingTop + MessageSpace + LineHeight + MessageSpace;
    const float first = ButtonWidth(button0Text);
    const float second = button1Text.empty() ? 0.0f : ButtonWidth(button1Text);
    const float total = first + (button1Text.empty() ? 0.0f : ButtonSpacing + second);
    const float left = (windowWidth - total) * 0.5f;
    rects.push_back({left, top, first, ButtonHeight});
    if (!button1Text.empty()) rects.push_back({left + first + ButtonSpacing, top, second, ButtonHeight});
    return rects;
}

std::vector<Engine::GameObject*> PlatformAlertViewEngineGUI::Buttons() const {
    std::vector<Engine::GameObject*> out;
    // Checks each button's own active flag, which Layout switches, so the second button is left
    // out of a one-button alert.
    for (const auto& button : buttons_)
        if (Engine::GameObject* object = button.get(); object != nullptr && object->activeSelf())
            out.push_back(object);
    return out;
}

void PlatformAlertViewEngineGUI::OnEnable() {
    // The widgets are built on the first enabling and reused afterwards; later enablings just show
    // the canvas again.
    if (!canvas_) {
        Engine::GameObject* canvasObject = Engine::GameObject::Create("PlatformAlertViewEngineGUI");
        auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceOverlay);
        // Modal: above everything else on the screen.
        canvas->SetSortingOrder(32767);
        canvas_ = canvasObject;
        Engine::GameObject* blocker = Engine::GameObject::Create("Blocker", canvasObject->transform());
        auto* blockerRect = Engine::UI::RectTransform::Of(blocker);
        // Anchors in opposite corners with no extra size stretch the blocker over the whole
        // canvas.
        blockerRect->SetAnchorMin({0, 0});
        blockerRect->SetAnchorMax({1, 1});
        blockerRect->SetSizeDelta({0, 0});
        blocker->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0.5f));
        Engine::GameObject* window = Engine::GameObject::Create("Window", canvasObject->transform());
        window->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.22f, 0.22f, 0.22f, 0.95f));
        window_ = window;
        caption_ = Label(window, "Title");
        messageLabel_ = Label(window, "Message");
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject* button =
                Engine::GameObject::Create(i == 0 ? "Button0" : "Button1", window->transform());
            button->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.45f, 0.45f, 0.45f));
            clicks_[i] = button->AddComponent<Engine::UI::Button>()->onClick().AddListener(
                [this, i] { closingResult_ = i; });
            buttons_[i] = button;
            buttonLabels_[i] = Label(button, "Label");
            auto* labelRect = Engine::UI::RectTransform::Of(buttonLabels_[i]->gameObject());
            // The label stretches with its button, so Layout needs to size the button alone.
            labelRect->SetAnchorMin({0, 0});
            labelRect->SetAnchorMax({1, 1});
            labelRect->SetSizeDelta({0, 0});
        }
    }
    canvas_->SetActive(true);
    // Lays the window out right away, so it does not appear with unplaced widgets before the first
    // LateUpdate.
    Layout();
}

void PlatformAlertViewEngineGUI::OnDisable() {
    // The canvas is created without a parent, so disabling this component does not hide it by
    // itself.
    if (Engine::GameObject* canvas = canvas_.get()) canvas->SetActive(false);
}

void PlatformAlertViewEngineGUI::OnDestroy() {
    // The listeners capture this, so they are released before the canvas is destroyed. The canvas
    // needs its own Destroy because it is not a child of this object.
    clicks_[0].Reset();
    clicks_[1].Reset();
    Engine::Object::Destroy(canvas_.get());
}

void PlatformAlertViewEngineGUI::LateUpdate() {
    // Runs before the height is updated, so a new height shows from the next layout on. The window
    // starts at 200 and then settles at 120 + 24 + 8 = 152.
    Layout();
    // The repaint: the window fits its content from now on.
    const std::vector<Engine::Rect> buttons = ButtonRects();
    windowHeight_ = buttons.front().y + buttons.front().height + WindowPaddingBottom;
}

void PlatformAlertViewEngineGUI::Layout() {
    Engine::GameObject* window = window_.get();
    // There is nothing to place until OnEnable has built the window, or once it has been
    // destroyed.
    if (window == nullptr) return;
    const Engine::Rect rect = WindowRect();
    auto* windowRect = Engine::UI::RectTransform::Of(window);
    windowRect->SetAnchorMin({0, 0});
    windowRect->SetAnchorMax({0, 0});
    // The window is anchored at the bottom-left of the screen but positioned by its top-left
    // corner, so the y measured from the top is turned round: on a screen 1920 high, 884 becomes
    // 1036.
    windowRect->SetPivot({0, 1});
    windowRect->SetSizeDelta({rect.width, rect.height});
    windowRect->SetAnchoredPosition({rect.x, static_cast<float>(Engine::Screen::height()) - rect.y});

    caption_->SetText(title);
    PlaceTopLeft(caption_->gameObject(), 0, 0, windowWidth, WindowPaddingTop);
    messageLabel_->SetText(message);
    PlaceTopLeft(messageLabel_->gameObject(), 0, WindowPaddingTop + MessageSpace, windowWidth, LineHeight);
    const std::vector<Engine::Rect> buttons = ButtonRects();
    // Both button objects exist whatever the number of texts, so the loop covers both and hides
    // the spare one. The skip also keeps the code from indexing past the single rectangle.
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::GameObject* button = buttons_[i].get();
        const bool shown = i < buttons.size();
        button->SetActive(shown);
        if (!shown) continue;
        PlaceTopLeft(button, buttons[i].x, buttons[i].y, buttons[i].width, buttons[i].height);
        buttonLabels_[i]->SetText(i == 0 ? button0Text : button1Text);
    }
}
