/*
 * Declares how a team's settings are edited on screen, behind two small interfaces.
 * IEditViewController handles a single showing with its state, while EditViewDisplayer keeps the
 * shared services and makes a controller for each call, so no edits pass from one showing to the
 * next. Both take a shared result holder, and the settings come back through it once the routine
 * has ended.
 */
#pragma once

// The edit screen: its controller and its displayer.

#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViews.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Teams {

class ITeamEditOperations;
class IDialogDisplayer;

class IEditViewController {
public:
    virtual ~IEditViewController() = default;
    // The holder is filled only when the showing runs to its end; a fiber stopped earlier closes
    // the view and leaves the holder as it was.
    virtual Fibers::Routine ShowView(TeamSettings teamSettings,
                                     std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) = 0;
};

// The result is the saved settings after a successful save, else the settings given; a view that
// is closed by any way (its close control, from outside, a lost connection) ends the showing.
class EditViewController final : public ViewControllerBase, public IEditViewController {
public:
    EditViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                       std::shared_ptr<ITeamEditOperations> teamOperations,
                       std::shared_ptr<ITeamBanners> teamBanners,
                       std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                       std::shared_ptr<ILevelSelector> levelSelector, std::shared_ptr<ITeamEvents> teamEvents,
                       std::shared_ptr<IHumanNumberConverter> humanNumberConverter,
                       std::shared_ptr<IDialogDisplayer> dialogDisplayer);
    Fibers::Routine ShowView(TeamSettings teamSettings,
                             std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) override;

protected:
    // Needs editView_ to be set, as it subscribes to the view's events at once.
    void SetEventHandlers() override;
    void CloseView() override;
    void ClearEventHandlers() override;

private:
    void OnLevelChanged(bool up);
    void OnTypeToggled();
    void OnBannerPressed();
    void OnSavePressed();
    void OnClosePressed();
    Fibers::Routine ChangeBanner();
    Fibers::Routine UpdateTeam(TeamSettings settings);

    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ITeamEditOperations> teamOperations_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController_;
    std::shared_ptr<ILevelSelector> levelSelector_;
    std::shared_ptr<IHumanNumberConverter> humanNumberConverter_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    // Kept as a member so that CloseView can stop a save still waiting for its answer.
    Fibers::Fiber saveFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber bannerSelectFiber_{Fibers::FiberBucket::Update};
    // Not owned here and not reset on closing, so viewClosed_ and not a null check tells whether
    // it may still be used.
    IEditView* editView_ = nullptr;
    bool isTeamClosed_ = false;
    // The first is the baseline for the comparison and the fallback result, the second the working
    // copy the handlers change.
    TeamSettings existingTeamSettings_, editedTeamSettings_;
    // Picks which of the two settings ShowView returns; it counts only once the wait has ended.
    bool didSaveChanges_ = false;
    bool isReadyToCloseView_ = false;
    // True once the view has closed by itself or CloseView has closed it; it ends the wait and
    // prevents a second Close().
    bool viewClosed_ = false;
    std::vector<Engine::Subscription> viewHandlers_;
};

class IEditViewDisplayer {
public:
    virtual ~IEditViewDisplayer() = default;
    virtual Fibers::Routine ShowEditView(TeamSettings teamSettings,
                                         std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) = 0;
};

class EditViewDisplayer final : public IEditViewDisplayer {
public:
    // Takes the level selector before the banner controller, the reverse of EditViewController's
    // order, so ShowEditView has to pass them on in the other order.
    EditViewDisplayer(std::shared_ptr<IScreenViewProvider> viewProvider,
                      std::shared_ptr<ITeamEditOperations> teamOperations,
                      std::shared_ptr<ITeamBanners> teamBanners,
                      std::shared_ptr<ILevelSelector> levelSelector, std::shared_ptr<ITeamEvents> teamEvents,
                      std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                      std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : viewProvider_(std::move(viewProvider)), teamOperations_(std::move(teamOperations)),
          teamBanners_(std::move(teamBanners)), levelSelector_(std::move(levelSelector)),
          teamEvents_(std::move(teamEvents)),
          bannerSelectionController_(std::move(bannerSelectionController)),
          dialogDisplayer_(std::move(dialogDisplayer)) {}
    Fibers::Routine ShowEditView(TeamSettings teamSettings,
                                 std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ITeamEditOperations> teamOperations_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<ILevelSelector> levelSelector_;
    std::shared_ptr<ITeamEvents> teamEvents_;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

} // namespace KorvaneModules::Teams
