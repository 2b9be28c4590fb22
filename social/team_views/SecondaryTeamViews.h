#pragma once

#include "boot/placements/Placements.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/operations/TeamDialogs.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// The team views shown over the home screen or the teams view: intro, not in a team, switch team;
// the provider that makes them and the intro's placement.
namespace KorvaneModules::Teams {

class ITeamsAssets;
class ITeamsAccessState;
class ITeamsAssetsAvailability;
class IOpenTeamViewFlow;

class IIntroView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& ContinuePressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
};

class IntroView final : public TeamsGenericView, public IIntroView {
public:
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& ContinuePressed() override { return continuePressed_; }
    Engine::Signal<>& ClosePressed() override { return closePressed_; }
    void ContinueClicked() { continuePressed_.Raise(); }
    void CloseClicked() { closePressed_.Raise(); }

private:
    Engine::Signal<> continuePressed_, closePressed_;
};

class INotInTeamView {
public:
    virtual ~INotInTeamView() = default;
    virtual void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& OpenTeamsPressed() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
};

class NotInTeamView final : public TeamsGenericView, public INotInTeamView {
public:
    Engine::Ref<Engine::UI::Button> openTeamsButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& OpenTeamsPressed() override { return openTeamsPressed_; }
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    // The open-teams button also closes the view.
    void OpenTeamsButtonClicked() {
        openTeamsPressed_.Raise();
        closeClicked_.Raise();
    }
    void CloseButtonClicked() { closeClicked_.Raise(); }

private:
    Engine::Signal<> openTeamsPressed_, closeClicked_;
};

class SwitchTeamView final : public TeamsGenericView, public ISwitchTeamView, public IInjectTeamBanners {
public:
    Engine::Ref<Engine::UI::Text> currentTeamLabel;
    Engine::Ref<Engine::UI::Image> currentTeamBannerIcon;
    Engine::Ref<Engine::UI::Text> newTeamLabel;
    Engine::Ref<Engine::UI::Image> newTeamBannerIcon;

    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { teamBanners_ = std::move(teamBanners); }
    Engine::Signal<>& YesPressed() override { return yesPressed_; }
    Engine::Signal<>& NoPressed() override { return noPressed_; }
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    bool IsAlive() const override { return Object::IsAlive() && !IsClosed(); }
    void SetCurrentTeamName(const std::string& text) override;
    // An id the banner content lacks shows the default banner; before the banners arrive the
    // template's picture stays.
    void SetCurrentTeamBanner(const IBanner& banner) override;
    void SetNewTeamName(const std::string& text) override;
    void SetNewTeamBanner(const IBanner& banner) override;
    void SwitchTeam() { yesPressed_.Raise(); }
    void DoNotSwitchTeam() { noPressed_.Raise(); }

private:
    void Draw(Engine::UI::Image* image, const IBanner& banner);

    std::shared_ptr<ITeamBanners> teamBanners_;
    Engine::Signal<> yesPressed_, noPressed_;
};

// The ways into teams from outside the teams view, made from their templates: the intro shown at
// once, the not-in-team view made for its controller to show. A view belongs to its caller, and
// closing destroys it.
class ITeamEntryViewProvider {
public:
    virtual ~ITeamEntryViewProvider() = default;
    virtual IIntroView* ShowIntroView() = 0;
    virtual INotInTeamView* CreateNotInTeamView() = 0;
};

class TeamEntryViewProvider final : public ITeamEntryViewProvider {
public:
    TeamEntryViewProvider(std::shared_ptr<ITeamsAssets> viewAssets,
                          std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewAssets_(std::move(viewAssets)), viewPresenter_(std::move(viewPresenter)) {}
    IIntroView* ShowIntroView() override;
    INotInTeamView* CreateNotInTeamView() override;

private:
    std::shared_ptr<ITeamsAssets> viewAssets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

class ISwitchTeamViewProvider;

// The view for one question, not shown yet; none when the teams assets cannot make it, which the
// switch question reads as No.
class SwitchTeamViewProvider final : public ISwitchTeamViewProvider {
public:
    explicit SwitchTeamViewProvider(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    std::shared_ptr<ISwitchTeamView> CreateSwitchTeamView() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

class INotInTeamViewController {
public:
    virtual ~INotInTeamViewController() = default;
    virtual Engine::Signal<>& OpenTeamsRequested() = 0;
    // Ends when the view has closed; shows nothing while the teams assets are missing.
    virtual Fibers::Routine Run() = 0;
};

// One run at a time: the flags and the view are the one controller's.
class NotInTeamViewController final : public INotInTeamViewController {
public:
    NotInTeamViewController(std::shared_ptr<ITeamEntryViewProvider> viewProvider,
                            std::shared_ptr<ITeamsAssetsAvailability> assetsAvailability)
        : viewProvider_(std::move(viewProvider)), assetsAvailability_(std::move(assetsAvailability)) {}
    Engine::Signal<>& OpenTeamsRequested() override { return openTeamsRequested_; }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<ITeamEntryViewProvider> viewProvider_;
    std::shared_ptr<ITeamsAssetsAvailability> assetsAvailability_;
    INotInTeamView* currentView_ = nullptr;
    bool shouldClose_ = false;
    bool shouldEnterTeams_ = false;
    Engine::Signal<> openTeamsRequested_;
};

// What code outside the team views shows of them.
struct LeaveWarnings;

class ITeamsViewsHelper {
public:
    virtual ~ITeamsViewsHelper() = default;
    virtual Fibers::Routine ShowNotInTeamView() = 0;
    // A sentence the leave question adds while it applies ("" otherwise): what a feature the team
    // plays loses when the player leaves.
    virtual void AddLeaveWarning(std::function<std::string()> warning) { (void)warning; }
};

class TeamsViewsHelper final : public ITeamsViewsHelper {
public:
    explicit TeamsViewsHelper(std::shared_ptr<INotInTeamViewController> notInTeamViewController,
                              std::shared_ptr<LeaveWarnings> leaveWarnings = nullptr)
        : notInTeamViewController_(std::move(notInTeamViewController)),
          leaveWarnings_(std::move(leaveWarnings)) {}
    Fibers::Routine ShowNotInTeamView() override { return notInTeamViewController_->Run(); }
    void AddLeaveWarning(std::function<std::string()> warning) override;

private:
    std::shared_ptr<INotInTeamViewController> notInTeamViewController_;
    std::shared_ptr<LeaveWarnings> leaveWarnings_;
};

class IIntroViewController {
public:
    virtual ~IIntroViewController() = default;
    // breakFlow true asks the caller to go on into teams.
    virtual Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) = 0;
};

// The intro is not shown: ShowView ends on its first step and leaves breakFlow as it was, so the
// placement marks the intro seen at once and stays on the home screen. The handlers are what a
// shown intro would subscribe.
class IntroViewController final : public IIntroViewController {
public:
    IntroViewController(std::shared_ptr<ITeamEntryViewProvider> viewProvider,
                        std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow)
        : viewProvider_(std::move(viewProvider)), openTeamViewFlow_(std::move(openTeamViewFlow)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;
    void IntroViewOnContinuePressed();
    void IntroViewOnClosePressed();
    bool CloseResult() const { return closeResult_; }
    bool HasCloseResult() const { return hasCloseResult_; }

private:
    std::shared_ptr<ITeamEntryViewProvider> viewProvider_;
    std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow_;
    bool closeResult_ = false;
    bool hasCloseResult_ = false;
};

class IIntroViewControllerFactory {
public:
    virtual ~IIntroViewControllerFactory() = default;
    virtual std::shared_ptr<IIntroViewController> CreateIntroViewController() = 0;
};

class IntroViewControllerFactory final : public IIntroViewControllerFactory {
public:
    IntroViewControllerFactory(std::shared_ptr<ITeamEntryViewProvider> viewProvider,
                               std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow)
        : viewProvider_(std::move(viewProvider)), openTeamViewFlow_(std::move(openTeamViewFlow)) {}
    std::shared_ptr<IIntroViewController> CreateIntroViewController() override {
        return std::make_shared<IntroViewController>(viewProvider_, openTeamViewFlow_);
    }

private:
    std::shared_ptr<ITeamEntryViewProvider> viewProvider_;
    std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow_;
};

class ITeamsTabSelector {
public:
    virtual ~ITeamsTabSelector() = default;
    virtual void SelectTeamsTab() = 0;
};

// Shows the intro once teams are available; any stored text counts as seen, and the mark is
// written only after the intro, so a run stopped on it shows it again.
class TeamIntroPlacementRunnable final : public Placements::IPlacementRunnableCanBreak {
public:
    static constexpr const char* Id = "TeamIntroPlacement";

    TeamIntroPlacementRunnable(std::shared_ptr<ITeamsAccessState> teamsAccessState,
                               std::shared_ptr<KorvanePrefs::ILocalStorageString> hasSeenViewStorage,
                               std::shared_ptr<IIntroViewControllerFactory> introViewControllerFactory,
                               std::shared_ptr<ITeamsTabSelector> teamsTabSelector)
        : teamsAccessState_(std::move(teamsAccessState)), hasSeenViewStorage_(std::move(hasSeenViewStorage)),
          introViewControllerFactory_(std::move(introViewControllerFactory)),
          teamsTabSelector_(std::move(teamsTabSelector)) {}
    std::string ID() const override { return Id; }
    bool WillRun() override { return true; }
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken) override;

private:
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> hasSeenViewStorage_;
    std::shared_ptr<IIntroViewControllerFactory> introViewControllerFactory_;
    std::shared_ptr<ITeamsTabSelector> teamsTabSelector_;
};

// The placeholder art of these views, for the teams bundle's templates.
void BuildIntroViewTemplate(Engine::GameObject& root);
void BuildNotInTeamViewTemplate(Engine::GameObject& root);
void BuildSwitchTeamViewTemplate(Engine::GameObject& root);

} // namespace KorvaneModules::Teams
