/*
 * Runs the teams screen from load to close. TeamsViewController makes the full-screen view in a
 * fiber, keeps it hidden and hands it to the presenter when shown, so the prewarm has to finish
 * before the first show. TeamsViewContentController supplies what goes into it: ShowContent
 * creates the tab content and subscribes to its signals and the team events, and ChooseTabSet
 * swaps the tab set when membership, unlock state or profile call for another. Joins and leaves
 * pass through a synchronization fiber first. TearDown undoes this in a fixed order. The popups'
 * base view and its lifecycle handler work on their own.
 */
#include "social/team_views/TeamsView.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"

#include <vector>

namespace KorvaneModules::Teams {

namespace TeamsViewHelpers {

class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("TeamsView") {}
    // Built on the first call, so logging does not depend on the order in which static objects are
    // initialized.
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// Passes null through, so a reference that was never set ends as a null rectangle instead of a
// null dereference.
Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

} // namespace TeamsViewHelpers

Engine::UI::RectTransform* TeamsView::ContentParent() const {
    return TeamsViewHelpers::RectOf(safeAreaPivot.get());
}

TeamsViewController::TeamsViewController(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<ITeamsAssets> assets)
    : presenter_(std::move(presenter)), assets_(std::move(assets)) {
    // Without a loader nothing is registered, and the prewarm begins only when StartPrewarm is
    // called directly.
    if (!systemContentLoader) return;
    // The loader keeps the task; it must not keep the controller.
    auto starter = [](TeamsViewController* self) -> Fibers::Routine {
        // self arrives as a parameter, which is copied into the coroutine frame. A captured
        // pointer would be read through the lambda object, and that is gone once the constructor
        // returns.
        self->StartPrewarm();
        co_return;
    };
    systemContentLoader->RegisterInitializer("TeamsViewController", starter(this), 1);
}

TeamsViewController::~TeamsViewController() {
    // Prewarm reads members between frames, so it must not resume once the controller is gone.
    prewarmFiber_.Terminate();
}

// Runs one prewarm at a time. After a failed attempt the fiber has ended and view_ is still null,
// so another call tries again; once the view exists, calls do nothing.
void TeamsViewController::StartPrewarm() {
    if (prewarmFiber_.IsTerminated() && view_ == nullptr) prewarmFiber_.Start(Prewarm());
}

// Yields once for each failed availability check, then yields the creation routine and reads the
// view from the shared result when that routine is done. If the assets are there on the third
// check, two yields have passed before creation starts.
Fibers::Routine TeamsViewController::Prewarm() {
    while (!assets_->AreAssetsAvailable())
        co_yield nullptr;
    // Checked after the wait as well as in StartPrewarm, so a view that already exists is not
    // replaced.
    if (view_ != nullptr) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<ITeamsView*>>();
    co_yield assets_->CreateTeamsViewAsync(result);
    view_ = result->value;
    if (view_ == nullptr) {
        KorvaneLogging::Log::Error(TeamsViewHelpers::Category::Instance(),
                                   [] { return std::string("The teams view template has no teams view"); });
        co_return;
    }
    // Stays inactive until ShowViewInstantly; HideViewInstantly reads the same flag to tell
    // whether there is anything to hide.
    view_->ViewObject()->SetActive(false);
}

// The returned pointer shares ownership with the view but points at its IView base (the aliasing
// constructor), so the raw pointer gets no second, independent owner. A null view_, or one that is
// not a TeamsView, gives null.
std::shared_ptr<ViewFramework::IView> TeamsViewController::SharedView() const {
    auto* view = dynamic_cast<TeamsView*>(view_);
    return view ? std::shared_ptr<ViewFramework::IView>(view->shared_from_this(),
                                                        static_cast<ViewFramework::IView*>(view))
                : nullptr;
}

void TeamsViewController::ShowViewInstantly() {
    if (view_ == nullptr)
        throw TeamsViewNotPrewarmedException(
            "TeamsView must be loaded via prewarm before ShowViewInstantly is called.");
    // Activated before it is presented; hiding takes the same two steps in reverse.
    view_->ViewObject()->SetActive(true);
    if (presenter_) presenter_->ShowInstantly(SharedView());
}

void TeamsViewController::HideViewInstantly() {
    if (view_ == nullptr || !view_->ViewObject()->activeSelf()) return;
    if (presenter_) presenter_->HideInstantly(SharedView());
    view_->ViewObject()->SetActive(false);
}

Engine::UI::RectTransform* TeamsViewController::ContentParent() const {
    return view_ ? view_->ContentParent() : nullptr;
}

Engine::UI::RectTransform* TeamsTabContent::ContentRect() const {
    return gameObject()->GetComponent<Engine::UI::RectTransform>();
}

Engine::Transform* TeamsTabContent::TabSetsParent() const {
    Engine::GameObject* parent = tabSetsParent.get();
    return parent ? parent->transform() : nullptr;
}

void TeamsTabContent::SetCreateProfilePivotVisible(bool isVisible) {
    if (Engine::GameObject* pivot = createProfilePivot.get()) pivot->SetActive(isVisible);
}

void TeamsTabContent::CloseLockedTeamScreen() {
    if (Engine::GameObject* screen = lockedTeamScreen.get()) screen->SetActive(false);
}

// The text is looked up with its placeholder still in it and the number is put in afterwards, so
// one entry serves all levels. In the source text, 1500 reads "Reach Level 1500 to join Teams",
// without a thousands separator.
void TeamsTabContent::SetLockedTeamScreenObjectiveLabel(int levelNumber) {
    if (Engine::UI::Text* label = lockedTeamScreenObjectiveLabel.get())
        label->SetText(System::Format(L::Get("Reach Level {0} to join Teams"), std::to_string(levelNumber)));
}

TeamsViewContentController::TeamsViewContentController(
    std::shared_ptr<ITeamsAssets> teamsAssets, std::shared_ptr<ITeamsAccessState> teamsAccessState,
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITabSetProvider> tabSetProvider,
    std::shared_ptr<ITeamEvents> teamEvents, std::shared_ptr<ITeamViewState> teamViewStateSetter,
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account)
    : teamsAssets_(std::move(teamsAssets)), teamsAccessState_(std::move(teamsAccessState)),
      teamUserAccount_(std::move(teamUserAccount)), tabSetProvider_(std::move(tabSetProvider)),
      teamEvents_(std::move(teamEvents)), teamViewState_(std::move(teamViewStateSetter)),
      teamSynchronizer_(std::move(teamSynchronizer)), account_(std::move(account)) {}

TeamsViewContentController::~TeamsViewContentController() {
    // SynchronizeAndSwitch ends by calling ChooseTabSet on this object, so it must not outlive it.
    synchronizeFiber_.Terminate();
}

// Makes the content, subscribes, chooses a tab set from what is known locally, then starts the
// synchronization that may correct that choice. A failure returns before this call has subscribed
// to anything or marked the view open.
Engine::UI::RectTransform* TeamsViewContentController::ShowContent() {
    try {
        content_ = teamsAssets_->CreateTeamsTabContent();
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        KorvaneLogging::Log::Error(TeamsViewHelpers::Category::Instance(),
                                   [&] { return "The teams tab content cannot be shown: " + reason; });
        content_ = nullptr;
        return nullptr;
    }
    closePressed_ = content_->ClosePressed().Subscribe([this] {
        CloseView();
        closeRequested_.Raise();
    });
    destroyed_ = content_->OnViewDestroyed().Subscribe([this] {
        TearDown();
        content_ = nullptr;
    });
    // Joins and leaves synchronize before a tab set is chosen; TeamsInitialized and ProfileUpdated
    // choose at once from the state already held.
    joined_ = teamEvents_->PlayerJoinedTeam().Subscribe([this] { TrySynchronizeAndSwitch(); });
    left_ = teamEvents_->PlayerLeftTeam().Subscribe([this] { TrySynchronizeAndSwitch(); });
    connectionLost_ = teamEvents_->ConnectionLost().Subscribe([this] {
        if (!content_) return;
        CloseView();
        closedForConnection_.Raise();
    });
    initialized_ = teamEvents_->TeamsInitialized().Subscribe([this] { ChooseTabSet(); });
    if (account_) loggedIn_ = account_->ProfileUpdated().Subscribe([this] { ChooseTabSet(); });
    ChooseTabSet();
    TrySynchronizeAndSwitch();
    teamEvents_->OnTeamsInitialized();
    teamViewState_->SetOpen();
    // Tested again because the destroyed handler may have cleared content_ during the calls above.
    return content_ ? content_->ContentRect() : nullptr;
}

void TeamsViewContentController::CloseView() {
    TearDown();
}

// Works out the wanted state from scratch on each call and acts only on a difference. Take an
// unlocked player with a valid profile who is in no team: wanted is PlayerNotPartOfTeam. After a
// join, the next call wants PlayerPartOfTeam, so the old tab set is closed and the member one is
// made. While teams are locked, or the profile is missing, wanted stays None and an existing tab
// set is removed.
void TeamsViewContentController::ChooseTabSet() {
    if (!content_) return;
    // Hidden first and shown again in one branch only, so the prompt goes away as soon as a
    // profile exists or teams are locked.
    content_->SetCreateProfilePivotVisible(false);
    content_->SetLockedTeamScreenObjectiveLabel(teamsAccessState_->UnlockLevel());
    TabSetState wanted = TabSetState::None;
    if (teamsAccessState_->IsUnlocked()) {
        content_->CloseLockedTeamScreen();
        if (account_ && account_->HasValidLocalProfile())
            wanted = teamUserAccount_->IsTeamMember() ? TabSetState::PlayerPartOfTeam
                                                      : TabSetState::PlayerNotPartOfTeam;
        else
            content_->SetCreateProfilePivotVisible(true);
    }
    // The same state keeps the existing widget, so repeated events do not rebuild it. When both
    // are None there is no widget and AlignTabSet returns at once.
    if (wanted == state_) {
        AlignTabSet();
        return;
    }
    // The old tab set is closed before the new one is made, so this controller does not hold two
    // at a time.
    DestroyCurrentTabSet();
    ITabSetWidget* made = nullptr;
    try {
        if (wanted == TabSetState::PlayerNotPartOfTeam)
            made = tabSetProvider_->InstantiatePlayerNotPartOfTeamTabSet();
        if (wanted == TabSetState::PlayerPartOfTeam)
            made = tabSetProvider_->InstantiatePlayerPartOfTeamTabSet();
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        KorvaneLogging::Log::Error(TeamsViewHelpers::Category::Instance(),
                                   [&] { return "The teams tab set cannot be shown: " + reason; });
        made = nullptr;
    }
    tabSet_ = made;
    // A failed creation is recorded as None, not as the wanted state. Otherwise the next call
    // would find both equal and return early, leaving the player without a tab set; this way it
    // tries again.
    state_ = made ? wanted : TabSetState::None;
    AlignTabSet();
}

// Puts the tab set under the content, resets the scale and rotation of its content parent and
// gives it the content's layer, children included. It can be repeated on a widget already in
// place. The layer step is skipped when either side is not an engine component.
void TeamsViewContentController::AlignTabSet() {
    if (!tabSet_ || !content_) return;
    Engine::Transform* contentParent = tabSet_->ContentParent();
    tabSet_->SetParent(content_->TabSetsParent());
    auto* tabSetComponent = dynamic_cast<Engine::Component*>(tabSet_);
    Engine::GameObject* tabSetObject = tabSetComponent ? tabSetComponent->gameObject() : nullptr;
    if (contentParent) {
        contentParent->SetLocalScale(Engine::Vector3(1, 1, 1));
        contentParent->SetLocalRotation(Engine::Quaternion::identity);
    }
    auto* contentComponent = dynamic_cast<Engine::Component*>(content_);
    if (contentComponent && tabSetObject)
        ::GameObjectExtensions::SetLayerRecursively(tabSetObject, contentComponent->gameObject()->layer());
}

void TeamsViewContentController::DestroyCurrentTabSet() {
    if (tabSet_) {
        ITabSetWidget* closing = tabSet_;
        // Cleared before Close runs, so a call that comes back here from Close finds no tab set
        // and does not close it twice.
        tabSet_ = nullptr;
        closing->Close();
    }
    state_ = TabSetState::None;
}

// Requests made while a synchronization is running are dropped, not queued.
void TeamsViewContentController::TrySynchronizeAndSwitch() {
    if (synchronizeFiber_.IsTerminated()) synchronizeFiber_.Start(SynchronizeAndSwitch());
}

Fibers::Routine TeamsViewContentController::SynchronizeAndSwitch() {
    // Shared, so the result stays alive across frames for both this routine and the synchronizer
    // that fills it.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamSynchronizationResult>>>();
    co_yield teamSynchronizer_->Synchronize(result);
    // A failed or empty result leaves the current tab set as it is.
    if (result->value && result->value->WasSuccessful) ChooseTabSet();
}

// The order counts. The fiber stops first, so a late result cannot build a new tab set; the
// subscriptions go next, so events raised while the tab set closes do not reach ChooseTabSet; only
// then is the tab set closed and the view reported closed.
void TeamsViewContentController::TearDown() {
    synchronizeFiber_.Terminate();
    closePressed_.Reset();
    destroyed_.Reset();
    joined_.Reset();
    left_.Reset();
    connectionLost_.Reset();
    initialized_.Reset();
    loggedIn_.Reset();
    DestroyCurrentTabSet();
    teamViewState_->SetClosed();
}

std::shared_ptr<ViewFramework::IView> TeamsGenericView::Shared() {
    return std::shared_ptr<ViewFramework::IView>(shared_from_this(),
                                                 static_cast<ViewFramework::IView*>(this));
}

void TeamsGenericView::Show() {
    gameObject()->SetActive(true);
    if (presenter_) presenter_->ShowInstantly(Shared());
}

void TeamsGenericView::Close() {
    if (isClosed_) return;
    // Set before the presenter and the listeners run, so a Close called from either returns at
    // once. The object is destroyed last, so Closed listeners still find it.
    isClosed_ = true;
    if (presenter_) presenter_->HideInstantly(Shared());
    closed_.Raise();
    Engine::Object::Destroy(gameObject());
}

void TeamsGenericViewLifecycleHandler::InitializeComponent(TeamsGenericView* view) {
    activeViews_.insert(view);
    view->Initialize(viewPresenter_);
}

void TeamsGenericViewLifecycleHandler::TeardownComponent(TeamsGenericView* view) {
    activeViews_.erase(view);
    view->Teardown();
}

void TeamsGenericViewLifecycleHandler::CloseAllOpenViews() {
    // A copy, because closing a view can lead to TeardownComponent, which erases from activeViews_
    // and would invalidate an iterator into it.
    const std::vector<TeamsGenericView*> open(activeViews_.begin(), activeViews_.end());
    for (TeamsGenericView* view : open)
        view->Close();
}

// An override has to call this version to keep closing on a lost connection. The handler holds a
// plain pointer to the controller, and ClearEventHandlers ends it.
void ViewControllerBase::SetEventHandlers() {
    connectionLost_ = TeamEvents->ConnectionLost().Subscribe([this] { CloseView(); });
}

void ViewControllerBase::ClearEventHandlers() {
    connectionLost_.Reset();
}

} // namespace KorvaneModules::Teams
