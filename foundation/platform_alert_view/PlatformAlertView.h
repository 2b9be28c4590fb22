#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The texts of the unexpected-error alert, each looked up only when the alert is shown.
struct PlatformAlertViewText {
    std::function<std::string()> title;
    std::function<std::string()> description;
    std::function<std::string()> confirm;
};

// The system's own alert, shown from a fiber that waits for the answer. The plugin's answer events
// reach every waiting alert: the first answer ends them all.
class PlatformAlertView {
public:
    static constexpr const char* CancelledButton = "__CANCELLED__";

    // One button; ends when answered or dismissed.
    static Fibers::Routine Show(std::string title, std::string message, std::string button0Text);
    // Two buttons, the second the positive one; `callback` (may be empty) gets 1 for the second
    // button and 0 for the first or a dismissal.
    static Fibers::Routine Show(std::string title, std::string message, std::string button0Text,
                                std::string button1Text, std::function<void(std::int32_t)> callback);

    void AlertButtonClicked(const std::string& buttonText);
    void AlertButtonCancelled();

private:
    static Fibers::Routine Run(std::shared_ptr<PlatformAlertView> self, std::string title,
                               std::string message, std::string button0Text,
                               std::optional<std::string> button1Text,
                               std::function<void(std::int32_t)> callback);
    void Subscribe();
    void Unsubscribe();

    bool callbackReceived_ = false;
    std::optional<std::string> buttonPressed_;
    Engine::Subscription clicked_;
    Engine::Subscription cancelled_;
};

// The same dialog without the platform: a modal window on a canvas of its own, answered by the
// index of the pressed button. The window stays until its owner disables or destroys the
// component.
class PlatformAlertViewEngineGUI final : public Engine::ScriptBehaviour {
public:
    static constexpr float windowWidth = 400.0f;
    // The skin: the window's caption and bottom padding, a line of text, a button's padding.
    static constexpr float WindowPaddingTop = 20.0f;
    static constexpr float WindowPaddingBottom = 8.0f;
    static constexpr float LineHeight = 20.0f;
    static constexpr float ButtonPadding = 12.0f;
    static constexpr int FontSize = 14;

    PlatformAlertViewEngineGUI() = default;
    PlatformAlertViewEngineGUI(const PlatformAlertViewEngineGUI& other);

    std::string title;
    std::string message;
    std::string button0Text;
    std::string button1Text;

    Fibers::Routine Show(std::string titleText, std::string messageText, std::string button0);
    Fibers::Routine Show(std::string titleText, std::string messageText, std::string button0,
                         std::string button1);

    std::int32_t ClosingResult() const { return closingResult_; }
    void SetClosingResult(std::int32_t result) { closingResult_ = result; }
    float WindowHeight() const { return windowHeight_; }
    // The window and its buttons in GUI coordinates (pixels from the top-left of the screen).
    Engine::Rect WindowRect() const;
    std::vector<Engine::Rect> ButtonRects() const;
    // The drawn buttons, for a pointer to press.
    std::vector<Engine::GameObject*> Buttons() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Fibers::Routine WaitForAnswer();
    void Layout();
    float ButtonWidth(const std::string& text) const;

    float windowHeight_ = 200.0f;
    std::int32_t closingResult_ = 0;
    Engine::Ref<Engine::GameObject> canvas_;
    Engine::Ref<Engine::GameObject> window_;
    Engine::Ref<Engine::UI::Text> caption_;
    Engine::Ref<Engine::UI::Text> messageLabel_;
    Engine::Ref<Engine::GameObject> buttons_[2];
    Engine::Ref<Engine::UI::Text> buttonLabels_[2];
    Engine::Subscription clicks_[2];
};
