/*
 * Builds a complete tiered tournament for the tests, with the real feature manager, provider,
 * models and leaderboard classes and with fakes for clocks, saving, tier rule, users and requests.
 * The fixture's constructor wires the parts together; a test then activates an instance with
 * Start, changes the shared fakes and runs routines with RunToEnd. Standings and Row prepare
 * server answers, and MakeCache builds leaderboard caches that share one store. As the models hold
 * the fakes by shared pointer, a changed value is seen on their next read.
 */
#pragma once

// A tiered tournament over the real feature manager of the feature-manager fixture, with a wall
// clock of its own, a counting save and answers the test writes itself.

#include "core/fibers/Fiber.h"
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"
#include "liveops/tournaments/tiered/TieredTournamentLeaderboard.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TieredTournamentTesting {

using namespace FeatureManagerTesting;
using namespace KorvaneModules::TieredTournament;

// The type name must match the one that Start passes to List, since that is how a listed feature
// finds its handler.
struct TieredHandler final
    : TieredTournamentFeatureHandlerBase<TieredTournamentInstanceCustomData,
                                         KorvaneModules::FeatureManager::FeatureMetaData,
                                         TieredTournamentTypeCustomData> {
    std::string FeatureType() const override { return "tiered"; }
};

using Provider =
    TieredTournamentFeatureDataProvider<TieredTournamentInstanceCustomData, TieredTournamentTypeCustomData>;

// Device clock in Unix seconds, separate from the server clock of the base fixture, so that tests
// can let the two drift apart.
struct WallClock final : KorvaneModules::RuntimeTools::IKorvaneDateTime {
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
    std::int64_t now = 0;
};

// Counts the saves instead of writing anything, which lets tests check that a change was saved and
// how often.
struct CountingSettings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

// Replaces the tier rule by a number that the test chooses; calls shows when the models asked for
// it.
struct CountingTierResolver final : ITieredTournamentTierResolver {
    std::int32_t Resolve() override {
        ++calls;
        return next;
    }
    std::int32_t next = 0;
    int calls = 0;
};

// A request whose answer the test sets; running it counts.
struct FakeRequest final : KorvaneModules::TournamentCloud::ITournamentPresentRequest {
    std::shared_ptr<const KorvaneModules::TournamentCloud::ProfileList> Profiles() const override {
        return profiles;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> Entries() const override {
        // May be null when a test sets it so, which stands for an answer without standings.
        return entries;
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> Entry() const override {
        return entry;
    }
    std::optional<std::string> TournamentId() const override { return tournamentId; }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> TeamsEntries() const override {
        return nullptr;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::TeamList> Teams() const override {
        return nullptr;
    }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    std::string AnalyticsId() const override { return "req-1"; }
    bool HasError() const override {
        // Derived from error, so a test that sets an error code cannot leave the flag out of step
        // with it.
        return error != KorvaneModules::TournamentCloud::TournamentRequestError::NoError;
    }
    KorvaneModules::TournamentCloud::TournamentRequestError Error() const override { return error; }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentResponse> GetRawResponse() const override {
        return nullptr;
    }
    KorvaneModules::TournamentCloud::PresentResponseResult PresentResult() const override {
        return KorvaneModules::TournamentCloud::PresentResponseResult::Unknown;
    }
    Fibers::Routine Run() override {
        ++runs;
        // Ends at once without yielding, so the answer has to be set before the request is run.
        co_return;
    }
    void OnExit() override {}

    std::shared_ptr<const KorvaneModules::TournamentCloud::ProfileList> profiles =
        std::make_shared<KorvaneModules::TournamentCloud::ProfileList>();
    // Held as a non-const list, unlike the profiles, because Standings fills it after the request
    // is built.
    std::shared_ptr<KorvaneModules::TournamentCloud::EntryList> entries =
        std::make_shared<KorvaneModules::TournamentCloud::EntryList>();
    // Null until Standings meets a row with the id "me"; an answer can therefore have rows and
    // still no entry for the player.
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> entry;
    std::optional<std::string> tournamentId = "bucket-1";
    KorvaneModules::TournamentCloud::TournamentRequestError error =
        KorvaneModules::TournamentCloud::TournamentRequestError::NoError;
    int runs = 0;
};

// Takes a JSON value instead of a number, so tests can also pass text, a NaN or a value out of
// range as the score.
inline std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry>
Row(const std::string& id, KorvaneModules::JSON::Value score) {
    auto row = std::make_shared<KorvaneModules::TournamentCloud::TournamentResponseEntry>();
    row->ProfileId = id;
    // Relies on a new entry bringing its own score object; a test for a row without one has to set
    // the pointer to null itself.
    row->ScoreObject->Set("score", std::move(score));
    return row;
}

// Standings of (id, score) rows, the player's own row being "me".
inline std::shared_ptr<FakeRequest> Standings(const std::vector<std::pair<std::string, double>>& rows) {
    // Rows are kept in the given order and are not sorted, so list them from the highest score
    // down where the ranks matter.
    auto request = std::make_shared<FakeRequest>();
    for (const auto& [id, score] : rows) {
        request->entries->push_back(Row(id, score));
        // The player's entry is the same object as the row in the list, so a change to one is a
        // change to both.
        if (id == "me") request->entry = request->entries->back();
    }
    return request;
}

// Makes users from the current name and avatar id on every call, so a rename shows in the next
// user and not in those already handed out.
struct Users final : KorvaneModules::TournamentCommon::ILeaderboardUserFactory {
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser> MakeFromCachedLocalUser() override {
        auto avatar = std::make_shared<KorvaneModules::ProfileSynchronization::Avatar>();
        avatar->Id = avatarId;
        return std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(avatar, name);
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeFromProfile(const std::shared_ptr<KorvaneModules::TournamentCommon::IProfile>&) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeRandomNamedUser(const std::optional<std::string>& id) override {
        // The name is built from the id, for example "rival b" for b. That lets a test recognize a
        // name that was stored and read back.
        return std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(
            nullptr, "rival " + id.value_or(""));
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser> MakeFromCachedLocalTeam() override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeFromTeam(const KorvaneModules::TournamentCloud::TournamentResponseTeam&) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeRandomNamedTeam(const std::optional<std::string>&) override {
        return nullptr;
    }
    std::string name = "Me";
    std::string avatarId = "fox";
};

inline void RunToEnd(Fibers::Routine routine) {
    // The manual bucket leaves the stepping to the loop below, so the routine runs without a
    // player or a fiber controller.
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    // Step returns false once the routine is done. The limit of 100 turns a routine that never
    // ends into a failed check instead of a hanging test.
    for (int i = 0; i < 100 && fiber.Step(); ++i) {
    }
    // A fatal check in a helper leaves only the helper, so the calling test still runs on after a
    // failure here.
    ASSERT_TRUE(fiber.IsTerminated());
}

// One tiered tournament type, its provider, both models and a cached leaderboard over a store in
// memory. `Start` lists and activates an instance.
class TieredFixture : public FeatureManagerFixture {
protected:
    TieredFixture() {
        // The handler is registered first, as the provider and both models are then built on top
        // of it.
        Manager().RegisterFeatureHandler(tiered);
        // Both clocks start at the same time; a test that needs them apart moves one of them
        // later.
        wall->now = clock->now;
        provider = std::make_shared<Provider>(ManagerPtr(), tiered, wall);
        model = std::make_shared<TieredTournamentModel>(provider, settings);
        tierModel = std::make_shared<TieredTournamentTierModel>(provider, settings, resolver);
    }
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> ManagerPtr() {
        // The manager belongs to the base fixture, so this pointer gets a deleter that does
        // nothing. An ordinary one would delete the manager a second time.
        return std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager>(
            &Manager(), [](KorvaneModules::FeatureManager::IFeatureManager*) {});
    }
    KorvaneModules::FeatureManager::ActivatedFeature Start(const std::string& id, std::int64_t end) {
        // The start lies 10 seconds in the past, so the feature is already running when it is
        // activated. An end of 0 leaves the end unset.
        auto feature = List(id, clock->now - 10, end, 1, "tiered");
        return Manager().ActivateFeature(tiered, *feature);
    }
    std::shared_ptr<TieredTournamentLeaderboardCache> MakeCache() {
        auto factory = std::make_shared<TieredTournamentLeaderboardFactory>(
            std::make_shared<KorvaneModules::TournamentCommon::TournamentLeaderboardFactory>(
                std::make_shared<TieredTournamentLeaderboardEntryFactory>(), users,
                std::make_shared<TieredTournamentRankResolver>()),
            users, std::make_shared<TieredTournamentRankResolver>(), nullptr);
        // Each call gives a cache with nothing in memory but with the same store and model. A
        // second call therefore acts like a restart of the app with the saved board still there.
        return std::make_shared<TieredTournamentLeaderboardCache>(
            model, store, std::make_shared<TieredTournamentLeaderboardStateMapper>(), factory);
    }

    std::shared_ptr<TieredHandler> tiered = std::make_shared<TieredHandler>();
    std::shared_ptr<WallClock> wall = std::make_shared<WallClock>();
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    std::shared_ptr<CountingTierResolver> resolver = std::make_shared<CountingTierResolver>();
    std::shared_ptr<Users> users = std::make_shared<Users>();
    // Lives as long as the fixture, not the cache, and its saved copy and save count can be read
    // by the tests directly.
    std::shared_ptr<MemoryStorage<TieredTournamentLeaderboardState>> store =
        std::make_shared<MemoryStorage<TieredTournamentLeaderboardState>>();
    // These three are filled in the constructor body, because they need the registered handler and
    // the fakes above; the tier model takes the provider that the other model uses, so both work
    // on the same records.
    std::shared_ptr<Provider> provider;
    std::shared_ptr<TieredTournamentModel> model;
    std::shared_ptr<TieredTournamentTierModel> tierModel;
};

} // namespace TieredTournamentTesting
