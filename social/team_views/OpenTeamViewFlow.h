#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RectTransform.h"
#include "social/teams/operations/TeamDialogs.h"

#include <map>
#include <memory>
#include <set>

namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

// Opening teams: online, a public profile and a synchronized team first, then the content.
namespace KorvaneModules::Teams {

class ITeam;
class ITeamEvents;
class ITeamSynchronizer;
class ITeamUserAccount;
class ITeamProfileSynchronizer;
class ITeamsAssets;
class ITeamsAccessState;
class ITeamsViewController;
class TeamsViewContentController;
class ITeamBanners;
class TeamBannerWidget;

class ITeamInitializeCommand {
public:
    virtual ~ITeamInitializeCommand() = default;
    // True once teams may be shown.
    virtual Fibers::Routine Run(Answer<bool> result) = 0;
    // After a false result: whether the internet or the server was what kept teams closed (not a
    // profile the player did not make).
    virtual bool FailedForConnection() const { return false; }
    // A caller that says so on its own page asks for no offline message box.
    virtual void SetOfflineMessageShown(bool) {}
};

// Online, then the profile, then the team; each failure ends it false, and only being offline has
// a message of its own here (the profile synchronizer says why a profile is missing).
class TeamInitializeCommand final : public ITeamInitializeCommand {
public:
    TeamInitializeCommand(std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                          std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus,
                          std::shared_ptr<ITeamProfileSynchronizer> profileSynchronizer,
                          std::shared_ptr<ITeamSynchronizer> teamSynchronizer,
                          std::shared_ptr<ITeamEvents> teamEvents)
        : dialogDisplayer_(std::move(dialogDisplayer)), connectionStatus_(std::move(connectionStatus)),
          profileSynchronizer_(std::move(profileSynchronizer)),
          teamSynchronizer_(std::move(teamSynchronizer)), teamEvents_(std::move(teamEvents)) {}
    Fibers::Routine Run(Answer<bool> result) override;
    bool FailedForConnection() const override { return failedForConnection_; }
    void SetOfflineMessageShown(bool shown) override { offlineMessageShown_ = shown; }

private:
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus_;
    std::shared_ptr<ITeamProfileSynchronizer> profileSynchronizer_;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer_;
    std::shared_ptr<ITeamEvents> teamEvents_;
    bool failedForConnection_ = false;
    bool offlineMessageShown_ = true;
};

// Used by the open flow and the initializer buttons.
class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    virtual std::shared_ptr<ITeamInitializeCommand> CreateTeamInitializeCommand() = 0;
};

// Used at boot and by the team collection event.
class ITeamInitializeCommandFactory {
public:
    virtual ~ITeamInitializeCommandFactory() = default;
    virtual std::shared_ptr<ITeamInitializeCommand> CreateTeamInitializeCommand() = 0;
};

// A new command over the same collaborators on every call; each factory has its own connection status.
template <class Interface> class TeamInitializeCommandMaker final : public Interface {
public:
    TeamInitializeCommandMaker(std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                               std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus,
                               std::shared_ptr<ITeamProfileSynchronizer> profileSynchronizer,
                               std::shared_ptr<ITeamSynchronizer> teamSynchronizer,
                               std::shared_ptr<ITeamEvents> teamEvents)
        : dialogDisplayer_(std::move(dialogDisplayer)), connectionStatus_(std::move(connectionStatus)),
          profileSynchronizer_(std::move(profileSynchronizer)),
          teamSynchronizer_(std::move(teamSynchronizer)), teamEvents_(std::move(teamEvents)) {}
    std::shared_ptr<ITeamInitializeCommand> CreateTeamInitializeCommand() override {
        return std::make_shared<TeamInitializeCommand>(dialogDisplayer_, connectionStatus_,
                                                       profileSynchronizer_, teamSynchronizer_, teamEvents_);
    }
    RuntimeTools::IInternetConnectionStatus* ConnectionStatus() const { return connectionStatus_.get(); }

private:
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus_;
    std::shared_ptr<ITeamProfileSynchronizer> profileSynchronizer_;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer_;
    std::shared_ptr<ITeamEvents> teamEvents_;
};

using CommandFactory = TeamInitializeCommandMaker<ICommandFactory>;
using TeamInitializeCommandFactory = TeamInitializeCommandMaker<ITeamInitializeCommandFactory>;

// The account's login and logout, as far as the open flow watches them.
class IAccountLoginEvents {
public:
    virtual ~IAccountLoginEvents() = default;
    virtual Engine::Signal<>& LoggedIn() = 0;
    virtual Engine::Signal<>& LoggedOut() = 0;
};

class AccountLoginEvents final : public IAccountLoginEvents {
public:
    explicit AccountLoginEvents(std::shared_ptr<AccountModule::IAccount> account)
        : account_(std::move(account)) {}
    Engine::Signal<>& LoggedIn() override;
    Engine::Signal<>& LoggedOut() override;

private:
    std::shared_ptr<AccountModule::IAccount> account_;
};

class IOpenTeamViewFlow {
public:
    virtual ~IOpenTeamViewFlow() = default;
    virtual void Run() = 0;
    virtual void Hide() = 0;
    virtual bool IsRunning() = 0;
    // The player closed the shown content with its close button.
    virtual Engine::Signal<>& ClosePressed() = 0;
};

// Idle, opening (the wait message is up) or showing the content in the teams view. A login or
// logout while showing rebuilds it through the whole open routine, one frame after the hide.
// Offline, or with the server out of reach, the content area says so with a Retry that opens
// again, in place of an empty page.
class OpenTeamViewFlow final : public IOpenTeamViewFlow {
public:
    static constexpr const char* NeedsInternetTitle = "No internet connection";
    static constexpr const char* NeedsInternetMessage =
        "You need to be connected to the internet to use teams. Please check your connection and try "
        "again.";
    static constexpr const char* NeedsInternetPageName = "TeamsNeedInternet";

    OpenTeamViewFlow(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                     std::shared_ptr<IAccountLoginEvents> account,
                     std::shared_ptr<ICommandFactory> commandFactory,
                     std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                     std::shared_ptr<TeamsViewContentController> viewContentController,
                     std::shared_ptr<ITeamsViewController> teamsViewController);
    ~OpenTeamViewFlow() override;
    // A second call while opening does nothing.
    void Run() override;
    void Hide() override;
    bool IsRunning() override { return !runFiber_.IsTerminated() || hasContent_; }
    Engine::Signal<>& ClosePressed() override;
    Engine::UI::RectTransform* CurrentContent() const { return currentContent_.get(); }
    // The page that says teams need the internet, while it is up.
    Engine::GameObject* NeedsInternetPage() const { return needsInternetPage_.get(); }

private:
    Fibers::Routine Open();
    void ShowNeedsInternetPage();
    void DropNeedsInternetPage();
    Fibers::Routine Reopen();
    void Align(Engine::UI::RectTransform& content);
    void OnAccountChanged();
    void OnContentClosedForConnection();

    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IAccountLoginEvents> account_;
    std::shared_ptr<ICommandFactory> commandFactory_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    std::shared_ptr<TeamsViewContentController> viewContentController_;
    std::shared_ptr<ITeamsViewController> teamsViewController_;
    Fibers::Fiber runFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber reopenViewFiber_{Fibers::FiberBucket::Update};
    Engine::Ref<Engine::UI::RectTransform> currentContent_;
    Engine::Ref<Engine::GameObject> needsInternetPage_;
    bool hasContent_ = false;
    Engine::Subscription loggedIn_, loggedOut_, closedForConnection_;
};

class IOpenTeamViewButton {
public:
    virtual ~IOpenTeamViewButton() = default;
    virtual Engine::Signal<>& Clicked() = 0;
    // None (or a team without a name) shows the no-team look.
    virtual void TeamChanged(const std::shared_ptr<ITeam>& team) = 0;
    virtual void DisableButton() = 0;
};

class IOpenTeamViewButtonController {
public:
    virtual ~IOpenTeamViewButtonController() = default;
    virtual bool CanShowButton() = 0;
    virtual void RegisterButton(IOpenTeamViewButton* button) = 0;
    virtual void DeregisterButton(IOpenTeamViewButton* button) = 0;
};

// Keeps every open-teams button elsewhere showing the player's banner and turns a press into the
// open flow, or into a message while the teams assets are still downloading.
class OpenTeamViewButtonController final : public IOpenTeamViewButtonController {
public:
    OpenTeamViewButtonController(std::shared_ptr<ITeamsAssets> teamsAssets,
                                 std::shared_ptr<ITeamsAccessState> teamsAccessState,
                                 std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow,
                                 std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                 std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                                 std::shared_ptr<ITeamEvents> teamEvents);
    ~OpenTeamViewButtonController() override;
    bool CanShowButton() override;
    void RegisterButton(IOpenTeamViewButton* button) override;
    void DeregisterButton(IOpenTeamViewButton* button) override;
    std::size_t ButtonCount() const { return buttons_.size(); }
    bool ListensToTeamChanges() const { return static_cast<bool>(accountTeamChanged_); }

private:
    void OnClicked();
    void TellButtons(const std::shared_ptr<ITeam>& team);

    std::shared_ptr<ITeamsAssets> teamsAssets_;
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    Fibers::Fiber viewFiber_{Fibers::FiberBucket::Update};
    std::set<IOpenTeamViewButton*> buttons_;
    std::map<IOpenTeamViewButton*, Engine::Subscription> clicks_;
    Engine::Subscription joined_, changedSinceSync_, left_, accountTeamChanged_;
};

// An open-teams button on another screen: the player's banner, or the no-team look; it hides its
// face while teams are not available and comes back after the first level that ends with them.
class OpenTeamsButton final : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                              public IOpenTeamViewButton {
public:
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Engine::GameObject> noTeamPivot;
    Engine::Ref<Engine::GameObject> disablePivot;

    void InjectDependencies(std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                            std::shared_ptr<IOpenTeamViewButtonController> controller,
                            std::shared_ptr<ITeamBanners> banners);
    Engine::Signal<>& Clicked() override { return clicked_; }
    void TeamChanged(const std::shared_ptr<ITeam>& team) override;
    void DisableButton() override;
    void ClickRegistered() { clicked_.Raise(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CheckAvailability();

    Engine::Signal<> clicked_;
    std::shared_ptr<IOpenTeamViewButtonController> controller_;
    std::shared_ptr<ITeamBanners> banners_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    Engine::Subscription sessionEnded_;
};

class OpenTeamsButtonLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<OpenTeamsButton> {
public:
    OpenTeamsButtonLifecycleHandler(
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IOpenTeamViewButtonController> controller, std::shared_ptr<ITeamBanners> banners)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          levelSessionEvents_(std::move(levelSessionEvents)), controller_(std::move(controller)),
          banners_(std::move(banners)) {}
    void InitializeComponent(OpenTeamsButton* button) override {
        button->InjectDependencies(levelSessionEvents_, controller_, banners_);
    }

private:
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    std::shared_ptr<IOpenTeamViewButtonController> controller_;
    std::shared_ptr<ITeamBanners> banners_;
};

// A button that brings the player's team up to date: the initialize command under the wait
// message, one at a time; a success makes an open teams view choose its tabs again.
class TeamInitializerButton final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Signal<>& Pressed() { return pressed_; }
    void InvokePressed() { pressed_.Raise(); }

private:
    Engine::Signal<> pressed_;
};

class TeamInitializerButtonLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<TeamInitializerButton> {
public:
    TeamInitializerButtonLifecycleHandler(std::shared_ptr<ICommandFactory> commandFactory,
                                          std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          commandFactory_(std::move(commandFactory)), dialogDisplayer_(std::move(dialogDisplayer)) {}
    ~TeamInitializerButtonLifecycleHandler() override { synchronizeFiber_.Terminate(); }
    void InitializeComponent(TeamInitializerButton* button) override;
    void TeardownComponent(TeamInitializerButton* button) override { presses_.erase(button); }

private:
    Fibers::Routine Synchronize();

    std::shared_ptr<ICommandFactory> commandFactory_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    Fibers::Fiber synchronizeFiber_{Fibers::FiberBucket::Update};
    std::map<TeamInitializerButton*, Engine::Subscription> presses_;
};

} // namespace KorvaneModules::Teams
