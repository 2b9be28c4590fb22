/*
 * Works out what the player sees and may do from the run's progression, which is asked afresh on
 * every call instead of being cached. A level result first saves a snapshot of the old numbers and
 * only then changes the sprint, since the snapshot reads live values. The view data builder later
 * sets that snapshot against the current numbers to tell how many players fell. The flows are
 * coroutines that read the progression state again after a hook or view that may have changed it.
 */
#include "liveops/battle_royale/game/BattleRoyaleRun.h"

#include "base/hashing/StableHash.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace BR = KorvaneModules::BattleRoyale;
namespace FM = KorvaneModules::FeatureManager;

namespace Client::BattleRoyale {

using State = BR::BattleRoyaleProgressionState;

bool BattleRoyaleReadyQuery::IsReady() {
    // Missing assets_ means not ready, while activator_ is used unchecked and must be set.
    return activator_->IsActive() && assets_ && assets_->AreAssetsAvailable();
}

bool BattleRoyaleReadyQuery::CanShowFeature() {
    return IsReady() && connection_ && connection_->IsConnected();
}

bool BattleRoyaleReadyQuery::CanPlayOrRepeat() {
    if (!IsReady()) return false;
    // Only a completed run with its reward already claimed gives false. A failed run still gives
    // true, and rewards_ is asked only in the Completed state.
    return progression_->GetProgressionState() != State::Completed || !rewards_->HasClaimedRewards();
}

// std::hash would not do here: the standard lets its values differ from one program run to the
// next, and the opponents would change with them.
std::int32_t StableTextHash(const std::string& text) {
    return ::KorvaneModules::Hashing::StableSeedOf(text);
}

std::int32_t BattleRoyaleAvatarSeedRetriever::GetSeed() {
    // The sum is made in unsigned arithmetic because signed overflow is undefined. A hash of
    // 0xFFFFFFFF with attempt 2 wraps to seed 1.
    const std::uint32_t hash = static_cast<std::uint32_t>(StableTextHash(activation_->FeatureID()));
    return static_cast<std::int32_t>(hash + static_cast<std::uint32_t>(progression_->GetCurrentAttempt()));
}

std::vector<BattleRoyaleAvatar> BattleRoyaleAvatarGenerator::Generate(std::uint32_t seed,
                                                                      std::int32_t count) {
    std::vector<BattleRoyaleAvatar> avatars;
    // One branch of the conditional is a temporary, so the result is one too. Binding it to a
    // const reference keeps it alive until the method returns.
    const auto& sprites =
        avatars_ ? avatars_->GetAllAvatarSprites() : KorvaneModules::ProfileAvatars::AvatarSpriteList();
    // Has to come before the drawing: an empty list would mean a modulo by zero, and a negative
    // count would turn into a huge reserve.
    if (count <= 0 || sprites.empty()) return avatars;
    // The standard fixes the number sequence of mt19937 for a given seed, but not the results of
    // its distributions. Taking a plain modulo therefore keeps the draw the same on every
    // platform.
    std::mt19937 generator(seed);
    avatars.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // With 5 sprites a drawn 12 picks index 2. Sprites are not removed once drawn, so
        // opponents may share one.
        const auto& sprite = sprites[generator() % sprites.size()];
        // A null sprite still takes its place with an empty id, so the result has exactly count
        // entries.
        avatars.push_back({sprite ? sprite->Id() : std::string(), GeneratedImageType});
    }
    return avatars;
}

std::vector<BattleRoyaleAvatar>
BattleRoyaleAvatarGenerator::GetCurrentSprintAvatars(std::int32_t maxAvatars) {
    std::vector<BattleRoyaleAvatar> avatars;
    BattleRoyaleAvatar player;
    // The player's entry is added even when a profile or avatar is missing, with empty strings, so
    // index 0 is the player in every case.
    if (profile_)
        if (auto profile = profile_->GetLocalProfile())
            if (auto avatar = profile->GetAvatar())
                player = {avatar->Id.value_or(""), avatar->Type.value_or("")};
    avatars.push_back(std::move(player));
    // The run's player count includes the player. With 50 players and a limit of 10 this gives 49
    // opponents cut to 10, so 11 avatars are returned; a limit of 0 returns all 50.
    const std::int32_t opponents = progression_->GetNumberOfPlayersInCurrentRun() - 1;
    const std::int32_t count = maxAvatars < 1 ? opponents : std::min(opponents, maxAvatars);
    if (count > 0) {
        // Reseeded on every call: the first n opponents are the same whatever the limit.
        std::vector<BattleRoyaleAvatar> drawn = Generate(static_cast<std::uint32_t>(seed_->GetSeed()), count);
        avatars.insert(avatars.end(), drawn.begin(), drawn.end());
    }
    return avatars;
}

std::vector<BattleRoyaleAvatar>
BattleRoyaleAvatarGenerator::GenerateRandomAvatars(std::int32_t numberOfAvatars) {
    // Two calls may read the same clock value, and the growing counter still gives them different
    // seeds.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return Generate(static_cast<std::uint32_t>(now) + ++randomDraws_, numberOfAvatars);
}

void BattleRoyaleViewAnimationState::TakeSnapshot() {
    BattleRoyaleViewAnimationStateDTO snapshot;
    // The limit 0 asks for the whole field, because the snapshot does not know the capacity of the
    // view that will show it.
    snapshot.PreviousAvatars = avatars_->GetCurrentSprintAvatars(0);
    snapshot.PreviousNumberOfPlayers = progression_->GetNumberOfPlayersInCurrentRun();
    snapshot.PreviousProgress = progression_->GetProgress();
    currentState_ = std::move(snapshot);
}

BattleRoyaleMainViewData BattleRoyaleMainViewDataBuilder::GetViewData(std::int32_t capacity) {
    const State state = progression_->GetProgressionState();
    std::int32_t progress = progression_->GetProgress();
    std::int32_t players = progression_->GetNumberOfPlayersInCurrentRun();
    // A failed run stands on the tile of the level it lost, with at least the player left.
    if (state == State::Failed) {
        // A run lost with progress 3 is shown at 4, both as the current tile and in the level
        // counter.
        progress += 1;
        players = std::max(players, 1);
    }
    BattleRoyaleMainViewData data;
    data.Avatars = avatars_->GetCurrentSprintAvatars(capacity);
    data.Reward = gemReward_->GetGemReward();
    data.HasLost = state == State::Failed;
    data.CurrentProgress = progress;
    data.Players = {players, data_->GetStartingNumberOfPlayers()};
    data.Levels = {progress, data_->GetProgressRequiredForCompletion()};
    return data;
}

BattleRoyaleMainViewData
BattleRoyaleMainViewDataBuilder::GetSnapshotData(const BattleRoyaleMainViewData& data,
                                                 const BattleRoyaleViewAnimationStateDTO& snapshot,
                                                 std::int32_t capacity) {
    // Levels, Reward and HasLost keep their current values in the copy; only the avatars, the
    // progress and the player count go back to the snapshot.
    BattleRoyaleMainViewData clone = data.Clone();
    clone.Avatars = snapshot.PreviousAvatars;
    clone.CurrentProgress = snapshot.PreviousProgress;
    const std::int32_t needed = snapshot.PreviousNumberOfPlayers - data.Players.Current;
    // Nobody fell between the snapshot and now, so there is nothing to drop and the player count
    // stays as it is in data.
    if (needed <= 0) return clone;
    // With 20 players before, 12 now and a capacity of 15, the last 8 of the 20 saved avatars move
    // to DroppedAvatars and 12 remain. They are copied out before the erase, which would destroy
    // them.
    if (data.Players.Current < capacity) {
        // The fallen are the last of the field the view showed before.
        const auto count = std::min<std::size_t>(static_cast<std::size_t>(needed), clone.Avatars.size());
        clone.DroppedAvatars.insert(clone.DroppedAvatars.end(),
                                    clone.Avatars.end() - static_cast<std::ptrdiff_t>(count),
                                    clone.Avatars.end());
        clone.Avatars.erase(clone.Avatars.end() - static_cast<std::ptrdiff_t>(count), clone.Avatars.end());
    } else {
        // Eliminated players the view never showed fall as stand-ins.
        clone.DroppedAvatars = avatars_->GenerateRandomAvatars(needed);
    }
    clone.Players.Current = snapshot.PreviousNumberOfPlayers;
    return clone;
}

void BattleRoyaleRewardGiver::Give(const BR::ItemDetails& itemDetails) {
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = itemDetails.SourceCategory;
    context.AnalyticsTag = itemDetails.AnalyticsTag;
    items_->Give(itemDetails.Items, context);
}

std::int32_t BattleRoyaleFeatureTimer::GetSecondsLeft() {
    // A running cool-down wins over the event's own time. Without one, an expired handler gives 0
    // seconds.
    if (time_->HasActiveCooldownTimer()) return time_->GetCooldownTimeInSeconds();
    const FM::FeatureHandler handler = featureHandler_.lock();
    return handler ? featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(handler) : 0;
}

// The profile step comes before StartSprint, so a player who ends up without a profile does not
// start a run. When no profileCreation_ was supplied, a profile is taken as present.
Fibers::Routine BattleRoyalePlacementFlow::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    if (!featuresModel_->HasIntroButtonBeenClicked(BattleRoyaleFeatureIdentification::FeatureId) ||
        progression_->GetProgressionState() != State::Ready)
        co_return;
    auto hasProfile = std::make_shared<Fibers::EnumeratorResult<bool>>();
    if (profileCreation_)
        co_yield profileCreation_(hasProfile);
    else
        hasProfile->value = true;
    if (!hasProfile->value) co_return;
    starter_->StartSprint();
    if (breakFlow) breakFlow->value = true;
    co_yield lobby_->ShowView();
}

Fibers::Routine BattleRoyaleMainFlow::Run() {
    if (progression_->GetProgressionState() == State::Ready) co_yield events_->InvokeRestartPlacementFlow();
    // Read again because the hooks just awaited may have started a sprint, in which case the main
    // view opens in the same press. If the state is still Ready, no branch matches and the flow
    // ends.
    const State state = progression_->GetProgressionState();
    if (state == State::InProgress) {
        co_yield mainView_->ShowView();
    } else if (state == State::Failed) {
        co_yield events_->InvokeRestartPlacementFlow();
    } else if (state == State::Completed) {
        // The button stays while a won pot is not taken: it hands the pot out.
        co_yield reward_->ShowView();
    }
}

void BattleRoyaleProgressionFeatureClient::Lost() {
    // Terminating first would put the numbers after the loss into the snapshot and leave no
    // "before" to animate from.
    animationState_->TakeSnapshot();
    sprint_->TerminateSprint();
}

void BattleRoyaleProgressionFeatureClient::OnLevelLost(
    const KorvaneModules::LevelAbstractions::LevelPlayingContext&) {
    if (progression_->GetProgressionState() == State::InProgress) Lost();
}

void BattleRoyaleProgressionFeatureClient::OnLevelWon(
    const KorvaneModules::LevelAbstractions::LevelPlayingContext&) {
    if (progression_->GetProgressionState() != State::InProgress) return;
    // With 0 seconds left the win ends the run; with 1 second left it still counts.
    if (time_->GetSecondsLeft() < 1) {
        Lost();
        return;
    }
    animationState_->TakeSnapshot();
    sprint_->UpdateSprint();
}

Fibers::Routine BattleRoyaleAfterLevelPlacement::Run() {
    if (!WillRun()) co_return;
    const State state = progression_->GetProgressionState();
    if (state != State::Ready) {
        co_yield mainView_->ShowView();
        // The state may have moved on while the main view was open, so the follow-up goes by the
        // new value.
        const State after = progression_->GetProgressionState();
        if (after == State::Failed) events_->InvokeResetProgression();
        if (after == State::Completed) co_yield reward_->ShowView();
    }
    // Cleared last so that the main view can still read the snapshot while it is open. A run in
    // the Ready state skips the views but drops its snapshot here as well.
    animationState_->ClearSnapshot();
}

bool BattleRoyaleConsequence::IsRelevant() {
    return ready_->CanShowFeature() && progression_->GetProgressionState() == State::InProgress;
}

Engine::GameObject* BattleRoyaleConsequence::GetConsequenceWidget() {
    if (!widget_) return nullptr;
    return widget_({progression_->GetProgress(), progression_->ProgressRequiredForCompletion()});
}

} // namespace Client::BattleRoyale
