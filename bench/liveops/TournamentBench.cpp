// Turning a 100-row status answer into a leaderboard, from the answer's text (decode, response
// record, ranks), and scoring 50 bots of 200 time-line entries each on the server clock.
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "services/cloud/request/CloudResponse.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace JSON = KorvaneModules::JSON;
using namespace KorvaneModules::TournamentCloud;
using namespace KorvaneModules::TournamentCloud::Requests;
using namespace KorvaneModules::TournamentCommon;
namespace Bots = KorvaneModules::TournamentBots;

// The answer's request side, as the leaderboard factory reads it.
class Arrived final : public TournamentStateRequestBase {
public:
    // Stores the response directly, so the request already counts as answered when the leaderboard
    // factory reads it and never has to be run. The other base arguments merely satisfy the
    // constructor.
    explicit Arrived(std::shared_ptr<ITournamentResponse> response)
        : TournamentStateRequestBase(nullptr, KorvaneModules::KorvaneRequest::RequestPriority::Default,
                                     TournamentCloudApiVersion::V4) {
        Response = std::move(response);
    }

protected:
    // Required by the base class; it ends at once and leaves the response box alone.
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface>, ResponseBox, RequestPriority,
                               TournamentCloudApiVersion) override {
        co_return;
    }
};

// A V4 status answer of `rows` rows, every other one with a public profile.
std::string StatusAnswer(int rows) {
    JSON::ArrayList entries, profiles;
    for (int i = 0; i < rows; ++i) {
        // This id links an entry to its profile. Row 0 is p0, the same profile that the user's own
        // entry names below.
        const std::string id = "p" + std::to_string(i);
        // The scores jump about, so the rows do not arrive sorted: row 13 has 481 and row 14 has
        // 18, since 518 wraps at 500. Within 100 rows no score occurs twice.
        entries.push_back(JSON::Value(
            JSON::Hashtable{{"_id", JSON::Value("e" + std::to_string(i))},
                            {"profile", JSON::Value(id)},
                            {"score", JSON::Value(JSON::Hashtable{{"score", JSON::Value((i * 37) % 500)}})},
                            {"featureId", JSON::Value("cup-1")},
                            {"tournamentId", JSON::Value(std::int64_t{42})}}));
        // Even rows get a profile, so 100 rows carry 50 profiles and the other 50 must be turned
        // into entries without one.
        if (i % 2 == 0)
            profiles.push_back(JSON::Value(
                JSON::Hashtable{{"_id", JSON::Value(id)},
                                {"userName", JSON::Value("Player " + std::to_string(i))},
                                {"avatar", JSON::Value(JSON::Hashtable{{"type", JSON::Value("preset")},
                                                                       {"value", JSON::Value("a1")}})}}));
    }
    // The user's own entry agrees with row 0 in both profile and score, as 0 * 37 is 0.
    JSON::Hashtable answer{
        {"returnCode", JSON::Value(0)},
        {"errorInfo", JSON::Value("")},
        {"featureId", JSON::Value("cup-1")},
        {"entry",
         JSON::Value(JSON::Hashtable{{"profile", JSON::Value("p0")},
                                     {"score", JSON::Value(JSON::Hashtable{{"score", JSON::Value(0)}})},
                                     {"tournamentId", JSON::Value(std::int64_t{42})}})},
        {"competitors", JSON::Value(JSON::Hashtable{{"entries", JSON::Value(std::move(entries))},
                                                    {"profiles", JSON::Value(std::move(profiles))}})},
        {"endAt", JSON::Value(1'700'003'600)}};
    return JSON::JsonText::Write(JSON::Value(std::move(answer)));
}

void BM_TournamentStatusAnswerOf100RowsToLeaderboard(benchmark::State& state) {
    // Written once before the loop, so producing the text is not part of the measurement.
    const std::string body = StatusAnswer(100);
    TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(),
                                         std::make_shared<LeaderboardUserFactory>(nullptr),
                                         std::make_shared<DefaultRankResolver>());
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        // A new response for each run, so the text is decoded again instead of an earlier result
        // being reused.
        auto cloud = std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<
            Api::GenericTournamentV4StatusResult>>();
        Fibers::Fiber fiber;
        // SetBody is a routine and needs a fiber to run it. No frame is stepped before GetResult,
        // so the decoding has to finish within Start.
        fiber.Start(cloud->SetBody(body));
        fiber.Terminate();
        Arrived request(std::make_shared<TournamentResponseV4>(cloud, cloud->GetResult()));
        auto board = factory.BuildLeaderboardFromRequest(request);
        // Marks the benchmark as failed if rows were lost, so that a broken decode is not reported
        // as a fast one.
        if (board->Entries().size() != 100) state.SkipWithError("not 100 rows");
        benchmark::DoNotOptimize(board->GetUserRank());
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_TournamentStatusAnswerOf100RowsToLeaderboard)->Unit(benchmark::kMicrosecond);

// Returns the same bots and join time for any feature name. The pointer refers to the member list,
// so the list must not change while a caller holds it.
struct SavedBots final : Bots::ITournamentBotsPersistenceReadOnly {
    const Bots::BotList* GetBotsForFeature(const std::string&) override { return &bots; }
    std::int32_t GetJoinTimeStampForFeature(const std::string&) override { return 1'700'000'000; }
    Bots::BotList bots;
};
struct Clock final : Bots::IServerTimeGetter {
    std::int32_t Get() override { return now; }
    // Starts at the same value as the bots' join time, so the time elapsed equals whatever is
    // added to it later.
    std::int32_t now = 1'700'000'000;
};

void BM_TournamentScoresOf50BotsOf200Entries(benchmark::State& state) {
    auto saved = std::make_shared<SavedBots>();
    for (int b = 0; b < 50; ++b) {
        Bots::TournamentBotPersistentData bot;
        bot.Id = "bot_" + std::to_string(b) + "_steady";
        // Each bot gets 200 entries, 300 apart and shifted by its own index, with scores from 1 to
        // 9. For bot 3, entry 100 is {30003, 2}, because 703 % 9 is 1.
        for (int e = 0; e < 200; ++e)
            bot.ProjectedScores->push_back({e * 300 + b, 1 + (e * 7 + b) % 9});
        saved->bots.push_back(std::move(bot));
    }
    // Shared with the retriever, which reads the moved time through it. Adding 100 * 300 puts it
    // 30000 past the join time, while the entries run up to 59700 for bot 0.
    auto clock = std::make_shared<Clock>();
    // Half way through the time lines.
    clock->now += 100 * 300;
    Bots::BotScoreRetriever scores(saved, clock);
    // The ids are copied out beforehand, so the loop measures score lookups and not string copies.
    std::vector<std::string> ids;
    for (const auto& bot : saved->bots)
        ids.push_back(*bot.Id);
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        std::int64_t total = 0;
        // One run asks for all 50 bots, so allocs_per_run covers fifty lookups, not one.
        for (const std::string& id : ids)
            total += scores.Get("cup-1", id);
        // Consumes the sum, without which the compiler could drop the lookups' results.
        benchmark::DoNotOptimize(total);
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_TournamentScoresOf50BotsOf200Entries)->Unit(benchmark::kMicrosecond);

} // namespace
