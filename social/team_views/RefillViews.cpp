/*
 * Turns a press on the team button of the lives screen into one of three outcomes: the join view,
 * the teams tab or the list of received lives. Views are copies of catalogue rows that raise
 * signals; the lifecycle handlers subscribe when a view is initialized and make the decisions. The
 * inbox handler rebuilds its rows from the retriever on initialization and again after a single
 * claim, while a fill consumes several lives and closes everything. Closing goes through the
 * presenter first and destroys the object after that, so each handler checks that its view still
 * lives before acting.
 */
#include "social/team_views/RefillViews.h"

#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::Teams {

namespace {

// Row numbers for ITeamsAssets::CreateTemplateCopy. The component asked for must match the
// template of the row, since ComponentOfCopy gives null for a copy that lacks it.
constexpr int RefillViewInboxRow = 38;
constexpr int RefillViewInboxItemRow = 39;
constexpr int FloatingTextMessageRow = 40;
constexpr int RefillViewJoinATeamRow = 41;

// Builds a shared_ptr that shares ownership with the view's existing owner but points at its IView
// base. Creating a fresh shared_ptr from the raw pointer would start a second owner and end in a
// double delete.
template <class T> std::shared_ptr<ViewFramework::IView> Shared(T* view) {
    return std::shared_ptr<ViewFramework::IView>(view->shared_from_this(),
                                                 static_cast<ViewFramework::IView*>(view));
}

void Activate(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.get()) o->SetActive(active);
}

// Null stands for both a failed copy and a missing component, so callers have a single pointer to
// check.
template <class T> T* ComponentOfCopy(ITeamsAssets& assets, int row) {
    Engine::GameObject* copy = assets.CreateTemplateCopy(row);
    return copy ? copy->GetComponent<T>() : nullptr;
}

} // namespace

// The item is stored before the label is looked at, so a row without a label can still raise its
// claim with the right item. A missing item, sender or name gives an empty label.
void RefillViewInboxItem::SetInboxItem(std::shared_ptr<LifeInboxItem> inboxItem) {
    inboxItem_ = std::move(inboxItem);
    if (Engine::UI::Text* label = playerName.get())
        label->SetText(inboxItem_ && inboxItem_->Sender ? inboxItem_->Sender->Name.value_or("") : "");
}

Engine::UI::RectTransform* RefillViewInboxItem::RowRect() {
    return gameObject()->GetComponent<Engine::UI::RectTransform>();
}

Engine::GameObject* RefillViewInbox::ViewGameObject() const {
    return gameObject();
}

// A view without the pivot yields an empty list, which is still handed to Bind like any other.
std::vector<IChatContentButton*> RefillViewInbox::GetChatButtons() const {
    Engine::GameObject* pivot = chatButtonsPivot.get();
    return pivot ? pivot->GetComponentsInChildren<IChatContentButton>(true)
                 : std::vector<IChatContentButton*>{};
}

void RefillViewInbox::SetItemCount(std::int32_t count) {
    if (Engine::UI::Text* label = inboxItemCount.get()) label->SetText(std::to_string(count));
}

void RefillViewInbox::ToggleGoToTeamsButton(bool value) {
    Activate(goToTeamsButton, value);
}

void RefillViewInbox::Show() {
    gameObject()->SetActive(true);
}

// Destroys the object without telling the presenter. The handlers don't use this path: they hide
// the view through the presenter first and then destroy it themselves.
void RefillViewInbox::Close() {
    Engine::Object::Destroy(gameObject());
}

Engine::GameObject* RefillViewJoinATeam::ViewGameObject() const {
    return gameObject();
}

void RefillViewJoinATeam::Show() {
    gameObject()->SetActive(true);
}

void RefillViewJoinATeam::Close() {
    Engine::Object::Destroy(gameObject());
}

// requestButtons, viewPresenter and rewardFlowFactory may be null, as their uses are checked. The
// other dependencies are used without a check and must be supplied.
RefillViewInboxLifecycleHandler::RefillViewInboxLifecycleHandler(
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ILifeInboxItemRetriever> lifeRetriever,
    std::shared_ptr<ILifeInboxItemConsumer> lifeConsumer,
    std::shared_ptr<IRefillViewRequestButtons> requestButtons,
    std::shared_ptr<ITeamsTabSelector> teamsTabSelector,
    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<IItemsForTeams> itemsForTeams)
    : ComponentLifecycleHandler(InitializationTiming::Creation), assets_(std::move(assets)),
      lifeRetriever_(std::move(lifeRetriever)), lifeConsumer_(std::move(lifeConsumer)),
      requestButtons_(std::move(requestButtons)), teamsTabSelector_(std::move(teamsTabSelector)),
      livesViewCloseRequest_(std::move(livesViewCloseRequest)), viewPresenter_(std::move(viewPresenter)),
      rewardFlowFactory_(std::move(rewardFlowFactory)), itemsForTeams_(std::move(itemsForTeams)) {}

// Reward routines read this handler's members through this, so they are stopped before those
// members go away.
RefillViewInboxLifecycleHandler::~RefillViewInboxLifecycleHandler() {
    for (auto& fiber : rewardFibers_)
        fiber->Terminate();
}

// A view whose destruction is pending counts as gone. That makes a second click on close, or a
// claim raised after closing, do nothing.
RefillViewInbox* RefillViewInboxLifecycleHandler::LiveView() const {
    RefillViewInbox* view = view_.get();
    return view && !view->gameObject()->IsDestroyPending() ? view : nullptr;
}

// view_ has to be set first, because PopulateView and CreateChatButtonControllers take no argument
// and find the view through LiveView. Clearing viewEvents_ drops what was subscribed on an earlier
// view.
void RefillViewInboxLifecycleHandler::InitializeComponent(RefillViewInbox* view) {
    view_ = view;
    viewEvents_.clear();
    viewEvents_.push_back(view->CloseClicked().Subscribe([this] { OnCloseClicked(); }));
    viewEvents_.push_back(view->GoToTeamsClicked().Subscribe([this] { OnGoToTeamsClicked(); }));
    viewEvents_.push_back(view->FillClicked().Subscribe([this] { OnFillClicked(); }));
    view->ToggleGoToTeamsButton(!livesViewCloseRequest_->HideGoToTeamsInInbox());
    PopulateView();
    CreateChatButtonControllers();
}

// Views can overlap: when a new one is initialized before the old one is torn down, the
// subscriptions and controllers already belong to the new one and must stay.
void RefillViewInboxLifecycleHandler::TeardownComponent(RefillViewInbox* view) {
    ComponentLifecycleHandler::TeardownComponent(view);
    // A view on its way out no longer answers through the reference: only a newer view is spared.
    if (RefillViewInbox* current = view_.get(); current && current != view) return;
    viewEvents_.clear();
    rowClaims_.clear();
    // The exchange empties the member before the function runs, so the same controllers can't be
    // torn down a second time by a later teardown or rebind.
    if (unbindRequestButtons_) std::exchange(unbindRequestButtons_, nullptr)();
}

void RefillViewInboxLifecycleHandler::CreateChatButtonControllers() {
    RefillViewInbox* view = LiveView();
    if (!view || !requestButtons_) return;
    // Controllers from an earlier bind go first, so that two sets never work at the same time.
    if (unbindRequestButtons_) std::exchange(unbindRequestButtons_, nullptr)();
    unbindRequestButtons_ = requestButtons_->Bind(view->GetChatButtons());
}

// Rebuilds the whole list instead of patching it: claims are dropped, old rows removed, items read
// again and one row made for each. Without a live view nothing is touched, lifeItems_ included.
void RefillViewInboxLifecycleHandler::PopulateView() {
    RefillViewInbox* view = LiveView();
    if (!view) return;
    rowClaims_.clear();
    // Immediate destruction keeps old and new rows from standing side by side under content. Only
    // objects with a RefillViewInboxItem are removed, so other children of content stay.
    if (Engine::UI::RectTransform* content = view->content.get())
        for (RefillViewInboxItem* row :
             content->gameObject()->GetComponentsInChildren<RefillViewInboxItem>(true))
            Engine::Object::DestroyImmediate(row->gameObject());
    lifeItems_ = lifeRetriever_->GetInboxItems();
    // With 18 lives received, the first 15 are kept and the count label reads 15. Lives beyond the
    // limit can move up at the next rebuild, once listed ones have been consumed.
    if (lifeItems_.size() > static_cast<std::size_t>(MAXIMUM_NUMBER_OF_ITEMS))
        lifeItems_.resize(MAXIMUM_NUMBER_OF_ITEMS);
    for (const auto& item : lifeItems_) {
        auto* row = ComponentOfCopy<RefillViewInboxItem>(*assets_, RefillViewInboxItemRow);
        if (!row) continue;
        row->SetInboxItem(item);
        rowClaims_.push_back(row->LifeClaimed().Subscribe(
            [this](std::shared_ptr<LifeInboxItem> claimed, IRefillViewInboxItem* source) {
                OnLifeClaimed(claimed, source);
            }));
        if (Engine::UI::RectTransform* content = view->content.get())
            row->transform()->SetParent(content->transform(), false);
    }
    // The count decides which pivot is active, and it is one or the other: 3 items show
    // itemsPivot, 0 items show noItemsPivot.
    const auto count = static_cast<std::int32_t>(lifeItems_.size());
    view->SetItemCount(count);
    Activate(view->itemsPivot, count != 0);
    Activate(view->noItemsPivot, count == 0);
}

// Handles one row's claim in a fixed order: check, consume, note the row's position, rebuild the
// list, then start the animation. A null item is ignored.
void RefillViewInboxLifecycleHandler::OnLifeClaimed(const std::shared_ptr<LifeInboxItem>& item,
                                                    IRefillViewInboxItem* source) {
    RefillViewInbox* view = LiveView();
    if (!view || !item) return;
    // The question comes before ConsumeLife, so a refused claim leaves both the life and its row
    // in place.
    if (!lifeConsumer_->CanConsumeLife()) {
        ShowLivesFull();
        return;
    }
    lifeConsumer_->ConsumeLife(*item);
    // The animation needs a starting point that outlives the row. The anchor hangs under the view
    // rather than under content, where PopulateView clears the rows.
    Engine::GameObject* anchor = Engine::GameObject::Create("LifeClaimRewardAnchor");
    anchor->transform()->SetParent(view->transform(), false);
    // The position has to be copied before PopulateView, which destroys the row that source points
    // to.
    if (Engine::UI::RectTransform* rect = source ? source->RowRect() : nullptr)
        anchor->transform()->SetPosition(rect->transform()->position());
    // Runs after ConsumeLife so that the retriever is asked for its list once the claimed life has
    // been dealt with.
    PopulateView();
    rewardFibers_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    rewardFibers_.back()->Start(AnimateRewardAndCleanup(anchor));
    // Finished fibers are dropped here and nowhere else before the destructor, so the last ones
    // stay in the list until the next claim.
    rewardFibers_.remove_if([](const auto& fiber) { return fiber->IsTerminated(); });
}

void RefillViewInboxLifecycleHandler::ShowLivesFull() {
    RefillViewInbox* view = LiveView();
    auto* message = ComponentOfCopy<FloatingTextMessage>(*assets_, FloatingTextMessageRow);
    if (!view || !message) return;
    message->transform()->SetParent(view->transform(), false);
    message->transform()->SetPosition(view->transform()->position());
    message->Show(L::Get(LivesFullText));
}

Fibers::Routine RefillViewInboxLifecycleHandler::AnimateRewardAndCleanup(Engine::GameObject* anchor) {
    Engine::Ref<Engine::GameObject> kept = anchor;
    // The cleanup is handed over before anything can end the routine, so leaving early for want of
    // a factory or flow doesn't skip it. The Ref gives null when the anchor has already gone, for
    // example together with its view.
    co_yield Fibers::Fiber::OnExit{[kept] {
        if (Engine::GameObject* a = kept.get()) Engine::Object::Destroy(a);
    }};
    if (!rewardFlowFactory_) co_return;
    auto flow = rewardFlowFactory_->CreateFloatAwayFlow(
        {GameItems::GameItemAmount(itemsForTeams_->Lives(), 1)}, anchor->transform(), 1.0f);
    if (flow) co_yield flow->Run();
}

void RefillViewInboxLifecycleHandler::OnCloseClicked() {
    RefillViewInbox* view = LiveView();
    if (!view) return;
    // The presenter lets go of the view while it still exists; destroying comes second.
    if (viewPresenter_) viewPresenter_->HideInstantly(Shared(view));
    Engine::Object::Destroy(view->gameObject());
}

// Also called by the button handler when no list is open. OnCloseClicked then finds no live view
// and returns, while the tab change and the close request still take effect.
void RefillViewInboxLifecycleHandler::OnGoToTeamsClicked() {
    teamsTabSelector_->SelectTeamsTab();
    OnCloseClicked();
    livesViewCloseRequest_->RequestClose();
}

void RefillViewInboxLifecycleHandler::OnFillClicked() {
    // Unlike a single claim, a fill asks no lives-full question: gifted lives may go past the most.
    const auto count = std::min(lifeItems_.size(), static_cast<std::size_t>(MAXIMUM_FILL));
    // A copy of the pointers keeps the loop independent of lifeItems_, which PopulateView
    // replaces.
    const std::vector<std::shared_ptr<LifeInboxItem>> taken(
        lifeItems_.begin(), lifeItems_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& item : taken)
        lifeConsumer_->ConsumeLife(*item);
    OnCloseClicked();
    livesViewCloseRequest_->RequestClose();
}

RefillViewJoinATeamLifecycleHandler::RefillViewJoinATeamLifecycleHandler(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
    : ComponentLifecycleHandler(InitializationTiming::Creation), viewPresenter_(std::move(viewPresenter)) {}

// Join and close both end in Hide. This handler does nothing further for a join, so whatever
// should follow one has to listen to JoinClicked as well.
void RefillViewJoinATeamLifecycleHandler::InitializeComponent(RefillViewJoinATeam* view) {
    view_ = view;
    viewEvents_.clear();
    viewEvents_.push_back(view->CloseClicked().Subscribe([this] { Hide(); }));
    viewEvents_.push_back(view->JoinClicked().Subscribe([this] { Hide(); }));
}

void RefillViewJoinATeamLifecycleHandler::TeardownComponent(RefillViewJoinATeam* view) {
    ComponentLifecycleHandler::TeardownComponent(view);
    if (view_.get() == view) viewEvents_.clear();
}

void RefillViewJoinATeamLifecycleHandler::Hide() {
    RefillViewJoinATeam* view = view_.get();
    if (!view || view->gameObject()->IsDestroyPending()) return;
    if (viewPresenter_) viewPresenter_->HideInstantly(Shared(view));
    Engine::Object::Destroy(view->gameObject());
}

RefillViewInboxButtonWidgetLifecycleHandler::RefillViewInboxButtonWidgetLifecycleHandler(
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
    std::shared_ptr<ITeamsAccessState> teamsAccessState,
    std::shared_ptr<RefillViewInboxLifecycleHandler> refillViewInboxLifecycleHandler,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
    : ComponentLifecycleHandler(InitializationTiming::Creation), assets_(std::move(assets)),
      account_(std::move(account)), teamsAccessState_(std::move(teamsAccessState)),
      refillViewInboxLifecycleHandler_(std::move(refillViewInboxLifecycleHandler)),
      viewPresenter_(std::move(viewPresenter)) {}

// Whether the button is visible is settled here once. A later unlock does not bring back a button
// hidden at this point; that takes another initialization.
void RefillViewInboxButtonWidgetLifecycleHandler::InitializeComponent(RefillViewInboxButtonWidget* widget) {
    presses_.emplace_back(widget, widget->Pressed().Subscribe([this] { OnButtonPressed(); }));
    widget->gameObject()->SetActive(teamsAccessState_->IsUnlocked());
    if (onShown_ && teamsAccessState_->IsUnlocked()) onShown_();
}

void RefillViewInboxButtonWidgetLifecycleHandler::TeardownComponent(RefillViewInboxButtonWidget* widget) {
    ComponentLifecycleHandler::TeardownComponent(widget);
    // Several buttons can be alive at once, so only the subscription paired with this widget is
    // removed.
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                  [widget](const auto& p) { return p.first == widget; }),
                   presses_.end());
}

// The profile is checked first, so the inbox isn't asked about lives for a player without one.
// With a profile, 0 unclaimed lives lead to the teams tab and 1 or more to the list. If the
// template copy fails, shown stays empty and the press has no effect.
void RefillViewInboxButtonWidgetLifecycleHandler::OnButtonPressed() {
    std::shared_ptr<ViewFramework::IView> shown;
    if (!account_->HasValidLocalProfile()) {
        if (auto* view = ComponentOfCopy<RefillViewJoinATeam>(*assets_, RefillViewJoinATeamRow))
            shown = Shared(view);
    } else if (refillViewInboxLifecycleHandler_->GetUnclaimedLives() < 1) {
        refillViewInboxLifecycleHandler_->OnGoToTeamsClicked();
        return;
    } else if (auto* view = ComponentOfCopy<RefillViewInbox>(*assets_, RefillViewInboxRow)) {
        shown = Shared(view);
    }
    if (shown && viewPresenter_) viewPresenter_->ShowInstantly(shown);
}

} // namespace KorvaneModules::Teams
