#include "core/json/JsonText.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace CloudRequestRunnerTest {

namespace {

using namespace CloudTests;
using KorvaneModules::JSON::JsonText;
using ::testing::HasSubstr;
namespace Api = KorvaneModules::KorvaneCloud::Api;

template <EndpointPath Path, AuthenticationMode Mode>
using TestRequest = EndpointRequest<Api::NullParameters, Api::NullResult, Path, Mode>;
using First = TestRequest<"/test/v1/first", AuthenticationMode::None>;
using Second = TestRequest<"/test/v1/second", AuthenticationMode::None>;
using Third = TestRequest<"/test/v1/third", AuthenticationMode::None>;
using Urgent = TestRequest<"/test/v1/urgent", AuthenticationMode::None>;
using Signed = TestRequest<"/test/v1/signed", AuthenticationMode::Device>;
using ForUser = TestRequest<"/test/v1/user", AuthenticationMode::User>;
using DeviceRegistration =
    TestRequest<"/devices/v1/create-or-update", AuthenticationMode::DeviceRegistration>;

class CountingRegistrator final : public IClientDeviceRegistrator {
public:
    Fibers::Routine Register() override { return Run(this); }
    static Fibers::Routine Run(CountingRegistrator* self) {
        ++self->calls;
        co_yield nullptr;
    }
    int calls = 0;
};

class CloudRequestRunnerTest : public ::testing::Test {
protected:
    template <class R> std::shared_ptr<R> Start(RequestPriority priority = RequestPriority::Default) {
        auto request =
            std::make_shared<R>(p.interceptor, std::make_shared<const Api::NullParameters>(), priority);
        frames.Launch(request->Execute());
        return request;
    }
    std::string PathOf(std::size_t attempt) const {
        const std::string& url = p.transport->made.at(attempt)->url;
        return url.substr(std::string(Pipeline::Host).size());
    }
    // The answered request ends in this frame; the next one gets its turn in the frame after.
    void Answer(std::size_t attempt, const std::string& body) {
        p.transport->made.at(attempt)->Answer(body);
        frames.Frame();
        frames.Frame();
    }

    Pipeline p;
    FiberFrames frames;
    TestSupport::LogCapture logs;
};

TEST_F(CloudRequestRunnerTest, OneRequestIsInFlightAndInteractiveOnesGoBeforeWaitingDefaultOnes) {
    auto first = Start<First>();
    auto second = Start<Second>();
    auto third = Start<Third>();
    frames.Frame();
    auto urgent = Start<Urgent>(RequestPriority::Interactive);
    frames.Frame();
    ASSERT_EQ(p.transport->made.size(), 1u);
    EXPECT_EQ(PathOf(0), "/test/v1/first");

    Answer(0, R"({"returnCode":0})");
    ASSERT_EQ(p.transport->made.size(), 2u);
    EXPECT_EQ(PathOf(1), "/test/v1/urgent");
    Answer(1, R"({"returnCode":0})");
    ASSERT_EQ(p.transport->made.size(), 3u);
    EXPECT_EQ(PathOf(2), "/test/v1/second");
    Answer(2, R"({"returnCode":0})");
    ASSERT_EQ(p.transport->made.size(), 4u);
    EXPECT_EQ(PathOf(3), "/test/v1/third");
    Answer(3, R"({"returnCode":1})");
    for (auto* request : {static_cast<ICloudRequest<ICloudResponseGeneric<Api::NullResult>>*>(first.get()),
                          static_cast<ICloudRequest<ICloudResponseGeneric<Api::NullResult>>*>(third.get())})
        EXPECT_TRUE(request->GetResponse()->WasSuccessful());
    EXPECT_FALSE(p.queue->IsLocked());
}

TEST_F(CloudRequestRunnerTest, UnavailableAuthenticationIsRefusedAtOnceWithoutQueueOrEvents) {
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::User, "secret", false));
    int responses = 0;
    auto subscription =
        p.interceptor->OnHeadersReceived().Subscribe([&](const ResponseInfo&) { ++responses; });
    auto blocker = Start<First>();
    auto refused = Start<ForUser>();
    ASSERT_NE(refused->GetResponse(), nullptr);
    EXPECT_EQ(refused->GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailed);
    EXPECT_EQ(refused->GetResponse()->GetErrorInfo(), "Authentication unavailable, request aborted...");
    EXPECT_EQ(p.transport->made.size(), 1u);
    EXPECT_EQ(responses, 0);
    EXPECT_THAT(logs.Messages(), ::testing::Contains(HasSubstr("'User' is required for this endpoint!")));
}

// Without a back end no login can exist: the refusal is said, not warned; with one it is a fault.
TEST_F(CloudRequestRunnerTest, UnavailableAuthenticationWarnsOnlyWhenABackEndIsConfigured) {
    for (const std::string& host : {std::string(Pipeline::Host), std::string()}) {
        SCOPED_TRACE(host);
        Pipeline pipeline(host);
        pipeline.providers->Register(
            std::make_shared<FakeProvider>(AuthenticationMode::User, "secret", false));
        logs.Clear();
        auto refused = std::make_shared<ForUser>(
            pipeline.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
        frames.Launch(refused->Execute());
        ASSERT_NE(refused->GetResponse(), nullptr);
        EXPECT_EQ(refused->GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailed);
        EXPECT_EQ(logs.Count(TestSupport::LogCapture::Level::Warning), host.empty() ? 0 : 1);
        EXPECT_THAT(logs.Messages(), ::testing::Contains(HasSubstr("'User' is required for this endpoint!")));
    }
}

TEST_F(CloudRequestRunnerTest, AModeWithoutProviderRaisesInTheRequestingFiber) {
    auto request = std::make_shared<Signed>(p.interceptor, std::make_shared<const Api::NullParameters>(),
                                            RequestPriority::Default);
    Fibers::Fiber fiber;
    EXPECT_THROW(fiber.Start(request->Execute()), System::InvalidOperationException);
    EXPECT_FALSE(p.queue->IsLocked());
}

TEST_F(CloudRequestRunnerTest, AnInvalidNonceIsRetriedOnceWithTheNewNonceAndAFreshCnonce) {
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    p.transport->answers = {R"({"returnCode":-11,"nonce":{"session":"s1","value":"v1"}})",
                            R"({"returnCode":-11,"nonce":{"session":"s2","value":"v2"}})"};
    auto request = Start<Signed>();
    frames.Frame();
    frames.Frame();
    ASSERT_EQ(p.transport->made.size(), 2u);
    auto first = JsonText::Read(p.transport->made[0]->body);
    auto second = JsonText::Read(p.transport->made[1]->body);
    EXPECT_EQ(first->AsObject()->Find("nonceSession"), nullptr);
    EXPECT_EQ(*second->AsObject()->Find("nonceSession")->AsString(), "s1");
    EXPECT_EQ(*second->AsObject()->Find("nonceValue")->AsString(), "v1");
    EXPECT_NE(*first->AsObject()->Find("cnonce"), *second->AsObject()->Find("cnonce"));
    EXPECT_NE(p.transport->made[0]->requestHeaders.at("x-cloud-signature"),
              p.transport->made[1]->requestHeaders.at("x-cloud-signature"));
    // The second refusal is the caller's answer; the nonce it brought is kept for the next request.
    EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_EQ(p.state->GetNonceValue(), "v2");
    for (const auto& line : logs.Lines())
        if (line.message.find("/test/v1/signed - ") == 0)
            EXPECT_EQ(line.level, TestSupport::LogCapture::Level::Info);
    EXPECT_THAT(logs.Messages(), ::testing::Contains("Retrying request /test/v1/signed"));
}

TEST_F(CloudRequestRunnerTest, NoAnswerEndsAfterThePrioritysTimeOut) {
    for (auto [priority, seconds] :
         {std::pair{RequestPriority::Default, 30}, std::pair{RequestPriority::Interactive, 10}}) {
        Pipeline q;
        FiberFrames localFrames;
        auto request =
            std::make_shared<First>(q.interceptor, std::make_shared<const Api::NullParameters>(), priority);
        localFrames.Launch(request->Execute());
        q.clock->Advance(seconds - 0.5);
        localFrames.Frame();
        EXPECT_EQ(request->GetResponse(), nullptr) << seconds;
        q.clock->Advance(0.5);
        localFrames.Frame();
        ASSERT_NE(request->GetResponse(), nullptr) << seconds;
        EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
        EXPECT_EQ(request->GetResponse()->GetErrorInfo(), "Client timeout. Request timed out...");
        EXPECT_TRUE(q.transport->made[0]->disposed);
    }
}

TEST_F(CloudRequestRunnerTest, TerminatedFibersLeaveTheQueueInOrder) {
    auto running = Start<First>();
    auto waiting = Start<Second>();
    auto later = Start<Third>();
    // A waiter that leaves only leaves its list: the running request keeps the lock.
    frames.fibers[1]->Terminate();
    frames.Frame();
    EXPECT_TRUE(p.queue->IsLocked());
    EXPECT_EQ(p.transport->made.size(), 1u);
    // The running request's fiber ending releases the queue for the next one.
    frames.fibers[0]->Terminate();
    EXPECT_FALSE(p.queue->IsLocked());
    frames.Frame();
    ASSERT_EQ(p.transport->made.size(), 2u);
    EXPECT_EQ(PathOf(1), "/test/v1/third");
    EXPECT_TRUE(p.transport->made[0]->disposed);
}

TEST_F(CloudRequestRunnerTest, ABuildingErrorEndsItsFiberAndTheQueueGoesOn) {
    class Duplicate final : public IContextDecorationProvider {
    public:
        std::string GetKey() override { return "deviceUid"; }
        std::string GetValue() override { return more ? "again" : ""; }
        bool more = true;
    };
    auto duplicate = std::make_shared<Duplicate>();
    p.context->Register(duplicate);
    auto failing = std::make_shared<First>(p.interceptor, std::make_shared<const Api::NullParameters>(),
                                           RequestPriority::Default);
    Fibers::Fiber fiber;
    EXPECT_THROW(fiber.Start(failing->Execute()), System::ArgumentException);
    // The owner of a failed fiber terminates it, as the fiber controller does.
    fiber.Terminate();
    EXPECT_FALSE(p.queue->IsLocked());
    duplicate->more = false;
    auto next = Start<Second>();
    EXPECT_EQ(p.transport->made.size(), 1u);
}

TEST_F(CloudRequestRunnerTest, WithoutInstallIdOtherRequestsRegisterTheDeviceFirst) {
    p.providers->Register(
        std::make_shared<FakeProvider>(AuthenticationMode::DeviceRegistration, "registration"));
    auto registrator = std::make_shared<CountingRegistrator>();
    // Before a registrator is set, nothing is registered.
    auto before = Start<First>();
    EXPECT_EQ(registrator->calls, 0);
    Answer(0, R"({"returnCode":0})");

    p.interceptor->SetDeviceRegistrator(registrator);
    auto registration = Start<DeviceRegistration>();
    EXPECT_EQ(registrator->calls, 0);
    p.transport->made.back()->Answer(R"({"returnCode":0})", {{"x-korvane-install-id", "install-1"}});
    frames.Frame();
    EXPECT_EQ(*p.installId->Get(), "install-1");

    // Known now: nothing more is registered, and a later header changes nothing.
    auto after = Start<Second>();
    EXPECT_EQ(registrator->calls, 0);
    p.transport->made.back()->Answer(R"({"returnCode":0})", {{"x-korvane-install-id", "install-2"}});
    frames.Frame();
    EXPECT_EQ(*p.installId->Get(), "install-1");

    Pipeline fresh;
    FiberFrames freshFrames;
    fresh.interceptor->SetDeviceRegistrator(registrator);
    auto request = std::make_shared<First>(fresh.interceptor, std::make_shared<const Api::NullParameters>(),
                                           RequestPriority::Default);
    freshFrames.Launch(request->Execute());
    EXPECT_EQ(registrator->calls, 1);
    freshFrames.Frame();
    EXPECT_EQ(fresh.transport->made.size(), 1u);
}

TEST_F(CloudRequestRunnerTest, EveryAttemptIsAnnouncedWithSecretsMasked) {
    std::vector<RequestInfo> started;
    std::vector<ResponseInfo> received;
    auto s1 =
        p.interceptor->OnRequestStarted().Subscribe([&](const RequestInfo& i) { started.push_back(i); });
    auto s2 =
        p.interceptor->OnHeadersReceived().Subscribe([&](const ResponseInfo& i) { received.push_back(i); });
    auto request = Start<First>();
    p.transport->made[0]->Answer(
        R"({"returnCode":0,"user":{"authSecret":"top-secret"},"metaData":{"abTests":[]}})",
        {{"x-other", "1"}});
    frames.Frame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Url, "https://cloud.example/test/v1/first");
    EXPECT_NE(started[0].Body.Find("cnonce"), nullptr);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].DidTimeOut);
    EXPECT_EQ(received[0].ReturnCode, ReturnCode::NoError);
    EXPECT_THAT(received[0].ResponseBody, ::testing::Not(HasSubstr("top-secret")));
    EXPECT_NE(received[0].Headers->Find("abTests"), nullptr);
    EXPECT_EQ(received[0].ResponseHeaders.at("x-other"), "1");
}

} // namespace

// Requests run on their callers' fibers: letting the whole pipeline go while one is in flight and
// another waits for its turn leaves both to finish on what they hold, in turn.
TEST(CloudRequestLifetimeTest, RequestsInFlightOutliveThePipelineThatStartedThem) {
    FiberFrames frames;
    auto pipeline = std::make_unique<Pipeline>();
    std::shared_ptr<FakeWebRequestFactory> transport = pipeline->transport;
    std::vector<CloudResponseBox> results;
    for (int i = 0; i < 2; ++i) {
        auto request = std::make_shared<First>(
            pipeline->interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
        frames.Launch(request->Execute());
        results.push_back(request->result);
    }
    frames.Frame();
    ASSERT_EQ(transport->made.size(), 1u);
    const std::weak_ptr<CloudRequestRunner> runner = pipeline->runner;
    pipeline.reset();
    EXPECT_FALSE(runner.expired()) << "held by the requests under way";

    for (std::size_t attempt = 0; attempt < 2; ++attempt) {
        ASSERT_EQ(transport->made.size(), attempt + 1);
        transport->made[attempt]->Answer(R"({"returnCode":0})");
        frames.Frame();
        frames.Frame();
        ASSERT_NE(results[attempt]->value, nullptr);
        EXPECT_TRUE(results[attempt]->value->WasSuccessful());
    }
    EXPECT_TRUE(runner.expired()) << "let go once the last request ended";
}

} // namespace CloudRequestRunnerTest
