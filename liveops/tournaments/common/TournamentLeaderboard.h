/*
 * Models a tournament leaderboard as a list of shared entries, with the display data of the player
 * or team behind each one. A leaderboard factory takes a state request and works with three
 * collaborators: a user factory for names and avatars, an entry factory that turns a response row
 * into a scored entry, and a rank resolver. The finished leaderboard owns its list and hands it to
 * the resolver when ranks are wanted, so ranks are only as fresh as the last CalculateRanks call.
 * Other code reaches the current leaderboard through a getter and learns of changes through a
 * signal without arguments.
 */
#pragma once

#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "platform/engine/core/Signal.h"
#include "services/profile/ProfileData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ProfileSynchronization {
// A forward declaration is enough, because the factory below holds this type only through a
// shared_ptr.
class IProfileAccess;
}

namespace KorvaneModules::TournamentCommon {

using KorvaneModules::ProfileSynchronization::Avatar;
using KorvaneModules::ProfileSynchronization::IProfile;
using KorvaneModules::TournamentCloud::ITournamentStateRequest;
using KorvaneModules::TournamentCloud::TournamentResponseEntry;
using KorvaneModules::TournamentCloud::TournamentResponseTeam;

// The local player has two states, and IsLocalUser answers true for LocalUserSubmitted but not for
// LocalUserPending. Code that wants the pending row has to look for that type explicitly.
enum class EntryType : std::int32_t {
    OtherUser = 0,
    LocalUserSubmitted = 1,
    LocalUserPending = 2,
    BotUser = 3
};

// What a row shows of its competitor. Players and teams share this interface, so an entry does not
// reveal through it which of the two it holds.
class ILeaderboardUser {
public:
    virtual ~ILeaderboardUser() = default;
    virtual std::shared_ptr<Avatar> GetAvatar() const = 0;
    virtual std::string Name() const = 0;
    virtual std::optional<std::string> Banner() const = 0;
    virtual std::shared_ptr<IProfile> Profile() const = 0;
};

class LeaderboardUser final : public ILeaderboardUser {
public:
    explicit LeaderboardUser(const std::shared_ptr<IProfile>& profile);
    // The two constructors that start from an avatar take no profile, so callers of Profile() must
    // be ready for null.
    LeaderboardUser(std::shared_ptr<Avatar> avatar, std::string name);
    LeaderboardUser(std::shared_ptr<Avatar> avatar, std::string name, std::optional<std::string> banner);

    std::shared_ptr<Avatar> GetAvatar() const override { return avatar; }
    std::string Name() const override { return name; }
    std::optional<std::string> Banner() const override { return banner; }
    std::shared_ptr<IProfile> Profile() const override { return profile; }

    // The fields are public beside the getters. Name() and Banner() return copies, while the
    // avatar and profile getters share the object itself.
    std::shared_ptr<Avatar> avatar;
    std::string name;
    std::optional<std::string> banner;
    std::shared_ptr<IProfile> profile;
};

// One row of the leaderboard. Rows are held by shared_ptr, so a score or rank written through one
// holder is seen by the others.
class TournamentLeaderboardEntry {
public:
    TournamentLeaderboardEntry(std::string entryId, std::int32_t score, EntryType type,
                               std::shared_ptr<ILeaderboardUser> leaderboardUser)
        : EntryId(std::move(entryId)), Score(score), Type(type), LeaderboardUser(std::move(leaderboardUser)) {
    }
    // Virtual, so a feature can derive its own entry with more data and still have it destroyed
    // through this type.
    virtual ~TournamentLeaderboardEntry() = default;

    bool IsLocalUser() const { return Type == EntryType::LocalUserSubmitted; }
    // The rank takes no part; the user must be the very same object.
    bool Equals(const TournamentLeaderboardEntry* other) const;

    std::string EntryId;
    std::int32_t Score = 0;
    // The constructor takes neither rank: both stay 0 until they are assigned. Under the ranking
    // rule of DefaultRankResolver the best Rank is 1, so 0 there means not ranked yet.
    std::int32_t SortingRank = 0;
    std::int32_t Rank = 0;
    EntryType Type = EntryType::OtherUser;
    std::shared_ptr<ILeaderboardUser> LeaderboardUser;
};

using LeaderboardEntries = std::vector<std::shared_ptr<TournamentLeaderboardEntry>>;

// The ranking rule as a replaceable strategy. It receives the list by mutable reference and
// returns nothing, so its whole result lies in what it changes in the list and its entries.
class IRankResolver {
public:
    virtual ~IRankResolver() = default;
    virtual void CalculateRanks(LeaderboardEntries& entries) = 0;
};

// Competition ranking: 10, 7, 7, 3 rank 1, 2, 2, 4. Equal scores keep the order they came in.
class DefaultRankResolver : public IRankResolver {
public:
    void CalculateRanks(LeaderboardEntries& entries) override;
};

class ITournamentLeaderboard {
public:
    virtual ~ITournamentLeaderboard() = default;
    // This is the live list, not a copy. In TournamentLeaderboard nothing watches it for changes:
    // after adding a row or editing a score through it, call CalculateRanks, or the ranks still
    // describe the old scores.
    virtual LeaderboardEntries& Entries() = 0;
    virtual void CalculateRanks() = 0;
    virtual void SortByScore() = 0;
    virtual std::int32_t GetUserIndex() const = 0;
    // The league tier code compares this value with its promotion and demotion thresholds, where a
    // lower number is the better result.
    virtual std::int32_t GetUserRank() const = 0;
    virtual std::int32_t GetUserScore() const = 0;
    virtual std::shared_ptr<TournamentLeaderboardEntry> GetEntryForType(EntryType entryType) const = 0;
    virtual std::int32_t GetTotalScore() const = 0;
    virtual std::shared_ptr<ITournamentLeaderboard> Clone() const = 0;
};

class TournamentLeaderboard final : public ITournamentLeaderboard {
public:
    TournamentLeaderboard(LeaderboardEntries entries, std::shared_ptr<IRankResolver> rankResolver);

    LeaderboardEntries& Entries() override { return entries; }
    // The resolver is called without a null check, so a leaderboard must be built with one.
    void CalculateRanks() override { rankResolver->CalculateRanks(entries); }
    void SortByScore() override;
    std::int32_t GetUserIndex() const override;
    std::int32_t GetUserRank() const override;
    std::int32_t GetUserScore() const override;
    std::shared_ptr<TournamentLeaderboardEntry> GetEntryForType(EntryType entryType) const override;
    std::int32_t GetTotalScore() const override;
    std::shared_ptr<ITournamentLeaderboard> Clone() const override;

private:
    // Shared ownership lets one resolver serve several leaderboards, as it is given the list anew
    // on each call.
    std::shared_ptr<IRankResolver> rankResolver;
    LeaderboardEntries entries;
};

// The placeholder names of competitors without a profile.
class RandomNames {
public:
    // The size is part of the array's type, so it must change together with the list of names.
    // With more names than this the array does not compile; with fewer, the last elements are null
    // pointers.
    static constexpr std::size_t Count = 199;
    static const std::array<const char*, Count>& Names();
    // The same id gives the same name in every run.
    static std::string GetRandomName(const std::optional<std::string>& id);
};

// The local player's team as the leaderboard shows it.
class IPlayerTeam {
public:
    virtual ~IPlayerTeam() = default;
    virtual std::string Name() const = 0;
    virtual std::optional<std::string> Banner() const = 0;
};

// Makes display users from the sources a row can have: the cached local player or team, a received
// profile or team, or just an optional device id, for which a placeholder name is used.
class ILeaderboardUserFactory {
public:
    virtual ~ILeaderboardUserFactory() = default;
    virtual std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalUser() = 0;
    virtual std::shared_ptr<ILeaderboardUser> MakeFromProfile(const std::shared_ptr<IProfile>& profile) = 0;
    virtual std::shared_ptr<ILeaderboardUser>
    MakeRandomNamedUser(const std::optional<std::string>& deviceId) = 0;
    virtual std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalTeam() = 0;
    virtual std::shared_ptr<ILeaderboardUser> MakeFromTeam(const TournamentResponseTeam& team) = 0;
    virtual std::shared_ptr<ILeaderboardUser>
    MakeRandomNamedTeam(const std::optional<std::string>& deviceId) = 0;
};

// The local player comes from the profile cache, read on every call.
class LeaderboardUserFactory final : public ILeaderboardUserFactory {
public:
    // The team argument may be left out, which leaves playerTeam null. The profile access has no
    // default and must be passed.
    explicit LeaderboardUserFactory(std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
                                    std::shared_ptr<IPlayerTeam> playerTeam = nullptr)
        : account(std::move(account)), playerTeam(std::move(playerTeam)) {}

    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalUser() override;
    std::shared_ptr<ILeaderboardUser> MakeFromProfile(const std::shared_ptr<IProfile>& profile) override;
    std::shared_ptr<ILeaderboardUser>
    MakeRandomNamedUser(const std::optional<std::string>& deviceId) override;
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalTeam() override;
    std::shared_ptr<ILeaderboardUser> MakeFromTeam(const TournamentResponseTeam& team) override;
    std::shared_ptr<ILeaderboardUser>
    MakeRandomNamedTeam(const std::optional<std::string>& deviceId) override;

private:
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account;
    std::shared_ptr<IPlayerTeam> playerTeam;
};

// Each feature reads its score out of the row's score object.
class ITournamentLeaderboardEntryFactory {
public:
    virtual ~ITournamentLeaderboardEntryFactory() = default;
    // The caller decides the entry type and supplies the user, so an implementation mainly has to
    // find the score.
    virtual std::shared_ptr<TournamentLeaderboardEntry>
    BuildLeaderboardEntryFromResponseEntry(const TournamentResponseEntry& responseEntry, EntryType entryType,
                                           std::shared_ptr<ILeaderboardUser> leaderboardUser) = 0;
};

class ITournamentLeaderboardFactory {
public:
    virtual ~ITournamentLeaderboardFactory() = default;
    virtual std::shared_ptr<ITournamentLeaderboard>
    BuildLeaderboardFromRequest(const ITournamentStateRequest& request) = 0;
    // Same request type and same result type as for players, so code showing a leaderboard can
    // treat both alike.
    virtual std::shared_ptr<ITournamentLeaderboard>
    BuildTeamLeaderboardFromRequest(const ITournamentStateRequest& request) = 0;
};

class TournamentLeaderboardFactory final : public ITournamentLeaderboardFactory {
public:
    TournamentLeaderboardFactory(std::shared_ptr<ITournamentLeaderboardEntryFactory> leaderboardEntryFactory,
                                 std::shared_ptr<ILeaderboardUserFactory> leaderboardUserFactory,
                                 std::shared_ptr<IRankResolver> rankResolver)
        : leaderboardEntryFactory(std::move(leaderboardEntryFactory)),
          leaderboardUserFactory(std::move(leaderboardUserFactory)), rankResolver(std::move(rankResolver)) {}

    std::shared_ptr<ITournamentLeaderboard>
    BuildLeaderboardFromRequest(const ITournamentStateRequest& request) override;
    std::shared_ptr<ITournamentLeaderboard>
    BuildTeamLeaderboardFromRequest(const ITournamentStateRequest& request) override;

private:
    // The three collaborators are shared and set once at construction. A feature adapts scoring,
    // naming or ranking by passing another implementation here.
    std::shared_ptr<ITournamentLeaderboardEntryFactory> leaderboardEntryFactory;
    std::shared_ptr<ILeaderboardUserFactory> leaderboardUserFactory;
    std::shared_ptr<IRankResolver> rankResolver;
};

// Reads an integer score key of the score object; 0 when it is missing or no number, with
// one logged error.
std::int32_t ReadScore(const TournamentResponseEntry& entry, const std::string& key);

// The entry factory of features that send {"<key>": points}.
class ScoreKeyLeaderboardEntryFactory final : public ITournamentLeaderboardEntryFactory {
public:
    // Built without an argument it uses the key "score", matching a row such as {"score": 120}. A
    // feature that sends {"stars": 12} passes "stars" instead.
    explicit ScoreKeyLeaderboardEntryFactory(std::string scoreKey = "score")
        : scoreKey(std::move(scoreKey)) {}
    std::shared_ptr<TournamentLeaderboardEntry>
    BuildLeaderboardEntryFromResponseEntry(const TournamentResponseEntry& responseEntry, EntryType entryType,
                                           std::shared_ptr<ILeaderboardUser> leaderboardUser) override;

private:
    std::string scoreKey;
};

// Get may answer null when there is no leaderboard. The league outcome and tier resolver code both
// test for that before they ask for a rank.
class ITournamentLeaderboardGetter {
public:
    virtual ~ITournamentLeaderboardGetter() = default;
    virtual std::shared_ptr<ITournamentLeaderboard> Get() = 0;
};

// The signal carries no data, so a handler has to fetch the state it needs itself. The reward
// eligibility latch subscribes to it.
class ILeaderboardUpdatedEvents {
public:
    virtual ~ILeaderboardUpdatedEvents() = default;
    virtual Engine::Signal<>& LeaderboardUpdated() = 0;
};

} // namespace KorvaneModules::TournamentCommon
