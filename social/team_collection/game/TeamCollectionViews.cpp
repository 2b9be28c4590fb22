/*
 * Draws a team event's side button, milestone chests, progress bar, team overview and leaderboard,
 * and plays their progress and claim animations. The main view fills its parts from one data
 * object, then runs the bar and the points label side by side towards a common target. That target
 * stops at the first chest waiting to be opened, so progress halts there until newer data arrives
 * through UpdateComponents. Claims travel the other way: a tapped chest raises a request that the
 * milestones component and then the main view pass on, followed by a finished event once the
 * reward animation is over. InitializeVisuals has to come before any animated update, because it
 * sets the progress from which the animations start. The button's controller refreshes the button
 * on joins, claims and refresh events, and turns stored points into flying tokens.
 */
#include "social/team_collection/game/TeamCollectionViews.h"

#include "core/localization/L.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Client::TeamCollectionClient {

namespace {

// Lets callers switch optional scene references without testing each one; an unset reference is
// skipped.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

const Engine::Color LockedFace(0.45f, 0.4f, 0.55f);
const Engine::Color ReachedFace(1.0f, 0.78f, 0.25f);
const Engine::Color OpenFace(0.35f, 0.75f, 0.4f);
const Engine::Color EndFace(0.3f, 0.5f, 0.35f);

} // namespace

std::string ProgressLabel(std::int32_t value, std::int32_t total) {
    return std::to_string(value) + "/" + std::to_string(total);
}

void TeamCollectionConsequenceToken::SetScore(std::int32_t score) {
    if (amountLabel) amountLabel->SetText(std::to_string(score));
}

// ---- side button -------------------------------------------------------------------------------

void TeamCollectionFeatureButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokeButtonPressed(); });
}

// Clears badge and label on entering preview. Leaving preview restores nothing here; the next
// Refresh does that.
void TeamCollectionFeatureButton::SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel) {
    ProgressionFeatureButton::SetPreviewState(isPreviewButton, unlockAtLevel);
    if (isPreviewButton && notifications) {
        notifications->HideNotifications();
        notifications->HideLabel();
    }
}

void TeamCollectionFeatureButton::Refresh(const TeamCollectionFeatureButtonViewData& data) {
    if (!notifications) return;
    // An active preview root wins over the event state. Without this early return, a refresh
    // triggered by a join or a claim would put badges back on a preview button.
    if (previewStateRoot && previewStateRoot->activeSelf()) {
        notifications->HideNotifications();
        notifications->HideLabel();
        return;
    }
    if (data.TournamentJoined) {
        // A joined player with nothing to claim gets a bare button; from one unclaimed milestone
        // on, the badge carries the count.
        if (data.UnclaimedMilestonesCount < 1) {
            notifications->HideNotifications();
            notifications->HideLabel();
        } else {
            notifications->ShowRewardBadge(data.UnclaimedMilestonesCount);
            notifications->ShowLabel(openText);
        }
    } else {
        notifications->ShowLabel(startText);
    }
    // Runs for both branches, so the flag also tells the notifications when the exclamation mark
    // no longer applies, namely once the player has joined.
    notifications->ShowAttentionBadge("!", !data.TournamentJoined);
}

// Runs Inner on the component's own fiber and waits for it. Terminating that fiber before the
// start means a second call replaces a running animation instead of overlapping it. Zero or
// negative points end the routine at once.
Fibers::Routine TeamCollectionFeatureButton::AnimateTokens(std::int32_t points) {
    if (points <= 0) co_return;
    Fibers::Fiber* fiber = animationFiber_.get();
    // Registered before the fiber starts, so stopping this routine halfway also stops the tokens
    // and the bounce, which would otherwise play on in their separate fiber.
    co_yield Fibers::Fiber::OnExit{[fiber] { fiber->Terminate(); }};
    animationFiber_->Terminate();
    animationFiber_->Start(Inner(points));
    while (!animationFiber_->IsTerminated())
        co_yield nullptr;
}

// The yields are sequential: the button bounces only after the tokens' animation has finished, and
// a missing animator just drops its step.
Fibers::Routine TeamCollectionFeatureButton::Inner(std::int32_t points) {
    if (flyingTokensAnimator) co_yield flyingTokensAnimator->AnimateTokens(points);
    if (buttonBounceAnimator) co_yield buttonBounceAnimator->Animate();
}

// Team members keep the texts already set on the labels; only a player without a team gets the
// wording about joining.
void TeamCollectionIntroViewInfoHandler::Initialize(bool isTeamMember) {
    if (isTeamMember) return;
    if (buttonText) buttonText->SetText(L::Get(joinButtonText));
    if (descriptionText) descriptionText->SetText(L::Get(joinDescriptionText));
}

// ---- bar ---------------------------------------------------------------------------------------

void MilestoneProgressBarWidget::Initialize(std::vector<std::int32_t> milestoneValues) {
    // The values are cumulative thresholds, not the points of each single milestone. They must be
    // set before SetProgress or an animation, since both compute the fill from them.
    milestoneValues_ = std::move(milestoneValues);
}

float MilestoneProgressBarWidget::Fill() const {
    return progressBar ? progressBar->fillAmount() : 0.0f;
}

void MilestoneProgressBarWidget::Show(float fill, std::int32_t value, std::int32_t total) {
    if (progressBar) progressBar->SetFillAmount(fill);
    if (progressLabel) progressLabel->SetText(ProgressLabel(value, total));
}

void MilestoneProgressBarWidget::SetProgress(std::int32_t value, std::int32_t total) {
    Show(CalculateBarFill(value, milestoneValues_), value, total);
}

// Fill and label move over the same fraction of the duration but are interpolated separately,
// because the fill depends on the milestone thresholds. The label rounds down: from 10 to 21 at a
// quarter of the time gives floor(2.75) + 10 = 12.
Fibers::Routine MilestoneProgressBarWidget::AnimateProgressBarValue(std::int32_t fromValue,
                                                                    std::int32_t toValue,
                                                                    std::int32_t total) {
    const float start = CalculateBarFill(fromValue, milestoneValues_);
    const float end = CalculateBarFill(toValue, milestoneValues_);
    float timer = 0;
    // A duration of zero or less skips the loop, so the division below never sees zero and the bar
    // jumps straight to its end.
    while (timer < duration) {
        const float a = std::clamp(timer / duration, 0.0f, 1.0f);
        Show(start + a * (end - start),
             static_cast<std::int32_t>(std::floor(a * static_cast<float>(toValue - fromValue))) + fromValue,
             total);
        // Waiting before adding the delta shows the starting value for one frame and counts the
        // time of the frame in which the routine resumes.
        co_yield nullptr;
        timer += Engine::Time::deltaTime();
    }
    // The loop ends before the fraction reaches 1, so this call is what puts the exact final
    // values on screen.
    Show(end, toValue, total);
}

// ---- chests ------------------------------------------------------------------------------------

Fibers::Routine TeamCollectionRewardClaimAnimationFlow::AnimateClaim(
    std::shared_ptr<Client::Rewards::PresentsRewardPackage> rewards, Engine::Transform* pivot, float delay) {
    // Ending early here is not an error for the caller: Claim carries on and still raises its
    // finished event when there is nothing to animate.
    if (!flows_ || !rewards || !rewards->GameItemsPackage) co_return;
    auto flow = flows_->CreateFloatAwayFlow(rewards->GameItemsPackage->Items, pivot, delay);
    if (flow) co_yield flow->Run();
}

void TeamCollectionMilestoneRewardTooltip::UpdateVisuals(
    const std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage>& package) {
    if (Engine::Transform* group = layoutGroup.get()) {
        // Widgets of an earlier call are removed first, so repeated updates don't pile up.
        // Counting down keeps the remaining indexes valid even if a child leaves the list as soon
        // as it is destroyed.
        for (int i = group->childCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(group->GetChild(i)->gameObject());
        if (package && rewardWidgetFactory_)
            for (const auto& item : package->Items) {
                Client::Rewards::RewardWidget* widget =
                    rewardWidgetFactory_->GetConfiguredRewardWidget(item.Id, item.Amount);
                // An item for which the factory has no widget is left out; the others still
                // appear.
                if (widget == nullptr) continue;
                widget->transform()->SetParent(group, false);
                GameObjectExtensions::SetLayerRecursively(widget->gameObject(), group->gameObject()->layer());
            }
    }
    if (headerText) {
        if (!tooltipText.empty()) headerText->SetText(L::Get(tooltipText));
        // Without a text key the whole header object is switched off, and a later call with a key
        // switches it on again.
        headerText->gameObject()->SetActive(!tooltipText.empty());
    }
}

void TeamCollectionMilestoneChest::Awake() {
    ComponentLifecycleBroadcaster::Awake();
    // The open button and the chest itself lead to the same handler, so OpenChest must do all the
    // checking: the chest can be tapped even while the button is hidden.
    if (openControl) click_ = openControl->onClick().AddListener([this] { OpenChest(); });
    if (chestControl) chestClick_ = chestControl->onClick().AddListener([this] { OpenChest(); });
    // Awake hides both marks, so it has to run before MarkAsClaimable or MarkAsCollected; run
    // later, it would wipe out what they show.
    SetActive(openButton, false);
    SetActive(checkmark, false);
}

void TeamCollectionMilestoneChest::OnDestroy() {
    // The claim routine uses this chest's fields and transform, so it is stopped before the base
    // class tears down. A claim cut off here has already sent its request but raises no finished
    // event.
    claimFiber_->Terminate();
    ComponentLifecycleBroadcaster::OnDestroy();
}

// Remembers the state even when there is no face to colour. Names are compared exactly, including
// case, and any name not listed gets the locked colour, which is how "locked" itself works.
void TeamCollectionMilestoneChest::Play(const std::string& state) {
    state_ = state;
    if (!face) return;
    if (state == "Reached")
        face->SetColor(ReachedFace);
    else if (state == "open")
        face->SetColor(OpenFace);
    else if (state == "End")
        face->SetColor(EndFace);
    else
        face->SetColor(LockedFace);
}

// The points argument is the running total up to this chest, not the RequiredPoints in the data,
// so the label agrees with the thresholds on the bar.
void TeamCollectionMilestoneChest::Initialize(const TeamCollectionMilestoneData& data, std::int32_t points) {
    cachedData_ = data;
    if (requiredPoints) requiredPoints->SetText(std::to_string(points));
    if (milestoneRewardTooltip)
        milestoneRewardTooltip->UpdateVisuals(data.Rewards ? data.Rewards->GameItemsPackage : nullptr);
    SetActive(openButton, false);
    Play("locked");
}

void TeamCollectionMilestoneChest::MarkAsClaimable() {
    // Data sent before a claim was registered can still name this chest as the one to open. The
    // local flag keeps such an update from bringing the open button back.
    if (collected_) return;
    SetActive(openButton, true);
    SetActive(checkmark, false);
    Play("Reached");
}

void TeamCollectionMilestoneChest::MarkAsCollected() {
    SetActive(openButton, false);
    SetActive(checkmark, true);
    if (milestoneRewardTooltip) milestoneRewardTooltip->gameObject()->SetActive(false);
    SetActive(requiredPointsContainer, false);
    collected_ = true;
    // Data that already lists the claim gives the "End" face. Right after a tap the cached data
    // normally still says unclaimed, so the chest shows "open" instead.
    Play(cachedData_ && cachedData_->HasClaimed ? "End" : "open");
}

void TeamCollectionMilestoneChest::SetFocusChestVisible(bool visible) {
    SetActive(focusChest, visible);
}

void TeamCollectionMilestoneChest::OpenChest() {
    if (!cachedData_) return;
    // Tested before CanClaim, so a player without a contribution gets an explanation on any tap,
    // even on a chest that is not reached yet.
    if (!cachedData_->HasContributed) {
        if (floatAwayText) floatAwayText->SetText(L::Get(noContributionText));
        return;
    }
    // HasClaimed follows the data, while collected_ is set at the tap itself. Both are needed:
    // between the tap and the next data update only collected_ stops a second request for the same
    // milestone.
    if (!cachedData_->CanClaim || cachedData_->HasClaimed || collected_) return;
    claimFiber_->Terminate();
    claimFiber_->Start(Claim());
}

Fibers::Routine TeamCollectionMilestoneChest::Claim() {
    // The request goes out before the first wait, so closing the view during the animation cannot
    // lose the claim. Marking the chest straight afterwards blocks further taps while the reward
    // flies.
    claimRequested_.Raise(cachedData_->Id);
    MarkAsCollected();
    if (RewardClaimAnimationFlow)
        co_yield RewardClaimAnimationFlow->AnimateClaim(
            cachedData_->Rewards, rewardPivot ? rewardPivot.get() : transform(), rewardDelay);
    // Reached only after the animation, or at once without one. Listeners can therefore take this
    // event as the moment to move on to the next chest.
    if (cachedData_) claimFinished_.Raise();
}

// ---- milestones component ----------------------------------------------------------------------

void TeamCollectionMilestonesComponent::InitializeVisuals(const TeamCollectionMilestoneComponentData& data) {
    // Old subscriptions go first; otherwise a second initialization would relay each claim more
    // than once.
    chestEvents_.clear();
    std::int32_t running = 0;
    std::vector<std::int32_t> cumulative;
    for (const auto& entry : data.MilestoneDataEntries) {
        // Turns points per milestone into running totals: requirements of 10, 20 and 30 become 10,
        // 30 and 60. Chest labels and bar thresholds both use these totals.
        running += entry.RequiredPoints;
        cumulative.push_back(running);
    }
    // The number of chests in the scene and of milestones in the data may differ. Only pairs are
    // filled; surplus chests are hidden and surplus milestones get no chest.
    const std::size_t count = std::min(chests.size(), data.MilestoneDataEntries.size());
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (chests[i]) chests[i]->gameObject()->SetActive(i < count);
    for (std::size_t i = 0; i < count; ++i) {
        TeamCollectionMilestoneChest* chest = chests[i].get();
        if (chest == nullptr) continue;
        const TeamCollectionMilestoneData& entry = data.MilestoneDataEntries[i];
        chest->Initialize(entry, cumulative[i]);
        chestEvents_.push_back(
            chest->OnClaimRequested().Subscribe([this](std::int32_t id) { claimRequested_.Raise(id); }));
        chestEvents_.push_back(
            chest->OnClaimAnimationFinished().Subscribe([this] { claimFinished_.Raise(); }));
        // MilestoneProgress is compared with this milestone's own requirement, not the running
        // total. A chest that is claimable but was last seen at 15 of 20 stays locked here, and
        // UpdateVisuals opens it once the bar has visibly arrived.
        if (entry.CanClaim && !entry.HasClaimed &&
            entry.LastSeenProgress.MilestoneProgress >= entry.RequiredPoints && entry.HasContributed)
            chest->MarkAsClaimable();
        if (entry.HasClaimed) chest->MarkAsCollected();
    }
    if (progressBar) {
        progressBar->Initialize(cumulative);
        // Starts from the progress the player last saw, not the current one, which leaves the
        // difference for UpdateVisuals to animate.
        progressBar->SetProgress(data.TotalLastProgress(), data.TotalRequiredProgress());
    }
    currentProgress_ = data.TotalLastProgress();
    UpdateFocus(data);
}

void TeamCollectionMilestonesComponent::UpdateFocus(const TeamCollectionMilestoneComponentData& data) {
    const auto& entries = data.MilestoneDataEntries;
    // The focus falls on the first unclaimed milestone, or on the last one when all are claimed.
    // With claimed, unclaimed, unclaimed, the chest at index 1 gets it.
    std::size_t current = entries.empty() ? 0 : entries.size() - 1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].HasClaimed) {
            current = i;
            break;
        }
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (chests[i]) chests[i]->SetFocusChestVisible(i == current);
}

Fibers::Routine TeamCollectionMilestonesComponent::UpdateVisuals(TeamCollectionMilestoneComponentData data,
                                                                 std::int32_t endProgress,
                                                                 std::int32_t chestId) {
    const std::size_t count = std::min(chests.size(), data.MilestoneDataEntries.size());
    // Chests get the new data before the animation starts, so a tap while the bar is moving is
    // judged by current values.
    for (std::size_t i = 0; i < count; ++i)
        if (chests[i]) chests[i]->UpdateData(data.MilestoneDataEntries[i]);
    UpdateFocus(data);
    // Raised with the target before the bar moves, so listeners learn of the progress even if the
    // animation is then interrupted.
    progressMade_.Raise(endProgress, data);
    // The smaller value is the start, so the bar never runs backwards: with 40 shown and a target
    // of 30 it stands at 30 for the duration.
    if (progressBar)
        co_yield progressBar->AnimateProgressBarValue(std::min(currentProgress_, endProgress), endProgress,
                                                      data.TotalRequiredProgress());
    // The open button appears only after the bar has reached its target. Stopping the routine
    // earlier skips this step and leaves currentProgress_ at its old value, so the next run starts
    // from there again.
    for (std::size_t i = 0; i < count; ++i)
        if (chests[i] && data.MilestoneDataEntries[i].HasContributed &&
            data.MilestoneDataEntries[i].Id == chestId)
            chests[i]->MarkAsClaimable();
    currentProgress_ = endProgress;
}

// ---- overview ----------------------------------------------------------------------------------

void TeamCollectionOverviewComponent::InitializeVisuals(
    const TeamCollectionOverviewComponentData& overview,
    const TeamCollectionMilestoneComponentData& milestones) {
    // An empty banner id is replaced by the repository's default before the lookup. If no icon is
    // found, the team's id is written where the picture would be.
    const auto banner =
        teamBanners_ ? teamBanners_->GetBannerAs<KorvaneModules::Teams::IBannerForCanvasUI>(
                           overview.TeamBannerId.empty() ? KorvaneModules::Teams::IBannerRepository::DefaultId
                                                         : overview.TeamBannerId)
                     : nullptr;
    const auto icon = banner ? banner->Icon() : nullptr;
    if (bannerImage && icon) {
        bannerImage->SetSprite(icon);
        bannerImage->SetColor(Engine::Color(1, 1, 1));
    }
    if (bannerText) bannerText->SetText(icon ? "" : overview.TeamBannerId);
    if (teamNameText) teamNameText->SetText(overview.TeamName);
    if (teamPointsText) teamPointsText->SetText("Team points: " + std::to_string(overview.AccumulatedPoints));
    // The label starts from the same last seen progress as the bar, but takes its total from
    // GoalPoints, whereas the bar is given the sum from the milestone data.
    currentProgress_ = milestones.TotalLastProgress();
    totalProgress_ = overview.GoalPoints;
    if (progressText) progressText->SetText(ProgressLabel(currentProgress_, totalProgress_));
}

// Counts the label up as the bar does, but over its own duration, so the two may finish at
// different times. A target below the shown value is displayed at once rather than counted down.
Fibers::Routine TeamCollectionOverviewComponent::UpdateVisuals(std::int32_t endProgress) {
    const std::int32_t from = std::min(currentProgress_, endProgress);
    float timer = 0;
    while (timer < progressAnimationDuration) {
        const float a = std::clamp(timer / progressAnimationDuration, 0.0f, 1.0f);
        if (progressText)
            progressText->SetText(ProgressLabel(
                static_cast<std::int32_t>(std::floor(a * static_cast<float>(endProgress - from))) + from,
                totalProgress_));
        co_yield nullptr;
        timer += Engine::Time::deltaTime();
    }
    currentProgress_ = endProgress;
    if (progressText) progressText->SetText(ProgressLabel(currentProgress_, totalProgress_));
}

// ---- leaderboard -------------------------------------------------------------------------------

void MoveOwnRowAmongNonContributors(std::vector<TeamCollectionLeaderboardEntryComponentData>& entries) {
    // Lifts the player's own row to the head of the members without points, leaving the others in
    // order: A 5, B 0, C 0, own 0 becomes A, own, B, C. A player with points, or already first
    // among the zeros, stays put.
    auto own = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.IsOwnProfile; });
    if (own == entries.end() || own->Points > 0) return;
    auto firstZero =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.Points == 0; });
    if (firstZero == entries.end() || firstZero == own) return;
    // Positions are kept as indexes because the erase invalidates the iterators. An own row with
    // zero points lies behind the first zero, so removing it doesn't shift the place of insertion.
    const auto ownIndex = own - entries.begin();
    const auto zeroIndex = firstZero - entries.begin();
    TeamCollectionLeaderboardEntryComponentData row = std::move(*own);
    entries.erase(entries.begin() + ownIndex);
    entries.insert(entries.begin() + zeroIndex, std::move(row));
}

void TeamCollectionLeaderboardEntryComponent::UpdateVisuals(
    const TeamCollectionLeaderboardEntryComponentData& entry) {
    const std::string name = entry.LeaderboardUser ? entry.LeaderboardUser->Name() : entry.ProfileId;
    if (profileNameText) profileNameText->SetText(entry.IsOwnProfile ? name + " (you)" : name);
    if (rankText) rankText->SetText(std::to_string(entry.Rank));
    if (pointsText) pointsText->SetText(std::to_string(entry.Points));
    // Tested before the points, since a member who left may still have a score and rewards in the
    // entry.
    if (rewardText && entry.LeftTheEvent) {
        // Its points stay the team's; the event pays the player nothing.
        rewardText->SetText(L::Get(LeftTheEventText));
    } else if (rewardText && entry.Points > 0 && entry.Rewards && entry.Rewards->GameItemsPackage) {
        std::string text;
        for (const auto& item : entry.Rewards->GameItemsPackage->Items)
            text += (text.empty() ? "" : ", ") + Client::InventoryItems::ItemAmountText(item);
        rewardText->SetText(text);
    } else if (rewardText) {
        // A row shown again for a member who no longer earns keeps no earlier promise.
        rewardText->SetText("");
    }
    // Badge index 0 belongs to rank 1. Ranks beyond the list switch all badges off, which also
    // clears the badge of an earlier entry.
    for (std::size_t i = 0; i < rankBadges.size(); ++i)
        SetActive(rankBadges[i], static_cast<std::int32_t>(i) + 1 == entry.Rank);
    // The entry is kept so that ShowOnCopy can fill a clone of this row with the same content;
    // before the first update there is nothing to pass on.
    shown_ = entry;
}

void TeamCollectionLeaderboardEntryComponent::ShowOnCopy(Engine::GameObject& copy) const {
    if (!shown_) return;
    if (auto* row = copy.GetComponent<TeamCollectionLeaderboardEntryComponent>()) row->UpdateVisuals(*shown_);
}

// Takes the data by value because the entries are reordered in place. Rows are rebuilt from
// scratch, and y grows downwards as a positive distance while the anchored positions are negative.
void TeamCollectionLeaderboardComponent::InitializeVisuals(TeamCollectionLeaderboardComponentData data) {
    for (auto& row : rows_)
        if (row) Engine::Object::Destroy(row->gameObject());
    rows_.clear();
    // Cleared with the rows so that a new list without an own entry doesn't keep pointing at a
    // destroyed row.
    playerEntry_ = nullptr;
    auto& entries = data.LeaderboardEntries;
    MoveOwnRowAmongNonContributors(entries);
    float y = 0;
    std::optional<std::size_t> firstZero;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // The gap is added once, ahead of the first row without points. With two contributor rows
        // of height 100, y goes from 200 to 220, the next row of 100 is centred at -270 and the
        // line sits at -210, midway in the gap.
        if (!firstZero && entry.Points == 0) {
            firstZero = i;
            y += 20; // room for the contributor line
        }
        if (!entriesContainer) continue;
        Engine::GameObject* row = Engine::Object::Instantiate(
            entry.IsOwnProfile ? ownRowTemplate : memberRowTemplate, entriesContainer.get());
        if (row == nullptr) continue;
        GameObjectExtensions::SetLayerRecursively(row, entriesContainer->gameObject()->layer());
        const float height = entry.IsOwnProfile ? ownRowHeight : memberRowHeight;
        if (auto* rect = row->GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition({0, -y - height / 2});
        // Has to happen before y moves past the row, because the line is placed relative to that
        // row's top edge.
        if (firstZero && *firstZero == i && contributorLine)
            if (auto* line = contributorLine->GetComponent<Engine::UI::RectTransform>())
                line->SetAnchoredPosition({0, -y + 10});
        y += height;
        auto* component = row->GetComponent<TeamCollectionLeaderboardEntryComponent>();
        if (component == nullptr) continue;
        component->UpdateVisuals(entry);
        if (entry.IsOwnProfile) playerEntry_ = component;
        rows_.emplace_back(component);
    }
    SetActive(contributorLine, firstZero.has_value());
    // Without an own row the list takes the member rows' height.
    const float rowHeight = playerEntry_ ? ownRowHeight : memberRowHeight;
    // Two heights result: listHeight_ counts each entry at one row height and sizes the scroll
    // image, while y adds up the real rows and the gap and sizes the container.
    listHeight_ = rowHeight * static_cast<float>(entries.size());
    if (scrollImage)
        if (auto* rect = scrollImage->GetComponent<Engine::UI::RectTransform>()) {
            auto size = rect->sizeDelta();
            rect->SetSizeDelta({size.x, listHeight_});
        }
    // The container is the scroll's content, hung from the viewport's top: it spans every row.
    if (entriesContainer)
        if (auto* rect = Engine::UI::RectTransform::Of(entriesContainer->gameObject())) {
            auto size = rect->sizeDelta();
            rect->SetSizeDelta({size.x, y});
        }
    // A view made this frame has not been drawn yet, and only a draw gives its root canvas the
    // screen's size: until then every rectangle under it is empty, the viewport too, and the own
    // row would read as out of view wherever it is.
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>()) canvas->UpdateRoot();
    InitializeStickyValues(playerEntry_.get());
    // To the top: the content's top edge on the viewport's (a normalised position would leave a
    // list shorter than its window at the bottom).
    if (entriesContainer)
        if (auto* rect = Engine::UI::RectTransform::Of(entriesContainer->gameObject()))
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
}

// ---- main view ---------------------------------------------------------------------------------

UpdateTarget FindUpdateTarget(const TeamCollectionMilestoneComponentData& data) {
    // Adds up reached milestones until one is still unclaimed. With requirements of 10, 20 and 30,
    // the first claimed and the second waiting, the result is 30 and the second chest's id.
    UpdateTarget target;
    for (const auto& entry : data.MilestoneDataEntries) {
        // A player without points of their own cannot open a chest: waiting at it would hold the
        // bar and the points below what the team has collected, whatever the rows say.
        if (!entry.HasContributed) break;
        if (!entry.CanClaim) continue;
        target.EndProgress += entry.RequiredPoints;
        if (!entry.HasClaimed) {
            target.ChestId = entry.Id;
            return target;
        }
    }
    // When no chest is waiting, the partial sum is dropped: the target is everything the team has
    // collected, and -1 stands for no chest.
    return {data.TotalCurrentProgress(), -1};
}

void TeamCollectionMainView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { InvokeDismiss(); });
}

void TeamCollectionMainView::OnDestroy() {
    // Stops the animation before anyone is told, since listeners may react by taking things down.
    // After a close through the button this raises dismiss again, so a listener that is still
    // subscribed must cope with a second call.
    updateFiber_->Terminate();
    // A view destroyed while shown ends its controller's wait as a dismissal does.
    dismiss_.Raise();
}

void TeamCollectionMainView::InvokeDismiss() {
    updateFiber_->Terminate();
    dismiss_.Raise();
}

void TeamCollectionMainView::InitializeVisuals(const TeamCollectionMainViewData& data) {
    if (data.HasEnded)
        if (Engine::UI::Text* title = titleLabel.get()) title->SetText(L::Get(EndedTitle));
    if (leaderboardComponent) leaderboardComponent->InitializeVisuals(data.LeaderboardData);
    if (overviewComponent) overviewComponent->InitializeVisuals(data.TeamOverviewData, data.MilestoneData);
    // Relays are renewed before the milestones component is filled, so the view already forwards
    // events when the first update raises its progress.
    relays_.clear();
    if (milestonesComponent) {
        relays_.push_back(
            milestonesComponent->OnClaimAnimationFinished().Subscribe([this] { claimFinished_.Raise(); }));
        relays_.push_back(milestonesComponent->OnClaimRequested().Subscribe(
            [this](std::int32_t id) { claimRequested_.Raise(id); }));
        relays_.push_back(milestonesComponent->OnProgressMade().Subscribe(
            [this](std::int32_t p, const TeamCollectionMilestoneComponentData& d) {
                progressMade_.Raise(p, d);
            }));
        milestonesComponent->InitializeVisuals(data.MilestoneData);
    }
    // Must follow the initialization of both components, which stores the last seen progress that
    // the animations count from.
    UpdateComponents(data.MilestoneData);
}

void TeamCollectionMainView::UpdateComponents(const TeamCollectionMilestoneComponentData& data) {
    // Only one update runs at a time: newer data cuts off the running one, whose exit handler
    // stops its bar and label as well.
    updateFiber_->Terminate();
    updateFiber_->Start(Updating(data));
}

// Holds its own copy of the data, because the routine lives on over many frames after the caller's
// reference may be gone.
Fibers::Routine TeamCollectionMainView::Updating(TeamCollectionMilestoneComponentData data) {
    const UpdateTarget target = FindUpdateTarget(data);
    // Both animations run side by side; the routine waits for the two.
    Fibers::Fiber bar(Fibers::FiberBucket::Manual), label(Fibers::FiberBucket::Manual);
    if (milestonesComponent)
        bar.Start(milestonesComponent->UpdateVisuals(data, target.EndProgress, target.ChestId));
    // The label counts with the bar: both stop at the chest waiting to be opened, so the points
    // shown never run ahead of the chests.
    if (overviewComponent) label.Start(overviewComponent->UpdateVisuals(target.EndProgress));
    // The handler refers to the two local fibers, which live as long as this routine's frame. It
    // makes stopping the update stop both animations.
    co_yield Fibers::Fiber::OnExit{[&bar, &label] {
        bar.Terminate();
        label.Terminate();
    }};
    while (!bar.IsTerminated() || !label.IsTerminated()) {
        // Both fibers are in the manual bucket and are advanced by hand here, once per frame each,
        // which keeps them in step.
        bar.Step();
        label.Step();
        // Checked again after stepping, so the routine ends in the frame in which the slower
        // animation finishes instead of one later.
        if (bar.IsTerminated() && label.IsTerminated()) break;
        co_yield nullptr;
    }
}

// ---- the button's controller -------------------------------------------------------------------

TeamCollectionFeatureButton* TeamCollectionFeatureButtonController::Button() const {
    // Gives null when there is no button instance or it is of another type, so callers have to
    // test the result.
    return dynamic_cast<TeamCollectionFeatureButton*>(ButtonInstance());
}

void TeamCollectionFeatureButtonController::RefreshView() {
    TeamCollectionFeatureButton* button = Button();
    if (button == nullptr) return;
    button->Refresh({requirements_->TournamentJoined(), pending_->UnclaimedMilestonesCount()});
}

// Subscriptions last as long as the button instance. They are cleared first so that a newly
// created instance doesn't double them.
void TeamCollectionFeatureButtonController::OnButtonInstanceCreated() {
    subscriptions_.clear();
    subscriptions_.push_back(claimer_->MilestoneClaimed().Subscribe([this](std::int32_t) { RefreshView(); }));
    subscriptions_.push_back(joiner_->TournamentJoined().Subscribe([this] { RefreshView(); }));
    if (sessions_)
        subscriptions_.push_back(sessions_->AddSessionEnded(
            [this](const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) {
                // The end of a level only notes that there are tokens to show; PlayAnimations does
                // the showing.
                animationsPending_ = points_->Points() > 0;
            }));
    if (buttonEvents_)
        subscriptions_.push_back(buttonEvents_->Refresh().Subscribe([this](const std::string& feature) {
            if (feature == TeamCollectionNames::FeatureId) RefreshView();
        }));
    // The events report changes only, so the state at creation has to be drawn once by hand.
    RefreshView();
}

void TeamCollectionFeatureButtonController::OnButtonInstanceDestroyed() {
    subscriptions_.clear();
    animationsPending_ = false;
}

Fibers::Routine TeamCollectionFeatureButtonController::PlayAnimations() {
    // In place before the first wait, so an interruption during the base animations also clears
    // the points and they are not shown again later.
    co_yield Fibers::Fiber::OnExit{[this] {
        points_->SetPoints(0);
        animationsPending_ = false;
    }};
    co_yield BasePlayAnimations();
    TeamCollectionFeatureButton* button = Button();
    const std::int32_t points = points_->Points();
    // If any condition fails, the tokens are skipped but the exit handler still clears the points:
    // 5 points stored for a player without a team are discarded, not kept for later.
    if (button != nullptr && account_ && account_->IsTeamMember() && requirements_->TournamentJoined() &&
        points >= 1) {
        RefreshView();
        co_yield button->AnimateTokens(points);
    }
    animationsPending_ = false;
}

} // namespace Client::TeamCollectionClient
