/*
 * Drives the side button's radial bar from the run's progress. Whenever one of the subscribed
 * sprint events or the intro's showing is raised, the controller reads the progression afresh and
 * pushes the count into its button, so no progress is stored here. The button turns a press of its
 * control into the base class's pressed call.
 */
#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"

#include "platform/engine/ui/Selectable.h"
#include "ui/canvas_elements/CanvasElements.h"

namespace BR = KorvaneModules::BattleRoyale;

namespace Client::BattleRoyale {

void BattleRoyaleProgressionFeatureButton::UpdateProgress(const BattleRoyaleCounterData& counter) {
    if (auto* bar = radialProgressBar.get())
        bar->SetProgress(static_cast<float>(counter.Current), static_cast<float>(counter.Total));
}

void BattleRoyaleProgressionFeatureButton::Awake() {
    if (auto* face = button.get()) click_ = face->onClick().AddListener([this] { InvokeButtonPressed(); });
}

// Old subscriptions go first, so a button created again isn't updated twice per event. The closing
// call fills the bar without waiting for an event.
void BattleRoyaleProgressionFeatureButtonController::OnButtonInstanceCreated() {
    subscriptions_.clear();
    auto update = [this] { UpdateRadialBar(); };
    subscriptions_.push_back(events_->SprintReset().Subscribe(update));
    subscriptions_.push_back(events_->SprintFailed().Subscribe(update));
    subscriptions_.push_back(events_->SprintUpdated().Subscribe(update));
    subscriptions_.push_back(events_->SprintStarted().Subscribe(update));
    subscriptions_.push_back(hub_->IntroViewShown().Subscribe(update));
    if (BattleRoyaleProgressionFeatureButton* button = Button()) {
        button->Inject(model_);
        button->UpdateState(progression_->GetProgressionState());
    }
    UpdateRadialBar();
}

void BattleRoyaleProgressionFeatureButtonController::UpdateRadialBar() {
    BattleRoyaleProgressionFeatureButton* button = Button();
    if (button == nullptr) return;
    // Outside a run the bar is empty: progress 3 with 7 required gives 3 of 7 while in progress
    // and 0 of 7 in any other state.
    const bool running = progression_->GetProgressionState() == BR::BattleRoyaleProgressionState::InProgress;
    button->UpdateProgress(
        {running ? progression_->GetProgress() : 0, progression_->ProgressRequiredForCompletion()});
    button->UpdateState(progression_->GetProgressionState());
}

} // namespace Client::BattleRoyale
