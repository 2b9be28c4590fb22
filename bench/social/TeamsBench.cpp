// A 30-member team answer to the player's team (decode, record, model), a 200-message chat answer
// to its messages (decode, records) and the chat's time-stamp sort, and a 50-team leaderboard sort,
// as the team screens merge them.
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudResponse.h"
#include "social/teams/TeamSorters.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace JSON = KorvaneModules::JSON;
namespace RM = KorvaneModules::KorvaneCloud::RequestManagement;
using namespace KorvaneModules::Teams;

// Describes one member from its index. Scores stay below 900 and helps below 11: member 29 has
// 1073 % 900 = 173 and 29 % 11 = 7. The progress sits two tables deep, so decoding a member means
// following nested objects too.
JSON::Value Member(int i) {
    return JSON::Value(JSON::Hashtable{
        {"_id", JSON::Value("p" + std::to_string(i))},
        {"userName", JSON::Value("Player " + std::to_string(i))},
        {"score", JSON::Value((i * 37) % 900)},
        {"helps", JSON::Value(i % 11)},
        {"publicData",
         JSON::Value(JSON::Hashtable{
             {"userProgression", JSON::Value(JSON::Hashtable{{"progress", JSON::Value(i * 3)}})}})}});
}

// Writes the whole team answer as JSON text. The stated count matches the list, and the owner p0
// is its first member whenever there is at least one. The list and the team are moved into the
// value and must not be read afterwards.
std::string TeamAnswer(int members) {
    JSON::ArrayList list;
    for (int i = 0; i < members; ++i)
        list.push_back(Member(i));
    JSON::Hashtable team{{"_id", JSON::Value("t1")},
                         {"name", JSON::Value("Otters")},
                         {"type", JSON::Value("open")},
                         {"banner", JSON::Value("banner_1")},
                         {"requiredLevel", JSON::Value(4)},
                         {"owner", JSON::Value("p0")},
                         {"members", JSON::Value(std::move(list))},
                         {"membersCount", JSON::Value(members)},
                         {"score", JSON::Value(12345)}};
    return JSON::JsonText::Write(
        JSON::Value(JSON::Hashtable{{"returnCode", JSON::Value(0)}, {"team", JSON::Value(std::move(team))}}));
}

// Every tenth message is a system one, and the senders repeat after 30. The minute is 10 + (i * 7)
// % 50, which lies between 10 and 59 and so needs no zero padding. Message 7 gets minute 59 and
// message 8 gets 16, so the list arrives out of time order and the sort has work to do. Minutes
// repeat after 50 messages, so 200 messages share each stamp four ways.
std::string ChatAnswer(int messages) {
    JSON::ArrayList list;
    for (int i = 0; i < messages; ++i)
        list.push_back(JSON::Value(JSON::Hashtable{
            {"_id", JSON::Value("m" + std::to_string(i))},
            {"type", JSON::Value(i % 10 == 0 ? "system" : "text")},
            {"text", JSON::Value("message number " + std::to_string(i))},
            {"sender", Member(i % 30)},
            {"createdAt", JSON::Value("2025-06-01T12:" + std::to_string(10 + (i * 7) % 50) + ":00")}}));
    return JSON::JsonText::Write(JSON::Value(
        JSON::Hashtable{{"returnCode", JSON::Value(0)}, {"messages", JSON::Value(std::move(list))}}));
}

// Turns a body into a typed response. No Step follows Start, so decoding that needed a later step
// would be cut off by Terminate; the callers would notice it as a missing result or a wrong count.
template <class T> std::shared_ptr<RM::CloudResponse<T>> Decoded(const std::string& body) {
    auto response = std::make_shared<RM::CloudResponse<T>>();
    Fibers::Fiber fiber;
    // The body decodes on the first step, as the tournament benchmark has it.
    fiber.Start(response->SetBody(body));
    fiber.Terminate();
    return response;
}

// Both the team factory and its user factory share one number converter.
std::shared_ptr<TeamFactory> Factory() {
    auto numbers = std::make_shared<HumanNumberConverter>();
    return std::make_shared<TeamFactory>(
        std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(), numbers), numbers);
}

void BM_TeamAnswerOf30MembersToTheTeamModel(benchmark::State& state) {
    // The text is written once, before the loop, so composing JSON is not measured, only reading
    // it.
    const std::string body = TeamAnswer(static_cast<int>(state.range(0)));
    auto factory = Factory();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        auto response = Decoded<Api::GetTeamResult>(body);
        // Without this check a failed decode would pass for a very fast run. SkipWithError marks
        // the run as failed but does not leave the loop, so the break is needed.
        if (!response->GetResult() || !response->GetResult()->Team) {
            state.SkipWithError("no team");
            break;
        }
        auto team = factory->CreateTeam(TeamData::FromDto(*response->GetResult()->Team));
        // A decoded team can still have dropped members on the way to the model; the size is
        // compared with the number written into the body.
        if (team->GetMembers().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("members lost");
            break;
        }
        benchmark::DoNotOptimize(team->GetMembers().front());
        ++runs;
    }
    // Counts completed runs. If the first one failed, runs is 0 and the division uses 1 instead.
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_TeamAnswerOf30MembersToTheTeamModel)->Arg(30)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ChatAnswerOf200MessagesDecodedAndSorted(benchmark::State& state) {
    const std::string body = ChatAnswer(static_cast<int>(state.range(0)));
    ChatMessageSorter sorter;
    auto users = std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(),
                                                   std::make_shared<HumanNumberConverter>());
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        auto response = Decoded<Api::GetTeamChatResult>(body);
        std::vector<std::shared_ptr<IChatMessage>> messages;
        if (response->GetResult() && response->GetResult()->Messages)
            for (const auto& dto : *response->GetResult()->Messages) {
                ChatMessageData data = ChatMessageData::FromDto(dto);
                // The user is built from blank data, not from the message's sender record. The
                // cost of creating one user per message is included, but its fields are not
                // carried over.
                auto sender = users->CreateTeamUser(std::make_shared<TeamUserData>());
                messages.push_back(std::make_shared<PlainChatMessage>(data, sender));
            }
        if (messages.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("messages lost");
            break;
        }
        // front() needs at least one message. The check above ensures that the size equals the
        // argument, which is 100 or 200 here.
        benchmark::DoNotOptimize(sorter.Sort(messages).front());
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_ChatAnswerOf200MessagesDecodedAndSorted)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardOf50TeamsSortedByScore(benchmark::State& state) {
    auto factory = Factory();
    std::vector<std::shared_ptr<ITeam>> teams;
    for (int i = 0; i < 50; ++i) {
        auto data = TeamData::Null();
        data->Id = "t" + std::to_string(i);
        // Spreads the scores without order: teams 0 to 3 get 0, 2919, 838 and 3757. As 7919 and
        // 5000 have no common factor, the 50 scores are all different and the sort meets no ties.
        data->Score = (i * 7919) % 5000;
        teams.push_back(factory->CreateTeam(data));
    }
    ScoreTeamSorter sorter;
    // The teams are created before this reading, so the figures cover the sort and not the models.
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sorter.Sort(teams).front());
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_LeaderboardOf50TeamsSortedByScore)->Unit(benchmark::kMicrosecond);

} // namespace
