/*
 * Builds leaderboards from tournament answers or stored rows, ranks them, and keeps the one on
 * show in step with the local score. Control enters through the cache's Update: it loads the
 * stored board if none is held, then either rescores the local row or swaps in a board built from
 * the answer, and saves the result. Saving and loading pass through the state mapper, which turns
 * live rows into plain JSON records and back. The tournament model holds the local score that the
 * cache reconciles with the answer's.
 */
#include "liveops/tournaments/tiered/TieredTournamentLeaderboard.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "liveops/tournaments/tiered/LogCategory.h"
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"
#include "services/profile/ProfileSynchronization.h"

namespace KorvaneModules::TieredTournament {

using TournamentCommon::ILeaderboardUser;
using TournamentCommon::LeaderboardUser;
using TournamentCommon::TournamentLeaderboard;

// The strings are the keys a stored leaderboard is written under, so renaming one leaves earlier
// saves without a match.
void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardUserState>& r) {
    using T = TieredTournamentLeaderboardUserState;
    r.Name("KorvaneModules.TieredTournament.TieredTournamentLeaderboardUserState")
        .Field("avatar", &T::Avatar)
        .Field("name", &T::Name);
}

void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardEntryState>& r) {
    using T = TieredTournamentLeaderboardEntryState;
    r.Name("KorvaneModules.TieredTournament.TieredTournamentLeaderboardEntryState")
        .Field("profileId", &T::ProfileId)
        .Field("score", &T::Score)
        .Field("sortingRank", &T::SortingRank)
        .Field("rank", &T::Rank)
        .Field("type", &T::Type)
        .Field("leaderboardUser", &T::LeaderboardUser);
}

void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardState>& r) {
    r.Name("KorvaneModules.TieredTournament.TieredTournamentLeaderboardState")
        .Field("entries", &TieredTournamentLeaderboardState::Entries);
}

std::int32_t Score(const TournamentResponseEntry& responseEntry) {
    // Read with a range check: a NaN or a number past 32 bits is a bad row, not a cast.
    return TournamentCommon::ReadScore(responseEntry, "score");
}

// The inverse of MapEntries. A null leaderboard leaves Entries unset, while one without rows gives
// a set but empty list, and LoadLeaderboardState treats the two differently.
TieredTournamentLeaderboardState TieredTournamentLeaderboardStateMapper::MapLeaderboard(
    const std::shared_ptr<ITournamentLeaderboard>& leaderboard) {
    TieredTournamentLeaderboardState state;
    if (!leaderboard) return state;
    auto& entries = state.Entries.emplace();
    for (const auto& entry : leaderboard->Entries()) {
        if (!entry) continue;
        // Made even for a row without a user, so each stored row has a user record, if need be
        // with no name and no avatar.
        auto user = std::make_shared<TieredTournamentLeaderboardUserState>();
        if (entry->LeaderboardUser) {
            user->Avatar = entry->LeaderboardUser->GetAvatar();
            user->Name = entry->LeaderboardUser->Name();
        }
        entries.push_back({entry->EntryId, entry->Score, entry->SortingRank, entry->Rank,
                           static_cast<std::int32_t>(entry->Type), std::move(user)});
    }
    return state;
}

LeaderboardEntries TieredTournamentLeaderboardStateMapper::MapEntries(
    const std::vector<TieredTournamentLeaderboardEntryState>& entries) {
    LeaderboardEntries list;
    for (const auto& state : entries) {
        std::shared_ptr<ProfileSynchronization::Avatar> avatar;
        std::string name;
        if (state.LeaderboardUser) {
            avatar = state.LeaderboardUser->Avatar;
            name = state.LeaderboardUser->Name.value_or("");
        }
        auto type = static_cast<EntryType>(state.Type);
        // A number outside 0 to BotUser, as a damaged or foreign save could hold, becomes another
        // user's row and so never passes for the player's own.
        if (state.Type < 0 || state.Type > static_cast<std::int32_t>(EntryType::BotUser))
            type = EntryType::OtherUser;
        auto entry = std::make_shared<TournamentLeaderboardEntry>(
            state.ProfileId.value_or(""), state.Score, type, std::make_shared<LeaderboardUser>(avatar, name));
        // The constructor takes no ranks, so the stored ones are put back by hand.
        entry->SortingRank = state.SortingRank;
        entry->Rank = state.Rank;
        list.push_back(std::move(entry));
    }
    return list;
}

std::shared_ptr<TournamentLeaderboardEntry>
TieredTournamentLeaderboardEntryFactory::BuildLeaderboardEntryFromResponseEntry(
    const TournamentResponseEntry& responseEntry, EntryType entryType,
    std::shared_ptr<ILeaderboardUser> user) {
    return std::make_shared<TournamentLeaderboardEntry>(responseEntry.ProfileId.value_or(""),
                                                        Score(responseEntry), entryType, std::move(user));
}

// The index counts null slots too, and equal scores get different ranks: scores 50, 50, 0 rank 1,
// 2, 0. The list has to be sorted before this runs.
void TieredTournamentRankResolver::CalculateRanks(LeaderboardEntries& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& entry = entries[i];
        if (!entry) continue;
        const std::int32_t rank = entry->Score <= 0 ? 0 : static_cast<std::int32_t>(i) + 1;
        entry->SortingRank = rank;
        entry->Rank = rank;
    }
}

std::shared_ptr<ITournamentLeaderboard>
TieredTournamentLeaderboardFactory::CreateLeaderboard(const ITournamentStateRequest& requestResult) {
    // The shared factory builds the board from the answer; this class only corrects the player's
    // row in it afterwards.
    auto leaderboard = leaderboardFactory->BuildLeaderboardFromRequest(requestResult);
    if (leaderboard) EnsureCurrentProfileData(*leaderboard);
    return leaderboard;
}

std::shared_ptr<ITournamentLeaderboard>
TieredTournamentLeaderboardFactory::CreateLeaderboard(LeaderboardEntries entries) {
    return std::make_shared<TournamentLeaderboard>(std::move(entries), rankResolver);
}

// Stands in when nothing is stored: a single row for the local player with 0 points, and an empty
// id when there is no account or profile.
std::shared_ptr<ITournamentLeaderboard> TieredTournamentLeaderboardFactory::CreateMinimalLeaderboard() {
    auto profile = account ? account->GetLocalProfile() : nullptr;
    LeaderboardEntries entries{std::make_shared<TournamentLeaderboardEntry>(
        profile ? profile->Id() : std::string(), 0, EntryType::LocalUserSubmitted,
        leaderboardUserFactory->MakeFromCachedLocalUser())};
    return CreateLeaderboard(std::move(entries));
}

void TieredTournamentLeaderboardFactory::EnsureCurrentProfileData(ITournamentLeaderboard& leaderboard) {
    auto current = leaderboardUserFactory->MakeFromCachedLocalUser();
    auto entry = leaderboard.GetEntryForType(EntryType::LocalUserSubmitted);
    if (!entry || !current) return;
    // A reference into the row, so it must not be read after the assignment at the end.
    const auto& shown = entry->LeaderboardUser;
    auto avatarId = [](const std::shared_ptr<ProfileSynchronization::Avatar>& avatar) {
        return avatar ? avatar->Id : std::nullopt;
    };
    // The row is left alone only if the names match and both sides have avatars with equal ids.
    // Two avatars without an id count as equal, but a missing avatar on either side leads to
    // replacement.
    if (shown && shown->Name() == current->Name() && shown->GetAvatar() && current->GetAvatar() &&
        avatarId(shown->GetAvatar()) == avatarId(current->GetAvatar()))
        return;
    entry->LeaderboardUser = current;
}

// Saving with no board writes a state without entries, so the old standings do not come back on
// the next load. The next Update then starts from the minimal board.
void TieredTournamentLeaderboardCache::Clear() {
    leaderboard = nullptr;
    SaveLeaderboardState();
}

void TieredTournamentLeaderboardCache::Update(const std::shared_ptr<ITournamentStateRequest>& requestResult) {
    // Comes before the null check, so that Update with no request still brings up the stored
    // board.
    if (!leaderboard) LoadLeaderboardState();
    if (!requestResult) return;
    // An offline request is told by its runtime type. It builds no new board; the one on show just
    // takes the local score.
    if (std::dynamic_pointer_cast<TieredTournamentOfflineRequest>(requestResult)) {
        UpdateCachedLeaderboard();
    } else {
        auto fresh = leaderboardFactory->CreateLeaderboard(*requestResult);
        if (!fresh || (requestResult->Entries() == nullptr)) {
            // An answer without standings keeps what is shown.
            KorvaneLogging::Log::Error(TieredTournamentLogCategory::Instance(), [] {
                return std::string("The tournament answer has no standings; the stored leaderboard stays");
            });
            return;
        }
        leaderboard = std::move(fresh);
        if (auto own = requestResult->Entry()) {
            const std::int32_t playerScore = Score(*own);
            const std::int32_t localScore = tournamentModel->Score();
            // The higher score wins. With 40 locally and 55 in the answer the model rises to 55;
            // with 70 locally the fresh board's row is lifted to 70 instead. Equal scores need
            // nothing.
            if (localScore < playerScore)
                SyncScore(playerScore);
            else if (localScore > playerScore)
                UpdateCachedLeaderboard();
        }
    }
    SaveLeaderboardState();
}

// If the load throws, state keeps its default without entries and the minimal board is built, as
// for a player with nothing stored.
void TieredTournamentLeaderboardCache::LoadLeaderboardState() {
    TieredTournamentLeaderboardState state;
    try {
        state = localStorage->Load();
    } catch (const std::exception& e) {
        // A signed value that is no leaderboard reads as none: the next answer brings one.
        const std::string what = e.what();
        KorvaneLogging::Log::Error(TieredTournamentLogCategory::Instance(),
                                   [what] { return "The stored leaderboard is unreadable: " + what; });
    }
    if (state.Entries)
        leaderboard = leaderboardFactory->CreateLeaderboard(stateMapper->MapEntries(*state.Entries));
    else
        leaderboard = leaderboardFactory->CreateMinimalLeaderboard();
}

void TieredTournamentLeaderboardCache::SaveLeaderboardState() {
    localStorage->Save(stateMapper->MapLeaderboard(leaderboard));
}

void TieredTournamentLeaderboardCache::UpdateCachedLeaderboard() {
    // Once the final rank has been presented, later changes to the local score no longer move the
    // row.
    if (!leaderboard || tournamentModel->FinalRankPresented()) return; // a finished board is frozen
    auto entry = leaderboard->GetEntryForType(EntryType::LocalUserSubmitted);
    if (!entry) return;
    const std::int32_t score = tournamentModel->Score();
    if (entry->Score == score) return;
    entry->Score = score;
    // Sorting goes first because ranks are given by position; the other way round, rows would
    // carry the ranks of their former places.
    leaderboard->SortByScore();
    leaderboard->CalculateRanks();
}

void TieredTournamentLeaderboardCache::SyncScore(std::int32_t playerScore) {
    // Read before SetScore overwrites it, as the gain is worked out from it: 40 raised to 55
    // stores 15 as the last score. The subtraction runs in 64 bits so that it cannot overflow.
    const std::int32_t old = tournamentModel->Score();
    tournamentModel->SetScore(playerScore);
    tournamentModel->SetLastScore(static_cast<std::int32_t>(static_cast<std::int64_t>(playerScore) - old));
}

std::shared_ptr<LeaderboardStore> SignedLeaderboardStore(const std::string& domain, const std::string& key) {
    return std::make_shared<KorvanePrefs::LocalStorageJSONObject<TieredTournamentLeaderboardState>>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(domain, key));
}

} // namespace KorvaneModules::TieredTournament
