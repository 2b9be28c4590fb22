/*
 * Turns the tournament leaderboard into lane-ordered snapshots of the players' progress, then
 * gathers these with tier and reward data for the progression and completed screens. The updater
 * starts leaderboard requests at boot, on foregrounding and on screen changes, and the
 * leaderboard's update signal leads into the view state. That state holds two snapshots, a
 * baseline and a current one, so the screen can animate from one to the other. Position in the
 * list carries meaning throughout: index 0 is treated as the local player's lane, and later code
 * matches players by index.
 */
#include "liveops/level_climb/game/LevelClimbViewState.h"

#include "core/fullscreen/ChangeInfo.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/profile/ProfileData.h"

#include <algorithm>

namespace LC = KorvaneModules::LevelClimb;

namespace Client::LevelClimbClient {

namespace GC = KorvaneModules::PuzzleGames::GameCore;
using KorvaneModules::TournamentCommon::LeaderboardEntries;
using KorvaneModules::TournamentCommon::TournamentLeaderboardEntry;

namespace {

// The entry is copied out before the erase, which invalidates the iterator. The index is clamped
// against the size after the erase, so a large index appends: moving A to 2 in [A, B, C] leaves
// [B, C], inserts at min(2, 2) and gives [B, C, A].
void MoveTo(LeaderboardEntries& entries, LeaderboardEntries::iterator found, std::size_t index) {
    std::shared_ptr<TournamentLeaderboardEntry> entry = *found;
    entries.erase(found);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(index, entries.size())),
                   std::move(entry));
}

} // namespace

// Builds a new snapshot object instead of editing the one in current_, because previous_ and views
// may still point to that one. Without a board the snapshot is empty and the baseline stays as it
// was.
void LevelClimbProgressionViewState::UpdateCurrent(LC::ILevelClimbLeaderboard& leaderboard) {
    auto current = std::make_shared<LevelClimbProgression>();
    const std::shared_ptr<LC::ITournamentLeaderboard> board = leaderboard.Leaderboard();
    if (!board) {
        current_ = std::move(current);
        return;
    }
    LeaderboardEntries& entries = board->Entries();
    // A board with fewer entries than the baseline can't be matched lane by lane, so the baseline
    // is dropped. Previous() then falls back to the current snapshot until UpdatePreviousIfNull
    // takes a new baseline.
    if (previous_ && entries.size() < previous_->Players.size()) {
        previous_.reset();
        current_ = std::make_shared<LevelClimbProgression>();
    }
    if (previous_) {
        // Starts at 1 because index 0 is left for the local player, who is moved last. With
        // baseline [L, A, B] and entries [B, A, L], A stays at 1, B goes to 2 giving [A, L, B],
        // and moving L to the front gives [L, A, B].
        for (std::size_t index = 1; index < previous_->Players.size(); ++index) {
            const std::string& id = previous_->Players[index].PlayerId();
            auto found = std::find_if(entries.begin(), entries.end(),
                                      [&id](const auto& entry) { return entry && entry->EntryId == id; });
            if (found != entries.end()) MoveTo(entries, found, index);
        }
    }
    auto local = std::find_if(entries.begin(), entries.end(),
                              [](const auto& entry) { return entry && entry->IsLocalUser(); });
    if (local != entries.end()) MoveTo(entries, local, 0);
    for (const auto& entry : entries) {
        // Null entries are skipped, so the snapshot can hold fewer players than the board has
        // entries. An entry without a user still gets a lane, with an empty name and no avatar.
        if (!entry) continue;
        const auto& user = entry->LeaderboardUser;
        current->Players.emplace_back(entry->EntryId, user ? user->Name() : std::string(), std::string(),
                                      entry->Score, entry->Rank, user ? user->GetAvatar() : nullptr);
    }
    current_ = std::move(current);
}

void LevelClimbProgressionViewState::UpdatePreviousIfNull(LC::ILevelClimbLeaderboard& leaderboard,
                                                          const std::string& tournamentId) {
    // Returning early keeps the baseline fixed while the tournament stays the same, so later
    // leaderboard updates don't wipe out the progress still to be animated.
    if (previous_ && tournamentId == tournamentId_) return;
    tournamentId_ = tournamentId;
    UpdateCurrent(leaderboard);
    // Both snapshots now point to the same object, so there is no difference to animate until
    // UpdateCurrent replaces current_.
    previous_ = current_;
}

LevelClimbProgressionViewStateUpdater::LevelClimbProgressionViewStateUpdater(
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    std::shared_ptr<GC::IFullScreenManager> fullScreenManager,
    std::shared_ptr<LC::ILevelClimbTournament> tournament,
    std::shared_ptr<LC::ILevelClimbLeaderboard> leaderboard,
    std::shared_ptr<LC::ILevelClimbLeaderboardUpdater> leaderboardUpdater,
    std::shared_ptr<ILevelClimbProgressionViewState> progressionViewState,
    std::shared_ptr<IMainFlowOwnerQuery> mainFlowQuery)
    : fullScreenManager_(std::move(fullScreenManager)), tournament_(std::move(tournament)),
      leaderboard_(std::move(leaderboard)), leaderboardUpdater_(std::move(leaderboardUpdater)),
      viewState_(std::move(progressionViewState)), mainFlowQuery_(std::move(mainFlowQuery)) {
    // The handlers capture this, which is why the class can't be copied. The life cycle events are
    // used during construction and not stored.
    updated_ = leaderboard_->Updated().Subscribe(
        [this] { viewState_->UpdatePreviousIfNull(*leaderboard_, tournament_->GetTournamentId()); });
    // At boot the request is made whenever the player is in a tournament, without the check on the
    // leaderboard's age that RefreshIfStale makes.
    bootCompleted_ = applicationLifeCycleEvents.BootCompleted().Subscribe([this] {
        if (tournament_->IsInTournament()) StartUpdate();
    });
    foreground_ =
        applicationLifeCycleEvents.ApplicationWillEnterForeground().Subscribe([this] { RefreshIfStale(); });
    if (fullScreenManager_)
        fullScreenManager_->PreChange().Register(
            GC::Hook<GC::ChangeInfo>(this, &LevelClimbProgressionViewStateUpdater::PreChange));
}

// Unregisters with a hook built from the same object and method as in the constructor, so it names
// the same registration.
LevelClimbProgressionViewStateUpdater::~LevelClimbProgressionViewStateUpdater() {
    if (fullScreenManager_)
        fullScreenManager_->PreChange().Unregister(
            GC::Hook<GC::ChangeInfo>(this, &LevelClimbProgressionViewStateUpdater::PreChange));
}

// Ends without yielding on the update, so the screen change doesn't wait for the leaderboard.
Fibers::Routine LevelClimbProgressionViewStateUpdater::PreChange(GC::ChangeInfo changeInfo) {
    if (mainFlowQuery_ && mainFlowQuery_->IsMainFlow(changeInfo.NextOwner().get())) RefreshIfStale();
    co_return;
}

// Needs a running tournament and a leaderboard that is due. The last two checks prevent
// overlapping requests: IsUpdating covers updates that others began on the shared updater, the
// fiber covers one begun here.
void LevelClimbProgressionViewStateUpdater::RefreshIfStale() {
    if (!tournament_->IsInTournament() || !leaderboard_->ShouldUpdateBasedOnTime() ||
        leaderboardUpdater_->IsUpdating() || !updateFiber_.IsTerminated())
        return;
    StartUpdate();
}

void LevelClimbProgressionViewStateUpdater::StartUpdate() {
    updateFiber_.Start(UpdateRoutine());
}

Fibers::Routine LevelClimbProgressionViewStateUpdater::UpdateRoutine() {
    // The result object is handed over but not read here. This class reacts to new entries through
    // its handler on the leaderboard's Updated signal.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentStateRequest>>>();
    co_yield leaderboardUpdater_->UpdateLeaderboard(result);
}

std::vector<Engine::UI::RectTransform*>
LevelClimbRewardIconFactory::Create(const std::vector<LevelClimbReward>& rewards) {
    // Rewards without a widget are left out, so the list can be shorter than the rewards and its
    // indexes need not match theirs. The icons are returned without being given a parent here.
    std::vector<Engine::UI::RectTransform*> icons;
    for (const LevelClimbReward& reward : rewards) {
        KorvaneModules::GameItems::GameItemId id;
        id.SetSerializedId(reward.Id.value_or(std::string()));
        Client::Rewards::RewardWidget* widget =
            rewardWidgetFactory_->GetConfiguredRewardWidget(id, reward.Amount);
        if (widget != nullptr) icons.push_back(Engine::UI::RectTransform::Of(widget->gameObject()));
    }
    return icons;
}

LaneViewData LaneViewData::Unused(RankRewardLists rewardsByRank) {
    LaneViewData lane;
    lane.IsUnused = true;
    // An unused lane still carries the reward lists, as the lane stores them before it looks at
    // IsUnused.
    lane.RewardsByRank = std::move(rewardsByRank);
    return lane;
}

std::vector<TierRewardsViewData>
TierRewardsViewData::BuildFirstPlacePerTier(LC::ILevelClimbTier& tier, LC::ILevelClimbRewards& rewards) {
    std::vector<TierRewardsViewData> perTier;
    // Tiers count from 0 but ranks from 1, so three tiers ask for (0, 1), (1, 1) and (2, 1). The
    // position in the result is the tier index, which the tooltips rely on.
    const std::size_t count = tier.GetTierData().size();
    for (std::size_t index = 0; index < count; ++index)
        perTier.push_back({rewards.GetRankRewardsForTier(static_cast<std::int32_t>(index), 1)});
    return perTier;
}

LevelClimbProgressionViewData LevelClimbProgressionViewDataGatherer::Get() {
    LevelClimbProgressionViewData data;
    // The tier and the tournament are dereferenced unchecked, so both must exist when this is
    // called.
    const std::shared_ptr<LC::ILevelClimbTier> tier = tournament_->Tier();
    data.LevelsInCurrentTier = tier->GetLevelsInCurrentTier();
    data.IsTournamentEnding = tournament_->Tournament()->ShouldEnd();
    // Holds ranks 1 to 5 at indexes 0 to 4, so readers subtract one from the rank.
    RankRewardLists rewardsByRank;
    for (std::int32_t rank = 1; rank <= MaxLanes; ++rank)
        rewardsByRank.push_back(rewards_->GetRankRewards(rank));
    const bool hasRewardToClaim = unclaimedRewards_->HasUnclaimed();
    const std::shared_ptr<LevelClimbProgression> current = viewState_->Current();
    for (std::int32_t index = 0; index < MaxLanes; ++index) {
        // The lane count is fixed: with three players, lanes 0 to 2 are filled and 3 and 4 are
        // unused. Players past the fifth get no lane but stay in data.Current.
        if (static_cast<std::size_t>(index) >= current->Players.size()) {
            data.Lanes.push_back(LaneViewData::Unused(rewardsByRank));
            continue;
        }
        const LevelClimbPlayerProgression& player = current->Players[static_cast<std::size_t>(index)];
        LaneViewData lane;
        // Relies on UpdateCurrent having moved the local entry to the front; the snapshot isn't
        // asked who the local user is.
        lane.IsLocalUser = index == 0;
        lane.HasRewardToClaim = lane.IsLocalUser && hasRewardToClaim;
        lane.PlayerName = player.PlayerName();
        lane.TeamName = player.TeamName();
        if (const auto& avatar = player.Avatar()) {
            lane.Avatar.ImageType = avatar->Type;
            lane.Avatar.ImageId = avatar->Id;
            lane.Avatar.ImageFrameId = avatar->GetDefaultFeatures().Frame;
        }
        lane.RewardsByRank = rewardsByRank;
        data.Lanes.push_back(std::move(lane));
    }
    data.Current = current;
    data.Previous = viewState_->Previous();
    data.Tier = tier->GetTier();
    data.HasSeveralTiers = tier->GetTierData().size() > 1;
    data.TierRewards = TierRewardsViewData::BuildFirstPlacePerTier(*tier, *rewards_);
    const std::shared_ptr<LC::ITournamentLeaderboard> board = tournament_->Leaderboard()->Leaderboard();
    // Reaching the level count is enough: with 10 levels a score of 10 counts as finished and 9
    // doesn't. No board counts as not finished.
    data.IsLocalUserFinished = board && board->GetUserScore() >= data.LevelsInCurrentTier;
    return data;
}

bool LevelClimbJoinQuery::CanJoinNewTournament() {
    return activation_->HasActiveFeature() && !activation_->ShouldDeactivateFeature() &&
           !tournament_->IsInTournament();
}

LevelClimbCompletedViewState LevelClimbCompletedViewDataGatherer::Get() {
    const std::shared_ptr<LC::ITournamentLeaderboard> board = tournament_->Leaderboard()->Leaderboard();
    // Without a board the rank is -1, which fails the range check below and leaves the reward text
    // empty.
    LevelClimbCompletedViewState state(board ? board->GetUserRank() : -1,
                                       rewards_->GetMaximumRankToGetReward(),
                                       joinQuery_->CanJoinNewTournament());
    if (state.PlayerPosition >= 1 && state.PlayerPosition <= state.NumberOfWinners)
        for (const LevelClimbReward& reward : rewards_->GetRankRewards(state.PlayerPosition)) {
            // Skipped rewards add neither text nor separator, because the comma is added just
            // before a later reward and only when some text is already there.
            if (!reward.Id || reward.Amount <= 0) continue;
            if (!state.RewardText.empty()) state.RewardText += ", ";
            state.RewardText += Client::InventoryItems::ItemAmountText(*reward.Id, reward.Amount);
        }
    return state;
}

} // namespace Client::LevelClimbClient
