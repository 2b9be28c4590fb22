/*
 * Declares three story screens, the small tab and row components that the task panel uses, and the
 * factory that creates the screens. Each screen is both a canvas view and an implementation of an
 * interface: the component side holds references to its parts, and callers work through Refresh
 * and the signals. The template builders fill the public references, Awake or Refresh connects the
 * buttons, and OnDestroy disconnects them. Copy constructors carry over references and texts but
 * no connections, so each copy wires itself.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Selectable.h"
#include "story/story_ui/StoryTaskFlow.h"

#include <memory>
#include <string>

namespace KorvaneModules::KorvaneUI {
// References to these types are all this header needs, so declaring them is enough. Code that
// calls into them includes their full headers.
class ProgressBar;
}
namespace Client::Chest {
class ChestVisuals;
}
namespace Client::UI {
class RewardTooltip;
}

namespace Client::StoryUI {

// Forwards its button's taps; the ownership of the subscription stays with the component.
class StoryTaskTabButton final : public Engine::ScriptBehaviour {
public:
    StoryTaskTabButton() = default;
    // Leaves out the signal and the subscription: the handler captures the component it was made
    // for, so a copy has to connect its own in Awake.
    StoryTaskTabButton(const StoryTaskTabButton& other)
        : Engine::ScriptBehaviour(other), button(other.button), selectedRoot(other.selectedRoot),
          deselectedRoot(other.deselectedRoot) {}
    // Has to be set before Awake, which looks at it once; a button assigned later isn't listened
    // to.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> selectedRoot;
    Engine::Ref<Engine::GameObject> deselectedRoot;

    Engine::Signal<>& Clicked() { return clicked_; }
    void SetSelected(bool selected);

protected:
    void Awake() override;
    // The handler holds a plain this, so it must be gone before the component is.
    void OnDestroy() override { click_.Reset(); }

private:
    Engine::Signal<> clicked_;
    Engine::Subscription click_;
};

// One task line with two faces, the task itself or the end-of-content notice. It shows what
// Refresh gives it and passes taps on without judging them.
class StoryTaskRow final : public Engine::ScriptBehaviour {
public:
    StoryTaskRow() = default;
    // Same rule as for the tab button: references are copied, connections aren't. A new reference
    // has to be added to this list or copies come up without it.
    StoryTaskRow(const StoryTaskRow& other)
        : Engine::ScriptBehaviour(other), button(other.button), taskAvailablePivot(other.taskAvailablePivot),
          endOfContentPivot(other.endOfContentPivot), description(other.description),
          costLabel(other.costLabel), costRoot(other.costRoot), completedCheckmark(other.completedCheckmark) {
    }
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> taskAvailablePivot;
    Engine::Ref<Engine::GameObject> endOfContentPivot;
    Engine::Ref<Engine::UI::Text> description;
    Engine::Ref<Engine::UI::Text> costLabel;
    // Hidden once the task is completed, when completedCheckmark appears instead.
    Engine::Ref<Engine::GameObject> costRoot;
    Engine::Ref<Engine::GameObject> completedCheckmark;

    Engine::Signal<>& Clicked() { return clicked_; }
    void Refresh(const StoryTaskRowViewData& data);

protected:
    void Awake() override;
    void OnDestroy() override { click_.Reset(); }

private:
    Engine::Signal<> clicked_;
    Engine::Subscription click_;
};

// The task panel: the day's header, progress and chest, two tabs and the one task row.
class StoryTaskView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IStoryTaskView {
public:
    static constexpr const char* TemplatePath = "StoryTaskView";

    StoryTaskView() = default;
    StoryTaskView(const StoryTaskView& other);

    Engine::Ref<Engine::UI::Text> dayLabel;
    Engine::Ref<StoryTaskTabButton> toDoTab;
    Engine::Ref<StoryTaskTabButton> storiesTab;
    Engine::Ref<Engine::GameObject> toDoBody;
    Engine::Ref<Engine::GameObject> storiesBody;
    Engine::Ref<Engine::GameObject> dayInProgressPivot;
    Engine::Ref<Engine::GameObject> dayCompletedPivot;
    Engine::Ref<KorvaneModules::KorvaneUI::ProgressBar> dayProgressBar;
    Engine::Ref<Engine::GameObject> lockedChest;
    Engine::Ref<Engine::GameObject> unlockedChest;
    // What the chest holds: each item's icon with its amount.
    Engine::Ref<Client::UI::RewardTooltip> chestRewardTooltip;
    Engine::Ref<StoryTaskRow> taskRow;
    Engine::Ref<Engine::UI::Button> closeButton;
    // A source text, not the final one: it is the key for the localization, and {0} takes the
    // day's number.
    std::string dayLabelText = "Day {0}";

    void Refresh(const StoryTaskViewData& data) override;
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    Engine::Signal<>& TaskClicked() override { return taskClicked_; }
    StoryTaskTab SelectedTab() const { return selectedTab_; }
    // Changes what is shown without raising a signal, so code that needs the current tab asks
    // SelectedTab.
    void SelectTab(StoryTaskTab tab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Brings tabs and bodies in line with selectedTab_. Any new code that changes that field has
    // to call this afterwards.
    void RefreshTabs();

    StoryTaskTab selectedTab_ = StoryTaskTab::ToDo;
    // Declared before the subscriptions, whose handlers raise these signals. Members are destroyed
    // in reverse order, so the subscriptions go first.
    Engine::Signal<> closeClicked_, taskClicked_;
    Engine::Subscription toDo_, stories_, row_, close_;
};

// Tells the player that stars are lacking and offers two ways on, closing or playing. It acts on
// neither itself: both taps leave as signals.
class NotEnoughStoryCurrencyView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                         public INotEnoughStoryCurrencyView {
public:
    static constexpr const char* TemplatePath = "NotEnoughStoryCurrencyView";

    NotEnoughStoryCurrencyView() = default;
    NotEnoughStoryCurrencyView(const NotEnoughStoryCurrencyView& other);

    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> bodyLabel;
    Engine::Ref<Engine::UI::Text> playNowLabel;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> playNowButton;
    // Source texts for the localization; Refresh turns them into what the labels show.
    std::string titleText = "Not Enough Stars";
    std::string bodyText = "Beat levels to earn stars!";
    std::string playNowText = "Play Now";

    void Refresh() override;
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    Engine::Signal<>& PlayNowClicked() override { return playNowClicked_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> closeClicked_, playNowClicked_;
    Engine::Subscription close_, playNow_;
};

// The day-complete chest: a tap opens it once; it never asks to close itself.
class StoryTaskRewardView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                  public IStoryTaskRewardView {
public:
    static constexpr const char* TemplatePath = "StoryTaskRewardView";

    StoryTaskRewardView() = default;
    StoryTaskRewardView(const StoryTaskRewardView& other);

    Engine::Ref<Client::Chest::ChestVisuals> chestVisuals;
    Engine::Ref<Engine::UI::Text> dayLabel;
    Engine::Ref<Engine::GameObject> tapToOpenPivot;
    Engine::Ref<Engine::UI::Text> tapToOpenLabel;
    // The box that says "Tap to open" opens the chest too: it looks like a button, and did nothing.
    Engine::Ref<Engine::UI::Button> tapToOpenButton;
    std::string dayCompleteText = "Day {0} Complete!";
    std::string tapToOpenText = "Tap to open";

    void Refresh(StoryTaskRewardViewData data) override;
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    Engine::Signal<>& ChestOpened() override { return chestOpened_; }
    // Becomes true after the opening animation, not at the tap. While the animation runs this is
    // still false.
    bool HasOpened() const { return hasOpened_; }
    // What a tap on the chest does.
    void OnChestClicked();

protected:
    // Drives the opening one step per update. Without these steps the animation fiber wouldn't
    // move on, and ChestOpened wouldn't be raised.
    void Update() override { openAnimationFiber_->Step(); }
    void OnDestroy() override;

private:
    // Two conditions cover the two phases: during the animation the fiber is running and
    // hasOpened_ is false; afterwards the fiber has ended and hasOpened_ is true. With either one
    // missing, a tap in that phase would start the opening again.
    bool IsOpeningOrOpen() const { return hasOpened_ || !openAnimationFiber_->IsTerminated(); }
    // Runs on openAnimationFiber_. Start it through OnChestClicked, which guards against a second
    // opening.
    Fibers::Routine Open();

    std::unique_ptr<Fibers::Fiber> openAnimationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // The variant from the last Refresh, kept because the opened look is drawn later, when that
    // data is gone.
    Client::Chest::ChestVariant chestVariant_ = Client::Chest::ChestVariant::Regular;
    bool hasOpened_ = false;
    Engine::Signal<> chestOpened_, closeViewTriggered_;
    Engine::Subscription chestClick_, tapToOpenClick_;
};

// Creates the views from their templates. Each has a direct call and a routine that yields once
// and then stores the same result; both can yield null.
class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<IStoryTaskView> CreateStoryTaskView() override;
    Fibers::Routine CreateStoryTaskViewAsync(ViewResult<IStoryTaskView> result) override;
    std::shared_ptr<INotEnoughStoryCurrencyView> CreateNotEnoughStoryCurrencyView() override;
    Fibers::Routine
    CreateNotEnoughStoryCurrencyViewAsync(ViewResult<INotEnoughStoryCurrencyView> result) override;
    std::shared_ptr<IStoryTaskRewardView> CreateStoryTaskRewardView() override;
    Fibers::Routine CreateStoryTaskRewardViewAsync(ViewResult<IStoryTaskRewardView> result) override;
};

// The three screens' placeholder templates.
void RegisterStoryUIViewTemplates();
// "Day {0}" style texts: the source text through the localization with the number in place.
std::string FormatWithNumber(const std::string& sourceText, int number);

} // namespace Client::StoryUI
