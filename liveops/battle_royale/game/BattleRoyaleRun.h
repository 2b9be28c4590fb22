/*
 * Declares the parts of a run and wires them together through shared pointers given to their
 * constructors. A level result enters through BattleRoyaleProgressionFeatureClient, which saves a
 * snapshot and then updates or ends the sprint. BattleRoyaleAfterLevelPlacement runs only while
 * such a snapshot exists, shows the main view and clears it. The feature button takes another
 * path, through BattleRoyaleMainFlow, which picks a view by progression state or asks the
 * placement hooks to run through BattleRoyaleEvents. The animation state and the event hub carry
 * information between these parts, so each must be one shared object.
 */
#pragma once

// The battle royale as the player meets it, short of its screens: whether it can be shown, the
// seeded field of opponents, the snapshot a level result leaves for the main view, the numbers the
// views show, the reward hand-out, and what a level's result does to the run.
#include "boot/placements/Placements.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/hooks/HookList.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleShared.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Items {
// Forward declarations are enough for the shared_ptr members below; the code that calls these
// interfaces needs their full definitions.
class IItems;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::ProfileAvatars {
class IProfileAvatars;
}

namespace Client::BattleRoyale {

using Feature::IBattleRoyaleActivator;

// ---- readiness, theme, the game's own events ------------------------------------------------------

class IBattleRoyaleReadyQuery {
public:
    virtual ~IBattleRoyaleReadyQuery() = default;
    // Stricter than IsReady, as it also needs a live internet connection. It can turn false in the
    // middle of a run when the network drops.
    virtual bool CanShowFeature() = 0;
    // Needs an active feature with its assets available, but says nothing about the connection or
    // the state of the run.
    virtual bool IsReady() = 0;
    // Decides whether the side button shows: a run to play, or a won pot not yet taken.
    virtual bool CanPlayOrRepeat() = 0;
};

// Keeps no answers: each call asks the collaborators again, so two calls in a row may differ. A
// null assets_ or connection_ makes the checks that use it false, while the other three pointers
// are used unchecked and must be set.
class BattleRoyaleReadyQuery final : public IBattleRoyaleReadyQuery {
public:
    BattleRoyaleReadyQuery(
        std::shared_ptr<IBattleRoyaleActivator> activator,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connection,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards)
        : activator_(std::move(activator)), assets_(std::move(assets)), connection_(std::move(connection)),
          progression_(std::move(progression)), rewards_(std::move(rewards)) {}
    bool CanShowFeature() override;
    bool IsReady() override;
    bool CanPlayOrRepeat() override;

private:
    std::shared_ptr<IBattleRoyaleActivator> activator_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connection_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards_;
};

class BattleRoyaleThemeNameRetriever final
    : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<Feature::BattleRoyaleMetaData>,
      public KorvaneModules::FeatureThemes::IFeatureThemeNameProvider {
public:
    // The metadata is ignored here and in GetThemeName, so all instances of the event share one
    // theme.
    bool CanUseTheme(const Feature::BattleRoyaleMetaData&) override { return true; }
    std::string GetThemeName(const Feature::BattleRoyaleMetaData&) override {
        return BattleRoyaleFeatureIdentification::ThemeName;
    }
    std::string FeatureType() const override { return BattleRoyaleFeatureIdentification::FeatureType; }
    // Every instance has the one display name local notifications use.
    std::string Get(const KorvaneModules::FeatureThemes::FeatureData&) override {
        return BattleRoyaleFeatureIdentification::DisplayName;
    }
};

// The game's own hub, apart from the package's events.
class BattleRoyaleEvents final {
public:
    // Public so that subscribers can add their hooks directly. Unlike the two signals, the hooks
    // return a routine that the caller can wait on.
    KorvaneModules::PuzzleGames::GameCore::HookList<> RestartPlacementFlow;
    // Returns the hub's own signal by reference, so subscribers must not use it after the hub is
    // gone.
    Engine::Signal<>& ResetProgression() { return resetProgression_; }
    Engine::Signal<>& IntroViewShown() { return introViewShown_; }
    // The main flow yields the returned routine and, when it started from Ready, looks at the
    // progression state again afterwards.
    Fibers::Routine InvokeRestartPlacementFlow() { return RestartPlacementFlow.InvokeAll(); }
    // Raised by the after-level placement when the main view has closed on a failed run.
    void InvokeResetProgression() { resetProgression_.Raise(); }
    void InvokeIntroViewShown() { introViewShown_.Raise(); }

private:
    Engine::Signal<> resetProgression_, introViewShown_;
};

// ---- avatars ------------------------------------------------------------------------------------

struct BattleRoyaleAvatar {
    // Empty when the profile has no avatar or id, or when a drawn sprite was null.
    std::string ImageId;
    // The profile's own type for the player, and GeneratedImageType for drawn opponents.
    std::string ImageType;
    // Compares the picture and not the person: two opponents who drew the same sprite are equal,
    // so equality cannot be used to find a particular player.
    bool operator==(const BattleRoyaleAvatar&) const = default;
};

class IBattleRoyaleAvatarSeedRetriever {
public:
    virtual ~IBattleRoyaleAvatarSeedRetriever() = default;
    // Must stay the same for as long as one run lasts. The opponents are drawn again from this
    // seed on every call, and a change in the middle of a run would swap the whole field between
    // two views.
    virtual std::int32_t GetSeed() = 0;
};

// The instance id's stable 32-bit hash plus the run's attempt, wrapping: the same run always draws
// the same field, the next attempt another.
class BattleRoyaleAvatarSeedRetriever final : public IBattleRoyaleAvatarSeedRetriever {
public:
    BattleRoyaleAvatarSeedRetriever(
        std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression)
        : activation_(std::move(activation)), progression_(std::move(progression)) {}
    // Reads the attempt live, so once the attempt counter moves on, the old field can no longer be
    // drawn through this method.
    std::int32_t GetSeed() override;

private:
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
};

std::int32_t StableTextHash(const std::string& text);

class IBattleRoyaleAvatarGenerator {
public:
    virtual ~IBattleRoyaleAvatarGenerator() = default;
    // The player first, then at most maxAvatars opponents (all of them for maxAvatars below 1).
    virtual std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t maxAvatars) = 0;
    // Gives a new draw on each call and does not include the player. A count of zero or less
    // returns an empty list.
    virtual std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t numberOfAvatars) = 0;
};

class BattleRoyaleAvatarGenerator final : public IBattleRoyaleAvatarGenerator {
public:
    // Tells drawn opponents apart from the player, whose image type comes from the profile.
    static constexpr const char* GeneratedImageType = "game";

    BattleRoyaleAvatarGenerator(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profile,
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<IBattleRoyaleAvatarSeedRetriever> seed)
        : profile_(std::move(profile)), avatars_(std::move(avatars)), progression_(std::move(progression)),
          seed_(std::move(seed)) {}
    std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t maxAvatars) override;
    std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t numberOfAvatars) override;

private:
    std::vector<BattleRoyaleAvatar> Generate(std::uint32_t seed, std::int32_t count);

    // May be null; the player then appears with an empty image id and type.
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profile_;
    // May be null; no opponents are drawn then, and the field consists of the player alone.
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleAvatarSeedRetriever> seed_;
    // Raised before each random draw and added to the clock value. It is unsigned, so running past
    // its maximum wraps without undefined behaviour.
    std::uint32_t randomDraws_ = 0;
};

// ---- the main view's numbers and the snapshot --------------------------------------------------------

struct BattleRoyaleMainViewData {
    // Progress out of the progress needed to complete the run. After a loss the first number is
    // one higher than the stored progress.
    BattleRoyaleCounterData Levels;
    // Players left out of the starting number. GetViewData shows at least 1 left for a failed run.
    BattleRoyaleCounterData Players;
    KorvaneModules::GameItems::GameItemAmount Reward;
    // The player is at index 0 and the opponents follow, so a view of capacity 10 can receive 11
    // entries.
    std::vector<BattleRoyaleAvatar> Avatars;
    // Empty in the result of GetViewData. GetSnapshotData puts the players here who fall during
    // the animation.
    std::vector<BattleRoyaleAvatar> DroppedAvatars;
    // Equal to Levels.Current in the result of GetViewData. GetSnapshotData sets only this one
    // back, so in its result the two can differ.
    std::int32_t CurrentProgress = 0;
    bool HasLost = false;
    // Copies the avatar lists as well, so GetSnapshotData can cut its own lists without touching
    // the data of the "after" picture.
    BattleRoyaleMainViewData Clone() const { return *this; }
};

// Plain values taken at one moment, before the sprint changes. They have no link to the
// progression and stay valid after the run has moved on or ended.
struct BattleRoyaleViewAnimationStateDTO {
    std::int32_t PreviousProgress = 0;
    std::int32_t PreviousNumberOfPlayers = 0;
    // Normally as long as PreviousNumberOfPlayers, but just the player when no sprites could be
    // drawn. Code that cuts from the end has to check the length, as GetSnapshotData does.
    std::vector<BattleRoyaleAvatar> PreviousAvatars;
};

class IBattleRoyaleViewAnimationState {
public:
    virtual ~IBattleRoyaleViewAnimationState() = default;
    // True from TakeSnapshot until ClearSnapshot. The after-level placement uses it to decide
    // whether to run at all.
    virtual bool ShouldAnimate() = 0;
    // Empty when nothing is waiting to be animated. Reading does not clear the snapshot, so
    // ClearSnapshot has to be called separately.
    virtual std::optional<BattleRoyaleViewAnimationStateDTO> GetSnapshot() = 0;
    virtual void ClearSnapshot() = 0;
    // Must be called before the sprint is updated or terminated, because it records whatever the
    // progression says at that moment.
    virtual void TakeSnapshot() = 0;
};

// In memory only: a restart loses it, and the next main view then shows the run without animating.
class BattleRoyaleViewAnimationState final : public IBattleRoyaleViewAnimationState {
public:
    BattleRoyaleViewAnimationState(
        std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression)
        : avatars_(std::move(avatars)), progression_(std::move(progression)) {}
    bool ShouldAnimate() override { return currentState_.has_value(); }
    // Hands out a copy, which stays usable after ClearSnapshot.
    std::optional<BattleRoyaleViewAnimationStateDTO> GetSnapshot() override { return currentState_; }
    void ClearSnapshot() override { currentState_.reset(); }
    void TakeSnapshot() override;

private:
    std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    // Holds one snapshot at most. A second level result before the first was shown replaces it,
    // and the animation then starts from the later one.
    std::optional<BattleRoyaleViewAnimationStateDTO> currentState_;
};

// What a main view of `capacity` avatars shows now, and the "before" it animates from.
class BattleRoyaleMainViewDataBuilder final {
public:
    BattleRoyaleMainViewDataBuilder(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data,
        std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward,
        std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars)
        : progression_(std::move(progression)), data_(std::move(data)), gemReward_(std::move(gemReward)),
          avatars_(std::move(avatars)) {}
    // Describes the run as it stands now. Its result, with the same capacity, is what
    // GetSnapshotData expects as data.
    BattleRoyaleMainViewData GetViewData(std::int32_t capacity);
    // The number of fallen players is the snapshot's count minus the count in data. For a run lost
    // from 10 players with none left, data shows 1, so 9 fall and the player at index 0 stays.
    // When the current count is at or above capacity, random avatars fall instead of saved ones.
    BattleRoyaleMainViewData GetSnapshotData(const BattleRoyaleMainViewData& data,
                                             const BattleRoyaleViewAnimationStateDTO& snapshot,
                                             std::int32_t capacity);

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward_;
    std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars_;
};

// ---- reward, timer ------------------------------------------------------------------------------------

struct BattleRoyaleRewardViewData {
    // The whole pot before it is divided, not what one player gets.
    std::int32_t MaxRewards = 0;
    std::vector<BattleRoyaleAvatar> Winners;
    // The pot over the winners, 0 without winners.
    std::int32_t Share() const {
        // Whole-number division drops the remainder: a pot of 1000 over 3 winners gives 333 each,
        // and the last 1 is not shown. Checking for an empty list first avoids a division by zero.
        return Winners.empty() ? 0 : MaxRewards / static_cast<std::int32_t>(Winners.size());
    }
};

// Connects the reward interface of the battle royale package to the item service. The source
// category and analytics tag travel with the items in the context, so the service receives both in
// a single call.
class BattleRoyaleRewardGiver final : public KorvaneModules::BattleRoyale::IBattleRoyaleRewardGiver {
public:
    explicit BattleRoyaleRewardGiver(std::shared_ptr<KorvaneModules::Items::IItems> items)
        : items_(std::move(items)) {}
    void Give(const KorvaneModules::BattleRoyale::ItemDetails& itemDetails) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
};

// The cool-down while one runs, else the instance's time left.
class BattleRoyaleFeatureTimer final : public Client::FeatureTimer::IFeatureTimer {
public:
    // Reads the type from the handler at once, so featureHandler must not be null here, although
    // it may expire later.
    BattleRoyaleFeatureTimer(const KorvaneModules::FeatureManager::FeatureHandler& featureHandler,
                             std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                             std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time)
        : featureType_(featureHandler->FeatureType()), featureHandler_(featureHandler),
          featureManager_(std::move(featureManager)), time_(std::move(time)) {}
    std::string CustomLabel() override { return "Ended"; }
    std::string FeatureType() override { return featureType_; }
    std::int32_t GetSecondsLeft() override;

private:
    // Copied on construction so that FeatureType still answers once the handler is gone.
    std::string featureType_;
    // Held weakly: the manager holds the handler.
    std::weak_ptr<KorvaneModules::FeatureManager::IFeatureTypeHandler> featureHandler_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time_;
};

// ---- what the flows open (their views are built over these) ----------------------------------------

class IBattleRoyaleMainViewController {
public:
    virtual ~IBattleRoyaleMainViewController() = default;
    // The after-level placement waits for this routine before it reads the outcome and clears the
    // snapshot, so the routine should not finish while the view still needs either.
    virtual Fibers::Routine ShowView() = 0;
};

class IBattleRoyaleRewardController {
public:
    virtual ~IBattleRoyaleRewardController() = default;
    // Opened by the flows in this header only when the run is in the Completed state.
    virtual Fibers::Routine ShowView() = 0;
};

class IBattleRoyaleLobbyViewController {
public:
    virtual ~IBattleRoyaleLobbyViewController() = default;
    // Opened by the placement flow just after the sprint has started, so the view already finds
    // the new run.
    virtual Fibers::Routine ShowView() = 0;
};

// Makes sure the player has a profile, asking for one when needed; the box tells whether one exists.
using ProfileCreation = std::function<Fibers::Routine(std::shared_ptr<Fibers::EnumeratorResult<bool>>)>;

// ---- flows and level results ------------------------------------------------------------------------

class BattleRoyalePlacementFlow final {
public:
    BattleRoyalePlacementFlow(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintStarter> starter,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        ProfileCreation profileCreation,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> featuresModel,
        std::shared_ptr<IBattleRoyaleLobbyViewController> lobby)
        : starter_(std::move(starter)), progression_(std::move(progression)),
          profileCreation_(std::move(profileCreation)), featuresModel_(std::move(featuresModel)),
          lobby_(std::move(lobby)) {}
    // Does nothing unless the intro button was clicked and the run is Ready. breakFlow becomes
    // true only once a sprint has started, before the lobby opens; the early exits leave it
    // untouched, and it may be null.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow);

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    // May be empty, in which case the flow goes ahead without asking for a profile.
    ProfileCreation profileCreation_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> featuresModel_;
    std::shared_ptr<IBattleRoyaleLobbyViewController> lobby_;
};

// Decides what a press of the feature button opens. Ready and Failed both go to the placement
// hooks, InProgress to the main view and Completed to the reward view.
class BattleRoyaleMainFlow final {
public:
    BattleRoyaleMainFlow(std::shared_ptr<IBattleRoyaleMainViewController> mainView,
                         std::shared_ptr<IBattleRoyaleRewardController> reward,
                         std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
                         std::shared_ptr<BattleRoyaleEvents> events)
        : mainView_(std::move(mainView)), reward_(std::move(reward)), progression_(std::move(progression)),
          events_(std::move(events)) {}
    Fibers::Routine Run();

private:
    std::shared_ptr<IBattleRoyaleMainViewController> mainView_;
    std::shared_ptr<IBattleRoyaleRewardController> reward_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<BattleRoyaleEvents> events_;
};

// Passes the feature framework's callbacks on to the flows and the sprint. Level results count
// only while a run is InProgress; in other states they neither change the sprint nor leave a
// snapshot, so nothing is animated after the level.
class BattleRoyaleProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    BattleRoyaleProgressionFeatureClient(
        std::shared_ptr<BattleRoyalePlacementFlow> placementFlow,
        std::shared_ptr<BattleRoyaleMainFlow> mainFlow,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<IBattleRoyaleReadyQuery> ready,
        std::shared_ptr<IBattleRoyaleViewAnimationState> animationState,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintAggregate> sprint,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time)
        : placementFlow_(std::move(placementFlow)), mainFlow_(std::move(mainFlow)),
          progression_(std::move(progression)), ready_(std::move(ready)),
          animationState_(std::move(animationState)), sprint_(std::move(sprint)), time_(std::move(time)) {}

    void OnFeatureActivated() override {}
    bool ShouldDeactivateFeatureEarly() override { return false; }
    // Does not ask for a connection, so the button can stay visible while the player is offline.
    bool ShouldShowFeatureButton() override { return ready_->CanPlayOrRepeat(); }
    bool ShouldFeatureButtonShowIntroView() override { return false; }
    Fibers::Routine FeatureButtonFlow() override { return mainFlow_->Run(); }
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override {
        return placementFlow_->Run(std::move(breakFlow));
    }
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override;
    // A win with under a second of the event left counts as lost.
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override;
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    bool ReadyToDeactivate() override { return true; }
    bool CanActivate() override { return true; }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return true; }

private:
    // Shared by a real loss and by a win that came too late, so both leave the same snapshot and
    // end the sprint in the same way.
    void Lost();

    std::shared_ptr<BattleRoyalePlacementFlow> placementFlow_;
    std::shared_ptr<BattleRoyaleMainFlow> mainFlow_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleReadyQuery> ready_;
    // Must be the same object the after-level placement holds, or the placement would not see the
    // snapshots taken here.
    std::shared_ptr<IBattleRoyaleViewAnimationState> animationState_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintAggregate> sprint_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time_;
};

// Shows what the last level did to the run, after the level.
class BattleRoyaleAfterLevelPlacement final : public KorvaneModules::Placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* Id = "BattleRoyaleAfterLevel";

    BattleRoyaleAfterLevelPlacement(
        std::shared_ptr<IBattleRoyaleViewAnimationState> animationState,
        std::shared_ptr<IBattleRoyaleMainViewController> mainView,
        std::shared_ptr<IBattleRoyaleRewardController> reward,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<BattleRoyaleEvents> events)
        : animationState_(std::move(animationState)), mainView_(std::move(mainView)),
          reward_(std::move(reward)), progression_(std::move(progression)), events_(std::move(events)) {}
    std::string ID() const override { return Id; }
    // Without a snapshot there is nothing to show, so levels that did not touch a run pass without
    // a view. Run checks this again before it does anything.
    bool WillRun() override { return animationState_->ShouldAnimate(); }
    // Shows the main view, then resets a failed run or opens the reward of a completed one. The
    // snapshot is dropped at the very end, which keeps the same result from being animated twice.
    Fibers::Routine Run() override;

private:
    std::shared_ptr<IBattleRoyaleViewAnimationState> animationState_;
    std::shared_ptr<IBattleRoyaleMainViewController> mainView_;
    std::shared_ptr<IBattleRoyaleRewardController> reward_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    // Used to raise ResetProgression after a failed run. Listeners must be attached to this same
    // hub to hear it.
    std::shared_ptr<BattleRoyaleEvents> events_;
};

// A level left without a result fails the run; nothing is animated for it.
class BattleRoyaleIncompleteLevelAttemptObserver final
    : public KorvaneModules::LevelStreakTracking::IIncompleteLevelAttemptsObserver {
public:
    BattleRoyaleIncompleteLevelAttemptObserver(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintTerminator> terminator,
        std::shared_ptr<Feature::IBattleRoyaleActivation> activation)
        : terminator_(std::move(terminator)), activation_(std::move(activation)) {}
    void HandleIncompleteLevelAttempt() override {
        // Asks only for an active feature and not for the InProgress state, unlike OnLevelLost, so
        // the terminator can also be called when no run is on.
        if (activation_->HasActiveFeature()) terminator_->TerminateSprint();
    }

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintTerminator> terminator_;
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation_;
};

// What the player loses by failing or quitting a level while a run is on.
class BattleRoyaleConsequence final : public KorvaneModules::Consequences::IConsequence {
public:
    using WidgetFactory = std::function<Engine::GameObject*(const BattleRoyaleCounterData&)>;

    BattleRoyaleConsequence(
        WidgetFactory widget, std::shared_ptr<IBattleRoyaleReadyQuery> ready,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression)
        : widget_(std::move(widget)), ready_(std::move(ready)), progression_(std::move(progression)) {}
    std::string Identifier() const override { return BattleRoyaleFeatureIdentification::FeatureId; }
    // Builds on CanShowFeature, so an offline player gets no warning even while a run is in
    // progress.
    bool IsRelevant() override;
    // Returns null when no widget factory was given, so callers have to check the result.
    // Otherwise the factory receives the live progress and the progress needed, without the extra
    // step that GetViewData adds for a failed run.
    Engine::GameObject* GetConsequenceWidget() override;

private:
    WidgetFactory widget_;
    std::shared_ptr<IBattleRoyaleReadyQuery> ready_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
};

} // namespace Client::BattleRoyale
