/*
 * Drives the level climb screens: the race with its lanes, the completed screen, the side button
 * and the intro. The progression view is set up by Initialize, then Refresh fills the lanes,
 * builds the stage positions and a new animation controller and puts the vehicles at the spawn
 * point, and AnimateProgression plays the trip. Lanes, players and travels are matched by index,
 * while ranks count from 1 and are turned into indexes where they select an image or reward list.
 * Most scene references are optional and checked before use, and routines that wait check again
 * afterwards.
 */
#include "liveops/level_climb/game/LevelClimbViews.h"

#include "base/random/EngineRandom.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/user_images/UserImages.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/element_animations/BaseElementAnimation.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <algorithm>
#include <cmath>

namespace LC = KorvaneModules::LevelClimb;

namespace Client::LevelClimbClient {

namespace LevelClimbViewsHelpers {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of UTF-8 text can have
// where char is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Icons go under the content root in place of what was there, on the root's layer.
void FillRewardsUnder(Engine::Transform* contentRoot, ILevelClimbRewardIconFactory* factory,
                      const std::vector<LevelClimbReward>& rewards, bool clearFirst) {
    // Returning before the clearing step means that a missing factory also leaves the existing
    // icons in place.
    if (contentRoot == nullptr || factory == nullptr) return;
    if (clearFirst)
        for (int index = contentRoot->childCount() - 1; index >= 0; --index) {
            Engine::GameObject* child = contentRoot->GetChild(index)->gameObject();
            child->transform()->SetParent(nullptr, false);
            Engine::Object::Destroy(child);
        }
    for (Engine::UI::RectTransform* icon : factory->Create(rewards)) {
        // The factory drops missing widgets but not missing rectangles, so a null can still arrive
        // here.
        if (icon == nullptr) continue;
        icon->gameObject()->transform()->SetParent(contentRoot, false);
        GameObjectExtensions::SetLayerRecursively(icon->gameObject(), contentRoot->gameObject()->layer());
    }
}

// Gives null for a missing tooltip or content root, which FillRewardsUnder takes as nothing to do.
Engine::Transform* ContentRootOf(Client::Tooltips::SimpleTooltipWidget* tooltip) {
    Engine::UI::RectTransform* root = tooltip ? tooltip->ContentRoot() : nullptr;
    return root ? root->gameObject()->transform() : nullptr;
}

} // namespace LevelClimbViewsHelpers

// ---- Animation config and stages.

float LevelClimbProgressionViewAnimationConfig::GetTranslationDuration(float distance, std::int32_t) const {
    // The sign of the distance doesn't matter, and the second argument, for which the controller
    // passes the rank, is ignored. With a minimum of 0.5 and 0.01 per unit, a distance of -200
    // takes 0.5 + 2 = 2.5.
    return minTravelTime + std::fabs(distance) * travelTimePerUnit;
}

LevelClimbProgressionViewStages::LevelClimbProgressionViewStages(float spawn, Engine::Vector3 start,
                                                                 float end, float final,
                                                                 std::int32_t numberOfStages,
                                                                 Engine::Transform* parent)
    : spawnPosition_(spawn) {
    // At least one stage, because the count is the divisor below.
    const std::int32_t stages = std::max(1, numberOfStages);
    // The inclusive end yields one position more than there are stages, and the final position
    // follows. Start 0, end 100, four stages and final 130 give 0, 25, 50, 75, 100, 130: the list
    // has stages + 2 entries, a count that the controller's finish test depends on.
    for (std::int32_t index = 0; index <= stages; ++index)
        positions_.push_back(start.x +
                             (end - start.x) / static_cast<float>(stages) * static_cast<float>(index));
    positions_.push_back(final);
    // The positions are complete by now; the marker objects are made only when there is a parent
    // to put them under.
    if (parent == nullptr) return;
    for (std::size_t index = 0; index < positions_.size(); ++index) {
        std::string name = index == 0                       ? std::string("Start Position")
                           : index + 1 == positions_.size() ? std::string("Final Position")
                                                            : System::Format("Stage_{0}", index);
        Engine::GameObject* marker = Engine::GameObject::Create(std::move(name), parent);
        marker->transform()->SetLocalPosition({positions_[index], start.y, 0});
    }
}

// Out-of-range indexes are clamped: a negative one gives the start and one past the end gives the
// final position.
float LevelClimbProgressionViewStages::GetPosition(std::int32_t index) const {
    const auto last = static_cast<std::int32_t>(positions_.size()) - 1;
    return positions_[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

std::int32_t LevelClimbProgressionViewStages::GetMostRecentStageIndex(float pos) const {
    // The highest number reported is the level count, so the extra final position doesn't show as
    // one more level.
    const auto levels = static_cast<std::int32_t>(positions_.size()) - 2;
    for (std::size_t index = 0; index < positions_.size(); ++index)
        if (positions_[index] >= pos) return std::min(static_cast<std::int32_t>(index), levels);
    return 0;
}

// ---- Lane parts.

void LevelClimbCharacterAnimation::PlayIdle() {
    if (animator) animator->Play(IdleState, -1, 0.0f);
}

void LevelClimbCharacterAnimation::PlayIdleWithRandomOffset() {
    // Starts the idle state at a random point, so that the characters in the lanes don't move in
    // step.
    if (animator) animator->Play(IdleState, 0, KorvaneModules::Random::EngineRandom().RangeFloat(0.0f, 1.0f));
}

void LevelClimbCharacterAnimation::PlayMove() {
    if (animator) animator->Play(MoveState);
}

void LevelClimbProgressionIndicator::Awake() {
    // Stays hidden until ShowProgress has a number to show.
    LevelClimbViewsHelpers::SetActive(visibilityRoot, false);
}

void LevelClimbProgressionIndicator::ShowProgress(std::int32_t amount) {
    if (label) label->SetText(std::to_string(amount));
    LevelClimbViewsHelpers::SetActive(visibilityRoot, true);
}

void LevelClimbRankIndicator::Awake() {
    for (const auto& indicator : positionIndicators)
        LevelClimbViewsHelpers::SetActive(indicator, false);
    if (animation) animation->SetInstantOut();
}

void LevelClimbRankIndicator::SetUnused() {
    if (tooltipButton) tooltipButton->SetInteractable(false);
}

// Position 2 shows the indicator at index 1. The tooltip button is switched off first and back on
// only when an indicator matches, so with three indicators rank 4 shows none and can't be pressed.
// The entry animation plays in either case.
Fibers::Routine LevelClimbRankIndicator::AnimateRank(std::int32_t position) {
    if (tooltipButton) tooltipButton->SetInteractable(false);
    for (std::size_t index = 0; index < positionIndicators.size(); ++index) {
        const bool shown = position == static_cast<std::int32_t>(index) + 1;
        LevelClimbViewsHelpers::SetActive(positionIndicators[index], shown);
        if (shown && tooltipButton) tooltipButton->SetInteractable(true);
    }
    if (animation) co_yield animation->AnimateIn();
}

void LevelClimbProgressionLaneReward::Awake() {
    LevelClimbViewsHelpers::SetActive(visibilityRoot, false);
    LevelClimbViewsHelpers::SetActive(particlesRoot, false);
}

void LevelClimbProgressionLaneReward::OnDisable() {
    // SetState turns the particles on just once, so switching them off here keeps them from
    // playing again when the object is enabled later.
    if (particlesShownOnce_) LevelClimbViewsHelpers::SetActive(particlesRoot, false);
}

// Shared by Show and AnimateIn, which differ only in whether the entry animation jumps to its end
// or plays. A rank beyond the images hides them all but still shows the root.
void LevelClimbProgressionLaneReward::SetState(std::int32_t rank) {
    rank_ = rank;
    for (std::size_t index = 0; index < rankImages.size(); ++index)
        LevelClimbViewsHelpers::SetActive(rankImages[index], rank == static_cast<std::int32_t>(index) + 1);
    for (std::size_t index = 0; index < presentImages.size(); ++index) {
        const bool shown = rank == static_cast<std::int32_t>(index) + 1;
        LevelClimbViewsHelpers::SetActive(presentImages[index], shown);
        // chestAnimators runs parallel to presentImages but may be shorter or have gaps, hence its
        // own bounds and null checks. The chest is shown closed.
        if (shown && index < chestAnimators.size() && chestAnimators[index])
            chestAnimators[index]->Refresh({.IsOpen = false});
    }
    if (!particlesShownOnce_) {
        particlesShownOnce_ = true;
        LevelClimbViewsHelpers::SetActive(particlesRoot, true);
    }
    LevelClimbViewsHelpers::SetActive(visibilityRoot, true);
}

void LevelClimbProgressionLaneReward::Show(std::int32_t rank) {
    SetState(rank);
    if (animation) animation->SetInstantIn();
}

Fibers::Routine LevelClimbProgressionLaneReward::AnimateIn(std::int32_t rank) {
    SetState(rank);
    if (animation) co_yield animation->AnimateIn();
}

// ---- Lane.

LevelClimbProgressionLane::LevelClimbProgressionLane(const LevelClimbProgressionLane& other)
    : ScriptBehaviour(other), playerNameLabel(other.playerNameLabel), teamNameLabel(other.teamNameLabel),
      nameplate(other.nameplate), teamIcon(other.teamIcon), vehicle(other.vehicle),
      vehicleParticles(other.vehicleParticles), laneReward(other.laneReward),
      progressionIndicator(other.progressionIndicator), rankIndicator(other.rankIndicator),
      userImageWidget(other.userImageWidget), characterAnimation(other.characterAnimation),
      rewardTooltip(other.rewardTooltip), tooltipText(other.tooltipText), tooltipString(other.tooltipString),
      firstPlaceString(other.firstPlaceString), secondPlaceString(other.secondPlaceString),
      thirdPlaceString(other.thirdPlaceString), inProgressTooltipPivot(other.inProgressTooltipPivot),
      completeTooltipPivot(other.completeTooltipPivot), claimButton(other.claimButton) {}

void LevelClimbProgressionLane::Awake() {
    // The copy constructor leaves this subscription out, so a cloned lane adds a listener that
    // captures the clone.
    if (claimButton) claimClicked_ = claimButton->onClick().AddListener([this] { InvokeClaimPressed(); });
}

void LevelClimbProgressionLane::OnEnable() {
    // Limited to the first enabling; otherwise enabling the lane again would put a character back
    // into idle in the middle of a trip.
    if (becameActive_) return;
    becameActive_ = true;
    if (characterAnimation) characterAnimation->PlayIdleWithRandomOffset();
}

void LevelClimbProgressionLane::OnDisable() {
    LevelClimbViewsHelpers::SetActive(vehicleParticles, false);
}

// The updater was given this widget in Refresh, so it is told before the widget goes away. The
// cast gives null when the component doesn't implement the image interface, and then there is
// nothing to report.
void LevelClimbProgressionLane::OnDestroy() {
    claimClicked_.Reset();
    if (userImagesUpdater_)
        if (auto* widget = dynamic_cast<KorvaneModules::UserImages::IUserImageWidget*>(userImageWidget.get()))
            userImagesUpdater_->NotifyUserImageWidgetRemoved(widget);
}

// Comes before Refresh and the rank animations: without the updater no avatar is requested, and
// without the factory the tooltip gets no icons.
void LevelClimbProgressionLane::Initialize(
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory) {
    userImagesUpdater_ = std::move(userImagesUpdater);
    rewardIconFactory_ = std::move(rewardIconFactory);
}

void LevelClimbProgressionLane::Refresh(const LaneViewData& data) {
    // Stored before the check for an unused lane, so values from an earlier refresh don't linger.
    // FillTooltip, the claim handler and AnimateFinished read them later.
    rewardsByRank_ = data.RewardsByRank;
    isLocalUser_ = data.IsLocalUser;
    hasRewardToClaim_ = data.HasRewardToClaim;
    if (data.IsUnused) {
        SetUnused();
        return;
    }
    LevelClimbViewsHelpers::SetActive(nameplate, true);
    if (vehicle) vehicle->gameObject()->SetActive(true);
    LevelClimbViewsHelpers::SetActive(vehicleParticles, true);
    if (playerNameLabel) playerNameLabel->SetText(data.PlayerName);
    if (teamNameLabel) {
        teamNameLabel->SetText(data.TeamName);
        // The label's object is hidden when there is no team name, so no empty line remains.
        teamNameLabel->gameObject()->SetActive(!LevelClimbViewsHelpers::IsBlank(data.TeamName));
    }
    if (userImagesUpdater_)
        if (auto* widget = dynamic_cast<KorvaneModules::UserImages::IUserImageWidget*>(userImageWidget.get()))
            userImagesUpdater_->UpdateUserImageWidget(data.Avatar, widget);
}

// Reverses what Refresh shows for a used lane and also blocks the rank tooltip, which has nothing
// to tell here.
void LevelClimbProgressionLane::SetUnused() {
    LevelClimbViewsHelpers::SetActive(nameplate, false);
    if (vehicle) vehicle->gameObject()->SetActive(false);
    LevelClimbViewsHelpers::SetActive(vehicleParticles, false);
    if (rankIndicator) rankIndicator->SetUnused();
}

// A vehicle laid out by its rectangle moves by its anchored position, which the layout turns into
// its local position; the two agree while the anchors meet at the parent's centre.
void LevelClimbProgressionLane::SetVehiclePosition(float value) {
    if (!vehicle) return;
    if (auto* rect = vehicle->gameObject()->GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
    // Also runs for vehicles with a rectangle. The height is kept and z is set to 0.
    vehicle->SetLocalPosition({value, vehicle->localPosition().y, 0});
}

// Reads the same value that SetVehiclePosition writes, the anchored one first, so that a trip
// starts where the vehicle was last placed.
float LevelClimbProgressionLane::GetVehiclePosition() const {
    if (!vehicle) return 0.0f;
    if (auto* rect = vehicle->gameObject()->GetComponent<Engine::UI::RectTransform>())
        return rect->anchoredPosition().x;
    return vehicle->localPosition().x;
}

void LevelClimbProgressionLane::SetCurrentProgress(std::int32_t numberOfStages) {
    if (progressionIndicator) progressionIndicator->ShowProgress(numberOfStages);
}

// The curve is taken by value because the routine outlives the call that made it. Movement begins
// at the vehicle's present position: from -100 to 50, t = 0.5 puts it at -25.
Fibers::Routine LevelClimbProgressionLane::AnimateTravel(Engine::AnimationCurve curve, float destinationValue,
                                                         float duration) {
    if (!vehicle) co_return;
    if (characterAnimation) characterAnimation->PlayMove();
    const float start = GetVehiclePosition();
    // The callback and the code after the wait go through this reference, as the lane may be gone
    // by then.
    Engine::Ref<LevelClimbProgressionLane> self(this);
    co_yield ::FiberAnimation::Animate(
        duration, std::move(curve),
        [self, start, destinationValue](float t) {
            if (self) self->SetVehiclePosition(start + (destinationValue - start) * t);
        },
        true);
    // Places the vehicle exactly on the destination, even if the curve's last value isn't 1.
    if (self) self->SetVehiclePosition(destinationValue);
}

// Finishes without waiting; it is a routine so that LaneSequence can yield it like the other
// steps.
Fibers::Routine LevelClimbProgressionLane::AnimateStop() {
    if (characterAnimation) characterAnimation->PlayIdle();
    co_return;
}

// Not a coroutine itself: it picks one routine and returns it. The flag is set just for the local
// lane, so the other lanes get the plain rank display even when they finish in a winning place.
Fibers::Routine LevelClimbProgressionLane::AnimateFinished(std::int32_t rank) {
    if (hasRewardToClaim_) return AnimateResult(rank);
    return AnimateRank(rank);
}

Fibers::Routine LevelClimbProgressionLane::AnimateRank(std::int32_t rank) {
    // Kept because a later claim press reports this rank.
    rank_ = rank;
    FillTooltip(rank);
    if (rewardTooltip && inProgressTooltipPivot)
        rewardTooltip->transform()->SetParent(inProgressTooltipPivot.get(), false);
    if (rankIndicator) co_yield rankIndicator->AnimateRank(rank);
}

Fibers::Routine LevelClimbProgressionLane::AnimateResult(std::int32_t rank) {
    rank_ = rank;
    FillTooltip(rank);
    // The tooltip moves to the pivot for a finished race, whereas AnimateRank uses the one for a
    // race in progress.
    if (rewardTooltip && completeTooltipPivot)
        rewardTooltip->transform()->SetParent(completeTooltipPivot.get(), false);
    if (laneReward) co_yield laneReward->AnimateIn(rank);
}

void LevelClimbProgressionLane::FillTooltip(std::int32_t rank) {
    // Rank 1 reads list 0. With five lists, rank 0 or 6 counts as not listed and adds no icons.
    const bool listed = rank >= 1 && static_cast<std::size_t>(rank) <= rewardsByRank_.size();
    const std::vector<LevelClimbReward> none;
    // The view is made anew for every showing, so the icons of an earlier fill are kept.
    LevelClimbViewsHelpers::FillRewardsUnder(
        LevelClimbViewsHelpers::ContentRootOf(rewardTooltip.get()), rewardIconFactory_.get(),
        listed ? rewardsByRank_[static_cast<std::size_t>(rank) - 1] : none, false);
    // Ranks past 3 leave this empty, so the tooltip text is formatted without a place name.
    std::string place;
    if (rank == 1)
        place = L::Get(firstPlaceString);
    else if (rank == 2)
        place = L::Get(secondPlaceString);
    else if (rank == 3)
        place = L::Get(thirdPlaceString);
    if (tooltipText) tooltipText->SetText(System::Format(L::Get(tooltipString), place));
}

std::string LevelClimbProgressionLane::TooltipText() const {
    return tooltipText ? tooltipText->text() : std::string();
}

// A press in another player's lane is ignored. rank_ is the one last set by AnimateRank or
// AnimateResult.
void LevelClimbProgressionLane::InvokeClaimPressed() {
    if (isLocalUser_) claimPressed_.Raise(rank_);
}

void LevelClimbNameplateAnimator::LateUpdate() {
    if (!limiter) return;
    Engine::Transform* self = transform();
    // Brings the limiter into this object's local space, so its x can be compared with the local
    // positions below.
    const float limit = self->InverseTransformPoint(limiter->position()).x;
    float x = limit;
    for (const auto& target : targets)
        if (target && target->gameObject()->activeInHierarchy())
            x = std::min(x, std::min(limit, target->localPosition().x + followDistance));
    for (const auto& chaser : chasers)
        if (chaser) chaser->SetLocalPosition({x, chaser->localPosition().y, chaser->localPosition().z});
}

// ---- Animation controller.

void LevelClimbProgressionViewAnimationController::SnapToStart() {
    if (!previous_) return;
    // Lanes that have a player in the previous snapshot are put at the spawn point; the rest keep
    // their position.
    for (std::size_t index = 0; index < previous_->Players.size() && index < lanes_.size(); ++index)
        if (lanes_[index]) lanes_[index]->SetVehiclePosition(stages_->GetSpawnPosition());
}

// Works out where each lane's vehicle ends and how long it takes. Players are paired with their
// earlier state by index, so the result depends on both snapshots using the same lane order.
std::vector<LevelClimbProgressionViewAnimationController::LaneTravel>
LevelClimbProgressionViewAnimationController::Travels() const {
    std::vector<LaneTravel> travels;
    if (!current_) return travels;
    const auto positionCount = static_cast<std::int32_t>(stages_->Positions().size());
    for (std::size_t index = 0; index < current_->Players.size() && index < lanes_.size(); ++index) {
        const LevelClimbPlayerProgression& player = current_->Players[index];
        // A player without an earlier state is compared with himself, which leaves a climbing
        // player with zero distance and the minimum travel time.
        const LevelClimbPlayerProgression& before =
            previous_ && index < previous_->Players.size() ? previous_->Players[index] : player;
        // The position list has two entries more than there are levels, so this amounts to
        // progress < levels. With four levels and six positions, progress 3 gives 4 < 5 and goes
        // to position 3, while progress 4 gives 5 < 5 and goes to the final position.
        const bool climbing = player.Progress() + 1 < positionCount - 1;
        const float destination =
            climbing ? stages_->GetPosition(player.Progress()) : stages_->Positions().back();
        const float duration = animationConfig_->GetTranslationDuration(
            stages_->GetPosition(before.Progress()) - destination, player.Rank());
        travels.push_back({destination, duration});
    }
    return travels;
}

// Lane, player and travel are passed by value, so the routine doesn't depend on the caller's
// variables while it waits. The lane must be valid at the start; after the travel and stop steps
// it is checked again.
Fibers::Routine LevelClimbProgressionViewAnimationController::LaneSequence(
    Engine::Ref<LevelClimbProgressionLane> lane, LevelClimbPlayerProgression player, LaneTravel travel) {
    const auto positionCount = static_cast<std::int32_t>(stages_->Positions().size());
    // Has to match the test in Travels, or a vehicle could reach the final position and still be
    // handled as climbing.
    const bool climbing = player.Progress() + 1 < positionCount - 1;
    co_yield lane->AnimateTravel(animationConfig_->TravelCurve(), travel.destination, travel.duration);
    if (!lane) co_return;
    co_yield lane->AnimateStop();
    if (!lane) co_return;
    // The finish display is for players who completed the levels in rank 1 to 3. A finisher in
    // rank 4 gets the same rank display as someone still climbing.
    if (climbing || player.Rank() > 3)
        co_yield lane->AnimateRank(player.Rank());
    else
        co_yield lane->AnimateFinished(player.Rank());
}

// Updates the numbers from where the vehicles are during the trip, so they count up as stages are
// passed. The callback holds copies of the lanes and the stages pointer and doesn't need the
// controller.
Fibers::Routine LevelClimbProgressionViewAnimationController::IndicatorAnimation(float duration) {
    std::vector<Engine::Ref<LevelClimbProgressionLane>> lanes;
    for (std::size_t index = 0; current_ && index < current_->Players.size() && index < lanes_.size();
         ++index)
        lanes.push_back(lanes_[index]);
    auto stages = stages_;
    co_yield ::FiberAnimation::Animate(duration, [lanes, stages](float) {
        for (const auto& lane : lanes)
            if (lane) lane->SetCurrentProgress(stages->GetMostRecentStageIndex(lane->GetVehiclePosition()));
    });
}

Fibers::Routine LevelClimbProgressionViewAnimationController::AnimateToCurrent() {
    const std::vector<LaneTravel> travels = Travels();
    std::vector<Fibers::Routine> sequences;
    float longest = 0;
    for (std::size_t index = 0; index < travels.size(); ++index) {
        // A missing lane is skipped here, since LaneSequence uses its lane without a first check.
        // current_ can be read in this loop because Travels returns an empty list when it is null.
        if (!lanes_[index]) continue;
        sequences.push_back(LaneSequence(lanes_[index], current_->Players[index], travels[index]));
        longest = std::max(longest, travels[index].duration);
    }
    // Lasts 0.1 longer than the longest trip, 2.6 for a trip of 2.5, so the numbers are still
    // being read when the slowest vehicle arrives.
    sequences.push_back(IndicatorAnimation(longest + 0.1f));
    co_yield Fibers::FiberHelper::RunParallel(std::move(sequences));
}

// ---- Progression view.

LevelClimbProgressionView::LevelClimbProgressionView(const LevelClimbProgressionView& other)
    : ProgressionFeatureFullScreenMainView(other), animationConfig(other.animationConfig), lane1(other.lane1),
      lane2(other.lane2), lane3(other.lane3), lane4(other.lane4), lane5(other.lane5),
      playerSpawnPosition(other.playerSpawnPosition), playerStartPosition(other.playerStartPosition),
      playerEndPosition(other.playerEndPosition), playerFinalPosition(other.playerFinalPosition),
      tierDescription(other.tierDescription), chestAnimator(other.chestAnimator),
      image1Stage(other.image1Stage), image3Stages(other.image3Stages), stageChests(other.stageChests),
      didNotFinishString(other.didNotFinishString), chestTooltip(other.chestTooltip),
      stageChestTooltips(other.stageChestTooltips), closeButton(other.closeButton) {}

void LevelClimbProgressionView::Awake() {
    if (closeButton) closeClicked_ = closeButton->onClick().AddListener([this] { InvokeClosePressed(); });
}

void LevelClimbProgressionView::OnDestroy() {
    closeClicked_.Reset();
    // The lane subscriptions hold handlers that capture this view, so they are dropped along with
    // it.
    laneClaims_.clear();
}

// The order is the lane index used everywhere: lane1 is index 0, the local player's. Entries can
// be null, so callers check them.
std::vector<Engine::Ref<LevelClimbProgressionLane>> LevelClimbProgressionView::GetLanes() const {
    return {lane1, lane2, lane3, lane4, lane5};
}

void LevelClimbProgressionView::Initialize(
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory) {
    // The label's initial text serves as the localization key, so it must be read before Refresh
    // writes the finished sentence over it.
    tierDescriptionFormat_ = tierDescription ? L::Get(tierDescription->text()) : std::string();
    rewardIconFactory_ = std::move(rewardIconFactory);
    // Emptied first, so that a second Initialize replaces the claim handlers instead of adding to
    // them.
    laneClaims_.clear();
    for (const auto& lane : GetLanes()) {
        if (!lane) continue;
        lane->Initialize(userImagesUpdater, rewardIconFactory_);
        laneClaims_.push_back(
            lane->ClaimPressed().Subscribe([this](std::int32_t rank) { claimPressed_.Raise(rank); }));
    }
}

void LevelClimbProgressionView::SetTooltipRewards(Client::Tooltips::SimpleTooltipWidget* tooltip,
                                                  const std::vector<TierRewardsViewData>& tierRewards,
                                                  std::int32_t tierIndex) {
    // An index without rewards passes an empty list; since old icons are cleared first, the
    // tooltip ends up empty rather than showing an earlier tier.
    const bool listed = tierIndex >= 0 && static_cast<std::size_t>(tierIndex) < tierRewards.size();
    LevelClimbViewsHelpers::FillRewardsUnder(
        LevelClimbViewsHelpers::ContentRootOf(tooltip), rewardIconFactory_.get(),
        listed ? tierRewards[static_cast<std::size_t>(tierIndex)].FirstPlaceRewards
               : std::vector<LevelClimbReward>(),
        true);
}

// Needs Initialize first for the description format and the icon factory. The stage positions are
// built afresh because the level count can differ between calls, and the controller needs them
// before SnapToStart.
void LevelClimbProgressionView::Refresh(const LevelClimbProgressionViewData& data) {
    if (chestAnimator) chestAnimator->Refresh({.IsOpen = false});
    LevelClimbViewsHelpers::SetActive(image1Stage, !data.HasSeveralTiers);
    LevelClimbViewsHelpers::SetActive(image3Stages, data.HasSeveralTiers);
    if (data.HasSeveralTiers)
        for (std::size_t index = 0; index < stageChests.size(); ++index)
            if (stageChests[index])
                stageChests[index]->Refresh({.IsOpen = static_cast<std::int32_t>(index) < data.Tier});
    SetTooltipRewards(chestTooltip.get(), data.TierRewards, data.Tier);
    for (std::size_t index = 0; index < stageChestTooltips.size(); ++index)
        SetTooltipRewards(stageChestTooltips[index].get(), data.TierRewards,
                          static_cast<std::int32_t>(index));
    if (tierDescription)
        tierDescription->SetText(!data.IsTournamentEnding || data.IsLocalUserFinished
                                     ? System::Format(tierDescriptionFormat_, data.LevelsInCurrentTier)
                                     : L::Get(didNotFinishString));
    const auto lanes = GetLanes();
    for (std::size_t index = 0; index < lanes.size() && index < data.Lanes.size(); ++index)
        if (lanes[index]) lanes[index]->Refresh(data.Lanes[index]);
    const auto localX = [](const Engine::Ref<Engine::Transform>& t) {
        // A missing marker counts as position 0.
        return t ? t->localPosition().x : 0.0f;
    };
    stages_ = std::make_shared<LevelClimbProgressionViewStages>(
        localX(playerSpawnPosition),
        playerStartPosition ? playerStartPosition->localPosition() : Engine::Vector3(),
        localX(playerEndPosition), localX(playerFinalPosition), data.LevelsInCurrentTier,
        playerStartPosition ? playerStartPosition->parent() : nullptr);
    // The config is passed as a plain pointer that Travels uses unchecked, so animationConfig must
    // be assigned and stay alive during the animation.
    animationController_ = std::make_shared<LevelClimbProgressionViewAnimationController>(
        animationConfig.get(), stages_, data.Current, data.Previous, lanes);
    animationController_->SnapToStart();
}

Fibers::Routine LevelClimbProgressionView::AnimateProgression() {
    if (!animationController_) co_return;
    // This copy keeps the controller alive while its routine runs, even if another Refresh
    // replaces the member. Before the first Refresh there is no controller and the routine ends at
    // once.
    auto controller = animationController_;
    co_yield controller->AnimateToCurrent();
}

// ---- Completed view.

void LevelClimbCompletedView::Awake() {
    if (closeButton) closeClicked_ = closeButton->onClick().AddListener([this] { InvokeClose(); });
}

void LevelClimbCompletedView::SetPlayerPosition(std::int32_t position, std::int32_t numberOfWinners) {
    for (const auto& pivot : positionPivots)
        LevelClimbViewsHelpers::SetActive(pivot, false);
    if (positionPivots.empty()) return;
    const auto last = static_cast<std::int32_t>(positionPivots.size()) - 1;
    // The last pivot serves players outside the winning ranks. With four pivots and three winners,
    // position 2 selects pivot 1, and position 7 selects pivot 3.
    const std::int32_t index = position > numberOfWinners ? last : std::clamp(position - 1, 0, last);
    LevelClimbViewsHelpers::SetActive(positionPivots[static_cast<std::size_t>(index)], true);
}

void LevelClimbCompletedView::SetReward(const std::string& rewardText) {
    Engine::UI::Text* label = rewardLabel.get();
    if (label == nullptr) return;
    label->SetText(rewardText.empty() ? std::string() : System::Format(rewardFormat, rewardText));
    // Hides the whole label when there is no reward, so the format's fixed words don't appear
    // alone.
    label->gameObject()->SetActive(!rewardText.empty());
}

void LevelClimbCompletedView::SetCanStartNew(bool canStartNew) {
    for (const auto& pivot : newRacePivots)
        LevelClimbViewsHelpers::SetActive(pivot, canStartNew);
    for (const auto& pivot : raceOverPivots)
        LevelClimbViewsHelpers::SetActive(pivot, !canStartNew);
}

// ---- Side button.

LevelClimbFeatureButton::LevelClimbFeatureButton(const LevelClimbFeatureButton& other)
    : ProgressionFeatureButton(other), progressBar(other.progressBar), rankLabel(other.rankLabel),
      tokensAnimator(other.tokensAnimator), buttonBounceAnimator(other.buttonBounceAnimator),
      notifications(other.notifications), rankTransform(other.rankTransform),
      featureTimer(other.featureTimer), rankTransformShownPosition(other.rankTransformShownPosition),
      rankTransformHiddenPosition(other.rankTransformHiddenPosition),
      rankTransformCurve(other.rankTransformCurve), rankTransformDuration(other.rankTransformDuration),
      button(other.button) {}

void LevelClimbFeatureButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokeButtonPressed(); });
    // An empty text hides the label until SetState chooses one.
    SetStateLabel("");
}

void LevelClimbFeatureButton::OnDestroy() {
    click_.Reset();
    // Both fibers work on this button's parts, so they are stopped here. Resetting the two
    // pointers also turns off the check for the end in Update.
    animationFiber_.Terminate();
    rankFiber_.Terminate();
    activation_.reset();
    tournament_.reset();
}

void LevelClimbFeatureButton::Inject(
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
    std::shared_ptr<LC::ILevelClimbTournament> tournament) {
    activation_ = std::move(activation);
    tournament_ = std::move(tournament);
}

void LevelClimbFeatureButton::SnapTo(float progress) {
    if (progressBar) progressBar->SetFill(progress);
}

Fibers::Routine LevelClimbFeatureButton::AnimateTo(float progressPercentage) {
    if (!progressBar) co_return;
    // Starts from the fill now shown, so a bar caught halfway goes on from there.
    co_yield progressBar->AnimateProgress(progressBar->CurrentFill(), progressPercentage);
}

// The bounce waits until the tokens have finished flying; a missing animator just drops its step.
Fibers::Routine LevelClimbFeatureButton::TokensThenBounce(std::int32_t points) {
    if (tokensAnimator) co_yield tokensAnimator->AnimateTokens(points);
    if (buttonBounceAnimator) co_yield buttonBounceAnimator->Animate();
}

Fibers::Routine LevelClimbFeatureButton::AnimateTokens(std::int32_t points) {
    Engine::Ref<LevelClimbFeatureButton> self(this);
    // Registered before the inner fiber starts, so that when this routine exits the token
    // animation is stopped with it.
    co_yield Fibers::Fiber::OnExit{[self] {
        if (self) self->animationFiber_.Terminate();
    }};
    // Ends an animation still running from an earlier call before the new one takes over the same
    // fiber.
    animationFiber_.Terminate();
    animationFiber_.Start(TokensThenBounce(points));
    // The inner fiber is stepped by Update, so this routine just looks once per step whether it
    // has ended or the button is gone.
    while (self && !self->animationFiber_.IsTerminated())
        co_yield nullptr;
}

void LevelClimbFeatureButton::SetState(State state, std::int32_t rank) {
    state_ = state;
    switch (state) {
    case State::CanClaim:
        SetRank(rank);
        if (notifications) notifications->ShowRewardBadge(1);
        SetStateLabel(L::Get("Claim"));
        break;
    case State::InProgress:
        SetRank(rank);
        if (notifications) notifications->HideNotifications();
        SetStateLabel("");
        break;
    case State::CanJoin:
        // The rank argument is ignored here: before joining there is no rank, and 0 makes SetRank
        // hide the display.
        SetRank(0);
        if (notifications) notifications->ShowAttentionBadge("!", true);
        SetStateLabel(L::Get("Join"));
        break;
    }
    if (featureTimer) featureTimer->UpdateCache();
}

void LevelClimbFeatureButton::SetRank(std::int32_t rank) {
    // Ranks from 1 show their number and slide to the shown position; 0 or less shows "#" and
    // slides to the hidden one.
    const bool shown = rank >= 1;
    if (rankLabel) rankLabel->SetText(shown ? std::to_string(rank) : std::string("#"));
    rankFiber_.Terminate();
    if (!rankTransform) return;
    // Starts at the present position, so a change during an earlier slide continues from there
    // without a jump.
    rankFiber_.Start(
        ::FiberAnimation::MoveLocalTransform(rankTransform, rankTransform->localPosition(),
                                             shown ? rankTransformShownPosition : rankTransformHiddenPosition,
                                             rankTransformCurve, rankTransformDuration));
}

void LevelClimbFeatureButton::SetStateLabel(const std::string& text) {
    if (!notifications) return;
    // Blank text hides the label instead of showing an empty one.
    if (LevelClimbViewsHelpers::IsBlank(text))
        notifications->HideLabel();
    else
        notifications->ShowLabel(text);
}

void LevelClimbFeatureButton::Update() {
    // The button steps both of its fibers itself, so the token and rank animations advance only
    // while Update is called.
    animationFiber_.Step();
    if (!rankFiber_.IsTerminated()) rankFiber_.Step();
    // Checked on every update, so once the time has run out and the player is in no tournament
    // this replaces the label chosen by SetState. Until Inject supplies both pointers the check is
    // skipped.
    if (activation_ && tournament_ && !tournament_->IsInTournament() && activation_->GetSecondsLeft() <= 0)
        SetStateLabel(L::Get("Ended"));
}

// ---- Intro parts.

void LevelClimbJoinButton::Awake() {
    // The base class runs first on waking and last on destruction, so the click listener exists
    // only between the two.
    ComponentLifecycleBroadcaster::Awake();
    if (button) click_ = button->onClick().AddListener([this] { InvokeJoinRequested(); });
}

void LevelClimbJoinButton::OnDestroy() {
    click_.Reset();
    ComponentLifecycleBroadcaster::OnDestroy();
}

void LevelClimbIntroStage::Refresh(const LevelClimbIntroStageData& data) {
    LevelClimbViewsHelpers::SetActive(selectedVisuals, data.IsCurrent);
    if (chest) chest->Refresh({.IsOpen = data.IsOpened});
    // Clears old icons first, because a stage can be refreshed more than once and would otherwise
    // collect duplicates.
    LevelClimbViewsHelpers::FillRewardsUnder(LevelClimbViewsHelpers::ContentRootOf(rewardTooltip.get()),
                                             rewardIconFactory_.get(), data.FirstPlaceRewards, true);
}

// Must come before Refresh: a stage without the factory leaves its tooltip unfilled.
void LevelClimbIntroStages::Initialize(
    const std::shared_ptr<ILevelClimbRewardIconFactory>& rewardIconFactory) {
    for (const auto& stage : stages)
        if (stage) stage->Initialize(rewardIconFactory);
}

void LevelClimbIntroStages::Refresh(std::int32_t currentTier, bool hasSeveralTiers,
                                    const std::vector<TierRewardsViewData>& tierRewards) {
    // With a single tier the stages aren't updated, as their pivot is hidden below.
    if (hasSeveralTiers)
        for (std::size_t index = 0; index < stages.size(); ++index) {
            if (!stages[index]) continue;
            const auto position = static_cast<std::int32_t>(index);
            LevelClimbIntroStageData data;
            // With currentTier 1, stage 0 is opened, stage 1 is current and stage 2 is neither.
            data.IsCurrent = position == currentTier;
            data.IsOpened = position < currentTier;
            // A stage beyond the reward list keeps an empty list, which clears its tooltip.
            if (index < tierRewards.size()) data.FirstPlaceRewards = tierRewards[index].FirstPlaceRewards;
            stages[index]->Refresh(data);
        }
    LevelClimbViewsHelpers::SetActive(stagesPivot, hasSeveralTiers);
}

void LevelClimbIntroView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { Close(); });
    if (joinButton)
        joined_ = joinButton->OnSuccess().Subscribe([this] {
            // Marked before closing, so that code run by Close already finds it set. The close
            // button closes the view without this mark.
            SetIntroButtonClicked();
            Close();
        });
}

void LevelClimbIntroView::OnDestroy() {
    // Both handlers capture this view, so they are released when it is destroyed.
    close_.Reset();
    joined_.Reset();
}

} // namespace Client::LevelClimbClient
