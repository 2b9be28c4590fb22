#pragma once

#include "boot/placements/Placements.h"
#include "core/fibers/Fiber.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRules.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Client::Ui {
class UITimer;
}

namespace Client::DailySpinWheel {

class IAssetModel;
class IDailySpinWheelViewDisplayer;

struct DailySpinWheelSideButtonData {
    bool IsSpinAvailable = false;
    std::int32_t SecondsUntilNextSpinAvailable = 0;
};

// The home-screen button: "SPIN!" while a free spin is left, else the countdown to midnight.
class DailySpinWheelSideButton final : public KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance {
public:
    DailySpinWheelSideButton() = default;
    DailySpinWheelSideButton(const DailySpinWheelSideButton& other)
        : FeatureSideButtonInstance(other), button(other.button), timer(other.timer),
          buttonText(other.buttonText) {}

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Client::Ui::UITimer> timer;
    std::string buttonText = "SPIN!";

    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }
    void Refresh(const DailySpinWheelSideButtonData& data);
    void Teardown();

protected:
    void OnDestroy() override { Teardown(); }

private:
    bool initialized_ = false;
    bool timerInitialized_ = false;
    Engine::Signal<> buttonPressed_;
    Engine::Subscription click_;
};

class IDailySpinWheelSideButtonDataGatherer {
public:
    virtual ~IDailySpinWheelSideButtonDataGatherer() = default;
    virtual DailySpinWheelSideButtonData Get() = 0;
};

class DailySpinWheelSideButtonDataGatherer final : public IDailySpinWheelSideButtonDataGatherer {
public:
    DailySpinWheelSideButtonDataGatherer(std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker,
                                         std::shared_ptr<IDailySpinWheelCooldownTimer> cooldownTimer)
        : usageTracker_(std::move(usageTracker)), cooldownTimer_(std::move(cooldownTimer)) {}
    DailySpinWheelSideButtonData Get() override {
        return {!usageTracker_->HasUsedAllSpins(), cooldownTimer_->GetSecondsUntilNextSpinAvailable()};
    }

private:
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker_;
    std::shared_ptr<IDailySpinWheelCooldownTimer> cooldownTimer_;
};

class IDailySpinWheelSideButtonController {
public:
    virtual ~IDailySpinWheelSideButtonController() = default;
    virtual void ButtonCreated(DailySpinWheelSideButton* button) = 0;
    virtual void ButtonDestroyed() = 0;
    // Shows the wheel's state now on the button on screen, if there is one.
    virtual void RefreshButton() = 0;
};

// Outlives the buttons: serves each new one, opening the wheel once per press.
class DailySpinWheelSideButtonController final : public IDailySpinWheelSideButtonController {
public:
    DailySpinWheelSideButtonController(
        std::shared_ptr<IDailySpinWheelViewDisplayer> viewDisplayer,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<IDailySpinWheelSideButtonDataGatherer> dataGatherer)
        : viewDisplayer_(std::move(viewDisplayer)), refresher_(std::move(refresher)),
          dataGatherer_(std::move(dataGatherer)) {}
    ~DailySpinWheelSideButtonController() override { fiber_.Terminate(); }
    void ButtonCreated(DailySpinWheelSideButton* button) override;
    void ButtonDestroyed() override;
    void RefreshButton() override;
    bool IsOpening() const { return !fiber_.IsTerminated(); }

private:
    void OnButtonPressed();
    Fibers::Routine Open();

    std::shared_ptr<IDailySpinWheelViewDisplayer> viewDisplayer_;
    // The containers hold this controller through its button factory.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    std::shared_ptr<IDailySpinWheelSideButtonDataGatherer> dataGatherer_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    Engine::Ref<DailySpinWheelSideButton> button_;
    Engine::Subscription pressed_;
    // The open routine rebuilds the containers as its last act, which destroys the button: its
    // own fiber is then left to end by itself.
    bool refreshingFromOpen_ = false;
};

class DailySpinWheelSideButtonFactory final
    : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonFactory {
public:
    DailySpinWheelSideButtonFactory(std::shared_ptr<IDailySpinWheelSideButtonShowConditions> showConditions,
                                    std::shared_ptr<IDailySpinWheelSideButtonController> controller,
                                    std::shared_ptr<IAssetModel> assetModel)
        : showConditions_(std::move(showConditions)), controller_(std::move(controller)),
          assetModel_(std::move(assetModel)) {}
    std::string Id() override { return "DailySpinWheel"; }
    bool CanBeShown() override { return showConditions_->AreFulfilled(); }
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) override;

private:
    std::shared_ptr<IDailySpinWheelSideButtonShowConditions> showConditions_;
    std::shared_ptr<IDailySpinWheelSideButtonController> controller_;
    std::shared_ptr<IAssetModel> assetModel_;
};

// Opens the wheel by itself on the first eligible placement of a day, once per run. The side
// button already on screen is told what the spins there changed: rebuilding the containers keeps
// a button that stays, and it read "SPIN!" over a spent wheel until the next return home.
class DailySpinWheelPlacement final : public KorvaneModules::Placements::IPlacementRunnableNoBreak {
public:
    DailySpinWheelPlacement(
        std::shared_ptr<IDailySpinWheelPlacementConditions> conditions,
        std::shared_ptr<IDailySpinWheelViewDisplayer> viewDisplayer,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus,
        std::shared_ptr<IDailySpinWheelSideButtonController> sideButton = nullptr)
        : conditions_(std::move(conditions)), viewDisplayer_(std::move(viewDisplayer)),
          refresher_(std::move(refresher)), mainViewStatus_(std::move(mainViewStatus)),
          sideButton_(std::move(sideButton)) {}
    std::string ID() const override { return "DailySpinWheel"; }
    bool WillRun() override { return conditions_->AreConditionsFulfilled(); }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<IDailySpinWheelPlacementConditions> conditions_;
    std::shared_ptr<IDailySpinWheelViewDisplayer> viewDisplayer_;
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus_;
    std::shared_ptr<IDailySpinWheelSideButtonController> sideButton_;
};

} // namespace Client::DailySpinWheel
