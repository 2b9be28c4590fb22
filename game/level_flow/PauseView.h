/*
 * Declares the level's pause button and the menu that opens from it. PauseButton turns the click
 * of an assigned engine button into its own Clicked signal between Refresh and TearDown. PauseView
 * is used through IPauseView: Refresh prepares and reveals it, the four signals report the
 * player's choice, and TearDown removes the copy of the button. The view's template settings drive
 * both layout and animation, and the private references are filled during Refresh, so they hold
 * nothing useful before it.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_views/SimpleViews.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Client::LevelFlow {

inline constexpr const char* PauseViewPath = "RaviZezu/PauseView";

// The heads-up display's pause button: its creation and destruction are announced, so the pause
// flow hooks every one that comes to life.
class PauseButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    PauseButton() = default;

    // Template setting.
    Engine::Ref<Engine::UI::Button> button;

    // This signal belongs to the component, so a listener stays attached even when the engine
    // button behind it is unhooked and hooked again.
    Engine::Signal<>& Clicked() { return clicked_; }
    void Refresh();
    void TearDown();
    void SetInteractable(bool interactable);

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
    // Guards Refresh against hooking the click twice; TearDown clears it.
    bool initialized_ = false;
};

// Empty because the menu needs no input: Refresh reads its settings and the scene instead.
struct PauseViewData {};

class IPauseView : public SimpleViews::ISimpleView<PauseViewData> {
public:
    virtual Engine::Signal<>& ResumeClicked() = 0;
    virtual Engine::Signal<>& QuitLevelClicked() = 0;
    virtual Engine::Signal<>& CheatCompleteLevelClicked() = 0;
    virtual Engine::Signal<>& CheatFailLevelClicked() = 0;
    virtual void TearDown() = 0;
};

// The pause menu: the settings items slide out of a lit copy of the pause button over a darkened
// screen. A tap on the overlay or on the copy slides them back and resumes.
class PauseView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IPauseView {
public:
    // Order matters: an entry's index sets its place from the top down, and entry 0 becomes the
    // quit button. Each name must exist under the settings container, or Refresh throws.
    static constexpr std::array<const char*, 4> MenuItemNames = {
        "ReturnHomeSettingsToggleButton", "MusicSettingsToggleButton", "SoundEffectSettingsToggleButton",
        "HapticsSettingsToggleButton"};

    PauseView() = default;

    // Template settings.
    float menuWidth = 180;
    // Has to hold the whole column: 4 items of 150 and 3 gaps of 10 make 630. It also enters the
    // hidden position when the menu opens upwards.
    float menuHeight = 640;
    float menuButtonSize = 150;
    float menuButtonSpacing = 10;
    // Shrinks the drawing but not the spacing: a 150 item is drawn 90 high while centres stay 160
    // apart, which leaves 70 between neighbours.
    float menuButtonScale = 0.6f;
    float menuOffsetFromSettingsButton = 12;
    // Seconds for a full reveal; a hide takes the share of it that matches the menu's current
    // alpha.
    float revealDuration = 0.25f;
    // The overlay's alpha once fully revealed, where 0 leaves the level undimmed and 1 is black.
    float blockerOpacity = 0.72f;
    Engine::Ref<Engine::UI::Button> inputBlockerButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> cheatCompleteLevelButton;
    Engine::Ref<Engine::UI::Button> cheatFailLevelButton;

    // Closing the view is resuming.
    Engine::Signal<>& CloseViewTriggered() override { return resumeClicked_; }
    // The same signal as CloseViewTriggered, so a subscriber to both is called twice for one
    // resume.
    Engine::Signal<>& ResumeClicked() override { return resumeClicked_; }
    Engine::Signal<>& QuitLevelClicked() override { return quitLevelClicked_; }
    Engine::Signal<>& CheatCompleteLevelClicked() override { return cheatCompleteLevelClicked_; }
    Engine::Signal<>& CheatFailLevelClicked() override { return cheatFailLevelClicked_; }
    void Refresh(PauseViewData data) override;
    void TearDown() override;

    // Inspection for the flow's tests.
    const std::vector<Engine::UI::RectTransform*>& MenuItems() const { return menuItems_; }
    const std::vector<Engine::Vector2>& MenuItemVisiblePositions() const { return menuItemVisiblePositions_; }
    Engine::UI::CanvasGroup* ContainerGroup() const { return containerGroup_.get(); }
    Engine::UI::CanvasGroup* OverlayGroup() const { return overlayGroup_.get(); }
    Engine::UI::Button* QuitLevelButton() const { return quitLevelButton_.get(); }
    Engine::UI::Button* FocusedPauseButton() const { return focusedButton_.get(); }
    bool IsClosing() const { return isClosing_; }
    // True during the hide as well as the reveal; IsClosing tells which of the two it is.
    bool IsAnimating() const { return !animation_.IsTerminated(); }

    static float EvaluateReveal(float t);

protected:
    void OnDestroy() override;

private:
    void PrepareMenu();
    Engine::Vector2 BuildFocusedPauseButton();
    void BeginHide();
    Fibers::Routine Reveal();
    Fibers::Routine Hide();
    void PlaceItems(const std::vector<Engine::Vector2>& from, float v);
    void RemoveListeners();

    Engine::Signal<> resumeClicked_;
    Engine::Signal<> quitLevelClicked_;
    Engine::Signal<> cheatCompleteLevelClicked_;
    Engine::Signal<> cheatFailLevelClicked_;

    Engine::Ref<Engine::UI::RectTransform> settingsContainer_;
    Engine::Ref<Engine::UI::CanvasGroup> containerGroup_;
    Engine::Ref<Engine::UI::CanvasGroup> overlayGroup_;
    Engine::Ref<Engine::UI::Button> quitLevelButton_;
    Engine::Ref<Engine::GameObject> focusedPauseButton_;
    Engine::Ref<Engine::UI::Button> focusedButton_;
    // Plain pointers that do not own the items. They are collected anew on each Refresh and must
    // stay valid while an animation runs.
    std::vector<Engine::UI::RectTransform*> menuItems_;
    std::vector<Engine::Vector2> menuItemVisiblePositions_;
    // One point shared by all items, measured like their resting places from the container's top
    // centre.
    Engine::Vector2 hiddenPosition_;
    float focusedHeight_ = 0;
    Fibers::Fiber animation_{Fibers::FiberBucket::Update};
    // Set when a hide begins and cleared by Refresh, not at the end of the hide.
    bool isClosing_ = false;
    std::vector<Engine::Subscription> listeners_;
};

// The placeholder template, unless a template of its path exists already.
void RegisterPauseViewTemplate();

} // namespace Client::LevelFlow
