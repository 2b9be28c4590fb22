/*
 * Declares the search by team name and the view that shows it alone. TeamSearch works on a
 * borrowed ISearchView, so a tab or SearchViewController can host it; the host calls Setup once
 * the view exists and TearDown before the view goes. SearchViewDisplayer builds a new controller
 * with a new TeamSearch for each showing and runs it to its end as a routine.
 */
#pragma once

// The stand-alone team search.

#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamScreenViews.h"

#include <memory>
#include <string>

namespace KorvaneModules::Teams {

class ITeamSearchOperations;

// The one search of the search tab and the stand-alone view: by name, newest ids first.
class TeamSearch {
public:
    // Upper limit handed to the search operations for one search.
    static constexpr std::int32_t MaxResults = 100;
    static constexpr const char* SortField = "_id";
    TeamSearch(std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
               std::shared_ptr<ITeamSearchOperations> teamOperations,
               std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
               std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamOperations_(std::move(teamOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          teamUserAccount_(std::move(teamUserAccount)) {}
    // Explanation first; the view's presses start searches.
    void Setup(ISearchView* searchView);
    // Stops the search and the about screen and drops the list; the view is left as it is.
    void TearDown();
    // Null before Setup has met a view and again after TearDown.
    JoinTeamListWidgetController* List() const { return list_.get(); }

private:
    void OnSearchPressed(const std::string& searchTerm);
    void OnEntryPressed(const PressedEntryData<ITeam>& data);
    // Takes the term by value: the coroutine can outlive the reference that the press handler
    // gets.
    Fibers::Routine SearchForTeam(std::string searchTerm);

    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamSearchOperations> teamOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    // Two fibers, so an open about screen does not block a new search.
    Fibers::Fiber searchFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber aboutFiber_{Fibers::FiberBucket::Update};
    // Borrowed from the host and cleared, not closed, by TearDown.
    ISearchView* searchView_ = nullptr;
    // Declared before the subscriptions, so at destruction they go before the list.
    std::unique_ptr<JoinTeamListWidgetController> list_;
    Engine::Subscription searchPressed_, entryPressed_;
};

class ISearchViewDisplayer {
public:
    virtual ~ISearchViewDisplayer() = default;
    // The routine lasts as long as the view is open.
    virtual Fibers::Routine ShowSearchView() = 0;
};

// The stand-alone view: closes on its close control, when closed from outside, on a lost
// connection and when the player joins a team.
class SearchViewController final : public ViewControllerBase {
public:
    SearchViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                         std::unique_ptr<TeamSearch> search, std::shared_ptr<ITeamEvents> teamEvents)
        : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)),
          search_(std::move(search)) {}
    Fibers::Routine ShowView();

protected:
    void SetEventHandlers() override;
    void CloseView() override;
    void ClearEventHandlers() override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    // Owned here; CloseView tears it down before closing the view it works on.
    std::unique_ptr<TeamSearch> search_;
    ISearchView* searchView_ = nullptr;
    // Ends ShowView's wait; joining a team, the close control and an outside close set it.
    bool isReadyToCloseView_ = false;
    // True once the view is closed from either side, so Close is called at most once per showing.
    bool viewClosed_ = false;
    Engine::Subscription joined_, closePressed_, closed_;
};

// Keeps the shared services and hands them to a fresh controller per call.
class SearchViewDisplayer final : public ISearchViewDisplayer {
public:
    SearchViewDisplayer(std::shared_ptr<IScreenViewProvider> viewProvider,
                        std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                        std::shared_ptr<ITeamSearchOperations> teamOperations,
                        std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
                        std::shared_ptr<ITeamUserAccount> teamUserAccount,
                        std::shared_ptr<ITeamEvents> teamEvents)
        : viewProvider_(std::move(viewProvider)),
          listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamOperations_(std::move(teamOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          teamUserAccount_(std::move(teamUserAccount)), teamEvents_(std::move(teamEvents)) {}
    Fibers::Routine ShowSearchView() override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamSearchOperations> teamOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamEvents> teamEvents_;
};

} // namespace KorvaneModules::Teams
