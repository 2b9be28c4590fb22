/*
 * Declares the parts of the update prompt: the rule for when a soft prompt may appear, the
 * controller, the view, its factory, the flow that runs one prompt and the home screen action that
 * starts it. The action and flow see the controller only through its interface, and the flow sees
 * the view and factory the same way. Two composers put the parts together, one for the gate and
 * one for the prompt.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "liveops/live_version/LiveVersionManager.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::NewAppVersion {

// The template is registered and instantiated under this same path, so both sides have to use the
// constant.
inline constexpr const char* NewAppVersionViewPath = "NewAppVersionAvailable/NewAppVersionAvailableView";

// The soft prompt waits until the player's next level reaches the configured number.
class LevelProgressionNotificationGate final
    : public KorvaneModules::LiveVersionManager::IUpdateNotificationGate {
public:
    explicit LevelProgressionNotificationGate(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) override;

private:
    // Read at each call, so the answer follows the player's progress. It must not be null.
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// Needs only the progression, so the gate can be built apart from the prompt's composer, which
// takes a finished ILiveVersionManager.
class LiveVersionGateClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LiveVersionGateClientSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : updateNotificationGate(std::make_shared<LevelProgressionNotificationGate>(std::move(progression))) {
    }

    std::shared_ptr<KorvaneModules::LiveVersionManager::IUpdateNotificationGate> updateNotificationGate;
};

class INewAppVersionAvailableController {
public:
    virtual ~INewAppVersionAvailableController() = default;
    virtual bool ShouldNotifyUserToPotentiallyUpdate() = 0;
    virtual bool ShouldForceUserToUpdate() = 0;
    virtual void LaunchStore() = 0;
};

// Passes each question on to the manager and keeps no answer of its own. The action's forced loop
// relies on this, as it ends only when the manager's answer changes.
class NewAppVersionAvailableController final : public INewAppVersionAvailableController {
public:
    explicit NewAppVersionAvailableController(
        std::shared_ptr<KorvaneModules::LiveVersionManager::ILiveVersionManager> manager)
        : manager_(std::move(manager)) {}
    // Both conditions must hold, and permission is asked only when the version needs updating. A
    // mandatory update is not ruled out here; the action deals with that case first.
    bool ShouldNotifyUserToPotentiallyUpdate() override {
        return manager_->DoesVersionNeedUpdating() && manager_->IsAllowedToNotify();
    }
    bool ShouldForceUserToUpdate() override { return manager_->IsMandatoryUpdateAvailable(); }
    // Opens the page and nothing more; closing the prompt is left to the flow.
    void LaunchStore() override { manager_->OpenStorePage(); }

private:
    std::shared_ptr<KorvaneModules::LiveVersionManager::ILiveVersionManager> manager_;
};

// IView is a virtual base, so a class that also inherits it virtually by another route holds a
// single IView.
class INewAppVersionAvailableView : public virtual KorvaneModules::ViewFramework::IView {
public:
    // Called by the flow before the view is shown, so the player does not see the empty texts of
    // the template.
    virtual void Refresh(bool isForceUpdate) = 0;
    virtual Engine::Signal<>& UpdateNowClicked() = 0;
    virtual Engine::Signal<>& LaterClicked() = 0;
};

class NewAppVersionAvailableView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                         public INewAppVersionAvailableView {
public:
    NewAppVersionAvailableView() = default;

    // Template settings; each field may be missing.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;
    Engine::Ref<Engine::UI::Text> updateButtonLabel;
    Engine::Ref<Engine::UI::Button> updateButton;
    Engine::Ref<Engine::UI::Button> laterButton;
    // These strings are lookup keys for L::Get, so changing the wording here also changes which
    // translation is found.
    std::string titleKey = "Update Available";
    std::string forceBodyKey = "A new version is required to continue. Please update now.";
    std::string softBodyKey = "A new version is available. Update now for the latest content!";
    std::string updateButtonKey = "Update Now";

    void Refresh(bool isForceUpdate) override;
    Engine::Signal<>& UpdateNowClicked() override { return updateNowClicked_; }
    Engine::Signal<>& LaterClicked() override { return laterClicked_; }
    // Only raises the signal. The view does not hide itself; the flow does that after hearing it.
    void AcceptButtonClicked() { updateNowClicked_.Raise(); }
    void CancelButtonClicked() { laterClicked_.Raise(); }

protected:
    void Awake() override;

private:
    Engine::Signal<> updateNowClicked_, laterClicked_;
    // Slot 0 is the update button and slot 1 the later button. They are declared after the
    // signals, so they are destroyed before the signals their handlers raise.
    Engine::Subscription buttonClicks_[2];
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // AssetModel returns null on failure, so callers have to test the result.
    virtual std::shared_ptr<INewAppVersionAvailableView> CreateNewAppVersionAvailableView() = 0;
    // A routine cannot return the view directly, so it is left in the shared result, to be read
    // once the routine has ended.
    virtual Fibers::Routine CreateNewAppVersionAvailableViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INewAppVersionAvailableView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    // Registers the view's template, so any AssetModel is ready to create views.
    AssetModel();
    std::shared_ptr<INewAppVersionAvailableView> CreateNewAppVersionAvailableView() override;
    Fibers::Routine CreateNewAppVersionAvailableViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INewAppVersionAvailableView>>> result)
        override;
};

// Shows the prompt once: until the player picks either button.
class NewAppVersionAvailableFlow {
public:
    NewAppVersionAvailableFlow(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<INewAppVersionAvailableController> controller,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assetModel_(std::move(assetModel)), controller_(std::move(controller)),
          viewPresenter_(std::move(viewPresenter)) {}
    // The routine uses this object throughout, so the flow must stay alive until it ends. Runs
    // should not overlap, because they share lastRunShowedView_.
    Fibers::Routine Run(bool isForceUpdate);
    // False when the view could not be made: the forced prompt then stops asking.
    bool LastRunShowedView() const { return lastRunShowedView_; }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<INewAppVersionAvailableController> controller_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Overwritten at the start of each run, so it speaks only of the latest one.
    bool lastRunShowedView_ = false;
};

// Runs the forced prompt first, as often as needed, and then at most one soft prompt in the life
// of this object.
class NewAppVersionAvailableHomeScreenAction final
    : public KorvaneModules::HomeScreenActions::IHomeScreenAction {
public:
    NewAppVersionAvailableHomeScreenAction(std::shared_ptr<INewAppVersionAvailableController> controller,
                                           std::shared_ptr<NewAppVersionAvailableFlow> flow)
        : controller_(std::move(controller)), flow_(std::move(flow)) {}
    std::string Id() const override { return "New App Version"; }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<INewAppVersionAvailableController> controller_;
    std::shared_ptr<NewAppVersionAvailableFlow> flow_;
    // Once per run of the app: never saved.
    bool hasShownSoftPromptThisSession_ = false;
};

class NewAppVersionAvailableSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    NewAppVersionAvailableSystemComposer(
        std::shared_ptr<KorvaneModules::LiveVersionManager::ILiveVersionManager> liveVersionManager,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade);

    // Members are initialised in this order: the flow is built from the two above it, and the
    // action from the controller and flow. Moving them would pass pointers not yet set.
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<INewAppVersionAvailableController> controller;
    std::shared_ptr<NewAppVersionAvailableFlow> flow;
    std::shared_ptr<NewAppVersionAvailableHomeScreenAction> AvailableHomeScreenAction;
};

// Does nothing when the path already has a template.
void RegisterNewAppVersionTemplate();
void RegisterNewAppVersionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::NewAppVersion
