/*
 * Turns a tournament state response into a ranked leaderboard of players or of teams. The
 * leaderboard factory walks the server's rows, asks the user factory for someone to show in each
 * and lets the entry factory read the score. The finished list goes to a leaderboard, whose
 * constructor has the ranks calculated. Ranks are stored in the entries, so a score changed later
 * does not move them until they are calculated again. Rows without a known profile or team get a
 * name derived from their id, so the same id shows the same name each time.
 */
#include "liveops/tournaments/common/TournamentLeaderboard.h"

#include "base/hashing/StableHash.h"
#include "base/logging/Log.h"
#include "liveops/tournaments/common/LogCategory.h"
#include "services/profile/ProfileSynchronization.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace KorvaneModules::TournamentCommon {

namespace {

// FNV-1a over the UTF-8 bytes: stable across runs and builds.
std::int32_t StableHash(const std::string& text) {
    return ::KorvaneModules::Hashing::StableSeedOf(text);
}

// Must stay a strict comparison: sorting requires that equal scores compare false in both
// directions. Entries are dereferenced unchecked, so a list must hold no null.
bool HigherScoreFirst(const std::shared_ptr<TournamentLeaderboardEntry>& a,
                      const std::shared_ptr<TournamentLeaderboardEntry>& b) {
    // A comparison, not a difference: a difference of two scores can overflow.
    return a->Score > b->Score;
}

} // namespace

// A null profile is accepted and gives an empty name and the Null avatar.
LeaderboardUser::LeaderboardUser(const std::shared_ptr<IProfile>& profile_)
    : avatar(profile_ ? profile_->GetAvatar() : Avatar::Null()),
      name(profile_ ? profile_->Name() : std::string()), profile(profile_) {}

LeaderboardUser::LeaderboardUser(std::shared_ptr<Avatar> avatar_, std::string name_)
    : avatar(std::move(avatar_)), name(std::move(name_)) {}

LeaderboardUser::LeaderboardUser(std::shared_ptr<Avatar> avatar_, std::string name_,
                                 std::optional<std::string> banner_)
    : avatar(std::move(avatar_)), name(std::move(name_)), banner(std::move(banner_)) {}

// Null is never equal. The user is compared by pointer, so two users with the same name still
// differ, and Rank takes no part in the comparison.
bool TournamentLeaderboardEntry::Equals(const TournamentLeaderboardEntry* other) const {
    return other && other->EntryId == EntryId && other->Score == Score && other->SortingRank == SortingRank &&
           other->Type == Type && other->LeaderboardUser == LeaderboardUser;
}

void DefaultRankResolver::CalculateRanks(LeaderboardEntries& entries) {
    // Stable: entries of equal score keep the server's order.
    std::stable_sort(entries.begin(), entries.end(), HigherScoreFirst);
    std::int32_t rank = -1;
    // Empty before the first entry, so that entry gets a rank whatever its score; a number used as
    // a marker could be a real score.
    std::optional<std::int32_t> previous;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& entry = *entries[i];
        // Equal scores share a rank and the next lower score skips ahead: 50, 40, 40, 30 gives 1,
        // 2, 2, 4. The rank comes from the position, which is right only because the list was
        // sorted first.
        if (!previous || entry.Score != *previous) rank = static_cast<std::int32_t>(i) + 1;
        entry.Rank = rank;
        entry.SortingRank = rank;
        previous = entry.Score;
    }
}

TournamentLeaderboard::TournamentLeaderboard(LeaderboardEntries entries_,
                                             std::shared_ptr<IRankResolver> resolver)
    : rankResolver(std::move(resolver)), entries(std::move(entries_)) {
    // Runs after the resolver and the entries are in place, so that ranks are worked out before a
    // caller can ask for them.
    CalculateRanks();
}

void TournamentLeaderboard::SortByScore() {
    // Changes only the order; the stored Rank and SortingRank keep their values.
    std::stable_sort(entries.begin(), entries.end(), HigherScoreFirst);
}

std::int32_t TournamentLeaderboard::GetUserIndex() const {
    // Finds the player's row, or on a team leaderboard the player's team. The index holds for the
    // present order only, so fetch it again after a sort.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->Type == EntryType::LocalUserSubmitted) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t TournamentLeaderboard::GetUserRank() const {
    const std::int32_t index = GetUserIndex();
    // Ranks start at 1, so -1 clearly means that the player has no entry.
    return index < 0 ? -1 : entries[static_cast<std::size_t>(index)]->Rank;
}

std::int32_t TournamentLeaderboard::GetUserScore() const {
    const std::int32_t index = GetUserIndex();
    // A score may be negative itself, so use GetUserIndex() where a missing entry must be told
    // from a score of -1.
    return index < 0 ? -1 : entries[static_cast<std::size_t>(index)]->Score;
}

std::shared_ptr<TournamentLeaderboardEntry>
TournamentLeaderboard::GetEntryForType(EntryType entryType) const {
    // The first match in the present order wins: after sorting by score, that is the highest entry
    // of the type.
    for (const auto& entry : entries)
        if (entry->Type == entryType) return entry;
    return nullptr;
}

std::int32_t TournamentLeaderboard::GetTotalScore() const {
    // Wraps as a 32-bit sum does, without signed overflow.
    std::uint32_t total = 0;
    // Two scores of 2147483647 add up to -2.
    for (const auto& entry : entries)
        total += static_cast<std::uint32_t>(entry->Score);
    return static_cast<std::int32_t>(total);
}

std::shared_ptr<ITournamentLeaderboard> TournamentLeaderboard::Clone() const {
    LeaderboardEntries copies;
    copies.reserve(entries.size());
    for (const auto& entry : entries) {
        // Entries are copied, so changing a score in the clone leaves the original alone, but both
        // point to the same user object.
        auto copy = std::make_shared<TournamentLeaderboardEntry>(entry->EntryId, entry->Score, entry->Type,
                                                                 entry->LeaderboardUser);
        // The entry's constructor takes no ranks, so they are carried over by hand.
        copy->SortingRank = entry->SortingRank;
        copy->Rank = entry->Rank;
        copies.push_back(std::move(copy));
    }
    // The resolver is shared, not copied, and the new leaderboard's constructor calculates ranks
    // for the copies again.
    return std::make_shared<TournamentLeaderboard>(std::move(copies), rankResolver);
}

const std::array<const char*, RandomNames::Count>& RandomNames::Names() {
    // The position decides which name an id gets, so adding, removing or moving a name renames
    // existing users. Count must match the list: a longer list does not compile, while a shorter
    // one leaves null pointers at the end that GetRandomName() would turn into strings. A repeated
    // name is simply picked more often.
    static const std::array<const char*, Count> names{
        "Abigail",   "Adam",    "Aiden",     "Alice",    "Amber",     "Amelia",   "Andrew",    "Anna",
        "Arthur",    "Audrey",  "Austin",    "Ava",      "Beatrice",  "Benjamin", "Bella",     "Blake",
        "Bonnie",    "Brandon", "Bridget",   "Bruce",    "Caleb",     "Camille",  "Carl",      "Caroline",
        "Carter",    "Cecilia", "Charles",   "Chloe",    "Christian", "Claire",   "Colin",     "Daisy",
        "Daniel",    "Daphne",  "David",     "Dean",     "Diana",     "Dominic",  "Dorothy",   "Dylan",
        "Edith",     "Edward",  "Eleanor",   "Eli",      "Elijah",    "Eliza",    "Emily",     "Emma",
        "Ethan",     "Evelyn",  "Felix",     "Fiona",    "Florence",  "Frances",  "Frank",     "Gabriel",
        "Gemma",     "George",  "Georgia",   "Grace",    "Graham",    "Hannah",   "Harriet",   "Harvey",
        "Hazel",     "Henry",   "Holly",     "Hugo",     "Ian",       "Imogen",   "Isaac",     "Isabel",
        "Ivy",       "Jack",    "Jacob",     "Jade",     "James",     "Jane",     "Jasper",    "Jessica",
        "Joel",      "Jonah",   "Josephine", "Joshua",   "Julia",     "Julian",   "Kate",      "Keith",
        "Kevin",     "Lara",    "Laura",     "Leah",     "Leo",       "Lily",     "Lionel",    "Lola",
        "Louis",     "Lucy",    "Luke",      "Lydia",    "Mabel",     "Maggie",   "Malcolm",   "Maria",
        "Martin",    "Matilda", "Maya",      "Megan",    "Miles",     "Molly",    "Nathan",    "Nell",
        "Nicholas",  "Nina",    "Noah",      "Nora",     "Oliver",    "Olivia",   "Oscar",     "Owen",
        "Paige",     "Patrick", "Paul",      "Penelope", "Peter",     "Phoebe",   "Piper",     "Quentin",
        "Rachel",    "Ralph",   "Rebecca",   "Reuben",   "Robin",     "Rose",     "Ruby",      "Rupert",
        "Ruth",      "Samuel",  "Sarah",     "Scarlett", "Sebastian", "Sienna",   "Simon",     "Sophia",
        "Stella",    "Stuart",  "Susan",     "Sylvia",   "Theo",      "Thomas",   "Tilly",     "Toby",
        "Tristan",   "Ursula",  "Valerie",   "Victor",   "Violet",    "Vivian",   "Walter",    "Wendy",
        "William",   "Willow",  "Xavier",    "Yvonne",   "Zachary",   "Zoe",      "Josephine", "Lara",
        "Louis",     "Maria",   "Nathan",    "Olivia",   "Peter",     "Reuben",   "Sarah",     "Stuart",
        "Tristan",   "Wendy",   "Josephine", "Reuben",   "Abigail",   "Anna",     "Bella",     "Camille",
        "Christian", "Dean",    "Eleanor",   "Evelyn",   "Gemma",     "Harvey",   "Isaac",     "Jane",
        "Julia",     "Leah",    "Luke",      "Matilda",  "Nicholas",  "Owen",     "Piper",
    };
    return names;
}

std::string RandomNames::GetRandomName(const std::optional<std::string>& id) {
    // A missing id is hashed as an empty string, so users without an id share one name.
    const std::int64_t h = StableHash(id.value_or(std::string()));
    // Count is cast to a signed type because an unsigned one would turn a negative hash into a
    // huge number. The remainder keeps the sign of the hash, and the absolute value brings it into
    // 0 to Count - 1: with a Count of 5, a hash of -7 leaves -2 and picks index 2.
    return Names()[static_cast<std::size_t>(std::llabs(h % static_cast<std::int64_t>(Count)))];
}

std::shared_ptr<ILeaderboardUser> LeaderboardUserFactory::MakeFromCachedLocalUser() {
    // Without an account this still returns a user, with an empty name, and not null.
    return MakeFromProfile(account ? account->GetLocalProfile() : nullptr);
}

std::shared_ptr<ILeaderboardUser>
LeaderboardUserFactory::MakeFromProfile(const std::shared_ptr<IProfile>& profile) {
    return std::make_shared<LeaderboardUser>(profile);
}

std::shared_ptr<ILeaderboardUser>
LeaderboardUserFactory::MakeRandomNamedUser(const std::optional<std::string>& deviceId) {
    return std::make_shared<LeaderboardUser>(Avatar::Null(), RandomNames::GetRandomName(deviceId));
}

std::shared_ptr<ILeaderboardUser> LeaderboardUserFactory::MakeFromCachedLocalTeam() {
    // Null tells the team leaderboard builder to look the team up in the response instead.
    if (!playerTeam) return nullptr;
    return std::make_shared<LeaderboardUser>(Avatar::Null(), playerTeam->Name(), playerTeam->Banner());
}

std::shared_ptr<ILeaderboardUser> LeaderboardUserFactory::MakeFromTeam(const TournamentResponseTeam& team) {
    return std::make_shared<LeaderboardUser>(Avatar::Null(), team.Name.value_or(std::string()), team.Banner);
}

std::shared_ptr<ILeaderboardUser>
LeaderboardUserFactory::MakeRandomNamedTeam(const std::optional<std::string>& deviceId) {
    return std::make_shared<LeaderboardUser>(Avatar::Null(), RandomNames::GetRandomName(deviceId));
}

std::shared_ptr<ITournamentLeaderboard>
TournamentLeaderboardFactory::BuildLeaderboardFromRequest(const ITournamentStateRequest& request) {
    LeaderboardEntries list;
    auto rows = request.Entries();
    auto profiles = request.Profiles();
    // Both lists are needed. If either is missing the result is an empty leaderboard, not null.
    if (rows && profiles) {
        const auto own = request.Entry();
        for (const auto& row : *rows) {
            if (!row) continue;
            EntryType type = EntryType::OtherUser;
            // Without an own entry in the request no row is marked as the player's, and
            // GetUserIndex() gives -1.
            if (own && row->IsOwnedByProfile(own->ProfileId)) type = EntryType::LocalUserSubmitted;
            std::shared_ptr<ILeaderboardUser> user;
            if (type == EntryType::LocalUserSubmitted) {
                // The player's own row shows the locally cached profile, even if the response
                // holds one too.
                user = leaderboardUserFactory->MakeFromCachedLocalUser();
            } else {
                // The first profile with the row's id is taken; a row without a profile id matches
                // none.
                for (const auto& profile : *profiles)
                    if (profile && row->ProfileId && profile->Id() == *row->ProfileId) {
                        user = leaderboardUserFactory->MakeFromProfile(profile);
                        break;
                    }
            }
            // Reached when no profile matched. The row stays on the board under a generated name,
            // and its type changes to BotUser so that it can be told from real players.
            if (!user) {
                user = leaderboardUserFactory->MakeRandomNamedUser(row->ProfileId);
                type = EntryType::BotUser;
            }
            // An entry factory may return null to leave a row out.
            if (auto entry =
                    leaderboardEntryFactory->BuildLeaderboardEntryFromResponseEntry(*row, type, user))
                list.push_back(std::move(entry));
        }
    }
    return std::make_shared<TournamentLeaderboard>(std::move(list), rankResolver);
}

std::shared_ptr<ITournamentLeaderboard>
TournamentLeaderboardFactory::BuildTeamLeaderboardFromRequest(const ITournamentStateRequest& request) {
    LeaderboardEntries list;
    auto rows = request.TeamsEntries();
    auto teams = request.Teams();
    if (rows && teams) {
        const auto own = request.Entry();
        // Stays empty when the player has no entry or the entry names no team.
        const std::optional<std::string> ownTeam = own ? own->TeamId : std::nullopt;
        for (const auto& row : *rows) {
            if (!row) continue;
            const bool mine = row->IsOwnedByTeam(ownTeam);
            EntryType type = mine ? EntryType::LocalUserSubmitted : EntryType::OtherUser;
            std::shared_ptr<ILeaderboardUser> user =
                mine ? leaderboardUserFactory->MakeFromCachedLocalTeam() : nullptr;
            // Also covers the player's own team when no local team is cached: it is then taken
            // from the response and keeps its LocalUserSubmitted type.
            if (!user) {
                for (const auto& team : *teams)
                    if (team && row->TeamId && team->Id == row->TeamId) {
                        user = leaderboardUserFactory->MakeFromTeam(*team);
                        break;
                    }
            }
            // Any row still without a user becomes a BotUser, the player's own team included, and
            // GetUserIndex() does not find such a row.
            if (!user) {
                user = leaderboardUserFactory->MakeRandomNamedTeam(row->TeamId);
                type = EntryType::BotUser;
            }
            if (auto entry =
                    leaderboardEntryFactory->BuildLeaderboardEntryFromResponseEntry(*row, type, user))
                list.push_back(std::move(entry));
        }
    }
    return std::make_shared<TournamentLeaderboard>(std::move(list), rankResolver);
}

// Reads one score by key. A missing score object, a missing key, a value that is not a finite
// number and one outside 32 bits all log an error and give 0, so one bad row does not stop the
// leaderboard.
std::int32_t ReadScore(const TournamentResponseEntry& entry, const std::string& key) {
    const JSON::Value* value = entry.ScoreObject ? entry.ScoreObject->Find(key) : nullptr;
    const std::optional<double> number = value ? value->AsFiniteNumber() : std::nullopt;
    // The range must be checked before the cast, because converting a double that does not fit
    // into an integer is undefined behaviour.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [&] {
            return "The score object of " + entry.ProfileId.value_or(entry.TeamId.value_or("a row")) +
                   " has no whole number \"" + key + "\"";
        });
        return 0;
    }
    // Fractions are accepted and cut towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<std::int32_t>(std::trunc(*number));
}

std::shared_ptr<TournamentLeaderboardEntry>
ScoreKeyLeaderboardEntryFactory::BuildLeaderboardEntryFromResponseEntry(
    const TournamentResponseEntry& responseEntry, EntryType entryType,
    std::shared_ptr<ILeaderboardUser> user) {
    // The profile id wins when a row has both ids; with neither, the entry id is empty, so entry
    // ids are not sure to be unique.
    const std::string id = responseEntry.ProfileId.value_or(responseEntry.TeamId.value_or(std::string()));
    // Never returns null, so a row with an unreadable score stays on the board with 0 points.
    return std::make_shared<TournamentLeaderboardEntry>(id, ReadScore(responseEntry, scoreKey), entryType,
                                                        std::move(user));
}

} // namespace KorvaneModules::TournamentCommon
