/*
 * Runs the about-team screens as fiber routines: show a view with loading graphics, fetch the team
 * in a second fiber, draw the team or an error, and wait until something asks the screen to close.
 * ShowView drives that sequence, while the own-team and other-team controllers supply the
 * download, the team and the buttons through its hooks. UpdateView draws the team, after the load
 * and again after an edit, and returns at once when the view is gone. Around this, factories
 * assemble controllers, a displayer picks one by team id, and a handler keeps the banner buttons
 * current and opens the own team from them.
 */
#include "social/team_views/TeamAboutScreens.h"

#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamScreenHelpers.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <algorithm>

namespace KorvaneModules::Teams {

using Detail::Box;
using Detail::SetText;

Fibers::Routine AboutTeamViewControllerBase::ShowView() {
    viewGone_ = false;
    showsTeam_ = false;
    aboutTeamView_ = ShowAndGetView();
    // Ending here, before the exit handler is registered, means that no hook and no Close runs for
    // a view that never came up.
    if (aboutTeamView_ == nullptr) co_return;
    aboutTeamView_->ShowLoadingGraphics();
    // Registered before the load starts, so later ways out, termination included, pass through it.
    // The load stops first so that it can't draw on a closing view, and the subscriptions go
    // before Close, so a Closed signal raised by that call finds no handler here.
    co_yield Fibers::Fiber::OnExit{[this] {
        loadFiber_.Terminate();
        ViewControllerBase::ClearEventHandlers();
        closePressed_.Reset();
        closed_.Reset();
        ViewWillBeClosed();
        // A view that reported Closed is not closed a second time. Setting the flag afterwards
        // makes a late UpdateView, such as one from an edit that outlasts the screen, return
        // without touching the view.
        if (!viewGone_) aboutTeamView_->Close();
        viewGone_ = true;
    }};
    // The load has its own fiber, so the loop at the end can react to a close while the download
    // is still waiting.
    loadFiber_.Start(LoadTeam());
    SetEventHandlers();
    OnViewShown();
    viewShouldClose_ = false;
    closePressed_ = aboutTeamView_->ClosePressed().Subscribe([this] { viewShouldClose_ = true; });
    // Here the view went away by itself. Besides ending the loop, this marks it gone, which keeps
    // UpdateView and the exit handler from using it.
    closed_ = aboutTeamView_->Closed().Subscribe([this] {
        viewGone_ = true;
        viewShouldClose_ = true;
    });
    while (!viewShouldClose_)
        co_yield nullptr;
}

// The download has finished by the time the view is drawn. Its outcome isn't passed on: UpdateView
// judges by what GetTeam returns.
Fibers::Routine AboutTeamViewControllerBase::LoadTeam() {
    co_yield DownloadTeamFromCloud();
    UpdateView();
}

void AboutTeamViewControllerBase::UpdateView() {
    if (viewGone_) return;
    const std::shared_ptr<ITeam> team = GetTeam();
    // A missing team and the null team both count as a failed load. Clearing showsTeam_ makes the
    // edit, leave and join presses do nothing while the error is up.
    if (!team || team->Equals(Team::Null().get())) {
        showsTeam_ = false;
        aboutTeamView_->ShowErrorGettingTeam();
        return;
    }
    // Set before the view-specific part, which relies on GetTeam having just returned a real team.
    showsTeam_ = true;
    aboutTeamView_->ShowTeamInfo();
    aboutTeamView_->UpdateLabels(*team);
    aboutTeamView_->UpdateBannerSprite(Banner(team->Banner()));
    UpdateViewSpecificData();
}

// Can run again on the same list, since an edit redraws the screen, so the old controller and its
// subscription are dropped before new ones are made. A null list widget returns earlier and leaves
// an existing list as it was.
void AboutTeamMemberList::Build(IListWidget* listWidget,
                                const std::vector<std::shared_ptr<ITeamUser>>& members) {
    if (listWidget == nullptr) return;
    TearDown();
    controller_ = listWidgetControllerFactory_->CreateMemberListWidgetController(listWidget);
    rowPressed_ = controller_->EntryPressed().Subscribe(
        [this](const PressedEntryData<ITeamUser>& data) { OnRowPressed(data); });
    // The members arrive in any order; the sorter given to the constructor decides the order of
    // the rows.
    controller_->ApplyNewListData(memberSorter_->Sort(members));
    controller_->ShowList();
}

// The subscription is dropped before the controller whose signal it listens to. A second call
// finds no controller and changes nothing.
void AboutTeamMemberList::TearDown() {
    rowPressed_.Reset();
    if (controller_) controller_->TearDown();
    controller_.reset();
}

void AboutTeamMemberList::OnRowPressed(const PressedEntryData<ITeamUser>& data) {
    // One profile at a time: further taps are ignored until the fiber showing the last one has
    // ended.
    if (!rowTapFiber_.IsTerminated() || !data.EntryData) return;
    std::shared_ptr<TeamUserData> profile = data.EntryData->GetTeamUserData();
    if (!profile || !profileViewsForTeams_) return;
    rowTapFiber_.Start(profileViewsForTeams_->ShowProfile(profile, data.EntryData));
}

// The synchronization result is put in a box that nobody reads. Whatever it was, GetTeam then
// takes the team from the account.
Fibers::Routine AboutMyTeamViewController::DownloadTeamFromCloud() {
    co_yield s_.teamSynchronizer->Synchronize(Box<std::shared_ptr<TeamSynchronizationResult>>());
}

IAboutTeamView* AboutMyTeamViewController::ShowAndGetView() {
    view_ = Views().ShowAboutMyTeamView();
    return view_;
}

std::shared_ptr<ITeam> AboutMyTeamViewController::GetTeam() {
    return s_.teamUserAccount->MyTeam();
}

void AboutMyTeamViewController::UpdateViewSpecificData() {
    const std::shared_ptr<ITeam> team = GetTeam();
    // Ownership is compared anew on each update, so a redraw after an edit also picks the buttons
    // again.
    if (team->OwnerId() == s_.teamUserAccount->MyProfileId())
        view_->ShowOwnerButtons();
    else
        view_->ShowMemberButtons();
    if (memberList_) memberList_->Build(view_->GetUserListWidget(), team->GetMembers());
}

// Both presses are subscribed whoever owns the team, as the team may not have loaded yet.
// ShowsTeam holds presses back until it has, and a press during a running edit or leave is dropped
// instead of starting a second one.
void AboutMyTeamViewController::OnViewShown() {
    edit_ = view_->EditPressed().Subscribe([this] {
        if (ShowsTeam() && editFiber_.IsTerminated()) editFiber_.Start(EditTeam());
    });
    leave_ = view_->LeavePressed().Subscribe([this] {
        if (ShowsTeam() && leaveFiber_.IsTerminated()) leaveFiber_.Start(LeaveTeam());
    });
}

void AboutMyTeamViewController::ViewWillBeClosed() {
    edit_.Reset();
    leave_.Reset();
    if (memberList_) memberList_->TearDown();
}

// The edited settings in the box are not used. The redraw reads the team from the account again,
// so it shows what the account holds when the edit view ends.
Fibers::Routine AboutMyTeamViewController::EditTeam() {
    co_yield s_.editViewDisplayer->ShowEditView(TeamSettings::CreateFromTeam(*GetTeam()),
                                                Box<TeamSettings>());
    UpdateView();
}

// Asks first, and without a confirmation ends before any request is made. A failed leave keeps the
// about screen open; a successful one closes it.
Fibers::Routine AboutMyTeamViewController::LeaveTeam() {
    auto confirmed = Box<bool>();
    co_yield s_.leaveViewDisplayer->ShowLeaveView(confirmed);
    if (!confirmed->value) co_return;
    s_.dialogDisplayer->ShowWaitMessage();
    // The exit handler holds its own reference to the displayer instead of the controller, and
    // takes the wait message down whether the leave succeeds, fails or is terminated.
    auto dialogs = s_.dialogDisplayer;
    co_yield Fibers::Fiber::OnExit{[dialogs] { dialogs->CloseWaitMessage(); }};
    auto left = Box<bool>();
    co_yield s_.teamOperations->LeaveTeam(left);
    if (left->value) CloseView();
}

// The request names its fields, so a detail newly shown for another team has to be added here too.
// The member list is built from the team that this request returns.
std::vector<std::string> AboutOtherTeamViewController::TeamFields() {
    return {"_id",     "name",         "description", "banner", "type", "requiredLevel",
            "members", "membersCount", "score",       "helps",  "owner"};
}

AboutOtherTeamViewController::AboutOtherTeamViewController(
    std::string teamId, std::shared_ptr<IScreenViewProvider> viewProvider,
    std::shared_ptr<ITeamsAccessState> teamsAccessState, std::shared_ptr<ITeamGetOperations> getOperations,
    std::shared_ptr<ITeamJoinOperations> joinOperations, std::shared_ptr<ITeamEvents> teamEvents,
    std::unique_ptr<AboutTeamMemberList> memberList)
    : AboutTeamViewControllerBase(std::move(viewProvider), std::move(teamEvents)), teamId_(std::move(teamId)),
      teamsAccessState_(std::move(teamsAccessState)), getOperations_(std::move(getOperations)),
      joinOperations_(std::move(joinOperations)), memberList_(std::move(memberList)), team_(Team::Null()) {}

Fibers::Routine AboutOtherTeamViewController::DownloadTeamFromCloud() {
    auto found = Box<std::shared_ptr<ITeam>>();
    co_yield getOperations_->GetTeam(teamId_, TeamFields(), found);
    // A team that wasn't found becomes the null team, which UpdateView turns into the error state,
    // so team_ isn't left null.
    team_ = found->value ? found->value : Team::Null();
}

IAboutTeamView* AboutOtherTeamViewController::ShowAndGetView() {
    view_ = Views().ShowAboutOtherTeamView();
    return view_;
}

void AboutOtherTeamViewController::UpdateViewSpecificData() {
    // The join button wakes with the details, enabled: its state is set again once they show.
    if (teamsAccessState_->IsUnlocked())
        view_->EnableJoinButton();
    else
        view_->DisableJoinButton();
    if (memberList_) memberList_->Build(view_->GetUserListWidget(), team_->GetMembers());
}

void AboutOtherTeamViewController::OnViewShown() {
    join_ = view_->JoinPressed().Subscribe([this] {
        // A new press restarts the join: starting the fiber ends the running one.
        if (ShowsTeam()) joinFiber_.Start(JoinTeam());
    });
    // The button is set here as well, so it has the right state before the details arrive. The
    // access state is read at these moments and not followed in between.
    if (teamsAccessState_->IsUnlocked())
        view_->EnableJoinButton();
    else
        view_->DisableJoinButton();
}

void AboutOtherTeamViewController::ViewWillBeClosed() {
    join_.Reset();
    if (memberList_) memberList_->TearDown();
}

// After a failed join the screen stays open and the button can be pressed again.
Fibers::Routine AboutOtherTeamViewController::JoinTeam() {
    auto joined = Box<bool>();
    co_yield joinOperations_->JoinTeam(team_, joined);
    if (joined->value) CloseView();
}

std::shared_ptr<IAboutTeamViewController>
AboutTeamViewControllerFactory::CreateAboutOtherTeamViewController(std::string teamId) {
    return std::make_shared<AboutOtherTeamViewController>(
        std::move(teamId), s_.viewProvider, s_.teamsAccessState, s_.getOperations, s_.joinOperations,
        s_.teamEvents,
        std::make_unique<AboutTeamMemberList>(s_.listWidgetControllerFactory,
                                              std::make_shared<HelpAndLevelUserSorter>(),
                                              s_.profileViewsForTeams));
}

std::shared_ptr<IAboutTeamViewController> AboutTeamViewControllerFactory::CreateAboutMyTeamViewController() {
    return std::make_shared<AboutMyTeamViewController>(s_.viewProvider, s_.myTeam, s_.teamEvents);
}

std::shared_ptr<IAboutTeamViewController> AboutMyTeamWithMemberListViewControllerFactory::Create() {
    return std::make_shared<AboutMyTeamViewController>(
        s_.viewProvider, s_.myTeam, s_.teamEvents,
        std::make_unique<AboutTeamMemberList>(s_.listWidgetControllerFactory,
                                              std::make_shared<ScoreUserSorter>(), s_.profileViewsForTeams));
}

Fibers::Routine AboutTeamViewDisplayer::ShowAboutTeamView(std::string teamId) {
    const std::shared_ptr<ITeam> mine = teamUserAccount_->MyTeam();
    // The choice is made by id: with own team "a1", "a1" opens the own screen and "b2" the other
    // one. A player without a team gets the other-team screen for any id.
    std::shared_ptr<IAboutTeamViewController> controller =
        mine && mine->Id() == teamId ? factory_->CreateAboutMyTeamViewController()
                                     : factory_->CreateAboutOtherTeamViewController(std::move(teamId));
    // The local pointer lives in this routine's frame and keeps the controller alive until its
    // screen has closed.
    co_yield controller->ShowView();
}

void AboutMyTeamBannerWidget::SetTeam(const ITeam& team, ITeamBanners* teamBanners) {
    SetText(teamName, team.Name());
    if (TeamBannerWidget* widget = bannerWidget.get())
        widget->UpdateBannerSprite(teamBanners, Banner(team.Banner()));
}

AboutMyTeamBannerWidgetLifecycleHandler::AboutMyTeamBannerWidgetLifecycleHandler(
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamBanners> teamBanners,
    std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory)
    : ComponentLifecycleHandler(InitializationTiming::Creation), teamUserAccount_(std::move(teamUserAccount)),
      teamBanners_(std::move(teamBanners)), viewControllerFactory_(std::move(viewControllerFactory)) {
    // A team change redraws all the registered widgets. The stored pointers stay usable because
    // TeardownComponent takes a widget out of the list.
    teamChanged_ = teamUserAccount_->TeamChanged().Subscribe([this] {
        for (auto& [widget, pressed] : buttons_)
            SetTeam(*widget);
    });
}

void AboutMyTeamBannerWidgetLifecycleHandler::SetTeam(AboutMyTeamBannerWidget& widget) {
    // A player outside any team gets the null team's name and banner, which replaces what a former
    // team left on the widget.
    const std::shared_ptr<ITeam> team =
        teamUserAccount_->IsTeamMember() ? teamUserAccount_->MyTeam() : nullptr;
    widget.SetTeam(team ? *team : *Team::Null(), teamBanners_.get());
}

void AboutMyTeamBannerWidgetLifecycleHandler::InitializeComponent(AboutMyTeamBannerWidget* widget) {
    // The subscription is stored beside its widget, so erasing the pair in TeardownComponent ends
    // both together.
    buttons_.emplace_back(widget, widget->ButtonPressed().Subscribe([this] { OnButtonPressed(); }));
    SetTeam(*widget);
}

void AboutMyTeamBannerWidgetLifecycleHandler::TeardownComponent(AboutMyTeamBannerWidget* widget) {
    buttons_.erase(std::remove_if(buttons_.begin(), buttons_.end(),
                                  [widget](const auto& button) { return button.first == widget; }),
                   buttons_.end());
}

void AboutMyTeamBannerWidgetLifecycleHandler::OnButtonPressed() {
    // A press does nothing while the screen is already open or when the player has no team. This
    // also means that shown_ is replaced just after the previous routine has ended.
    if (!viewFiber_.IsTerminated() || !teamUserAccount_->IsTeamMember()) return;
    shown_ = viewControllerFactory_->Create();
    viewFiber_.Start(shown_->ShowView());
}

} // namespace KorvaneModules::Teams
