// The web-service request pipeline: building and signing one request (time and allocations), whole
// requests per second against the fake back end on the loopback, and decoding a 200 KB answer.
#include "bench/support/AllocationCounter.h"
#include "core/json/JsonText.h"
#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"

#include <benchmark/benchmark.h>

namespace {

using namespace CloudTests;
namespace Api = KorvaneModules::KorvaneCloud::Api;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

void BM_BuildAndSignOneRequest(benchmark::State& state) {
    Pipeline p;
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    p.state->SetNonceSession("session-1");
    p.state->SetNonceValue("nonce-1");
    Api::CreateOrUpdateProfileParameters parameters;
    parameters.UserName = "Ann";
    parameters.PublicData = Hashtable{{"userProgression", Value(Hashtable{{"progress", Value(120)}})}};
    parameters.Avatar = std::make_shared<Api::AvatarDTO>();
    parameters.Avatar->Type = "builtin";
    parameters.Avatar->Value = "avatar-3";
    const CloudDto dto = CloudDto::Of<Api::CreateOrUpdateProfileParameters>(
        std::make_shared<const Api::CreateOrUpdateProfileParameters>(parameters));
    const std::uint64_t allocationsBefore = BenchAllocationCount();
    for (auto _ : state) {
        Hashtable body = p.builder->GetRequestBody(dto, "/profile/v1/create");
        auto signedRequest =
            p.builder->GetPostDataAndHeaders(AuthenticationMode::Device, "/profile/v1/create", body);
        benchmark::DoNotOptimize(signedRequest);
    }
    state.counters["allocs/request"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildAndSignOneRequest)->Unit(benchmark::kMicrosecond);

void BM_LoopbackRequestsPerSecond(benchmark::State& state) {
    TestSupport::FakeBackend backend(Pipeline::SharedSecret);
    backend.Start();
    backend.SetSecretPart(TestSupport::FakeBackend::Device, "devicePart");
    Pipeline p(backend.BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>());
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    Api::RequestFactory factory(p.interceptor);
    FiberFrames frames;
    for (auto _ : state) {
        auto request = factory.CreateGetProfileInboxRequest({}, RequestPriority::Default);
        Fibers::Fiber fiber;
        fiber.Start(request->Execute());
        while (!fiber.IsTerminated())
            fiber.Step();
        benchmark::DoNotOptimize(request->GetResponse()->GetReturnCode());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_LoopbackRequestsPerSecond)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string LargeAnswer(std::size_t bytes) {
    ArrayList teams;
    Hashtable answer{{"returnCode", Value(0)}, {"errorInfo", Value("")}, {"time", Value(1700000000)}};
    for (int i = 0; KorvaneModules::JSON::JsonText::Write(Value(answer)).size() < bytes; ++i) {
        for (int j = 0; j < 50; ++j, ++i) {
            Hashtable team{{"_id", Value("team-" + std::to_string(i))},
                           {"name", Value("The Brisevale Bakers " + std::to_string(i))},
                           {"description", Value("We play every day and help each other out.")},
                           {"type", Value(i % 2)},
                           {"requiredLevel", Value(i % 100)},
                           {"membersCount", Value(i % 50)},
                           {"score", Value(i * 37)},
                           {"settings", Value(Hashtable{{"tct", Value(i % 5)}})}};
            teams.push_back(Value(std::move(team)));
        }
        answer.Set("teams", Value(teams));
    }
    return KorvaneModules::JSON::JsonText::Write(Value(answer));
}

void BM_Decode200KBAnswer(benchmark::State& state) {
    const std::string body = LargeAnswer(200 * 1024);
    for (auto _ : state) {
        auto response = std::make_shared<CloudResponse<Api::SearchTeamResult>>();
        Fibers::Fiber fiber;
        fiber.Start(response->SetBody(body));
        benchmark::DoNotOptimize(response->GetResult());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_Decode200KBAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
