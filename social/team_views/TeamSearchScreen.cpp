/*
 * Runs a team search by name and the stand-alone view around it. A search press starts one fiber
 * that fills the list, and a pressed row starts another with the about screen.
 * SearchViewController shows the view, sets the search up on it and waits on two flags raised by
 * its subscriptions. Closing goes in a fixed order: subscriptions, then the search, then the view.
 */
#include "social/team_views/TeamSearchScreen.h"

#include "social/team_views/TeamScreenHelpers.h"
#include "social/teams/operations/TeamActionOperations.h"

namespace KorvaneModules::Teams {

using Detail::Box;

void TeamSearch::Setup(ISearchView* searchView) {
    searchView_ = searchView;
    if (searchView_ == nullptr) return;
    searchView_->InitializeSearch();
    searchView_->ShowSearchInfo();
    searchPressed_ =
        searchView_->SearchPressed().Subscribe([this](const std::string& term) { OnSearchPressed(term); });
    list_ =
        listWidgetControllerFactory_->CreateSearchTeamListWidgetController(searchView_->GetTeamListWidget());
    entryPressed_ = list_->EntryPressed().Subscribe(
        [this](const PressedEntryData<ITeam>& data) { OnEntryPressed(data); });
    list_->ShowList();
}

void TeamSearch::TearDown() {
    // Fibers stop first: SearchForTeam uses searchView_ and list_, both dropped below.
    searchFiber_.Terminate();
    aboutFiber_.Terminate();
    searchPressed_.Reset();
    entryPressed_.Reset();
    if (list_) list_->TearDown();
    list_.reset();
    searchView_ = nullptr;
}

void TeamSearch::OnSearchPressed(const std::string& searchTerm) {
    // A press during a running search is dropped, not queued.
    if (searchFiber_.IsTerminated()) searchFiber_.Start(SearchForTeam(searchTerm));
}

Fibers::Routine TeamSearch::SearchForTeam(std::string searchTerm) {
    searchView_->ShowSearchResults();
    list_->ShowLoading();
    auto filters = std::make_shared<SearchFilters>();
    filters->SetNameFilter(searchTerm);
    auto found = Box<std::shared_ptr<SearchResult>>();
    co_yield teamOperations_->Search(filters, SortField, true, MaxResults, found);
    // A search that leaves the box empty shows an empty list instead of keeping the old rows.
    list_->ApplyNewListData(found->value ? found->value->FoundTeams : std::vector<std::shared_ptr<ITeam>>{});
    list_->ShowList();
    list_->EmphasizeEntry(teamUserAccount_->MyTeam());
}

void TeamSearch::OnEntryPressed(const PressedEntryData<ITeam>& data) {
    if (!aboutFiber_.IsTerminated() || !data.EntryData) return;
    aboutFiber_.Start(aboutTeamViewDisplayer_->ShowAboutTeamView(data.EntryData->Id()));
}

Fibers::Routine SearchViewController::ShowView() {
    isReadyToCloseView_ = false;
    viewClosed_ = false;
    searchView_ = viewProvider_->ShowSearchView();
    // Nothing has been set up or subscribed yet, so there is nothing to close.
    if (searchView_ == nullptr) co_return;
    search_->Setup(searchView_);
    SetEventHandlers();
    // Closes the view also when the fiber ends before the loop does; a second CloseView finds
    // viewClosed_ set and skips Close.
    co_yield Fibers::Fiber::OnExit{[this] { CloseView(); }};
    while (!isReadyToCloseView_ && !viewClosed_)
        co_yield nullptr;
    CloseView();
}

void SearchViewController::SetEventHandlers() {
    ViewControllerBase::SetEventHandlers();
    joined_ = TeamEvents->PlayerJoinedTeam().Subscribe([this] { isReadyToCloseView_ = true; });
    closePressed_ = searchView_->ClosePressed().Subscribe([this] { isReadyToCloseView_ = true; });
    // Setting viewClosed_ here keeps CloseView from closing a view that is already closed.
    closed_ = searchView_->Closed().Subscribe([this] {
        viewClosed_ = true;
        isReadyToCloseView_ = true;
    });
}

void SearchViewController::ClearEventHandlers() {
    ViewControllerBase::ClearEventHandlers();
    joined_.Reset();
    closePressed_.Reset();
    closed_.Reset();
}

void SearchViewController::CloseView() {
    ClearEventHandlers();
    search_->TearDown();
    if (!viewClosed_ && searchView_ != nullptr) {
        viewClosed_ = true;
        searchView_->Close();
    }
}

Fibers::Routine SearchViewDisplayer::ShowSearchView() {
    auto controller = std::make_shared<SearchViewController>(
        viewProvider_,
        std::make_unique<TeamSearch>(listWidgetControllerFactory_, teamOperations_, aboutTeamViewDisplayer_,
                                     teamUserAccount_),
        teamEvents_);
    // The coroutine's own shared_ptr keeps the controller alive until ShowView ends.
    co_yield controller->ShowView();
}

} // namespace KorvaneModules::Teams
