/*
 * Settles which of two saved runs survives a cloud merge, judges whether scheduled data can run a
 * battle royale, and upgrades old reward ids. The merge picks one whole record through Winner and
 * copies it field by field, so progress, rewards and cool-down never mix between devices. The data
 * check returns its first fault as text, which the checker turns into a yes or no and logs once
 * per instance.
 */
#include "liveops/battle_royale/game/BattleRoyaleFeatureState.h"

#include "base/logging/Log.h"
#include "liveops/battle_royale/LogCategory.h"

#include <limits>

namespace Client::BattleRoyale::Feature {

using KorvaneModules::BattleRoyale::BattleRoyaleProgressionState;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

const char* StateName(BattleRoyaleProgressionState state) {
    switch (state) {
    case BattleRoyaleProgressionState::Ready:
        return "Ready";
    case BattleRoyaleProgressionState::InProgress:
        return "InProgress";
    case BattleRoyaleProgressionState::Completed:
        return "Completed";
    case BattleRoyaleProgressionState::Failed:
        return "Failed";
    }
    return "Ready";
}

std::int64_t EffectiveProgress(const BattleRoyaleInstanceCustomData& data) {
    switch (data.ProgressionState) {
    case BattleRoyaleProgressionState::Completed:
        return std::numeric_limits<std::int32_t>::max();
    // Ready ranks below a started run: with equal attempts, a run in progress at 0 beats a ready
    // one at -1.
    case BattleRoyaleProgressionState::Ready:
        return -1;
    default:
        return data.Progress;
    }
}

// Returns a reference to one of its arguments, so both must outlive the result. The order of tests
// matters: a completed run wins even against a later attempt, and when both are completed the
// current one is kept.
const BattleRoyaleInstanceCustomData& Winner(const BattleRoyaleInstanceCustomData& current,
                                             const BattleRoyaleInstanceCustomData& cloud) {
    using State = BattleRoyaleProgressionState;
    if (current.ProgressionState == State::Completed) return current;
    if (cloud.ProgressionState == State::Completed) return cloud;
    if (current.CurrentAttempt != cloud.CurrentAttempt)
        return current.CurrentAttempt > cloud.CurrentAttempt ? current : cloud;
    const std::int64_t own = EffectiveProgress(current), other = EffectiveProgress(cloud);
    if (own != other) return own > other ? current : cloud;
    // On equal attempt and progress a failed run beats one that is not failed, whichever side it
    // is on. If neither failed, cloud wins; if both failed with the same cool-down end, cloud wins
    // too.
    if (current.ProgressionState != State::Failed) return cloud;
    if (cloud.ProgressionState != State::Failed) return current;
    return current.CooldownEndUnixTime > cloud.CooldownEndUnixTime ? current : cloud;
}

} // namespace

std::string BattleRoyaleStateSummary(const char* heading, const BattleRoyaleInstanceCustomData& data) {
    return std::string(heading) + ":\nProgression State: " + StateName(data.ProgressionState) +
           "\nProgress: " + std::to_string(data.Progress) +
           "\nNumber of players: " + std::to_string(data.NumberOfPlayersInCurrentRun) +
           "\nCurrent Attempt: " + std::to_string(data.CurrentAttempt) +
           "\nRewards Claimed: " + (data.RewardClaimed ? "True" : "False") +
           "\nCooldown End: " + std::to_string(data.CooldownEndUnixTime);
}

void MergeBattleRoyaleInstanceStates(BattleRoyaleInstanceCustomData& target,
                                     const BattleRoyaleInstanceCustomData& current,
                                     const BattleRoyaleInstanceCustomData& cloud) {
    const BattleRoyaleInstanceCustomData& source = Winner(current, cloud);
    target.ProgressionState = source.ProgressionState;
    target.CurrentAttempt = source.CurrentAttempt;
    target.Progress = source.Progress;
    target.NumberOfPlayersInCurrentRun = source.NumberOfPlayersInCurrentRun;
    target.RewardClaimed = source.RewardClaimed;
    // The list is copied, and an absent one becomes an empty list, so the target holds a list
    // either way.
    target.PlayerAmountToProgressMap = source.PlayerAmountToProgressMap
                                           ? std::vector<std::int32_t>(*source.PlayerAmountToProgressMap)
                                           : std::vector<std::int32_t>();
    target.CooldownEndUnixTime = source.CooldownEndUnixTime;
    KorvaneModules::KorvaneLogging::Log::Info(
        KorvaneModules::BattleRoyale::BattleRoyaleLogCategory::Instance(),
        [&target] { return BattleRoyaleStateSummary("Merged data", target); });
}

// Tests run in order and the first fault is returned. Rewards must be tested first, as the loop
// reads through it. Two players, zero progress and a zero cool-down all pass.
std::optional<std::string> BattleRoyaleMetaDataFault(const BattleRoyaleMetaData& metaData) {
    if (!metaData.Rewards || metaData.Rewards->Items.empty()) return "it has no rewards";
    for (const auto& item : metaData.Rewards->Items)
        if (item.Amount < 1) return "a reward has no amount";
    if (metaData.StartingNumberOfPlayers < 2) return "it starts with fewer than two players";
    if (metaData.ProgressRequiredForCompletion < 0 || metaData.CooldownTimeDuration < 0)
        return "it has a negative count";
    return std::nullopt;
}

bool BattleRoyaleMetaDataChecker::IsUsable(const std::string& instanceId,
                                           const BattleRoyaleMetaData& metaData) {
    const std::optional<std::string> fault = BattleRoyaleMetaDataFault(metaData);
    if (!fault) return true;
    // Insert reports true only for an id not yet in the set, so a later, different fault of the
    // same instance is not logged, though the answer is still false.
    if (reported_.insert(instanceId).second)
        KorvaneModules::KorvaneLogging::Log::Error(
            KorvaneModules::BattleRoyale::BattleRoyaleLogCategory::Instance(),
            [&] { return "Battle royale " + instanceId + " is not run: " + *fault; });
    return false;
}

// The table is changed in place and returned, whatever the outcome; the target version plays no
// part.
Hashtable& UpgradeBattleRoyaleMetaData(Hashtable& metaData, std::int32_t fromVersion, std::int32_t) {
    if (fromVersion != 1) return metaData;
    Value* rewards = metaData.Find("rewards");
    Hashtable* package = rewards ? rewards->AsObject() : nullptr;
    Value* items = package ? package->Find("items") : nullptr;
    if (!items || !items->AsArray()) return metaData;
    for (Value& item : *items->AsArray()) {
        Hashtable* entry = item.AsObject();
        const Value* id = entry ? entry->Find("id") : nullptr;
        const std::string* text = id ? id->AsString() : nullptr;
        // An id that already has a '|' is skipped, so a second pass changes nothing: "12" becomes
        // "Inventory|12" and then stays.
        if (!text || text->empty() || text->find('|') != std::string::npos) continue;
        entry->Set("id", Value("Inventory|" + *text));
    }
    return metaData;
}

} // namespace Client::BattleRoyale::Feature
