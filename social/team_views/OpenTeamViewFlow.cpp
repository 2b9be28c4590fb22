/*
 * Opens the teams view and keeps the buttons that lead to it up to date. A click passes from a
 * button through the controller to the flow, whose fiber runs the initialize command (connection,
 * profile, team) and then places the content in the teams view's area, or a page with a Retry when
 * the connection failed. The command reports its outcome through a shared answer and team events,
 * and those events also refresh the buttons. Fibers serve as locks throughout: work starts only if
 * the fiber for it has terminated. Routines and subscriptions capture raw pointers, so owners stop
 * or deregister them before they go.
 */
#include "social/team_views/OpenTeamViewFlow.h"

#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/account/Account.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <vector>

namespace KorvaneModules::Teams {

namespace OpenTeamViewFlowHelpers {

// Setting a layer on an object leaves its children as they were, so the walk visits the whole
// tree: a card with a title and a button under the page takes one call for each of the four.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

} // namespace OpenTeamViewFlowHelpers

// The failure flag is set on the way out and not cleared at the start, so it describes one run;
// callers here create a new command for each attempt.
Fibers::Routine TeamInitializeCommand::Run(Answer<bool> result) {
    if (!connectionStatus_->IsConnected()) {
        failedForConnection_ = true;
        // The flag above is set whether or not the box is shown, so a caller that silenced the box
        // can still ask why the command failed.
        if (offlineMessageShown_)
            co_yield dialogDisplayer_->ShowInfoMessage(
                L::Get(OpenTeamViewFlow::NeedsInternetTitle),
                L::Get("You need to be connected to the internet to use this feature."));
        result->value = false;
        co_return;
    }
    auto hasProfile = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield profileSynchronizer_->Synchronize(hasProfile);
    if (!hasProfile->value) {
        // A missing profile may or may not be the connection's doing. Only the synchronizer knows,
        // and its answer decides whether the open flow puts up its Retry page.
        failedForConnection_ = profileSynchronizer_->FailedForConnection();
        result->value = false;
        co_return;
    }
    auto synchronized =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamSynchronizationResult>>>();
    co_yield teamSynchronizer_->Synchronize(synchronized);
    // An answer that was never filled in counts as a failure, just like one marked unsuccessful.
    if (!synchronized->value || !synchronized->value->WasSuccessful) {
        // The team's synchronization fails only when the server does not answer as it should.
        failedForConnection_ = true;
        result->value = false;
        co_return;
    }
    // The change is announced before the initialized event, so listeners to the second one run
    // after the buttons have been told of the new team.
    if (synchronized->value->TeamChanged) teamEvents_->OnTeamChangedSinceLastSync();
    teamEvents_->OnTeamsInitialized();
    result->value = true;
}

Engine::Signal<>& AccountLoginEvents::LoggedIn() {
    return account_->LoggedIn();
}

Engine::Signal<>& AccountLoginEvents::LoggedOut() {
    return account_->LoggedOut();
}

OpenTeamViewFlow::OpenTeamViewFlow(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                   std::shared_ptr<IAccountLoginEvents> account,
                                   std::shared_ptr<ICommandFactory> commandFactory,
                                   std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                                   std::shared_ptr<TeamsViewContentController> viewContentController,
                                   std::shared_ptr<ITeamsViewController> teamsViewController)
    : teamUserAccount_(std::move(teamUserAccount)), account_(std::move(account)),
      commandFactory_(std::move(commandFactory)), dialogDisplayer_(std::move(dialogDisplayer)),
      viewContentController_(std::move(viewContentController)),
      teamsViewController_(std::move(teamsViewController)) {
    // Both collaborators may be null here; the flow then simply does not react to logins or to
    // content closed by a lost connection.
    if (account_) {
        loggedIn_ = account_->LoggedIn().Subscribe([this] { OnAccountChanged(); });
        loggedOut_ = account_->LoggedOut().Subscribe([this] { OnAccountChanged(); });
    }
    if (viewContentController_)
        closedForConnection_ = viewContentController_->ClosedForConnection().Subscribe(
            [this] { OnContentClosedForConnection(); });
}

OpenTeamViewFlow::~OpenTeamViewFlow() {
    // Both routines work on this object's members, so they end here in the body, while those
    // members still exist.
    reopenViewFiber_.Terminate();
    runFiber_.Terminate();
    // Its Retry calls back into this flow.
    DropNeedsInternetPage();
}

Engine::Signal<>& OpenTeamViewFlow::ClosePressed() {
    return viewContentController_->ClosePressed();
}

void OpenTeamViewFlow::Run() {
    if (runFiber_.IsTerminated()) runFiber_.Start(Open());
}

Fibers::Routine OpenTeamViewFlow::Open() {
    dialogDisplayer_->ShowWaitMessage();
    auto* displayer = dialogDisplayer_.get();
    // Registered right after the message goes up, because the routine has several exits and none
    // of them closes it by hand. The callback holds just the displayer and does not depend on the
    // flow.
    co_yield Fibers::FiberOnExit{[displayer] { displayer->CloseWaitMessage(); }};
    // A Retry starts from the page itself, so the old page goes before the new attempt. Whatever
    // the outcome, two pages never stand on top of each other.
    DropNeedsInternetPage();
    auto ready = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // The command's routine runs on its members: keep it while it runs.
    auto command = commandFactory_->CreateTeamInitializeCommand();
    // The flow shows its own page with a Retry when offline, and a message box on top would say
    // the same thing twice.
    command->SetOfflineMessageShown(false);
    co_yield command->Run(ready);
    if (!ready->value) {
        // A player without a profile gets no page, since a Retry for the connection would not
        // help.
        if (command->FailedForConnection()) ShowNeedsInternetPage();
        co_return;
    }
    Engine::UI::RectTransform* content = viewContentController_->ShowContent();
    if (content == nullptr) co_return;
    Align(*content);
    currentContent_ = content;
    // Kept apart from the reference: if the content object is already gone and the reference
    // yields null, Hide still knows it has a view to close.
    hasContent_ = true;
}

// Stretches the content over the whole area. Anchors from 0 to 1 tie its edges to the parent's,
// and a zero size delta adds no margin: in an area of 1000 by 1600 the content is 1000 by 1600.
// Parenting comes first because the local values that follow are relative to the new parent.
void OpenTeamViewFlow::Align(Engine::UI::RectTransform& content) {
    Engine::UI::RectTransform* area = teamsViewController_->ContentParent();
    if (area == nullptr) return;
    Engine::Transform* transform = content.transform();
    transform->SetParent(area->transform(), false);
    transform->SetLocalPosition(Engine::Vector3(0, 0, 0));
    transform->SetLocalScale(Engine::Vector3(1, 1, 1));
    transform->SetLocalRotation(Engine::Quaternion::identity);
    content.SetAnchorMin({0, 0});
    content.SetAnchorMax({1, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    // The teams view's camera draws its own layer only.
    OpenTeamViewFlowHelpers::SetLayerRecursively(*content.gameObject(), area->gameObject()->layer());
}

// Built here rather than in the teams bundle: it must show when nothing of the team could load.
void OpenTeamViewFlow::ShowNeedsInternetPage() {
    // Callers drop any earlier page first, since the reference below holds one page and an
    // overwritten one could no longer be destroyed from here.
    Engine::UI::RectTransform* area = teamsViewController_->ContentParent();
    if (area == nullptr) return;
    using namespace Client::ViewTemplates;
    Engine::GameObject* page = Child(*area->gameObject(), NeedsInternetPageName, {0, 0}, {1, 1});
    // The pairs are fractions of the parent. The card spans 0.08 to 0.92, so 84% of the width, and
    // 0.34 to 0.66, so 32% of the height, centred both ways. The title and body fractions below
    // are relative to the card, not the page.
    Engine::GameObject* card = Child(*page, "Card", {0.08f, 0.34f}, {0.92f, 0.66f});
    Panel(*card, TeamArt::Paper);
    Label(*Child(*card, "Title", {0.05f, 0.72f}, {0.95f, 0.95f}), "Text", L::Get(NeedsInternetTitle), 60,
          TeamArt::Ink);
    Label(*Child(*card, "Body", {0.05f, 0.36f}, {0.95f, 0.72f}), "Text", L::Get(NeedsInternetMessage), 44,
          TeamArt::Ink);
    auto retry = Button(*card, "RetryButton", {360, 130}, {0, 0}, 0.17f, TeamArt::Go, L::Get("Retry"));
    TeamArt::OnClick(retry.button, [this] {
        // The same guard as in Run: further presses during an open are ignored.
        if (runFiber_.IsTerminated()) runFiber_.Start(Open());
    });
    OpenTeamViewFlowHelpers::SetLayerRecursively(*page, area->gameObject()->layer());
    needsInternetPage_ = page;
}

void OpenTeamViewFlow::DropNeedsInternetPage() {
    if (Engine::GameObject* page = needsInternetPage_.get()) Engine::Object::Destroy(page);
    needsInternetPage_ = nullptr;
}

// Usable in every state: it cancels an open in progress, removes the page, and closes content if
// there is some. It leaves reopenViewFiber_ alone because Reopen calls it from that very fiber;
// ending it here would keep Reopen from reaching Run.
void OpenTeamViewFlow::Hide() {
    runFiber_.Terminate();
    DropNeedsInternetPage();
    if (!hasContent_) return;
    viewContentController_->CloseView();
    if (Engine::UI::RectTransform* content = currentContent_.get())
        Engine::Object::Destroy(content->gameObject());
    currentContent_ = nullptr;
    hasContent_ = false;
}

// The content went with the connection: the area says so, as an open that could not reach the
// server does, instead of standing empty under the teams view's title.
void OpenTeamViewFlow::OnContentClosedForConnection() {
    // CloseView is not called on this path, as the signal comes from the controller that has
    // already closed its content. Without shown content there is nothing to replace.
    if (!hasContent_) return;
    if (Engine::UI::RectTransform* content = currentContent_.get())
        Engine::Object::Destroy(content->gameObject());
    currentContent_ = nullptr;
    hasContent_ = false;
    DropNeedsInternetPage();
    ShowNeedsInternetPage();
}

void OpenTeamViewFlow::OnAccountChanged() {
    // The fiber check folds several account events into one rebuild, so a logout followed at once
    // by a login does not start a second one.
    if (hasContent_ && reopenViewFiber_.IsTerminated()) reopenViewFiber_.Start(Reopen());
}

Fibers::Routine OpenTeamViewFlow::Reopen() {
    Hide();
    // Waits a frame so that the destroyed content is gone before its successor is built. Hide has
    // also ended runFiber_, without which Run would refuse to start.
    co_yield nullptr;
    Run();
}

OpenTeamViewButtonController::OpenTeamViewButtonController(
    std::shared_ptr<ITeamsAssets> teamsAssets, std::shared_ptr<ITeamsAccessState> teamsAccessState,
    std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<IDialogDisplayer> dialogDisplayer, std::shared_ptr<ITeamEvents> teamEvents)
    : teamsAssets_(std::move(teamsAssets)), teamsAccessState_(std::move(teamsAccessState)),
      openTeamViewFlow_(std::move(openTeamViewFlow)), teamUserAccount_(std::move(teamUserAccount)),
      dialogDisplayer_(std::move(dialogDisplayer)) {
    auto activeTeam = [this] {
        // With no team these two events leave the buttons as they are.
        if (auto team = teamUserAccount_->MyTeam()) TellButtons(team);
    };
    joined_ = teamEvents->PlayerJoinedTeam().Subscribe(activeTeam);
    changedSinceSync_ = teamEvents->TeamChangedSinceLastSync().Subscribe(activeTeam);
    left_ = teamEvents->PlayerLeftTeam().Subscribe([this] {
        if (teamUserAccount_->MyTeam()) TellButtons(nullptr);
    });
}

OpenTeamViewButtonController::~OpenTeamViewButtonController() {
    viewFiber_.Terminate();
}

bool OpenTeamViewButtonController::CanShowButton() {
    return teamsAssets_->AreAssetsAvailable() && teamsAccessState_->IsAvailable();
}

// Buttons may call this repeatedly, and do so on injection, on enable and after a level. A refused
// button is not stored, so a later call can still succeed, while a stored one is not subscribed
// twice. The set holds raw pointers, so a button must deregister before it is destroyed.
void OpenTeamViewButtonController::RegisterButton(IOpenTeamViewButton* button) {
    if (!CanShowButton()) {
        button->DisableButton();
        return;
    }
    if (!buttons_.insert(button).second) return;
    clicks_[button] = button->Clicked().Subscribe([this] { OnClicked(); });
    if (auto team = teamUserAccount_->MyTeam()) button->TeamChanged(team);
    // The size is 1 only when the first button has just been added, so one subscription serves all
    // buttons. Removing the last one resets it, and the next first button subscribes again.
    if (buttons_.size() == 1)
        accountTeamChanged_ = teamUserAccount_->TeamChanged().Subscribe([this] {
            if (CanShowButton()) TellButtons(teamUserAccount_->MyTeam());
        });
}

void OpenTeamViewButtonController::DeregisterButton(IOpenTeamViewButton* button) {
    if (buttons_.erase(button) == 0) return;
    clicks_.erase(button);
    if (buttons_.empty()) accountTeamChanged_.Reset();
}

void OpenTeamViewButtonController::OnClicked() {
    if (teamsAssets_->AreAssetsAvailable()) {
        openTeamViewFlow_->Run();
        return;
    }
    // Presses while the message is still up do not stack further ones.
    if (!viewFiber_.IsTerminated()) return;
    viewFiber_.Start(dialogDisplayer_->ShowInfoMessage(
        L::Get("Downloading"),
        L::Get("You need to wait for all assets to download, before you can access teams.")));
}

void OpenTeamViewButtonController::TellButtons(const std::shared_ptr<ITeam>& team) {
    // Iterates over a copy, because a button that registers or deregisters in response would
    // change the set during the loop.
    const std::vector<IOpenTeamViewButton*> registered(buttons_.begin(), buttons_.end());
    for (IOpenTeamViewButton* button : registered)
        button->TeamChanged(team);
}

void OpenTeamsButton::InjectDependencies(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IOpenTeamViewButtonController> controller, std::shared_ptr<ITeamBanners> banners) {
    levelSessionEvents_ = std::move(levelSessionEvents);
    controller_ = std::move(controller);
    banners_ = std::move(banners);
    if (levelSessionEvents_)
        sessionEnded_ = levelSessionEvents_->AddSessionEnded([this](const auto&) { CheckAvailability(); });
    // Comes last: registering can call TeamChanged at once, and that needs banners_ to be set.
    if (controller_) controller_->RegisterButton(this);
}

void OpenTeamsButton::CheckAvailability() {
    if (!controller_ || !controller_->CanShowButton()) return;
    // Registers before showing the face, so a button refused earlier receives its team first. For
    // a button already registered this changes nothing.
    controller_->RegisterButton(this);
    if (Engine::GameObject* pivot = disablePivot.get()) pivot->SetActive(true);
}

void OpenTeamsButton::TeamChanged(const std::shared_ptr<ITeam>& team) {
    // A team with an empty name counts as none: the no-team pivot goes on and the banner off, and
    // the team's banner is not read.
    const bool noTeam = !team || team->Name().empty();
    if (Engine::GameObject* pivot = noTeamPivot.get()) pivot->SetActive(noTeam);
    TeamBannerWidget* widget = bannerWidget.get();
    if (widget == nullptr) return;
    widget->gameObject()->SetActive(!noTeam);
    if (!noTeam) widget->UpdateBannerSprite(banners_.get(), Banner(team->Banner()));
}

void OpenTeamsButton::DisableButton() {
    if (Engine::GameObject* pivot = disablePivot.get()) pivot->SetActive(false);
}

void OpenTeamsButton::OnEnable() {
    ComponentLifecycleBroadcaster::OnEnable();
    // The controller is still null if this runs before injection; InjectDependencies then does the
    // registering.
    if (controller_) controller_->RegisterButton(this);
}

void OpenTeamsButton::OnDestroy() {
    ComponentLifecycleBroadcaster::OnDestroy();
    // The controller keeps a raw pointer to this button, which must not outlive it.
    if (controller_) controller_->DeregisterButton(this);
    sessionEnded_.Reset();
}

void TeamInitializerButtonLifecycleHandler::InitializeComponent(TeamInitializerButton* button) {
    presses_[button] = button->Pressed().Subscribe([this] {
        // One fiber serves all initializer buttons, so a press on a second button during a
        // synchronization is ignored as well.
        if (synchronizeFiber_.IsTerminated()) synchronizeFiber_.Start(Synchronize());
    });
}

Fibers::Routine TeamInitializerButtonLifecycleHandler::Synchronize() {
    dialogDisplayer_->ShowWaitMessage();
    auto* displayer = dialogDisplayer_.get();
    co_yield Fibers::FiberOnExit{[displayer] { displayer->CloseWaitMessage(); }};
    auto command = commandFactory_->CreateTeamInitializeCommand();
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // The answer is not read: success reaches listeners through the team events, and the command's
    // offline box stays on here because this button has no page of its own.
    co_yield command->Run(result);
}

} // namespace KorvaneModules::Teams
