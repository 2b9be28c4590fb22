/*
 * Keeps the side button in step with the spin state and opens the wheel when it is pressed. The
 * factory makes a button and hands it to the controller, which listens for its press and fills it
 * from the data gatherer. A press starts one fiber that shows the wheel, refreshes the button and
 * then has the containers rebuilt. The placement shows the same wheel without a press and ends
 * with the same two refreshes.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"

#include "core/localization/L.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/timers/UITimer.h"

namespace Client::DailySpinWheel {

void DailySpinWheelSideButton::Refresh(const DailySpinWheelSideButtonData& data) {
    if (!initialized_) {
        if (button) click_ = button->onClick().AddListener([this] { buttonPressed_.Raise(); });
        if (timer) timer->SetTimesUpText(::L::Get(buttonText));
        initialized_ = true;
    }
    // A spin on hand sends 0 whatever the seconds say: available with 3600 left gives 0, spent
    // with 3600 left gives 3600.
    const auto countdown = static_cast<float>(data.IsSpinAvailable ? 0 : data.SecondsUntilNextSpinAvailable);
    if (!timer) return;
    if (!timerInitialized_)
        timer->Initialize(countdown);
    else
        timer->Refresh(countdown);
    timerInitialized_ = true;
}

void DailySpinWheelSideButton::Teardown() {
    // With both flags down as well, a later Refresh attaches the click and initialises the timer
    // anew.
    click_.Reset();
    initialized_ = false;
    timerInitialized_ = false;
}

void DailySpinWheelSideButtonController::ButtonCreated(DailySpinWheelSideButton* button) {
    if (button == nullptr) return;
    button_ = Engine::Ref<DailySpinWheelSideButton>(button);
    pressed_ = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
    button->Refresh(dataGatherer_->Get());
}

void DailySpinWheelSideButtonController::ButtonDestroyed() {
    if (!refreshingFromOpen_) fiber_.Terminate();
    if (button_) button_->Teardown();
    pressed_.Reset();
    button_ = Engine::Ref<DailySpinWheelSideButton>();
}

void DailySpinWheelSideButtonController::RefreshButton() {
    if (button_) button_->Refresh(dataGatherer_->Get());
}

void DailySpinWheelSideButtonController::OnButtonPressed() {
    if (fiber_.IsTerminated()) fiber_.Start(Open());
}

Fibers::Routine DailySpinWheelSideButtonController::Open() {
    co_yield viewDisplayer_->Display();
    RefreshButton();
    // An expired refresher ends the routine here, with the button already up to date.
    auto refresher = refresher_.lock();
    if (!refresher) co_return;
    refreshingFromOpen_ = true;
    refresher->RefreshActiveContainers();
    refreshingFromOpen_ = false;
}

KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance*
DailySpinWheelSideButtonFactory::CreateInstance() {
    DailySpinWheelSideButton* button = assetModel_->CreateDailySpinWheelSideButton();
    if (button != nullptr) controller_->ButtonCreated(button);
    return button;
}

void DailySpinWheelSideButtonFactory::DestroyInstance(
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) {
    controller_->ButtonDestroyed();
    if (instance != nullptr) Engine::Object::Destroy(instance->gameObject());
}

Fibers::Routine DailySpinWheelPlacement::Run() {
    if (!WillRun()) co_return;
    // Marked before the display, so the mark stands even when no view could be made.
    mainViewStatus_->MarkAsShown();
    co_yield viewDisplayer_->Display();
    if (sideButton_) sideButton_->RefreshButton();
    if (refresher_) refresher_->RefreshActiveContainers();
}

} // namespace Client::DailySpinWheel
