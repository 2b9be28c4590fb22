/*
 * Splits an about screen into a shared run and the parts that differ. AboutTeamViewControllerBase
 * owns the view's lifetime and its flags, and calls the subclass hooks in order: ShowAndGetView,
 * then the download and OnViewShown, then UpdateViewSpecificData once a team is there, and
 * ViewWillBeClosed on the way out. AboutTeamMemberList is an optional part that either controller
 * can own. The factories hide which services and which sorter a controller gets, so the displayer
 * and the banner handler deal with IAboutTeamViewController alone.
 */
#pragma once

// The about-team screens, the own team's and another's, and the banner button that opens them.

#include "platform/engine/ui/Forward.h"
#include "social/team_views/TeamEditScreen.h"
#include "social/team_views/TeamLeaveScreen.h"
#include "social/team_views/TeamScreenViews.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

class ITeamGetOperations;
class ITeamJoinOperations;
class ITeamLeaveOperations;
class ITeamsAccessState;
class ITeamSynchronizer;
class IDialogDisplayer;
class IProfileViewsForTeams;

// A caller runs the routine in a fiber and has to keep the controller alive meanwhile, because the
// routine works on the controller's own members.
class IAboutTeamViewController {
public:
    virtual ~IAboutTeamViewController() = default;
    // Lasts as long as the screen is open.
    virtual Fibers::Routine ShowView() = 0;
};

// Loading, then the team or the error state, until the screen closes by any way. The view is
// closed by the routine's exit, also when the fiber running it is terminated.
class AboutTeamViewControllerBase : public ViewControllerBase, public IAboutTeamViewController {
public:
    AboutTeamViewControllerBase(std::shared_ptr<IScreenViewProvider> viewProvider,
                                std::shared_ptr<ITeamEvents> teamEvents)
        : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)) {}
    Fibers::Routine ShowView() override;

protected:
    // Just asks for the close: ShowView's loop sees the flag on its next step, and the routine's
    // exit then closes the view.
    void CloseView() override { viewShouldClose_ = true; }
    // Must leave its result where GetTeam finds it, since the base reads nothing else after it. It
    // can be terminated halfway when the screen closes.
    virtual Fibers::Routine DownloadTeamFromCloud() = 0;
    // Called first, before the other hooks. Null means that no view could be shown, and ShowView
    // then ends without calling the rest.
    virtual IAboutTeamView* ShowAndGetView() = 0;
    // May return null or the null team; both lead to the error state. It is called on each update,
    // so it should return the current team without waiting.
    virtual std::shared_ptr<ITeam> GetTeam() = 0;
    // Called by UpdateView after the labels and the banner, with a team present. It may run
    // several times in one showing, so it has to replace earlier content, not add to it.
    virtual void UpdateViewSpecificData() = 0;
    // The place to subscribe to the view's buttons. The team may still be loading, so handlers
    // check ShowsTeam before they act.
    virtual void OnViewShown() = 0;
    // Runs in the exit handler before the view is closed, also when the view has already gone by
    // itself, so it should release subscriptions and not count on the view.
    virtual void ViewWillBeClosed() = 0;

    // Draws the state that GetTeam gives at this moment. Subclasses call it again when the team
    // may have changed.
    void UpdateView();
    // The screen is still there and shows a team: presses act only then.
    bool ShowsTeam() const { return !viewGone_ && showsTeam_; }
    bool ViewGone() const { return viewGone_; }
    IScreenViewProvider& Views() const { return *viewProvider_; }

private:
    Fibers::Routine LoadTeam();

    std::shared_ptr<IScreenViewProvider> viewProvider_;
    // Runs LoadTeam beside the routine of ShowView, which terminates it on exit.
    Fibers::Fiber loadFiber_{Fibers::FiberBucket::Update};
    // Not cleared when the screen closes, so viewGone_ and not a null check tells whether it can
    // be used.
    IAboutTeamView* aboutTeamView_ = nullptr;
    // A request to close, raised by the close button, the view's Closed signal or CloseView.
    bool viewShouldClose_ = false;
    // The view has closed, by itself or through the exit handler.
    bool viewGone_ = false;
    bool showsTeam_ = false;
    Engine::Subscription closePressed_, closed_;
};

// The member rows of an about screen: sorted, tapped to a profile.
class AboutTeamMemberList {
public:
    AboutTeamMemberList(std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                        std::shared_ptr<ISorter<ITeamUser>> memberSorter,
                        std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams)
        : listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          memberSorter_(std::move(memberSorter)), profileViewsForTeams_(std::move(profileViewsForTeams)) {}
    void Build(IListWidget* listWidget, const std::vector<std::shared_ptr<ITeamUser>>& members);
    void TearDown();
    // Null before the first Build and after TearDown. Each Build makes a new controller, so a
    // pointer kept from before is stale.
    ListWidgetController<ITeamUser>* Controller() const { return controller_.get(); }

private:
    void OnRowPressed(const PressedEntryData<ITeamUser>& data);
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ISorter<ITeamUser>> memberSorter_;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams_;
    // Shared by all the rows, which is what limits the list to one open profile.
    Fibers::Fiber rowTapFiber_{Fibers::FiberBucket::Update};
    std::unique_ptr<ListWidgetController<ITeamUser>> controller_;
    Engine::Subscription rowPressed_;
};

// Kept apart from AboutTeamServices, which contains it, because both factories hand it whole to
// AboutMyTeamViewController.
struct AboutMyTeamServices {
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IEditViewDisplayer> editViewDisplayer;
    std::shared_ptr<ITeamLeaveOperations> teamOperations;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer;
    std::shared_ptr<ILeaveViewDisplayer> leaveViewDisplayer;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
};

// The player's own team: Edit for the owner, Leave for everyone; with a list factory, its members.
class AboutMyTeamViewController final : public AboutTeamViewControllerBase {
public:
    AboutMyTeamViewController(std::shared_ptr<IScreenViewProvider> viewProvider, AboutMyTeamServices services,
                              std::shared_ptr<ITeamEvents> teamEvents,
                              std::unique_ptr<AboutTeamMemberList> memberList = nullptr)
        : AboutTeamViewControllerBase(std::move(viewProvider), std::move(teamEvents)),
          s_(std::move(services)), memberList_(std::move(memberList)) {}

protected:
    Fibers::Routine DownloadTeamFromCloud() override;
    IAboutTeamView* ShowAndGetView() override;
    std::shared_ptr<ITeam> GetTeam() override;
    void UpdateViewSpecificData() override;
    void OnViewShown() override;
    void ViewWillBeClosed() override;

private:
    Fibers::Routine EditTeam();
    Fibers::Routine LeaveTeam();
    AboutMyTeamServices s_;
    // Null when the screen was made without a member list, so each use checks it.
    std::unique_ptr<AboutTeamMemberList> memberList_;
    // The same view that the base holds, kept under its own type for the Edit and Leave parts.
    IAboutMyTeamView* view_ = nullptr;
    // Separate fibers: a running edit doesn't block a leave, or the other way round.
    Fibers::Fiber leaveFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber editFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription edit_, leave_;
};

// Another team, fetched by its id and held here instead of in the player's account, with a Join
// button that depends on whether teams are unlocked.
class AboutOtherTeamViewController final : public AboutTeamViewControllerBase {
public:
    // What is asked of the server for another team.
    static std::vector<std::string> TeamFields();

    AboutOtherTeamViewController(std::string teamId, std::shared_ptr<IScreenViewProvider> viewProvider,
                                 std::shared_ptr<ITeamsAccessState> teamsAccessState,
                                 std::shared_ptr<ITeamGetOperations> getOperations,
                                 std::shared_ptr<ITeamJoinOperations> joinOperations,
                                 std::shared_ptr<ITeamEvents> teamEvents,
                                 std::unique_ptr<AboutTeamMemberList> memberList);

protected:
    Fibers::Routine DownloadTeamFromCloud() override;
    IAboutTeamView* ShowAndGetView() override;
    // The null team before the download ends and after one that found nothing; never a null
    // pointer, as both the constructor and the download fill it.
    std::shared_ptr<ITeam> GetTeam() override { return team_; }
    void UpdateViewSpecificData() override;
    void OnViewShown() override;
    void ViewWillBeClosed() override;

private:
    Fibers::Routine JoinTeam();
    std::string teamId_;
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<ITeamGetOperations> getOperations_;
    std::shared_ptr<ITeamJoinOperations> joinOperations_;
    std::unique_ptr<AboutTeamMemberList> memberList_;
    IAboutOtherTeamView* view_ = nullptr;
    std::shared_ptr<ITeam> team_;
    // Restarted by a new press, unlike the edit and leave fibers, which ignore presses while they
    // run.
    Fibers::Fiber joinFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription join_;
};

class IAboutTeamViewControllerFactory {
public:
    virtual ~IAboutTeamViewControllerFactory() = default;
    virtual std::shared_ptr<IAboutTeamViewController>
    CreateAboutOtherTeamViewController(std::string teamId) = 0;
    virtual std::shared_ptr<IAboutTeamViewController> CreateAboutMyTeamViewController() = 0;
};

// The dependencies of both kinds of screen in one bundle. Each factory keeps a copy and passes on
// the shared pointers, so the controllers it makes share these services.
struct AboutTeamServices {
    std::shared_ptr<IScreenViewProvider> viewProvider;
    std::shared_ptr<ITeamsAccessState> teamsAccessState;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory;
    std::shared_ptr<ITeamGetOperations> getOperations;
    std::shared_ptr<ITeamJoinOperations> joinOperations;
    std::shared_ptr<ITeamEvents> teamEvents;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams;
    AboutMyTeamServices myTeam;
};

// Each call makes a new controller, and for another team also a new list and sorter, so two
// screens share no view state.
class AboutTeamViewControllerFactory final : public IAboutTeamViewControllerFactory {
public:
    explicit AboutTeamViewControllerFactory(AboutTeamServices services) : s_(std::move(services)) {}
    // With a member list sorted by level plus helps.
    std::shared_ptr<IAboutTeamViewController> CreateAboutOtherTeamViewController(std::string teamId) override;
    // Without a member list.
    std::shared_ptr<IAboutTeamViewController> CreateAboutMyTeamViewController() override;

private:
    AboutTeamServices s_;
};

// A factory of its own because IAboutTeamViewControllerFactory makes the own-team screen without
// members, while the banner button needs the one with them.
class IAboutMyTeamWithMemberListViewControllerFactory {
public:
    virtual ~IAboutMyTeamWithMemberListViewControllerFactory() = default;
    virtual std::shared_ptr<IAboutTeamViewController> Create() = 0;
};

// The own team with its members by score.
class AboutMyTeamWithMemberListViewControllerFactory final
    : public IAboutMyTeamWithMemberListViewControllerFactory {
public:
    explicit AboutMyTeamWithMemberListViewControllerFactory(AboutTeamServices services)
        : s_(std::move(services)) {}
    std::shared_ptr<IAboutTeamViewController> Create() override;

private:
    AboutTeamServices s_;
};

class IAboutTeamViewDisplayer {
public:
    virtual ~IAboutTeamViewDisplayer() = default;
    // Ends when the screen has closed.
    virtual Fibers::Routine ShowAboutTeamView(std::string teamId) = 0;
};

// The own team's id opens the own-team screen, any other id the other-team screen.
class AboutTeamViewDisplayer final : public IAboutTeamViewDisplayer {
public:
    AboutTeamViewDisplayer(std::shared_ptr<IAboutTeamViewControllerFactory> factory,
                           std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : factory_(std::move(factory)), teamUserAccount_(std::move(teamUserAccount)) {}
    // The id is taken by value because the routine can still need it after the caller's string is
    // gone.
    Fibers::Routine ShowAboutTeamView(std::string teamId) override;

private:
    std::shared_ptr<IAboutTeamViewControllerFactory> factory_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// A small button with the player's team name and banner that other screens place; it opens the
// own team with its members.
class AboutMyTeamBannerWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Ref<Engine::UI::Text> teamName;
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Signal<>& ButtonPressed() { return pressed_; }
    // Turns a click into the signal that the lifecycle handler listens to; the widget itself
    // doesn't know what gets opened.
    void InvokeButtonPressed() { pressed_.Raise(); }
    void SetTeam(const ITeam& team, ITeamBanners* teamBanners);

private:
    Engine::Signal<> pressed_;
};

// Serves all the banner buttons with one set of services: it fills each widget as it appears,
// redraws them when the team changes and opens a single screen whichever was pressed.
class AboutMyTeamBannerWidgetLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<AboutMyTeamBannerWidget> {
public:
    AboutMyTeamBannerWidgetLifecycleHandler(
        std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamBanners> teamBanners,
        std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory);
    void InitializeComponent(AboutMyTeamBannerWidget* widget) override;
    void TeardownComponent(AboutMyTeamBannerWidget* widget) override;

private:
    void SetTeam(AboutMyTeamBannerWidget& widget);
    void OnButtonPressed();
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory_;
    // One fiber for all the widgets, so pressing a second button while the screen is open has no
    // effect.
    Fibers::Fiber viewFiber_{Fibers::FiberBucket::Update};
    // Keeps the controller alive while viewFiber_ runs its routine. It stays set after the screen
    // closes, until the next press replaces it.
    std::shared_ptr<IAboutTeamViewController> shown_;
    // The widgets are not owned; an entry lasts from InitializeComponent to TeardownComponent.
    std::vector<std::pair<AboutMyTeamBannerWidget*, Engine::Subscription>> buttons_;
    Engine::Subscription teamChanged_;
};

} // namespace KorvaneModules::Teams
