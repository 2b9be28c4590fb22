/*
 * Fills the tabs of the teams view and connects their controls to team operations. A controller
 * starts work in OnContentInstantiated, where it sets first values or subscribes to the content's
 * signals; join and overview also start a fiber there that loads the list. Work that takes time
 * runs as a coroutine that yields to an operation and then reads the answer from a shared result
 * box. OnContentWillBeDestroyed drops the subscriptions, stops the fibers that load lists and
 * tears those lists down. A content that could not be made leaves its controller with nothing
 * subscribed.
 */
#include "social/team_views/TeamTabScreens.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/purchasing/IShop.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamActionOperations.h"
#include "ui/buttons/GrayableButton.h"

namespace KorvaneModules::Teams {

namespace TeamTabScreensHelpers {

// The operation writes the answer and the caller reads it after its co_yield; both hold the box,
// so it stays valid if either is stopped first.
template <class T> std::shared_ptr<Fibers::EnumeratorResult<T>> Box() {
    return std::make_shared<Fibers::EnumeratorResult<T>>();
}

} // namespace TeamTabScreensHelpers

ITabContent* AssetsTabContentProvider::InstantiateContent() {
    try {
        // An empty creator gives null without a log entry; only a throwing one is reported, and
        // then only for exceptions derived from std::exception.
        return create_ ? create_() : nullptr;
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        KorvaneLogging::Log::Error(TeamsLogCategory::Instance(), [&] {
            return "The content of the tab '" + identifier_ + "' cannot be shown: " + reason;
        });
        return nullptr;
    }
}

// --- Join ---

Fibers::Routine TeamJoiner::GetJoinableTeams(
    std::shared_ptr<Fibers::EnumeratorResult<std::vector<std::shared_ptr<ITeam>>>> result) {
    auto filters = std::make_shared<SearchFilters>();
    filters->SetFullTeamsFilter(false);
    const std::shared_ptr<ITeamUser> me = teamUserAccount_->MyTeamUser();
    // Without a team user the search asks with level 0; a user at level 12 asks with 12.
    filters->SetRequiredLevelFilter(me ? me->Level() : 0);
    filters->SetTypeFilter(TeamTypes::OPEN);
    auto found = TeamTabScreensHelpers::Box<std::shared_ptr<SearchResult>>();
    co_yield searchOperations_->Search(filters, std::string(), false, MaxResults, found);
    // A missing result becomes an empty vector, so callers can pass the value on without a null
    // check.
    result->value = found->value ? found->value->FoundTeams : std::vector<std::shared_ptr<ITeam>>{};
}

Fibers::Routine TeamJoiner::JoinTeam(std::shared_ptr<ITeam> team,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    co_yield joinOperations_->JoinTeam(std::move(team), result);
}

JoinTabContentController::JoinTabContentController(
    std::shared_ptr<ITabContentProvider> provider, std::shared_ptr<ITeamTabEvents> events,
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
    std::unique_ptr<ITeamJoiner> teamJoiner, std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
    std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer)
    : TabContentControllerBase(ContentAs<IJoinTabContent>(std::move(provider)), std::move(events)),
      listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
      teamJoiner_(std::move(teamJoiner)), aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
      searchViewDisplayer_(std::move(searchViewDisplayer)) {}

// Creates the list before RefreshList starts, since that coroutine calls list_ before its first
// yield. With no content it returns early, and list_ stays null.
void JoinTabContentController::OnContentInstantiated() {
    IJoinTabContent* content = MadeContent();
    if (content == nullptr) return;
    search_ = content->SearchPressed().Subscribe(
        [this] { searchFiber_.Start(searchViewDisplayer_->ShowSearchView()); });
    list_ = listWidgetControllerFactory_->CreateJoinTeamListWidgetController(content->GetListWidget());
    entry_ = list_->EntryPressed().Subscribe([this](const PressedEntryData<ITeam>& data) {
        // One about screen at a time: presses while it is open are dropped, as are rows without a
        // team.
        if (aboutViewFiber_.IsTerminated() && data.EntryData)
            aboutViewFiber_.Start(aboutTeamViewDisplayer_->ShowAboutTeamView(data.EntryData->Id()));
    });
    join_ = list_->JoinTeamPressed().Subscribe([this](const std::shared_ptr<ITeam>& team) {
        // A second join press while one join runs is dropped, so two joins cannot overlap from
        // this list.
        if (joinFiber_.IsTerminated() && team) joinFiber_.Start(JoinTeamRoutine(team));
    });
    refreshFiber_.Start(RefreshList());
}

Fibers::Routine JoinTabContentController::RefreshList() {
    list_->ShowLoading();
    auto teams = TeamTabScreensHelpers::Box<std::vector<std::shared_ptr<ITeam>>>();
    co_yield teamJoiner_->GetJoinableTeams(teams);
    list_->ApplyNewListData(teams->value);
    list_->ShowList();
}

Fibers::Routine JoinTabContentController::JoinTeamRoutine(std::shared_ptr<ITeam> team) {
    co_yield teamJoiner_->JoinTeam(std::move(team), TeamTabScreensHelpers::Box<bool>());
}

// Stops the refresh before the list is torn down, as RefreshList would otherwise resume on that
// list. list_ is null when no content was made.
void JoinTabContentController::OnContentWillBeDestroyed() {
    search_.Reset();
    refreshFiber_.Terminate();
    entry_.Reset();
    join_.Reset();
    if (list_) list_->TearDown();
}

std::unique_ptr<ITabContentController> JoinTabFactory::CreateTabContentController() {
    return std::make_unique<JoinTabContentController>(
        tabContentProvider_, teamTabEvents_, listWidgetControllerFactory_,
        std::make_unique<TeamJoiner>(joinOperations_, searchOperations_, teamUserAccount_),
        aboutTeamViewDisplayer_, searchViewDisplayer_);
}

// --- Search ---

void SearchTabContentController::OnContentInstantiated() {
    // Setup takes a null view too and then does nothing, so a content without a search view stays
    // idle.
    if (ISearchTabContent* content = MadeContent()) search_->Setup(content->GetSearchView());
}

std::unique_ptr<ITabContentController> SearchTabFactory::CreateTabContentController() {
    return std::make_unique<SearchTabContentController>(
        tabContentProvider_, teamTabEvents_,
        std::make_unique<TeamSearch>(listWidgetControllerFactory_, teamOperations_, aboutTeamViewDisplayer_,
                                     teamUserAccount_));
}

// --- Team creation ---

void TeamCreationTabContent::Initialize() {
    // Dropping the old subscriptions first keeps a second Initialize from raising each signal
    // twice per press.
    controls_.clear();
    if (ArrowSelectionWidget* type = teamTypeSelection.get()) {
        // The type has two states, so either arrow means the same toggle.
        controls_.push_back(type->LeftArrowButtonPressed().Subscribe([this] { type_.Raise(); }));
        controls_.push_back(type->RightArrowButtonPressed().Subscribe([this] { type_.Raise(); }));
    }
    if (ArrowSelectionWidget* level = levelRequirementSelection.get()) {
        controls_.push_back(level->LeftArrowButtonPressed().Subscribe([this] { down_.Raise(); }));
        controls_.push_back(level->RightArrowButtonPressed().Subscribe([this] { up_.Raise(); }));
    }
    for (const auto* field : {&teamNameInputFields, &teamInfoInputFields})
        if (Engine::UI::InputField* input = field->get())
            controls_.push_back(input->onValueChanged().AddListener([this](std::string) { input_.Raise(); }));
}

std::string TeamCreationTabContent::GetTypedName() {
    const Engine::UI::InputField* field = teamNameInputFields.get();
    return field ? field->text() : std::string();
}

std::string TeamCreationTabContent::GetTypedDescription() {
    const Engine::UI::InputField* field = teamInfoInputFields.get();
    return field ? field->text() : std::string();
}

void TeamCreationTabContent::SetTeamType(bool isTeamClosed) {
    if (ArrowSelectionWidget* widget = teamTypeSelection.get())
        widget->SetLabel(L::Get(isTeamClosed ? "Closed" : "Open"));
}

void TeamCreationTabContent::SetRequiredLevel(std::int32_t requiredLevel) {
    if (ArrowSelectionWidget* widget = levelRequirementSelection.get())
        widget->SetLabel(std::to_string(requiredLevel));
}

// Passes banners_ as it stands: null until Inject has been called.
void TeamCreationTabContent::SetBanner(const IBanner& banner) {
    if (TeamBannerWidget* widget = bannerWidget.get()) widget->UpdateBannerSprite(banners_.get(), banner);
}

// Prefers the separate cost label and returns, leaving the button's label alone. Without that
// label the button gets the bare number: a cost of 500 shows as 500, without the word and the
// coin.
void TeamCreationTabContent::SetCreationCost(std::int32_t cost) {
    if (auto* label = createCostLabel.get()) {
        label->SetText(System::Format(L::Get(CreateCostFormat), cost));
        return;
    }
    if (auto* button = createButton.get()) button->SetLabel(std::to_string(cost));
}

// canCreateTeam_ changes even without a button, because CreateTeamPressRegistered decides by the
// flag and not by the button.
void TeamCreationTabContent::EnableCreateButton() {
    if (auto* button = createButton.get()) button->EnableButton();
    canCreateTeam_ = true;
}

void TeamCreationTabContent::DisableCreateButton() {
    if (auto* button = createButton.get()) button->DisableButton();
    canCreateTeam_ = false;
}

// Builds fresh settings, shows them, then subscribes, and ends with UpdateCreateButton so the
// button matches the settings before the first edit. The settings keep the raw level, and the
// label gets it through the converter. isTeamClosed_ is read here, not reset.
void TeamCreationTabContentController::OnContentInstantiated() {
    ITeamCreationTabContent* content = MadeContent();
    if (content == nullptr) return;
    teamSettings_ = TeamSettings{};
    teamSettings_.RequiredLevel = s_.levelSelector->GetClosestStepToUserLevel();
    teamSettings_.Type = isTeamClosed_ ? TeamTypes::CLOSED : TeamTypes::OPEN;
    teamSettings_.Banner = DEFAULT_BANNER_ID;
    content->Initialize();
    content->SetTeamType(isTeamClosed_);
    content->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(teamSettings_.RequiredLevel));
    content->SetCreationCost(s_.teamEditDetails->CostToCreate());
    // The picture of the banner the team would get, before any choice.
    content->SetBanner(Banner(DEFAULT_BANNER_ID));
    handlers_.push_back(content->CreateTeamPressed().Subscribe([this] {
        if (teamCreationFiber_.IsTerminated()) teamCreationFiber_.Start(CreateTeam());
    }));
    handlers_.push_back(
        content->ChangeBannerPressed().Subscribe([this] { bannerSelectFiber_.Start(ChangeBanner()); }));
    // Flag, settings and label change together, so the type shown is the type that will be
    // created. The handler keeps a raw content pointer, which is why handlers_ has to be cleared
    // before the content goes.
    handlers_.push_back(content->TeamTypeToggled().Subscribe([this, content] {
        isTeamClosed_ = !isTeamClosed_;
        teamSettings_.Type = isTeamClosed_ ? TeamTypes::CLOSED : TeamTypes::OPEN;
        content->SetTeamType(isTeamClosed_);
    }));
    // Steps from the stored raw level, not from the number on the label, which has been through
    // the converter.
    handlers_.push_back(content->RequiredLevelIncreased().Subscribe([this, content] {
        teamSettings_.RequiredLevel = s_.levelSelector->GetNextStep(teamSettings_.RequiredLevel);
        content->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(teamSettings_.RequiredLevel));
    }));
    handlers_.push_back(content->RequiredLevelDecreased().Subscribe([this, content] {
        teamSettings_.RequiredLevel = s_.levelSelector->GetPreviousStep(teamSettings_.RequiredLevel);
        content->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(teamSettings_.RequiredLevel));
    }));
    handlers_.push_back(content->InputChanged().Subscribe([this, content] {
        teamSettings_.Name = content->GetTypedName();
        teamSettings_.Description = content->GetTypedDescription();
        UpdateCreateButton();
    }));
    UpdateCreateButton();
}

// Runs at setup, after typing and after a banner choice; CanCreateTeam alone decides.
void TeamCreationTabContentController::UpdateCreateButton() {
    ITeamCreationTabContent* content = MadeContent();
    if (content == nullptr) return;
    if (s_.teamOperations->CanCreateTeam(teamSettings_))
        content->EnableCreateButton();
    else
        content->DisableCreateButton();
}

// Waits for the picker, then settles the id: a banner with id x7 gives x7, while an empty id gives
// the default d. No choice is turned into a Nullbanner, so the code below has an object to ask.
Fibers::Routine TeamCreationTabContentController::ChangeBanner() {
    auto chosen = TeamTabScreensHelpers::Box<std::shared_ptr<IBanner>>();
    co_yield s_.bannerSelectionController->ShowBannerSelectView(bannerId_, "", chosen);
    const std::shared_ptr<IBanner> banner = chosen->value ? chosen->value : std::make_shared<Nullbanner>();
    bannerId_ = banner->Id().empty() ? std::string(DEFAULT_BANNER_ID) : banner->Id();
    // The picker may outlive the tab set: then there is no content to show it on.
    ITeamCreationTabContent* content = MadeContent();
    // handlers_ is filled in OnContentInstantiated and cleared at teardown, so empty means the tab
    // is gone.
    if (content == nullptr || handlers_.empty()) co_return;
    content->SetBanner(*banner);
    teamSettings_.Banner = bannerId_;
    UpdateCreateButton();
}

// Compares coins with the cost first: at a cost of 500, 499 coins lead to the shop and 500 to the
// creation. The shop branch ends the routine, so the player has to press create again after
// buying.
Fibers::Routine TeamCreationTabContentController::CreateTeam() {
    const std::int32_t cost = s_.teamEditDetails->CostToCreate();
    if (s_.shop->GetAmount(s_.itemsForTeams->CoinsGameItemId()) < cost) {
        co_yield s_.shopFlowRunnerForTeams->Run(s_.coinPurchaseForTeams->CreateCoinPurchase(cost),
                                                TeamTabScreensHelpers::Box<bool>());
        co_return;
    }
    ITeamCreationTabContent* content = MadeContent();
    teamSettings_.Name = content->GetTypedName();
    teamSettings_.Description = content->GetTypedDescription();
    co_yield s_.teamOperations->CreateTeam(teamSettings_, TeamTabScreensHelpers::Box<bool>());
}

// Clearing handlers_ also tells ChangeBanner that the tab is gone; its fiber is not stopped here.
void TeamCreationTabContentController::OnContentWillBeDestroyed() {
    handlers_.clear();
    teamCreationFiber_.Terminate();
}

// --- Overview ---

void OverviewTabContent::SetMemberCountLabel(const std::string& text) {
    if (Engine::UI::Text* label = memberCountValueLabel.get()) label->SetText(text);
}

bool RemoveMemberEvaluator::CanRemoveMember(const ITeamUser& member) const {
    if (member.Id() == teamUserAccount_->MyProfileId()) return false;
    return teamUserAccount_->IsTeamOwner();
}

IRemoveMemberPopupWidget* PopupWidgetProvider::InstantiateRemoveMemberPopup() {
    return assets_->CreateRemoveMemberPopup();
}

IPopupWidget* RemoveMemberPopupWidgetController::CreateWidget() {
    return popupWidgetProvider_->InstantiateRemoveMemberPopup();
}

// The cast by reference throws std::bad_cast for another widget type; CreateWidget supplies the
// right one. The widget's press carries no member, so the target entry is added here.
void RemoveMemberPopupWidgetController::SetPopupWidgetEventHandlers(IPopupWidget& popupWidget) {
    auto& widget = dynamic_cast<IRemoveMemberPopupWidget&>(popupWidget);
    remove_ = widget.RemoveMemberPressed().Subscribe([this] { removePressed_.Raise(TargetEntryData()); });
}

void RemoveMemberPopupWidgetController::ClearPopupWidgetEventHandlers(IPopupWidget& popupWidget) {
    (void)dynamic_cast<IRemoveMemberPopupWidget&>(popupWidget);
    remove_.Reset();
}

bool RemoveMemberPopupWidgetController::CanShowPopupForEntry(const std::shared_ptr<ITeamUser>& entryData) {
    return entryData && removeMemberEvaluator_.CanRemoveMember(*entryData);
}

// The order matters: the popup is created on list_, and Refresh starts last because it uses the
// list at once. The about press works only when a team has arrived.
void OverviewTabContentController::OnContentInstantiated() {
    IOverviewTabContent* content = MadeContent();
    if (content == nullptr) return;
    about_ = content->AboutPressed().Subscribe([this] {
        if (team_ && aboutViewFiber_.IsTerminated())
            aboutViewFiber_.Start(s_.aboutTeamViewDisplayer->ShowAboutTeamView(team_->Id()));
    });
    list_ = s_.listWidgetControllerFactory->CreateMemberListWidgetController(content->GetListWidget());
    if (s_.popupWidgetControllerFactory) {
        popup_ = s_.popupWidgetControllerFactory->CreateRemoveMemberPopupWidgetController(
            content->ContentTransform(), list_.get());
        popup_->Setup();
        remove_ = popup_->RemoveMemberPressed().Subscribe([this](const std::shared_ptr<ITeamUser>& member) {
            // One removal at a time; the popup is hidden only for a press that is taken.
            if (!removeMemberFiber_.IsTerminated() || !member) return;
            popup_->Hide();
            removeMemberFiber_.Start(RemoveMember(member));
        });
    }
    refreshFiber_.Start(Refresh());
}

// Runs on refreshFiber_ at first and inside RemoveMember's fiber after a removal. Only the first
// is stopped at teardown, which is why contentGone_ is checked after the yield.
Fibers::Routine OverviewTabContentController::Refresh() {
    list_->ShowLoading();
    auto found = TeamTabScreensHelpers::Box<std::shared_ptr<ITeam>>();
    co_yield s_.getOperations->GetUserTeam(TeamFields(), found);
    IOverviewTabContent* content = MadeContent();
    if (contentGone_ || content == nullptr) co_return;
    if (!found->value) {
        // No team arrived: the empty list and an empty label, not a half-filled screen.
        content->SetMemberCountLabel("");
        list_->ApplyNewListData({});
        list_->ShowList();
        co_return;
    }
    team_ = found->value;
    // With 12 members and the text as written here this reads Members: 12/30.
    content->SetMemberCountLabel(
        System::Format(L::Get("Members: {0}/{1}"), std::to_string(team_->MemberCount()), std::to_string(30)));
    list_->ApplyNewListData(memberSorter_->Sort(team_->GetMembers()));
    list_->ShowList();
    list_->EmphasizeEntry(s_.teamUserAccount->MyTeamUser());
}

// A failed removal leaves the rows as they are; a successful one loads the team again instead of
// editing the list.
Fibers::Routine OverviewTabContentController::RemoveMember(std::shared_ptr<ITeamUser> member) {
    auto removed = TeamTabScreensHelpers::Box<bool>();
    co_yield s_.editOperations->RemoveMemberFromTeam(std::move(member), removed);
    if (!removed->value || contentGone_) co_return;
    co_yield Refresh();
}

void OverviewTabContentController::OnContentHidden() {
    if (popup_) popup_->Hide();
}

// Sets contentGone_ first and leaves removeMemberFiber_ running, so a removal already sent can
// finish without touching the list. The popup goes before the list it was created on.
void OverviewTabContentController::OnContentWillBeDestroyed() {
    contentGone_ = true;
    about_.Reset();
    refreshFiber_.Terminate();
    aboutViewFiber_.Terminate();
    remove_.Reset();
    if (popup_) popup_->TearDown();
    if (list_) list_->TearDown();
}

std::unique_ptr<ITabContentController> OverviewTabFactory::CreateTabContentController() {
    return std::make_unique<OverviewTabContentController>(tabContentProvider_, teamTabEvents_, s_,
                                                          std::make_shared<ScoreUserSorter>());
}

// --- About ---

void AboutTabContentController::OnContentInstantiated() {
    if (IAboutTabContent* content = MadeContent())
        content->SetRequiredLevel(
            humanNumberConverter_->GetHumanNumber(teamEditDetails_->MinRequiredLevel()));
}

} // namespace KorvaneModules::Teams
