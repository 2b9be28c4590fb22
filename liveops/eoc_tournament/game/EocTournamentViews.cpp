/*
 * Fills the tournament's views from plain data structs by switching labels, buttons, badges and
 * reward pictures on or off. A row gets its content in UpdateVisuals; ShowEntries then parents the
 * rows under the scroll content, waits a frame for layout and passes the player's row to the
 * sticky list. That list clones the row into an edge container and shows the clone while the real
 * row is cut off on that side. Reward items pass from a row to its tooltip, which builds their
 * widgets. Taps travel the other way, as signals raised from button listeners.
 */
#include "liveops/eoc_tournament/game/EocTournamentViews.h"

#include "core/localization/L.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/user_images/UserImages.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <algorithm>
#include <string>

namespace GI = KorvaneModules::GameItems;

namespace Client::EocTournament {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that carries the component, not just the component. For a Ref to a
// GameObject, overload resolution prefers the plain function above.
template <class T> void SetActive(const Engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

bool HasItems(const GI::GameItemsPackage& package) {
    return !package.Items.empty();
}

// Picture k belongs to rank k + 1, and only a rank that earns something shows one.
void ShowRewardVisual(const std::vector<Engine::Ref<Engine::GameObject>>& visuals,
                      const GI::GameItemsPackage& reward, std::int32_t rank) {
    // All off first, then the rank's own: places past the podium share one picture.
    for (const auto& visual : visuals)
        SetActive(visual, false);
    // With three visuals, rank 2 lights visuals[1], while rank 0 or rank 4 lights nothing. The
    // range is checked before the subtraction, so the cast to size_t cannot wrap a negative index.
    if (HasItems(reward) && rank >= 1 && rank <= static_cast<std::int32_t>(visuals.size()))
        SetActive(visuals[static_cast<std::size_t>(rank - 1)], true);
}

} // namespace

// Depth first: the object itself, then each child's subtree, inactive or not, since no active
// state is tested.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

// ---- reward tooltip ----------------------------------------------------------------------------------

void EocTournamentTooltip::Initialize(const std::optional<std::vector<GI::GameItemAmount>>& rewardsItems) {
    CreateRewards(rewardsItems);
}

void EocTournamentTooltip::Show() {
    if (tooltipWidget) tooltipWidget->Show();
}

// Rebuilds the list from nothing. The old widgets go even when the new list is absent or the
// factory has not been injected, so stale rewards cannot remain, but a call made before
// InjectDependencies leaves the bubble empty until the next Initialize.
void EocTournamentTooltip::CreateRewards(const std::optional<std::vector<GI::GameItemAmount>>& rewards) {
    ClearRewards();
    if (!rewards || !layoutGroup || !rewardWidgetFactory_) return;
    for (const GI::GameItemAmount& item : *rewards) {
        Client::Rewards::RewardWidget* widget =
            rewardWidgetFactory_->GetConfiguredRewardWidget(item.Id, item.Amount);
        // An item the factory has no widget for is left out, and the rest of the list is still
        // built.
        if (widget == nullptr) continue;
        widget->gameObject()->transform()->SetParent(layoutGroup.get(), false);
        SetLayerRecursively(*widget->gameObject(), layoutGroup->gameObject()->layer());
    }
}

void EocTournamentTooltip::ClearRewards() {
    if (!layoutGroup) return;
    // Runs backwards because detaching a child shortens the list: removing the last one leaves the
    // lower indices valid, while a forward loop would skip every second child.
    for (int i = layoutGroup->childCount() - 1; i >= 0; --i) {
        Engine::GameObject* child = layoutGroup->GetChild(i)->gameObject();
        // Destroyed at once: the next list is laid out in the same frame.
        child->transform()->SetParent(nullptr, false);
        Engine::Object::DestroyImmediate(child);
    }
}

// ---- sticky list -------------------------------------------------------------------------------------

void StickyVerticalList::InitializeStickyValues(IStickyListEntry* entry) {
    // The old listener goes first, so calling this again for a new row does not leave two
    // evaluations running per scroll event.
    scrolled_.Reset();
    if (entry == nullptr || entry->EntryGameObject() == nullptr) {
        // With stickyRect_ cleared, EvaluateSticky returns at once, so copies left in the
        // containers from an earlier row stay hidden.
        stickyRect_ = nullptr;
        HideStickyElements();
        return;
    }
    stickyRect_ = Engine::UI::RectTransform::Of(entry->EntryGameObject());
    if (scrollRect)
        scrolled_ = scrollRect->onValueChanged().AddListener([this](Engine::Vector2) { EvaluateSticky(); });
    Setup(entry);
}

// Empties both containers, measures the real row and then places one copy in the container of each
// enabled side. Visibility is not touched here; that is left to EvaluateSticky.
void StickyVerticalList::Setup(IStickyListEntry* entry) {
    for (Engine::Transform* container : {bottomStickyContainer.get(), topStickyContainer.get()}) {
        if (container == nullptr) continue;
        for (int i = container->childCount() - 1; i >= 0; --i) {
            Engine::GameObject* child = container->GetChild(i)->gameObject();
            child->transform()->SetParent(nullptr, false);
            Engine::Object::DestroyImmediate(child);
        }
    }
    // The layout has to be up to date before the row's height and position are read below, because
    // the visibility tests rely on those two stored numbers.
    if (scrollRect && scrollRect->content())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->content());
    if (!stickyRect_) return;
    stickyElementHeight_ = stickyRect_->rect().height;
    stickyOriginalYPosition_ = stickyRect_->anchoredPosition().y;

    // Null when the entry is some other kind of IStickyListEntry; its copy then keeps whatever
    // Instantiate gave it.
    auto* row = dynamic_cast<EocTournamentLeaderboardEntry*>(entry);
    const auto placeCopy = [&](Engine::Transform* container, float y) {
        if (container == nullptr) return;
        Engine::GameObject* copy = Engine::Object::Instantiate(*entry->EntryGameObject(), container);
        if (copy == nullptr) return;
        SetLayerRecursively(*copy, gameObject()->layer());
        copy->transform()->SetLocalPosition({0, y, 0});
        if (auto* rect = Engine::UI::RectTransform::Of(copy)) rect->SetAnchoredPosition({0, y});
        // A row rebuilt from its template starts blank; it shows the player's row again.
        if (auto* copiedRow = copy->GetComponent<EocTournamentLeaderboardEntry>();
            copiedRow != nullptr && row != nullptr && row->Data())
            copiedRow->UpdateVisuals(*row->Data());
    };
    // The bottom copy sits at its container's origin. The top one is lowered by half its height,
    // so a row 100 high goes to y = -50.
    if (stickToBottom) placeCopy(bottomStickyContainer.get(), 0);
    if (stickToTop) placeCopy(topStickyContainer.get(), -stickyElementHeight_ * 0.5f);
}

// Gives the copies the real row's current size. It does not refresh the height and position stored
// by Setup, so a row that moves or changes height needs InitializeStickyValues again.
void StickyVerticalList::UpdateStickyElementSize(IStickyListEntry* entry) {
    if (entry == nullptr || entry->EntryGameObject() == nullptr) return;
    auto* rect = Engine::UI::RectTransform::Of(entry->EntryGameObject());
    if (rect == nullptr) return;
    const Engine::Rect size = rect->rect();
    // The copies of the sides the list sticks to, shown or not yet.
    const std::pair<Engine::Transform*, bool> sides[] = {{bottomStickyContainer.get(), stickToBottom},
                                                         {topStickyContainer.get(), stickToTop}};
    for (const auto& [container, sticks] : sides) {
        if (container == nullptr || !sticks || container->childCount() == 0) continue;
        // Setup leaves at most one copy in a container, so the first child is that copy.
        if (auto* first = Engine::UI::RectTransform::Of(container->GetChild(0)->gameObject())) {
            first->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, size.width);
            first->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, size.height);
        }
    }
}

// Run on each scroll event. The bottom side is tested first and wins if both tests hold; with
// neither, both containers are hidden.
void StickyVerticalList::EvaluateSticky() {
    if (!stickyRect_ || !scrollRect) return;
    if (stickToBottom && IsBelowVisibleArea())
        ShowSticky(bottomStickyContainer.get());
    else if (stickToTop && IsAboveVisibleArea())
        ShowSticky(topStickyContainer.get());
    else
        HideStickyElements();
}

// The content stretches over the viewport: its edges' offsets from the anchors say how far it
// is scrolled, in the rows' own coordinates (measured down from the content's top).
bool StickyVerticalList::IsBelowVisibleArea() const {
    Engine::UI::RectTransform* content = scrollRect->content();
    if (content == nullptr) return false;
    // The stored y is taken as the row's centre. Take a viewport 600 high and content 1000 high at
    // the top: offsetMin.y is -400, so the visible bottom is -(1000 - 400) = -600. A row 100 high
    // at y = -650 ends at -700, which is below it. Scrolled by 100, the limit becomes -700, the
    // row fits exactly and the strict comparison turns false.
    return stickyOriginalYPosition_ - stickyElementHeight_ * 0.5f - bottomOffset <
           -(content->rect().height + content->offsetMin().y);
}

bool StickyVerticalList::IsAboveVisibleArea() const {
    Engine::UI::RectTransform* content = scrollRect->content();
    if (content == nullptr) return false;
    // offsetMax.y is the distance scrolled down. For a row 100 high at y = -250 the top edge is
    // -200: scrolled by 300, -200 > -300 holds and the row counts as above; scrolled by 200, the
    // edges meet and it does not.
    return stickyOriginalYPosition_ + stickyElementHeight_ * 0.5f - topOffset > -content->offsetMax().y;
}

void StickyVerticalList::ShowSticky(Engine::Transform* container) {
    // Hiding both containers first means that at most one side is shown, even when the list jumps
    // straight from one end to the other.
    HideStickyElements();
    if (container != nullptr) container->gameObject()->SetActive(true);
}

void StickyVerticalList::HideStickyElements() {
    SetActive(bottomStickyContainer, false);
    SetActive(topStickyContainer, false);
}

bool StickyVerticalList::IsBottomStickyShown() const {
    return bottomStickyContainer && bottomStickyContainer->gameObject()->activeSelf();
}

bool StickyVerticalList::IsTopStickyShown() const {
    return topStickyContainer && topStickyContainer->gameObject()->activeSelf();
}

// ---- leaderboard -------------------------------------------------------------------------------------

void EocTournamentLeaderboardEntry::UpdateVisuals(const EocTournamentLeaderboardEntryData& data) {
    // Stored for later use: ShowRewards checks it on a tap, and the sticky list reads it to fill
    // its copy.
    data_ = data;
    const std::string score = std::to_string(data.Score);
    // Both label sets get the text, and IsPlayer then decides which set is visible, so a row can
    // be reused for another player without leftovers.
    SetText(scoreLabelDefault, score);
    SetText(scoreLabelPlayer, score);
    SetActive(scorePivotPlayer, data.IsPlayer);
    SetActive(scorePivotDefault, !data.IsPlayer);

    // Badges follow the row's place; a row shows its number only beside a badge.
    SetActive(rankLabel, true);
    SetText(rankLabel, std::to_string(data.Index));
    for (const auto& badge : rankBadges)
        SetActive(badge, false);
    // Index, not Rank, picks the badge. For two rows tied at rank 1, the second has Index 2 and
    // gets rankBadges[1], yet its reward picture is rewardVisuals[0].
    const std::int32_t badge = data.Index - 1;
    // A score of 0 earns no badge even at Index 1, and the number is then hidden as well.
    if (data.Score >= 1 && badge >= 0 && badge < static_cast<std::int32_t>(rankBadges.size()))
        SetActive(rankBadges[static_cast<std::size_t>(badge)], true);
    else
        SetActive(rankLabel, false);

    // Each update puts the avatar back to its default, so a player's own picture has to be set
    // after this call.
    if (auto* widget = UserImageWidget()) widget->ShowDefault();
    SetText(nameLabelDefault, data.Name);
    SetText(nameLabelPlayer, data.Name);

    SetActive(backgroundPlayer, data.IsPlayer);
    SetActive(nameLabelPlayer, data.IsPlayer);
    SetActive(backgroundDefault, !data.IsPlayer);
    SetActive(nameLabelDefault, !data.IsPlayer);

    // Rewards follow the rank the service gave, so tied rows share one.
    ShowRewardVisual(rewardVisuals, data.Reward, data.Rank);
    if (tooltip) tooltip->Initialize(data.Reward.Items);
}

void EocTournamentLeaderboardEntry::Awake() {
    // A new vector replaces the pointer that the defaulted copy constructor carried over; without
    // it, a copied row would add its listeners to the source row's list.
    badgeTaps_ = std::make_shared<std::vector<Engine::Subscription>>();
    // The places past the podium share one badge: one listener a badge.
    std::vector<const Engine::GameObject*> heard;
    for (const auto& visual : rewardVisuals) {
        Engine::GameObject* badge = visual.get();
        auto* button = badge != nullptr ? badge->GetComponent<Engine::UI::Button>() : nullptr;
        // With visuals A, B, C, D, D the second D is skipped. Listening to it twice would call
        // ShowRewards twice for one tap.
        if (button == nullptr || std::find(heard.begin(), heard.end(), badge) != heard.end()) continue;
        heard.push_back(badge);
        badgeTaps_->push_back(button->onClick().AddListener([this] { ShowRewards(); }));
    }
}

// Does nothing before the first UpdateVisuals or for a rank that pays nothing, so an empty bubble
// is not opened.
void EocTournamentLeaderboardEntry::ShowRewards() {
    if (tooltip && data_ && !data_->Reward.Items.empty()) tooltip->Show();
}

KorvaneModules::UserImages::IUserImageWidget* EocTournamentLeaderboardEntry::UserImageWidget() const {
    return userImageWidget ? userImageWidget->GetComponent<KorvaneModules::UserImages::IUserImageWidget>()
                           : nullptr;
}

void EocTournamentLeaderboard::Awake() {
    SetActive(loadingPivot, false);
}

void EocTournamentLeaderboard::ShowLoading() {
    SetActive(loadingPivot, true);
}

// The scroll list keeps its current state under the message; the next ShowEntries takes the label
// down.
void EocTournamentLeaderboard::ShowErrorMessage() {
    SetActive(loadingPivot, false);
    SetActive(errorLabel, true);
}

Fibers::Routine EocTournamentLeaderboard::ShowEntries(std::vector<Engine::GameObject*> entries,
                                                      IStickyListEntry* playerEntry) {
    SetActive(loadingPivot, false);
    SetActive(scrollRect, true);
    SetActive(errorLabel, false);
    Engine::UI::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    // Null rows are skipped, and rows already under the content are not removed here.
    for (Engine::GameObject* row : entries) {
        if (row == nullptr || content == nullptr) continue;
        row->transform()->SetParent(content->gameObject()->transform(), false);
        SetLayerRecursively(*row, gameObject()->layer());
    }
    // The content's layout places the rows on the next frame.
    co_yield nullptr;
    // Must follow the yield, since Setup reads the player's row position once and the pinning
    // tests use that value from then on.
    InitializeStickyValues(playerEntry);
    // A player's row that starts out of sight is pinned at once, not only after a first scroll.
    EvaluateSticky();
    UpdateStickyElementSize(playerEntry);
}

// ---- screens -----------------------------------------------------------------------------------------

void EocTournamentMainView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { closeClicked_.Raise(); });
    if (infoButton) info_ = infoButton->onClick().AddListener([this] { infoClicked_.Raise(); });
}

void EocTournamentInfoView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { closeRequested_.Raise(); });
}

void EocTournamentEntranceView::Awake() {
    if (enterButton)
        enter_ = enterButton->onClick().AddListener([this] {
            // Raised before the two switches below, so a listener that called Refresh directly
            // would have its button and loading label overridden.
            enterClicked_.Raise();
            SetActive(loadingLabel, true);
            // Hiding the button stops a second tap until Refresh decides whether to show it again.
            SetActive(enterButton, false);
        });
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { closeClicked_.Raise(); });
}

// Error and normal states exclude each other: an error offers only the close button, otherwise
// only the enter button is offered. The loading label goes off in both, which ends the state set
// by a tap on enter.
void EocTournamentEntranceView::Refresh(const EocTournamentEntranceViewData& data) {
    SetActive(errorLabel, data.HasError);
    SetActive(infoLabel, !data.HasError);
    SetActive(enterButton, !data.HasError);
    SetActive(closeButton, data.HasError);
    SetActive(loadingLabel, false);
}

void EocTournamentEndView::Awake() {
    // Claim only closes: the end flow grants the reward once the screen is gone.
    for (const auto* button : {&exitButton, &claimButton, &continueButton})
        if (*button) clicks_.push_back((*button)->onClick().AddListener([this] { closeClicked_.Raise(); }));
    // Blank until the first Refresh, which has to come after Awake or these lines would wipe its
    // result.
    SetText(rankLabel, "");
    SetActive(continueButton, false);
    SetActive(claimButton, false);
    SetActive(exitButton, false);
    SetActive(errorLabel, false);
}

void EocTournamentEndView::Refresh(const EndViewData& data) {
    // No rank to name (no board came to place the player on) leaves the label empty, never "#0".
    SetText(rankLabel, data.Rank > 0 ? "#" + std::to_string(data.Rank) : std::string());
    // Claim excludes the other two buttons: CanClaim shows claim alone, otherwise continue and
    // exit appear together. Error only adds its label and does not change the buttons.
    SetActive(claimButton, data.CanClaim);
    SetActive(continueButton, !data.CanClaim);
    SetActive(exitButton, !data.CanClaim);
    SetActive(errorLabel, data.Error);
    SetText(errorLabel, ::L::Get(ErrorText));
    ShowRewardVisual(rewardVisuals, data.EndReward, data.Rank);
}

// ---- main-screen buttons and side button -------------------------------------------------------------

void EocTournamentMainViewButtons::Awake() {
    if (playButton) play_ = playButton->onClick().AddListener([this] { playClicked_.Raise(); });
    if (enterButton) enter_ = enterButton->onClick().AddListener([this] { enterClicked_.Raise(); });
}

void EocTournamentMainViewButtons::Refresh(const EocTournamentMainViewButtonData& data) {
    // Progress 3 turns the untranslated text into "Round: 3", which goes to every progress label.
    const std::string round = System::Format(::L::Get(RoundText), data.Progress);
    for (const auto& label : progressLabels)
        SetText(label, round);
    // The two flags are independent, so both buttons or neither may be visible.
    SetActive(playButton, data.CanPlayEOC);
    SetActive(enterButton, data.CanJoin);
}

// Subscribes on the first call rather than in Awake. The flag keeps later refreshes from adding a
// second listener, and is set even when there is no button.
void EocTournamentSideButton::Refresh(const EocTournamentSideButtonData& data) {
    if (!initialized_) {
        if (button) click_ = button->onClick().AddListener([this] { pressed_.Raise(); });
        initialized_ = true;
    }
    // Rank 0 stands for no rank and clears the label instead of printing "0".
    SetText(rankLabel, data.Rank >= 1 ? std::to_string(data.Rank) : std::string());
}

// Yields the token flight first and then the bounce, skipping an animator that is not there. The
// bounce animator is read from this object after the first step resumes, so the button must still
// exist then.
Fibers::Routine EocTournamentSideButton::AnimateProgress(int levelsProgressed) {
    if (auto tokens = tokenAnimator.lock()) co_yield tokens->AnimateTokens(levelsProgressed);
    if (auto bounce = bounceAnimator.lock()) co_yield bounce->Animate();
}

// Clearing the flag lets the next Refresh subscribe again, so the button can be reused after a
// teardown.
void EocTournamentSideButton::Teardown() {
    click_.Reset();
    initialized_ = false;
}

} // namespace Client::EocTournament
