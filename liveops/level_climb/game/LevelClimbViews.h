/*
 * Declares the engine components that show a race in lanes, from the intro and join button through
 * the progression screen to the result screen, plus the side button that reports rank and
 * progress. View data is pushed down: the progression view takes it in Refresh and hands its lanes
 * to a controller, which works out how far and how long each one travels along a shared list of
 * stage positions. User input goes the other way, through signals that a button click raises and
 * that outside code subscribes to. Collaborators such as the icon factory arrive after
 * construction, through Initialize or Inject, so those calls have to come before work that uses
 * them. Long animations are returned as routines for the caller to run.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
// The names alone are enough here, because these types appear only as pointers or inside Ref and
// shared_ptr. A source file that calls into them needs their full headers.
class Animator;
} // namespace Engine
namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
class FeatureButtonFlyingTokensAnimator;
class FeatureButtonNotifications;
class RadialProgressBar;
} // namespace Client::CanvasElements
namespace Client::FeatureTimer {
class FeatureTimerWidget;
}
namespace Client::Chest {
class ChestAnimator;
}
namespace Client::Tooltips {
class SimpleTooltipWidget;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
}
namespace KorvaneModules::KorvaneUI {
class BaseElementAnimation;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

namespace Client::LevelClimbClient {

// ---- The progression view.

class LevelClimbProgressionViewAnimationConfig final : public Engine::ScriptBehaviour {
public:
    LevelClimbProgressionViewAnimationConfig() = default;
    LevelClimbProgressionViewAnimationConfig(const LevelClimbProgressionViewAnimationConfig&) = default;

    // Template settings.
    Engine::AnimationCurve travelCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float minTravelTime = 1.0f;
    // With the defaults, a distance of 200 at this rate comes to 1.0, the same as minTravelTime.
    float travelTimePerUnit = 0.005f;

    // Returns a reference into the component, so a holder sees a later SetTravelCurve and must not
    // keep it beyond the component's life. Take a copy when the curve has to stay the same for a
    // whole animation.
    const Engine::AnimationCurve& TravelCurve() const { return travelCurve; }
    void SetTravelCurve(Engine::AnimationCurve curve) { travelCurve = std::move(curve); }
    // The rank plays no part.
    float GetTranslationDuration(float distance, std::int32_t rank) const;
};

// The local x of every stage marker: the start, one per level done, then the final podium.
class LevelClimbProgressionViewStages {
public:
    // The parent is used during construction only, as no member keeps it. The positions are
    // therefore a snapshot: if a marker moves or the number of stages changes, a new object has to
    // be built.
    LevelClimbProgressionViewStages(float spawn, Engine::Vector3 start, float end, float final,
                                    std::int32_t numberOfStages, Engine::Transform* parent);
    // The reference is to the member itself and is valid only as long as this object lives.
    const std::vector<float>& Positions() const { return positions_; }
    float GetSpawnPosition() const { return spawnPosition_; }
    float GetPosition(std::int32_t index) const;
    // The first index whose position is at least pos, capped at the level count; 0 beyond all.
    std::int32_t GetMostRecentStageIndex(float pos) const;

private:
    // Kept apart from positions_, so the spawn point takes up no stage index and index 0 is the
    // start.
    float spawnPosition_ = 0;
    std::vector<float> positions_;
};

class LevelClimbCharacterAnimation final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* IdleState = "Character_LevelClimb";
    static constexpr const char* MoveState = "Character_LevelClim_Move";

    LevelClimbCharacterAnimation() = default;
    LevelClimbCharacterAnimation(const LevelClimbCharacterAnimation&) = default;

    Engine::Ref<Engine::Animator> animator;

    void PlayIdle();
    // From a random point, so the lanes do not move in step.
    void PlayIdleWithRandomOffset();
    void PlayMove();
};

class LevelClimbProgressionIndicator final : public Engine::ScriptBehaviour {
public:
    LevelClimbProgressionIndicator() = default;
    LevelClimbProgressionIndicator(const LevelClimbProgressionIndicator&) = default;

    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::GameObject> visibilityRoot;

    void ShowProgress(std::int32_t amount);

protected:
    void Awake() override;
};

class LevelClimbRankIndicator final : public Engine::ScriptBehaviour {
public:
    LevelClimbRankIndicator() = default;
    LevelClimbRankIndicator(const LevelClimbRankIndicator&) = default;

    // Entry i for rank i + 1.
    std::vector<Engine::Ref<Engine::GameObject>> positionIndicators;
    Engine::Ref<KorvaneModules::KorvaneUI::BaseElementAnimation> animation;
    Engine::Ref<Engine::UI::Button> tooltipButton;

    void SetUnused();
    // Places count from 1 here, in line with positionIndicators: place 1 belongs to entry 0 and
    // place 3 to entry 2. A zero-based value would light the wrong entry or fall outside the list.
    Fibers::Routine AnimateRank(std::int32_t position);

protected:
    void Awake() override;
};

class LevelClimbProgressionLaneReward final : public Engine::ScriptBehaviour {
public:
    LevelClimbProgressionLaneReward() = default;
    // The defaulted copy takes the private state too, so a copy made from a component in use
    // begins with that one's rank_ and particlesShownOnce_ rather than with 0 and false.
    LevelClimbProgressionLaneReward(const LevelClimbProgressionLaneReward&) = default;

    std::vector<Engine::Ref<Engine::GameObject>> rankImages;
    std::vector<Engine::Ref<Engine::GameObject>> presentImages;
    std::vector<Engine::Ref<Client::Chest::ChestAnimator>> chestAnimators;
    Engine::Ref<Engine::GameObject> visibilityRoot;
    Engine::Ref<Engine::GameObject> particlesRoot;
    Engine::Ref<KorvaneModules::KorvaneUI::BaseElementAnimation> animation;

    void Show(std::int32_t rank);
    Fibers::Routine AnimateIn(std::int32_t rank);
    std::int32_t Rank() const { return rank_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetState(std::int32_t rank);

    // Ranks count from 1, so the starting 0 stands for no place at all.
    std::int32_t rank_ = 0;
    bool particlesShownOnce_ = false;
};

class LevelClimbProgressionLane final : public Engine::ScriptBehaviour {
public:
    LevelClimbProgressionLane() = default;
    LevelClimbProgressionLane(const LevelClimbProgressionLane& other);

    // Template settings.
    Engine::Ref<Engine::UI::Text> playerNameLabel;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    Engine::Ref<Engine::GameObject> nameplate;
    Engine::Ref<Engine::UI::Image> teamIcon;
    Engine::Ref<Engine::Transform> vehicle;
    Engine::Ref<Engine::GameObject> vehicleParticles;
    Engine::Ref<LevelClimbProgressionLaneReward> laneReward;
    Engine::Ref<LevelClimbProgressionIndicator> progressionIndicator;
    Engine::Ref<LevelClimbRankIndicator> rankIndicator;
    Engine::Ref<Engine::Component> userImageWidget;
    Engine::Ref<LevelClimbCharacterAnimation> characterAnimation;
    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> rewardTooltip;
    Engine::Ref<Engine::UI::Text> tooltipText;
    // The braces mark where the place name goes: with firstPlaceString in it the text reads
    // "Finish 1st to win:". A replacement text needs the same {0}, or the place has nowhere to
    // appear.
    std::string tooltipString = "Finish {0} to win:";
    std::string firstPlaceString = "1st";
    std::string secondPlaceString = "2nd";
    std::string thirdPlaceString = "3rd";
    Engine::Ref<Engine::Transform> inProgressTooltipPivot;
    Engine::Ref<Engine::Transform> completeTooltipPivot;
    Engine::Ref<Engine::UI::Button> claimButton;

    // The signal is handed out by mutable reference so that a listener can subscribe.
    // InvokeClaimPressed takes no argument, so the number sent with the signal has to come from
    // the lane's own state.
    Engine::Signal<std::int32_t>& ClaimPressed() { return claimPressed_; }
    // Both pointers are null until this runs, since no constructor takes them, so it has to come
    // before work that needs images or reward icons. They are shared, which keeps both services
    // alive for as long as the lane holds them.
    void Initialize(std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
                    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory);
    void Refresh(const LaneViewData& data);
    void SetUnused();
    void SetVehiclePosition(float value);
    float GetVehiclePosition() const;
    void SetCurrentProgress(std::int32_t numberOfStages);
    // The curve is taken by value because the routine runs on over many frames. With its own copy
    // it is not affected if the config's curve is replaced, or the config destroyed, halfway
    // through.
    Fibers::Routine AnimateTravel(Engine::AnimationCurve curve, float destinationValue, float duration);
    Fibers::Routine AnimateStop();
    Fibers::Routine AnimateFinished(std::int32_t rank);
    Fibers::Routine AnimateResult(std::int32_t rank);
    Fibers::Routine AnimateRank(std::int32_t rank);
    // Bound to the claim button: the local player's lane only.
    void InvokeClaimPressed();
    std::int32_t Rank() const { return rank_; }
    bool HasRewardToClaim() const { return hasRewardToClaim_; }
    // The text the reward tooltip was last filled with.
    std::string TooltipText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FillTooltip(std::int32_t rank);

    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory_;
    RankRewardLists rewardsByRank_;
    std::int32_t rank_ = 0;
    bool isLocalUser_ = false;
    bool hasRewardToClaim_ = false;
    bool becameActive_ = false;
    Engine::Signal<std::int32_t> claimPressed_;
    // Kept as a member because the connection to the claim button has to last beyond Awake. It
    // belongs to this one lane, and a second lane needs a subscription of its own.
    Engine::Subscription claimClicked_;
};

// Trails the rearmost active character's nameplate and never passes the limiter.
class LevelClimbNameplateAnimator final : public Engine::ScriptBehaviour {
public:
    LevelClimbNameplateAnimator() = default;
    LevelClimbNameplateAnimator(const LevelClimbNameplateAnimator&) = default;

    std::vector<Engine::Ref<Engine::Transform>> targets;
    std::vector<Engine::Ref<Engine::Transform>> chasers;
    Engine::Ref<Engine::Transform> limiter;
    float followDistance = 0;

protected:
    // Runs after the frame's ordinary updates, so the characters have already moved when the
    // nameplates follow them. In Update the outcome would depend on which component happened to
    // run first.
    void LateUpdate() override;
};

// Plays one change of standings, from a previous progression to a current one. There are no
// setters, so new standings, stages or lanes call for a new controller. It is a plain class and
// not a component, and it shares ownership of the stages and both progressions so that they
// outlast a running animation.
class LevelClimbProgressionViewAnimationController {
public:
    LevelClimbProgressionViewAnimationController(LevelClimbProgressionViewAnimationConfig* animationConfig,
                                                 std::shared_ptr<LevelClimbProgressionViewStages> stages,
                                                 std::shared_ptr<LevelClimbProgression> current,
                                                 std::shared_ptr<LevelClimbProgression> previous,
                                                 std::vector<Engine::Ref<LevelClimbProgressionLane>> lanes)
        : animationConfig_(animationConfig), stages_(std::move(stages)), current_(std::move(current)),
          previous_(std::move(previous)), lanes_(std::move(lanes)) {}
    void SnapToStart();
    Fibers::Routine AnimateToCurrent();
    // The destination and time of each lane that animates, in lane order.
    struct LaneTravel {
        float destination = 0;
        float duration = 0;
    };
    // The index here is not a lane index, because lanes that stay still are left out. If the first
    // and third lanes move and the second does not, entry 1 describes the third lane. The result
    // is built by value, so changing it does not affect the animation.
    std::vector<LaneTravel> Travels() const;

private:
    // Everything is passed by value so that the routine owns what it reads. References to a
    // caller's locals or to a vector element could dangle once the routine is resumed on a later
    // frame.
    Fibers::Routine LaneSequence(Engine::Ref<LevelClimbProgressionLane> lane,
                                 LevelClimbPlayerProgression player, LaneTravel travel);
    Fibers::Routine IndicatorAnimation(float duration);

    Engine::Ref<LevelClimbProgressionViewAnimationConfig> animationConfig_;
    std::shared_ptr<LevelClimbProgressionViewStages> stages_;
    std::shared_ptr<LevelClimbProgression> current_;
    std::shared_ptr<LevelClimbProgression> previous_;
    std::vector<Engine::Ref<LevelClimbProgressionLane>> lanes_;
};

class LevelClimbProgressionView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureFullScreenMainView {
public:
    LevelClimbProgressionView() = default;
    LevelClimbProgressionView(const LevelClimbProgressionView& other);

    // Template settings.
    Engine::Ref<LevelClimbProgressionViewAnimationConfig> animationConfig;
    Engine::Ref<LevelClimbProgressionLane> lane1, lane2, lane3, lane4, lane5;
    // These four match the spawn, start, end and final arguments of
    // LevelClimbProgressionViewStages. Only the start goes in as a full vector; the others are
    // reduced to a single float.
    Engine::Ref<Engine::Transform> playerSpawnPosition, playerStartPosition, playerEndPosition,
        playerFinalPosition;
    Engine::Ref<Engine::UI::Text> tierDescription;
    Engine::Ref<Client::Chest::ChestAnimator> chestAnimator;
    Engine::Ref<Engine::GameObject> image1Stage;
    Engine::Ref<Engine::GameObject> image3Stages;
    std::vector<Engine::Ref<Client::Chest::ChestAnimator>> stageChests;
    std::string didNotFinishString = "You did not finish in time";
    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> chestTooltip;
    std::vector<Engine::Ref<Client::Tooltips::SimpleTooltipWidget>> stageChestTooltips;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& ClosePressed() { return closePressed_; }
    Engine::Signal<std::int32_t>& ClaimPressed() { return claimPressed_; }
    void Initialize(std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
                    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory);
    // Gathers the five separate lane fields into one list, so that shared steps can loop over
    // them. The vector is a fresh copy: adding or removing entries leaves the fields alone, while
    // the lanes it refers to are the real ones.
    std::vector<Engine::Ref<LevelClimbProgressionLane>> GetLanes() const;
    void Refresh(const LevelClimbProgressionViewData& data);
    Fibers::Routine AnimateProgression();
    // Bound to the close button.
    void InvokeClosePressed() { closePressed_.Raise(); }
    // Null until the view has built its stages, and so is the controller below, so check before
    // use. Both getters return a reference to the member; copy the shared_ptr to keep the object
    // after the view replaces it.
    const std::shared_ptr<LevelClimbProgressionViewStages>& Stages() const { return stages_; }
    const std::shared_ptr<LevelClimbProgressionViewAnimationController>& AnimationController() const {
        return animationController_;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTooltipRewards(Client::Tooltips::SimpleTooltipWidget* tooltip,
                           const std::vector<TierRewardsViewData>& tierRewards, std::int32_t tierIndex);

    // Kept separately from the tierDescription label, because writing the finished text into the
    // label overwrites the placeholder. Each later fill has to start from this unfilled format.
    std::string tierDescriptionFormat_;
    std::shared_ptr<LevelClimbProgressionViewStages> stages_;
    // Build stages_ first, since the controller takes it in its constructor and keeps its own
    // shared_ptr. Replacing stages_ alone would leave the controller moving lanes along the old
    // positions, so the two have to be renewed together.
    std::shared_ptr<LevelClimbProgressionViewAnimationController> animationController_;
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory_;
    Engine::Signal<> closePressed_;
    Engine::Signal<std::int32_t> claimPressed_;
    // One subscription for each lane's claim signal. Claims from the lanes are passed on through
    // the view's own claimPressed_, so a listener outside subscribes once and need not know about
    // the lanes.
    std::vector<Engine::Subscription> laneClaims_;
    Engine::Subscription closeClicked_;
};

// ---- The completed view.

class LevelClimbCompletedView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    LevelClimbCompletedView() = default;
    // Copies the base and the template settings but leaves out onClose_ and closeClicked_. A copy
    // thus starts with no listeners and no click connection, and closing it does not notify those
    // of the original. A new template field has to be added to this list, or copies will silently
    // get its default.
    LevelClimbCompletedView(const LevelClimbCompletedView& other)
        : CanvasView(other), positionPivots(other.positionPivots), newRacePivots(other.newRacePivots),
          raceOverPivots(other.raceOverPivots), closeButton(other.closeButton),
          rewardLabel(other.rewardLabel), rewardFormat(other.rewardFormat) {}

    // One banner per winning place, first place first, and last the banner for every other place.
    std::vector<Engine::Ref<Engine::GameObject>> positionPivots;
    std::vector<Engine::Ref<Engine::GameObject>> newRacePivots;
    std::vector<Engine::Ref<Engine::GameObject>> raceOverPivots;
    Engine::Ref<Engine::UI::Button> closeButton;
    // What the place paid, under its banner; hidden for a place that pays nothing.
    Engine::Ref<Engine::UI::Text> rewardLabel;
    std::string rewardFormat = "Your chest: {0}";

    Engine::Signal<>& OnClose() { return onClose_; }
    // The number of winners decides which places have a banner of their own. With three winners
    // positionPivots has four entries: place 2 belongs to entry 1, while places 4 and 5 share
    // entry 3, the last.
    void SetPlayerPosition(std::int32_t position, std::int32_t numberOfWinners);
    // Expects the reward already turned into text; rewardFormat only adds the words around it.
    // With "50 coins" the label would read "Your chest: 50 coins".
    void SetReward(const std::string& rewardText);
    // Chooses between the two sets of objects, newRacePivots when another race can begin and
    // raceOverPivots when it cannot.
    void SetCanStartNew(bool canStartNew);
    void InvokeClose() { onClose_.Raise(); }

protected:
    void Awake() override;
    // Ends the click connection together with the view, so that a button which outlives it does
    // not call into a destroyed object.
    void OnDestroy() override { closeClicked_.Reset(); }

private:
    Engine::Signal<> onClose_;
    Engine::Subscription closeClicked_;
};

// ---- The side button.

class LevelClimbFeatureButton final : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    enum class State : std::int32_t { CanJoin = 0, InProgress = 1, CanClaim = 2 };

    LevelClimbFeatureButton() = default;
    LevelClimbFeatureButton(const LevelClimbFeatureButton& other);

    // Template settings.
    Engine::Ref<Client::CanvasElements::RadialProgressBar> progressBar;
    Engine::Ref<Engine::UI::Text> rankLabel;
    Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> tokensAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> buttonBounceAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonNotifications> notifications;
    Engine::Ref<Engine::Transform> rankTransform;
    Engine::Ref<Client::FeatureTimer::FeatureTimerWidget> featureTimer;
    Engine::Vector3 rankTransformShownPosition;
    Engine::Vector3 rankTransformHiddenPosition;
    // Runs from 0 to 1 on both axes, so it is read with the share of time passed and not with raw
    // time: 0.125 into a rankTransformDuration of 0.25 is read at 0.5. The result is then the
    // share of the way between the hidden and shown positions.
    Engine::AnimationCurve rankTransformCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float rankTransformDuration = 0.25f;
    Engine::Ref<Engine::UI::Button> button;

    // Both pointers are null until this call, so it has to come before a click or a state change
    // that relies on them.
    void Inject(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
                std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament);
    void SnapTo(float progress);
    Fibers::Routine AnimateTo(float progressPercentage);
    Fibers::Routine AnimateTokens(std::int32_t points);
    void SetState(State state, std::int32_t rank);
    void SetRank(std::int32_t rank);
    void SetStateLabel(const std::string& text);
    State CurrentState() const { return state_; }
    // Looks at the rank fiber alone, so a token or bounce animation does not count as movement. It
    // stays true until that fiber has ended, whatever state_ says by then.
    bool IsRankMoving() const { return !rankFiber_.IsTerminated(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Joins the two animations into one routine, so the bounce begins when the tokens have
    // finished and not alongside them.
    Fibers::Routine TokensThenBounce(std::int32_t points);

    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    State state_ = State::CanJoin;
    // A fiber in the Manual bucket moves on only when its owner steps it, which is why the button
    // overrides Update. Without that step the rank would stop partway and IsRankMoving would stay
    // true. The rank has its own fiber, separate from animationFiber_, so that starting one
    // animation does not replace the other.
    Fibers::Fiber rankFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    Engine::Subscription click_;
};

// ---- The intro view and its parts.

class LevelClimbJoinButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    LevelClimbJoinButton() = default;
    // Only the base and the button are copied. Both signals and the click connection start fresh,
    // so listeners on the template do not hear clicks on its copies.
    LevelClimbJoinButton(const LevelClimbJoinButton& other)
        : ComponentLifecycleBroadcaster(other), button(other.button) {}

    Engine::Ref<Engine::UI::Button> button;

    // Says only that the player asked to join. The outcome is reported separately: whoever handles
    // the request calls InvokeOnSuccess once the join has worked. Closing the intro on this signal
    // would dismiss it even when the join fails.
    Engine::Signal<>& JoinRequested() { return joinRequested_; }
    // What a successful join does to the view around the button (the intro closes).
    Engine::Signal<>& OnSuccess() { return onSuccess_; }
    void InvokeJoinRequested() { joinRequested_.Raise(); }
    void InvokeOnSuccess() { onSuccess_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> joinRequested_, onSuccess_;
    Engine::Subscription click_;
};

struct LevelClimbIntroStageData {
    bool IsCurrent = false;
    bool IsOpened = false;
    std::vector<LevelClimbReward> FirstPlaceRewards;
};

class LevelClimbIntroStage final : public Engine::ScriptBehaviour {
public:
    LevelClimbIntroStage() = default;
    LevelClimbIntroStage(const LevelClimbIntroStage&) = default;

    Engine::Ref<Engine::GameObject> selectedVisuals;
    Engine::Ref<Client::Chest::ChestAnimator> chest;
    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> rewardTooltip;

    // Call before Refresh, as the factory is null until then. A second call replaces the factory.
    // The defaulted copy constructor copies the pointer, so a copied stage shares the same
    // factory.
    void Initialize(std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory) {
        rewardIconFactory_ = std::move(rewardIconFactory);
    }
    void Refresh(const LevelClimbIntroStageData& data);

private:
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory_;
};

class LevelClimbIntroStages final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    LevelClimbIntroStages() = default;
    // The list of stages is copied as references, so this constructor creates no new stage
    // objects.
    LevelClimbIntroStages(const LevelClimbIntroStages& other)
        : ComponentLifecycleBroadcaster(other), stages(other.stages), stagesPivot(other.stagesPivot) {}

    std::vector<Engine::Ref<LevelClimbIntroStage>> stages;
    Engine::Ref<Engine::GameObject> stagesPivot;

    // Taken by const reference because one factory serves several stages. Each stage's Initialize
    // takes its own shared_ptr by value, so it has to be given a copy; moving the pointer into the
    // first stage would leave the rest with null.
    void Initialize(const std::shared_ptr<ILevelClimbRewardIconFactory>& rewardIconFactory);
    void Refresh(std::int32_t currentTier, bool hasSeveralTiers,
                 const std::vector<TierRewardsViewData>& tierRewards);
};

class LevelClimbIntroView final : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView {
public:
    LevelClimbIntroView() = default;
    // The two subscriptions are left out, so a copy has no connections until its own Awake makes
    // them.
    LevelClimbIntroView(const LevelClimbIntroView& other)
        : ProgressionFeatureIntroView(other), closeButton(other.closeButton), joinButton(other.joinButton) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<LevelClimbJoinButton> joinButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Two ways out of the intro: a click on the close button, and the join button's OnSuccess.
    // They are held separately because they come from different signals, and both have to be
    // released when the view is destroyed.
    Engine::Subscription close_, joined_;
};

// Registers the bundle's templates and the views' component types (once).
void RegisterLevelClimbTemplates();

} // namespace Client::LevelClimbClient
