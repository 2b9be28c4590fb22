/*
 * Declares the stored form of a leaderboard and the parts that build, convert and cache the live
 * one. The cache sits on top: it takes the score from the model, boards from the factory, records
 * from the mapper and persistence from the store. Its Leaderboard is null until the first Update
 * and again after Clear, so Update has to run before anything is shown. The interfaces let each
 * part be replaced separately, since collaborators are handed in as shared pointers.
 */
#pragma once

// The tiered tournament's leaderboard: positional ranks, the player's row kept at the local score,
// and the last one kept in the signed store so it shows between answers and across restarts.

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TieredTournament {

using TournamentCloud::ITournamentStateRequest;
using TournamentCloud::TournamentResponseEntry;
using TournamentCommon::EntryType;
using TournamentCommon::ILeaderboardUserFactory;
using TournamentCommon::IRankResolver;
using TournamentCommon::ITournamentLeaderboard;
using TournamentCommon::ITournamentLeaderboardFactory;
using TournamentCommon::LeaderboardEntries;
using TournamentCommon::TournamentLeaderboardEntry;

struct TieredTournamentLeaderboardUserState {
    // The same avatar object as the live row's, not a copy; the mapper passes the pointer along in
    // both directions.
    std::shared_ptr<ProfileSynchronization::Avatar> Avatar;
    // Unset when the row had no user; MapEntries reads that as an empty name.
    std::optional<std::string> Name;
};

// MapLeaderboard fills this by position, so the field order matters: Score, SortingRank and Rank
// share a type, and swapping two of them would still compile while mixing up the stored values.
struct TieredTournamentLeaderboardEntryState {
    std::optional<std::string> ProfileId;
    std::int32_t Score = 0;
    // The tiered resolver gives this the same value as Rank; both are stored so that a loaded row
    // gets each back as it was.
    std::int32_t SortingRank = 0;
    std::int32_t Rank = 0;
    // EntryType's number.
    std::int32_t Type = 0;
    // May be null, in which case the row is rebuilt with no avatar and an empty name.
    std::shared_ptr<TieredTournamentLeaderboardUserState> LeaderboardUser;
};

struct TieredTournamentLeaderboardState {
    // Unset means that no leaderboard is stored and leads to the minimal board. A set but empty
    // list is a leaderboard without rows.
    std::optional<std::vector<TieredTournamentLeaderboardEntryState>> Entries;
};

void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardUserState>& r);
void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardEntryState>& r);
void DescribeJson(JSON::RecordBuilder<TieredTournamentLeaderboardState>& r);

// The points of an answer's row: its "score", 0 (logged) when that is no number or out of range.
std::int32_t Score(const TournamentResponseEntry& responseEntry);

class ITieredTournamentLeaderboardStateMapper {
public:
    virtual ~ITieredTournamentLeaderboardStateMapper() = default;
    // No leaderboard maps to a state without entries.
    virtual TieredTournamentLeaderboardState
    MapLeaderboard(const std::shared_ptr<ITournamentLeaderboard>& leaderboard) = 0;
    // Gives one live row for each record, in the same order, with the stored ranks kept.
    virtual LeaderboardEntries
    MapEntries(const std::vector<TieredTournamentLeaderboardEntryState>& entries) = 0;
};

// Holds no state, so one instance can serve several caches.
class TieredTournamentLeaderboardStateMapper final : public ITieredTournamentLeaderboardStateMapper {
public:
    TieredTournamentLeaderboardState
    MapLeaderboard(const std::shared_ptr<ITournamentLeaderboard>& leaderboard) override;
    LeaderboardEntries MapEntries(const std::vector<TieredTournamentLeaderboardEntryState>& entries) override;
};

class TieredTournamentLeaderboardEntryFactory final
    : public TournamentCommon::ITournamentLeaderboardEntryFactory {
public:
    // A missing profile id becomes an empty string and the score goes through the range-checked
    // Score. No rank is set here.
    std::shared_ptr<TournamentLeaderboardEntry>
    BuildLeaderboardEntryFromResponseEntry(const TournamentResponseEntry& responseEntry, EntryType entryType,
                                           std::shared_ptr<TournamentCommon::ILeaderboardUser> user) override;
};

// Ranks by position in the list as it stands; a row without points ranks 0.
class TieredTournamentRankResolver final : public IRankResolver {
public:
    void CalculateRanks(LeaderboardEntries& entries) override;
};

// Three sources for a board: an answer, rows read back from the store, or nothing at all.
class ITieredTournamentLeaderboardFactory {
public:
    virtual ~ITieredTournamentLeaderboardFactory() = default;
    // Can return null, when the underlying factory builds nothing; the cache then keeps the board
    // it has.
    virtual std::shared_ptr<ITournamentLeaderboard>
    CreateLeaderboard(const ITournamentStateRequest& requestResult) = 0;
    // Takes the rows by value so that they can be moved into the board. It leaves the player's
    // name and avatar as given, unlike the overload for an answer.
    virtual std::shared_ptr<ITournamentLeaderboard> CreateLeaderboard(LeaderboardEntries entries) = 0;
    virtual std::shared_ptr<ITournamentLeaderboard> CreateMinimalLeaderboard() = 0;
};

class TieredTournamentLeaderboardFactory : public ITieredTournamentLeaderboardFactory {
public:
    // The parameters hide the members of the same name and are moved from, so code added to the
    // body would have to reach the members through this.
    TieredTournamentLeaderboardFactory(std::shared_ptr<ITournamentLeaderboardFactory> leaderboardFactory,
                                       std::shared_ptr<ILeaderboardUserFactory> leaderboardUserFactory,
                                       std::shared_ptr<IRankResolver> rankResolver,
                                       std::shared_ptr<ProfileSynchronization::IProfileAccess> account)
        : leaderboardFactory(std::move(leaderboardFactory)),
          leaderboardUserFactory(std::move(leaderboardUserFactory)), rankResolver(std::move(rankResolver)),
          account(std::move(account)) {}

    std::shared_ptr<ITournamentLeaderboard>
    CreateLeaderboard(const ITournamentStateRequest& requestResult) override;
    std::shared_ptr<ITournamentLeaderboard> CreateLeaderboard(LeaderboardEntries entries) override;
    std::shared_ptr<ITournamentLeaderboard> CreateMinimalLeaderboard() override;

private:
    // The player's row shows the name and avatar the player has now.
    void EnsureCurrentProfileData(ITournamentLeaderboard& leaderboard);

    // Used only for boards that come from an answer.
    std::shared_ptr<ITournamentLeaderboardFactory> leaderboardFactory;
    // Supplies the player's current name and avatar, for the minimal board and for correcting the
    // player's row.
    std::shared_ptr<ILeaderboardUserFactory> leaderboardUserFactory;
    // Handed to each board built from rows, and shared between them.
    std::shared_ptr<IRankResolver> rankResolver;
    // May be null; the minimal board's row then has an empty profile id.
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account;
};

class ITieredTournamentLeaderboardCache {
public:
    virtual ~ITieredTournamentLeaderboardCache() = default;
    // Drops the board in memory and overwrites the stored one.
    virtual void Clear() = 0;
    // A null request only makes sure that a board is loaded. An answer without standings changes
    // neither the board on show nor the stored one.
    virtual void Update(const std::shared_ptr<ITournamentStateRequest>& requestResult) = 0;
    // Hands out the live board itself, so a holder sees later rescoring of it, but has to ask
    // again after an answer has replaced it.
    virtual std::shared_ptr<ITournamentLeaderboard> Leaderboard() = 0;
};

using LeaderboardStore = KorvanePrefs::ILocalStorageObject<TieredTournamentLeaderboardState>;

class TieredTournamentLeaderboardCache final : public ITieredTournamentLeaderboardCache {
public:
    // Reads nothing from the store; loading waits for the first Update.
    TieredTournamentLeaderboardCache(std::shared_ptr<ITieredTournamentModel> tournamentModel,
                                     std::shared_ptr<LeaderboardStore> localStorage,
                                     std::shared_ptr<ITieredTournamentLeaderboardStateMapper> stateMapper,
                                     std::shared_ptr<ITieredTournamentLeaderboardFactory> leaderboardFactory)
        : tournamentModel(std::move(tournamentModel)), localStorage(std::move(localStorage)),
          stateMapper(std::move(stateMapper)), leaderboardFactory(std::move(leaderboardFactory)) {}

    void Clear() override;
    void Update(const std::shared_ptr<ITournamentStateRequest>& requestResult) override;
    std::shared_ptr<ITournamentLeaderboard> Leaderboard() override { return leaderboard; }

private:
    void LoadLeaderboardState();
    void SaveLeaderboardState();
    // Moves the player's row to the model's score, then sorts and ranks again. It does nothing
    // without a board, without such a row, or when the score is unchanged.
    void UpdateCachedLeaderboard();
    // Raises the model to the answer's score and records the difference as the last score.
    void SyncScore(std::int32_t playerScore);

    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    std::shared_ptr<LeaderboardStore> localStorage;
    std::shared_ptr<ITieredTournamentLeaderboardStateMapper> stateMapper;
    std::shared_ptr<ITieredTournamentLeaderboardFactory> leaderboardFactory;
    // Null doubles as the sign that the store has not been read yet, which is what Update tests.
    std::shared_ptr<ITournamentLeaderboard> leaderboard;
};

// The store of one game's leaderboard in the signed player prefs.
std::shared_ptr<LeaderboardStore> SignedLeaderboardStore(const std::string& domain, const std::string& key);

} // namespace KorvaneModules::TieredTournament
