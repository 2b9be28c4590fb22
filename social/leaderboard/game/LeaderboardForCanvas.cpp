/*
 * Draws the leaderboard screen on the engine's canvas and reports the player's presses. View data
 * flows down: LeaderboardView::Refresh picks the join or the content part, then hands entries to
 * the player and team lists, which spawn rows and fill them. Presses flow up the same tree, with
 * each level raising its own event for the one above, until LeaderboardView raises them for its
 * subscribers. The composer at the end wires the row instantiators into the view instantiator.
 * Those must reach the lists before the first Refresh, because a list cannot spawn rows without
 * one.
 */
#include "social/leaderboard/game/LeaderboardForCanvas.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamBanners.h"
#include "social/teams/operations/TeamDialogs.h"

#include <algorithm>

namespace KorvaneModules::LeaderboardForCanvas {

namespace LC = LeaderboardControllers;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
// Switches the component's whole game object, not just the component. Refs to a GameObject take
// the overload above, and both ignore an unset reference.
template <class T> void SetActive(const Engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
// A missing button yields an empty subscription, so callers can store the result without checking
// the button first.
Engine::Subscription OnClick(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> handler) {
    return button ? button->onClick().AddListener(std::move(handler)) : Engine::Subscription();
}

} // namespace

// ---- rows --------------------------------------------------------------------------------------

void RankBadgeWidget::SetRank(std::int32_t rank) {
    // Badge i stands for rank i + 1, so at most one is on. With three badges, rank 2 turns on
    // badges[1] alone, while rank 7 turns all of them off and leaves only the label to show the
    // place.
    for (std::size_t i = 0; i < badges.size(); ++i)
        SetActive(badges[i], rank == static_cast<std::int32_t>(i) + 1);
    SetText(rankLabel, std::to_string(rank));
}

// Keeps the data as well as drawing it, because ShowOnCopy later replays it on another row. Null
// data leaves the widgets as they were, but then ShowOnCopy has nothing to replay.
void LeaderboardEntryBase::Refresh(EntryViewData viewData) {
    shown = std::move(viewData);
    if (shown) Show(*shown);
}

void LeaderboardEntryBase::ShowOnCopy(Engine::GameObject& copy) const {
    // The copy is built without an images updater or banners: it borrows this row's, so the pinned
    // own row shows the player's avatar and the team's banner as the row in the list does.
    if (auto* row = copy.GetComponent<LeaderboardEntryBase>(); row != nullptr && shown) {
        // Lending must come before Refresh, since Show reads the borrowed updater or banners while
        // it draws.
        LendPicturesTo(*row);
        row->Refresh(shown);
    }
}

// Copies only the widget references. The click subscription, user id, images updater and cached
// image widget start out fresh: the original's click handler captures the original's this, so the
// copy needs its own from Awake.
LeaderboardPlayerEntry::LeaderboardPlayerEntry(const LeaderboardPlayerEntry& other)
    : LeaderboardEntryBase(other), rankBadgeWidget(other.rankBadgeWidget), nameLabel(other.nameLabel),
      scoreLabel(other.scoreLabel), teamNameLabel(other.teamNameLabel), levelLabel(other.levelLabel),
      localPlayerHighlight(other.localPlayerHighlight), userImageWidget(other.userImageWidget),
      rowButton(other.rowButton) {}

// The image widget is held as a general component, so the interface has to be found by a cast. It
// stays null if the component does not implement it, and Show then draws no picture.
void LeaderboardPlayerEntry::Awake() {
    canvasUserImageWidget =
        userImageWidget ? dynamic_cast<UserImages::IUserImageWidget*>(userImageWidget.get()) : nullptr;
    // The handler reads userId at the moment of the press, so a row that was refreshed with
    // another player reports the current one.
    clicked = OnClick(rowButton, [this] { RaisePressed(userId); });
}

void LeaderboardPlayerEntry::Show(const ILeaderboardEntryViewData& viewData) {
    // A reference cast throws std::bad_cast on a mismatch, so this row must only be given player
    // view data.
    const auto& data = dynamic_cast<const LC::LeaderboardPlayerEntryViewData&>(viewData);
    userId = data.UserId;
    if (rankBadgeWidget) rankBadgeWidget->SetRank(data.Rank);
    SetText(nameLabel, data.Name);
    SetText(scoreLabel, std::to_string(data.Score));
    SetText(teamNameLabel, data.TeamName);
    SetText(levelLabel, std::to_string(data.Level));
    SetActive(localPlayerHighlight, data.IsLocalPlayer);
    // A pinned copy shows before its Awake has run.
    if (canvasUserImageWidget == nullptr && userImageWidget)
        canvasUserImageWidget = dynamic_cast<UserImages::IUserImageWidget*>(userImageWidget.get());
    if (canvasUserImageWidget == nullptr) return;
    // The default picture goes in first, so a row without an updater shows that instead of the
    // previous player's avatar.
    canvasUserImageWidget->ShowDefault();
    if (userImagesUpdater)
        userImagesUpdater->UpdateUserImageWidget({data.AvatarType, data.AvatarId, data.AvatarFrame},
                                                 canvasUserImageWidget);
}

// Only a player row can take the images updater. A copy of another row type is left alone.
void LeaderboardPlayerEntry::LendPicturesTo(LeaderboardEntryBase& copy) const {
    if (auto* row = dynamic_cast<LeaderboardPlayerEntry*>(&copy)) row->InjectDependencies(userImagesUpdater);
}

void LeaderboardPlayerEntry::OnDestroy() {
    clicked.Reset();
    // A pinned copy goes without OnRemoving: its picture must not be drawn after it.
    OnRemoving();
}

// Tells the updater that this widget is going away. Clear calls it before destroying a list row,
// and OnDestroy calls it for rows that go any other way, so the updater may hear of the same
// widget more than once.
void LeaderboardPlayerEntry::OnRemoving() {
    if (userImagesUpdater && canvasUserImageWidget)
        userImagesUpdater->NotifyUserImageWidgetRemoved(canvasUserImageWidget);
}

// As with the player row, only widget references are copied. The team id, the banners source and
// the click subscription are the copy's own to receive.
LeaderboardTeamEntry::LeaderboardTeamEntry(const LeaderboardTeamEntry& other)
    : LeaderboardEntryBase(other), rankBadgeWidget(other.rankBadgeWidget), nameLabel(other.nameLabel),
      scoreLabel(other.scoreLabel), memberCountLabel(other.memberCountLabel),
      localTeamHighlight(other.localTeamHighlight), rowButton(other.rowButton),
      bannerWidget(other.bannerWidget) {}

void LeaderboardTeamEntry::LendPicturesTo(LeaderboardEntryBase& copy) const {
    if (auto* row = dynamic_cast<LeaderboardTeamEntry*>(&copy)) row->InjectDependencies(teamBanners);
}

void LeaderboardTeamEntry::Awake() {
    clicked = OnClick(rowButton, [this] { RaisePressed(teamId); });
}

void LeaderboardTeamEntry::Show(const ILeaderboardEntryViewData& viewData) {
    // Throws std::bad_cast for anything but team view data, so the team list must be fed team
    // entries only.
    const auto& data = dynamic_cast<const LC::LeaderboardTeamEntryViewData&>(viewData);
    teamId = data.TeamId;
    if (rankBadgeWidget) rankBadgeWidget->SetRank(data.Rank);
    SetText(nameLabel, data.Name);
    SetText(scoreLabel, std::to_string(data.Score));
    // Shows members against the limit: 12 members with a maximum of 50 read as "12/50".
    SetText(memberCountLabel, std::to_string(data.MemberCount) + "/" + std::to_string(data.MaxMembers));
    SetActive(localTeamHighlight, data.IsLocalTeam);
    // Without a banners source the widget keeps whatever sprite it had, which is why the source is
    // injected before the first Refresh.
    if (teamBanners && bannerWidget)
        bannerWidget->UpdateBannerSprite(teamBanners.get(), Teams::Banner(data.BannerId));
}

// Injects the updater before handing the row out, because the list calls Refresh on it straight
// away. A null from the assets is passed on, and ShowEntries skips it.
LeaderboardEntryBase* LeaderboardPlayerEntryInstantiator::Spawn() {
    LeaderboardPlayerEntry* row = assets->CreateLeaderboardPlayerEntry();
    if (row) row->InjectDependencies(updater);
    return row;
}

LeaderboardEntryBase* LeaderboardTeamEntryInstantiator::Spawn() {
    LeaderboardTeamEntry* row = assets->CreateLeaderboardTeamEntry();
    if (row) row->InjectDependencies(teamBanners);
    return row;
}

// ---- tabs, regions and the invitation -------------------------------------------------------------

void LeaderboardToggleButton::SetActive(bool isActive) {
    // The namespace is spelled out because the member function's name hides the free helpers of
    // the same name.
    LeaderboardForCanvas::SetActive(activePivot, isActive);
    LeaderboardForCanvas::SetActive(inactivePivot, !isActive);
}

bool LeaderboardToggleButton::IsShownActive() const {
    return activePivot && activePivot->activeSelf();
}

// The press is subscribed once here, and OnPressed lets each kind of button raise its own value: a
// tab or a region.
void LeaderboardToggleButton::Awake() {
    clicked = OnClick(button, [this] { OnPressed(); });
}

Engine::UI::RectTransform* LeaderboardToggleButton::RectTransform() {
    return gameObject()->GetComponent<Engine::UI::RectTransform>();
}

void LeaderboardToggleButton::SetParent(Engine::Transform* parent) {
    // Passing true keeps the world placement, which may change the local values, so position and
    // scale are reset right after. Local rotation is not reset.
    transform()->SetParent(parent, true);
    // Takes over the layer of the new parent for the whole subtree. With a null parent there is no
    // layer to take, so the old one stays.
    if (parent) GameObjectExtensions::SetLayerRecursively(gameObject(), parent->gameObject()->layer());
    transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
}

void LeaderboardToggleButton::Destroy() {
    Engine::Object::Destroy(gameObject());
}

// Raises two events: the typed one carries the tab for LeaderboardTabBar, the plain one serves
// listeners that know only the button interface.
void LeaderboardSectionTabButton::OnPressed() {
    pressed.Raise(tab);
    interfacePressed.Raise();
}

void LeaderboardRegionButton::SetCountryLabel(const std::string& text) {
    SetText(countryLabel, text);
}

void LeaderboardRegionButton::OnPressed() {
    pressed.Raise(region);
    interfacePressed.Raise();
}

// Does not sort. Buttons are attached in the order given, and the sorting index only goes into the
// object's name: index 2 with the name Players becomes "2. Players".
void LeaderboardButtonsSetWidget::LayoutButtons(const std::vector<ILeaderboardTabButton*>& buttons) {
    for (ILeaderboardTabButton* button : buttons) {
        if (button == nullptr) continue;
        button->SetParent(buttonsLayout.get());
        button->SetName(std::to_string(button->GetSortingIndex()) + ". " + button->Name());
    }
}

void LeaderboardTabSetWidget::LayoutButtons(const std::vector<ILeaderboardTabButton*>& buttons) {
    if (buttonsSetWidget) buttonsSetWidget->LayoutButtons(buttons);
}

void LeaderboardTabBar::Awake() {
    for (const auto& button : tabButtons)
        if (button)
            subscriptions.push_back(
                button->Pressed().Subscribe([this](LeaderboardTab tab) { pressed.Raise(tab); }));
}

// A press alone does not move the highlight; it only raises an event. The highlight changes when
// the new tab comes back through this call.
void LeaderboardTabBar::Refresh(LeaderboardTab activeTab) {
    for (const auto& button : tabButtons)
        if (button) button->SetActive(button->tab == activeTab);
}

void LeaderboardRegionBar::Awake() {
    // Iterates over pointers to the two members, so an unset button is skipped by the check and no
    // reference is copied.
    for (const auto* button : {&worldButton, &localCountryButton})
        if (*button)
            subscriptions.push_back(
                (*button)->Pressed().Subscribe([this](LeaderboardRegion region) { pressed.Raise(region); }));
}

void LeaderboardRegionBar::Refresh(LeaderboardRegion activeRegion, const std::string& localCountryName) {
    if (localCountryButton) {
        localCountryButton->SetCountryLabel(localCountryName);
        localCountryButton->SetActive(activeRegion == LeaderboardRegion::LocalCountry);
    }
    if (worldButton) worldButton->SetActive(activeRegion == LeaderboardRegion::World);
}

void LeaderboardJoinPivot::Awake() {
    clicked = OnClick(joinButton, [this] { joinClicked.Raise(); });
}

// ---- lists -------------------------------------------------------------------------------------

LeaderboardListWidget::LeaderboardListWidget(const LeaderboardListWidget& other)
    : StickyVerticalList(other), layoutRebuildRoot(other.layoutRebuildRoot),
      entriesParent(other.entriesParent), emptyPivot(other.emptyPivot), regionBar(other.regionBar),
      shouldScrollToTopOnRefresh(other.shouldScrollToTopOnRefresh) {}

// The base class wakes first. The empty state starts hidden and is shown only by ShowEmpty.
void LeaderboardListWidget::Awake() {
    StickyVerticalList::Awake();
    SetActive(emptyPivot, false);
    if (regionBar)
        regionPressed = regionBar->Pressed().Subscribe(
            [this](LeaderboardRegion region) { regionSelected.Raise(region); });
}

void LeaderboardListWidget::OnDestroy() {
    regionPressed.Reset();
    entrySubscriptions.clear();
    StickyVerticalList::OnDestroy();
}

void LeaderboardListWidget::RefreshRegion(LeaderboardRegion activeRegion,
                                          const std::string& localCountryName) {
    if (regionBar) regionBar->Refresh(activeRegion, localCountryName);
}

// Clear also forgets the last rendered list, so showing the same list object after an empty state
// draws it again rather than returning early.
void LeaderboardListWidget::ShowEmpty() {
    SetActive(emptyPivot, true);
    Clear();
    InitializeStickyValues(nullptr);
    shouldNextRenderScrollToTop = true;
}

// Rebuilds all rows for a new list. Order matters: old rows go first, new ones are spawned and
// filled, the layout is rebuilt, and only then are the scroll position and the sticky row set,
// since both depend on the final layout.
void LeaderboardListWidget::ShowEntries(const std::shared_ptr<const LC::EntryViewDataList>& entries) {
    SetActive(emptyPivot, false);
    // Compares the pointer, not the contents. Changed data must therefore arrive in a new list
    // object, since edits to the one already shown would not be drawn.
    if (entries == lastRenderedEntries) return;
    // Must be read before Clear empties the rows; the scroll decision below needs to know whether
    // this list was already showing something.
    const bool hadRows = !spawnedEntries.empty();
    Clear();
    // Set after Clear, because Clear resets it.
    lastRenderedEntries = entries;
    LeaderboardEntryBase* pinned = nullptr;
    if (entries && instantiator) {
        spawnedEntries.reserve(entries->size());
        for (const EntryViewData& entry : *entries) {
            LeaderboardEntryBase* row = instantiator->Spawn();
            // A row that could not be created is skipped, so there may be fewer rows than entries.
            if (row == nullptr) continue;
            row->transform()->SetParent(entriesParent.get(), false);
            // The canvas's camera draws the list's layer only.
            GameObjectExtensions::SetLayerRecursively(row->gameObject(), gameObject()->layer());
            entrySubscriptions.push_back(
                row->Pressed().Subscribe([this](const std::string& id) { entryPressed.Raise(id); }));
            row->Refresh(entry);
            spawnedEntries.emplace_back(row);
            // The last local row wins.
            if (entry && entry->IsLocalEntry()) pinned = row;
        }
    }
    if (layoutRebuildRoot) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRebuildRoot.get());
    // Goes to the top on the first fill or after an empty state. A refresh over existing rows does
    // not move the scroll here, so a player reading halfway down is not thrown back.
    if (shouldScrollToTopOnRefresh && (!hadRows || shouldNextRenderScrollToTop) && scrollRect)
        scrollRect->SetNormalizedPosition({0, 1});
    shouldNextRenderScrollToTop = false;
    // Passes null when no entry is local, so no row is pinned.
    InitializeStickyValues(pinned);
}

// Drops subscriptions before the rows they listen to, and calls OnRemoving while the row still
// exists so it can withdraw its picture request. Rows already gone are skipped.
void LeaderboardListWidget::Clear() {
    entrySubscriptions.clear();
    for (const auto& row : spawnedEntries) {
        if (!row) continue;
        row->OnRemoving();
        Engine::GameObject* object = row->gameObject();
        // Out of the list at once: the next rows are laid out in the same frame.
        object->transform()->SetParent(nullptr, false);
        Engine::Object::DestroyImmediate(object);
    }
    spawnedEntries.clear();
    lastRenderedEntries.reset();
    CleanPreviousStickyElements();
}

// Copies the references and tuning values only. Jump state, fade timer and subscriptions are not
// carried over, so a copy does not continue the original's movement.
LeaderboardListScrollButtons::LeaderboardListScrollButtons(const LeaderboardListScrollButtons& other)
    : ScriptBehaviour(other), scrollRect(other.scrollRect), canvasGroup(other.canvasGroup),
      jumpToTopButton(other.jumpToTopButton), jumpToBottomButton(other.jumpToBottomButton),
      startFadeTime(other.startFadeTime), fadeDuration(other.fadeDuration),
      maxDurationToPosition(other.maxDurationToPosition) {}

void LeaderboardListScrollButtons::Awake() {
    subscriptions.push_back(OnClick(jumpToTopButton, [this] { JumpToTop(); }));
    subscriptions.push_back(OnClick(jumpToBottomButton, [this] { JumpToBottom(); }));
    if (scrollRect)
        subscriptions.push_back(
            scrollRect->onValueChanged().AddListener([this](Engine::Vector2) { OnScrolled(); }));
}

bool LeaderboardListScrollButtons::GroupActive() const {
    return canvasGroup && canvasGroup->gameObject()->activeSelf();
}

void LeaderboardListScrollButtons::OnScrolled() {
    // The jump's own movement is no scroll of the player's.
    if (isMovingToPosition || shouldUpdatePositionNextFrame || !canvasGroup) return;
    if (!GroupActive()) canvasGroup->gameObject()->SetActive(true);
    canvasGroup->SetAlpha(1);
    hideButtonsTime = 0;
}

// Restarts the timer, so a jump during another one sets off from the current position. Setting the
// idle time to startFadeTime makes the buttons begin fading at the next step instead of waiting.
void LeaderboardListScrollButtons::JumpTo(Engine::Vector2 target) {
    currentTargetPosition = target;
    isMovingToPosition = true;
    moveToPositionTimer = 0;
    hideButtonsTime = startFadeTime;
}

void LeaderboardListScrollButtons::Update() {
    Step(Engine::Time::deltaTime());
}

// Advances the jump first and the fade second, so a jump still finishes after the buttons have
// faded out and their group is off.
void LeaderboardListScrollButtons::Step(float deltaTime) {
    if (scrollRect) {
        if (shouldUpdatePositionNextFrame) {
            // Repeats the target one frame after the jump ended. The flag is cleared only after
            // the position is set, so OnScrolled still ignores a change raised by this call.
            scrollRect->SetNormalizedPosition(currentTargetPosition);
            shouldUpdatePositionNextFrame = false;
        } else if (isMovingToPosition) {
            // A duration of zero fails this test and goes straight to the target, which also keeps
            // the division below from dividing by zero.
            if (moveToPositionTimer < maxDurationToPosition) {
                moveToPositionTimer += deltaTime;
                const float t = Engine::Mathf::Clamp01(moveToPositionTimer / maxDurationToPosition);
                const Engine::Vector2 from = scrollRect->normalizedPosition();
                // Starts from the current position each frame while t grows, so the remaining
                // distance shrinks by an increasing share. With a duration of 0.5 and frames of
                // 0.1, t is 0.2, 0.4, 0.6, leaving 80%, 48% and 19.2% of the way.
                scrollRect->SetNormalizedPosition(from + (currentTargetPosition - from) * t);
            } else {
                scrollRect->SetNormalizedPosition(currentTargetPosition);
                isMovingToPosition = false;
                // Set while the step is still running, so no scroll event can find both flags off
                // between the end of the jump and the repeated placement.
                shouldUpdatePositionNextFrame = true;
            }
        }
    }
    if (!canvasGroup) return;
    if (!GroupActive()) {
        canvasGroup->SetAlpha(0);
        return;
    }
    hideButtonsTime += deltaTime;
    if (hideButtonsTime < startFadeTime) return;
    // With startFadeTime 2 and fadeDuration 0.5, an idle time of 2.25 gives 0.5 and so half alpha;
    // at 2.5 the group is switched off. A zero duration counts as fully faded at once.
    const float faded = fadeDuration > 0 ? (hideButtonsTime - startFadeTime) / fadeDuration : 1.0f;
    canvasGroup->SetAlpha(Engine::Mathf::Clamp01(1 - faded));
    if (hideButtonsTime >= startFadeTime + fadeDuration) canvasGroup->gameObject()->SetActive(false);
}

// ---- the screen --------------------------------------------------------------------------------

LeaderboardView::LeaderboardView(const LeaderboardView& other)
    : CanvasView(other), joinPivot(other.joinPivot), contentParent(other.contentParent),
      playerListWidget(other.playerListWidget), teamListWidget(other.teamListWidget), tabBar(other.tabBar),
      closeButton(other.closeButton) {}

void LeaderboardView::Awake() {
    SetActive(joinPivot, false);
    if (joinPivot)
        subscriptions.push_back(joinPivot->JoinClicked().Subscribe([this] { joinClicked.Raise(); }));
    if (tabBar)
        subscriptions.push_back(
            tabBar->Pressed().Subscribe([this](LeaderboardTab tab) { tabSelected.Raise(tab); }));
    if (playerListWidget)
        subscriptions.push_back(playerListWidget->EntryPressed().Subscribe(
            [this](const std::string& id) { playerRowTapped.Raise(id); }));
    if (teamListWidget)
        subscriptions.push_back(teamListWidget->EntryPressed().Subscribe(
            [this](const std::string& id) { teamRowTapped.Raise(id); }));
    // Both lists feed the same event, which carries the region but not the list it came from.
    for (const auto* list : {&playerListWidget, &teamListWidget})
        if (*list)
            subscriptions.push_back((*list)->RegionSelected().Subscribe(
                [this](LeaderboardRegion region) { regionSelected.Raise(region); }));
    subscriptions.push_back(OnClick(closeButton, [this] { closeClicked.Raise(); }));
}

void LeaderboardView::InjectDependencies(
    std::shared_ptr<ILeaderboardEntryInstantiator> playerEntryInstantiator,
    std::shared_ptr<ILeaderboardEntryInstantiator> teamEntryInstantiator) {
    if (playerListWidget) playerListWidget->SetInstantiator(std::move(playerEntryInstantiator));
    if (teamListWidget) teamListWidget->SetInstantiator(std::move(teamEntryInstantiator));
}

void LeaderboardView::Refresh(const LC::LeaderboardViewData& viewData) {
    SetActive(joinPivot, viewData.Mode == LC::LeaderboardViewMode::Join);
    SetActive(contentParent, viewData.Mode == LC::LeaderboardViewMode::Content);
    // In join mode the tab bar and lists keep their earlier state, hidden under the content
    // parent.
    if (viewData.Mode == LC::LeaderboardViewMode::Join) return;
    if (tabBar) tabBar->Refresh(viewData.Tab);
    const auto apply = [&](LeaderboardListWidget* list, LeaderboardRegion region,
                           LC::LeaderboardListMode mode,
                           const std::shared_ptr<const LC::EntryViewDataList>& entries) {
        if (list == nullptr) return;
        list->RefreshRegion(region, viewData.LocalCountryName);
        if (mode == LC::LeaderboardListMode::Entries)
            list->ShowEntries(entries);
        else
            list->ShowEmpty();
    };
    // Both lists are filled whichever tab is open, so switching tabs only changes which one is
    // visible. The pointer check in ShowEntries keeps the repeated call cheap when a list has not
    // changed.
    apply(playerListWidget.get(), viewData.PlayerRegion, viewData.PlayerMode, viewData.PlayerEntries);
    apply(teamListWidget.get(), viewData.TeamRegion, viewData.TeamMode, viewData.TeamEntries);
    SetActive(playerListWidget, viewData.Tab == LeaderboardTab::Players);
    SetActive(teamListWidget, viewData.Tab == LeaderboardTab::Teams);
}

Fibers::Routine LeaderboardViewInstantiator::InstantiateView(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<LC::ILeaderboardView>>> result) {
    auto created = std::make_shared<Fibers::EnumeratorResult<LeaderboardView*>>();
    // Waits for the assets to fill created. If no view comes back, the routine ends without
    // touching result.
    co_yield assets->CreateLeaderboardViewAsync(created);
    LeaderboardView* view = created->value;
    if (view == nullptr) co_return;
    // Done before the view is handed out: ShowEntries without an instantiator spawns nothing, yet
    // remembers the list as rendered.
    view->InjectDependencies(playerEntryInstantiator, teamEntryInstantiator);
    result->value = CanvasViewPresentation::CanvasView::Shared(view);
}

LeaderboardForCanvasSystemComposer::LeaderboardForCanvasSystemComposer(
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<Teams::ITeamBanners> teamBanners) {
    auto players =
        std::make_shared<LeaderboardPlayerEntryInstantiator>(leaderboardAssets, std::move(userImagesUpdater));
    auto teams =
        std::make_shared<LeaderboardTeamEntryInstantiator>(leaderboardAssets, std::move(teamBanners));
    // The assets are copied into the two row instantiators above and moved only here, at their
    // last use. Moving them earlier would pass a null pointer on.
    viewInstantiator = std::make_shared<LeaderboardViewInstantiator>(std::move(leaderboardAssets),
                                                                     std::move(players), std::move(teams));
}

} // namespace KorvaneModules::LeaderboardForCanvas
