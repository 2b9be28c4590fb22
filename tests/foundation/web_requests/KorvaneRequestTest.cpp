/*
 * Drives the request runner on a hand-moved clock with requests that finish only when a test says
 * so. Launch starts a routine on a fiber, which runs to its first wait at once; Frame moves the
 * clock and then steps the fibers. The runner's events and the callers' callbacks go into one
 * list, so a test can compare their order against each other. The later tests swap the fakes for
 * engine requests over a loopback socket, where real time has to pass too, and finally have the
 * container build the runner.
 */
#include "foundation/web_requests/KorvaneRequest.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/web_requests/EngineRequests.h"
#include "foundation/web_requests/KorvaneRequestSystem.h"
#include "platform/engine/net/WebForm.h"
#include "platform/engine/net/WebRequest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/EndlessBody.h"
#include "tests/support/net/LoopbackServer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace KorvaneRequestTest {

namespace {

using namespace KorvaneModules::KorvaneRequest;
using KorvaneModules::KorvaneLogging::Level;

// A request that does no transfer. The test sets done and error directly, and disposed counts
// rather than flags, so a second disposal would show up as 2.
class FakeRequest : public IWebRequest {
public:
    explicit FakeRequest(std::string url) : url(std::move(url)) {}
    std::string Error() const override { return error; }
    std::string Text() const override { return "body"; }
    std::string Url() const override { return url; }
    bool IsDone() const override { return done; }
    std::vector<std::uint8_t> Bytes() const override { return {}; }
    std::map<std::string, std::string> ResponseHeaders() const override { return {}; }
    void Dispose() override { ++disposed; }
    // There is nothing to wait on here: the done flag alone decides when the runner sees the
    // request as finished.
    Fibers::Routine WaitForCompletion() override { return {}; }

    std::string url;
    std::string error;
    bool done = false;
    int disposed = 0;
};

// Writes the overload that was called into the request's url. Since the events record Url(), an
// entry such as "completed get A" tells both the request and the way it was made.
class FakeFactory : public IWebRequestFactory {
public:
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) override { return Make("get " + url); }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const Engine::WebForm& form) override {
        return Make("form " + url + " " + form.Data());
    }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData) override {
        return Make("post " + url + " " + postData);
    }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                               const std::map<std::string, std::string>& headers) override {
        // Records only the first key in map order, and needs at least one header: begin() of an
        // empty map must not be dereferenced.
        return Make("headers " + url + " " + postData + " " + headers.begin()->first);
    }
    // Keeps its own reference, so a test can still read a request after the runner has let go of
    // it. The index follows the order of creation, not of queueing: a request waiting for a slot
    // has no entry yet.
    std::shared_ptr<FakeRequest> Make(std::string what) {
        made.push_back(std::make_shared<FakeRequest>(std::move(what)));
        return made.back();
    }
    std::vector<std::shared_ptr<FakeRequest>> made;
};

class KorvaneRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is shared beyond this fixture, so a copy is kept before the clock is
        // replaced by one that captures this fixture.
        saved_ = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().realtimeSinceStartup = [this] { return realtime; };
    }
    void TearDown() override {
        // The fibers go first, while the test clock and the members their callbacks capture are
        // still there. Only then is the former environment put back, which also drops the lambda
        // pointing at this fixture.
        fibers.clear();
        Fibers::FiberEnvironment::Current() = saved_;
    }

    // Both priorities get the same timeout, so a test's choice of priority does not change when
    // its request expires.
    std::shared_ptr<KorvaneRequest> MakeRunner(int maxRequests, float timeout = 30) {
        KorvaneRequestConfiguration config;
        config.maxRequests = maxRequests;
        config.requestTimeout = timeout;
        config.interactiveRequestTimeout = timeout;
        // Read through the fixture on each call, so a test can flip paused while requests are
        // under way.
        config.pauseRequests = [this] { return paused; };
        auto runner = std::make_shared<KorvaneRequest>(factory, config);
        // The subscription handles are kept in the fixture, so they last as long as the test. Each
        // handler appends to the same list as the callbacks from Record.
        subscriptions.push_back(
            runner->SubscribeRequestEnteredQueue([this](System::Guid) { events.push_back("queued"); }));
        subscriptions.push_back(
            runner->SubscribeRequestStarted([this](System::Guid) { events.push_back("started"); }));
        subscriptions.push_back(
            runner->SubscribeRequestCompleted([this](System::Guid, std::shared_ptr<IWebRequest> r) {
                events.push_back("completed " + r->Url());
            }));
        subscriptions.push_back(
            runner->SubscribeRequestTimedOut([this](System::Guid, std::shared_ptr<IWebRequest> r) {
                events.push_back("timedout " + r->Url());
            }));
        return runner;
    }

    // The fibers are held by pointer, so the returned reference stays valid when a later Launch
    // makes the vector grow. Their index is the order of launching, which lets a test say
    // fibers[2] for the third.
    Fibers::Fiber& Launch(Fibers::Routine routine) {
        fibers.push_back(std::make_unique<Fibers::Fiber>());
        fibers.back()->Start(std::move(routine));
        return *fibers.back();
    }

    // A null request is written as "got nothing", so a callback without a result differs from one
    // that did not come at all.
    RequestCallback Record(std::string name) {
        return [this, name](std::shared_ptr<IWebRequest> r) {
            events.push_back(name + (r ? " got " + r->Url() : " got nothing"));
        };
    }

    // The clock moves before the fibers run, so a routine resumed in this frame already sees the
    // new time. Steps of 0.5 are exact in binary: two of them make exactly 1.0, which the timeout
    // tests rely on.
    void Frame(float seconds = 0.1f) {
        realtime += seconds;
        Fibers::FiberCtrl::ForceUpdate();
    }

    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    float realtime = 0;
    bool paused = false;

private:
    Fibers::FiberEnvironment saved_;
};

TEST_F(KorvaneRequestTest, RejectsFewerThanOneSlot) {
    KorvaneRequestConfiguration config;
    config.maxRequests = 0;
    try {
        // The constructor itself refuses the configuration. Should it not throw, FAIL ends the
        // test.
        KorvaneRequest runner(factory, config);
        FAIL() << "expected a failure";
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "maxRequests has to be 1 or higher!");
    }
}

TEST_F(KorvaneRequestTest, EachOverloadMakesItsKindOfRequest) {
    // Five slots for five requests: each one is created during its Launch and no frame is needed.
    // With fewer slots the last ones would still be waiting and missing from the list.
    auto runner = MakeRunner(5);
    Engine::WebForm form;
    form.AddField("a", "1");
    Launch(runner->Run("u1", Record("a"), RequestPriority::Default));
    Launch(runner->Run("u2", form, Record("b"), RequestPriority::Default));
    Launch(runner->Run("u3", std::string("p"), Record("c"), RequestPriority::Default));
    Launch(runner->Run("u4", std::string("p"), {{"H", "v"}}, Record("d"), RequestPriority::Default));
    // The same as the call before it except that priority and callback change places; both end in
    // the factory's overload with headers.
    Launch(runner->Run("u5", std::string("p"), {{"K", "v"}}, RequestPriority::Default, Record("e")));
    std::vector<std::string> made;
    for (auto& r : factory->made)
        made.push_back(r->url);
    EXPECT_THAT(made, ::testing::ElementsAre("get u1", "form u2 a=1", "post u3 p", "headers u4 p H",
                                             "headers u5 p K"));
}

TEST_F(KorvaneRequestTest, WaitingRequestStartsTheFrameAfterTheFirstOneCalledBack) {
    auto runner = MakeRunner(1);
    Launch(runner->Run("A", Record("A"), RequestPriority::Default));
    Launch(runner->Run("B", Record("B"), RequestPriority::Default));
    // The only slot went to A, so B is queued but not started, and the factory has not been asked
    // for it.
    EXPECT_THAT(events, ::testing::ElementsAre("queued", "started", "queued"));
    ASSERT_EQ(factory->made.size(), 1u);

    factory->made[0]->done = true;
    events.clear();
    Frame();
    EXPECT_THAT(events, ::testing::ElementsAre("completed get A", "A got get A"));
    // A still holds its slot in the frame of its callback. It cannot be B's, as no "started" was
    // recorded.
    EXPECT_EQ(runner->RequestsRunning(), 1);

    events.clear();
    // A's routine goes on after the callback and gives the slot back, and B takes it within this
    // same frame.
    Frame();
    EXPECT_THAT(events, ::testing::ElementsAre("started"));
    EXPECT_EQ(factory->made.size(), 2u);
}

TEST_F(KorvaneRequestTest, InteractiveRequestNeverWaitsForASlotAndTakesNone) {
    auto runner = MakeRunner(2);
    Launch(runner->Run("d1", Record("d1"), RequestPriority::Default));
    Launch(runner->Run("d2", Record("d2"), RequestPriority::Default));
    // Both slots are taken at this point, yet the interactive request is created at once and
    // leaves the running count at 2.
    Launch(runner->Run("i", Record("i"), RequestPriority::Interactive));
    EXPECT_EQ(factory->made.size(), 3u);
    EXPECT_EQ(runner->RequestsRunning(), 2);

    factory->made[2]->done = true;
    // The first frame completes the request and calls back; in the second its fiber ends and the
    // disposal routine picks the request up.
    Frame();
    Frame();
    EXPECT_TRUE(fibers[2]->IsTerminated());
    EXPECT_EQ(runner->RequestsRunning(), 2);
    EXPECT_EQ(runner->RequestsToDispose(), 0u) << "the disposal routine took it";
    EXPECT_EQ(factory->made[2]->disposed, 1);
}

TEST_F(KorvaneRequestTest, RequestNeverDoneTimesOutWithOneWarningAndNoResult) {
    TestSupport::LogCapture logs;
    auto runner = MakeRunner(1, 1.0f);
    Launch(runner->Run("slow", Record("cb"), RequestPriority::Default));
    // At 0.5 of 1.0 the request is still running, so "started" remains the last event.
    Frame(0.5f);
    EXPECT_EQ(events.back(), "started");
    // The clock is now exactly 1.0. Reaching the limit is enough, it need not be passed, and the
    // warning therefore gives a request time of 1.
    Frame(0.5f);
    EXPECT_THAT(events, ::testing::IsSupersetOf({"timedout get slow", "cb got nothing"}));
    EXPECT_THAT(logs.Messages(Level::Warning),
                ::testing::ElementsAre("Request timeout. requestTime=1, URL=get slow"));
    EXPECT_EQ(factory->made[0]->disposed, 1) << "given up at the timeout, so its transfer ends there";
    // As with a normal completion, the slot is held through the frame of the callback and given
    // back in the next one.
    EXPECT_EQ(runner->RequestsRunning(), 1);
    Frame(0.5f);
    EXPECT_EQ(runner->RequestsRunning(), 0);
    EXPECT_EQ(runner->RequestsToDispose(), 0u);

    // Finishing later changes nothing: it was disposed of once, and nobody is told.
    factory->made[0]->done = true;
    // Two frames, so that a disposal queued in the first would still be carried out and counted.
    Frame();
    Frame();
    EXPECT_EQ(factory->made[0]->disposed, 1);
    EXPECT_EQ(events.back(), "cb got nothing");
}

TEST_F(KorvaneRequestTest, DoneJustAsTheTimeoutIsReachedCountsAsTimedOutButCallsBackWithTheRequest) {
    auto runner = MakeRunner(1, 1.0f);
    Launch(runner->Run("edge", Record("cb"), RequestPriority::Default));
    Frame(0.5f);
    // Set after the frame at 0.5, so the runner first sees the request done in the frame in which
    // the clock also reaches 1.0. The timeout event then replaces the completed one, but the
    // callback still gets the request instead of null.
    factory->made[0]->done = true;
    Frame(0.5f);
    EXPECT_THAT(events, ::testing::IsSupersetOf({"timedout get edge", "cb got get edge"}));
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("completed get edge")));
}

TEST_F(KorvaneRequestTest, PauseHoldsQueueingCallbacksAndDisposal) {
    auto runner = MakeRunner(2);
    Launch(runner->Run("a", Record("a"), RequestPriority::Default));
    paused = true;
    // Launched under the pause, b does not even reach the queue: neither event is recorded for it,
    // though a slot is free.
    Launch(runner->Run("b", Record("b"), RequestPriority::Default));
    EXPECT_THAT(events, ::testing::ElementsAre("queued", "started"));

    factory->made[0]->done = true;
    // The completed event is raised despite the pause, while a's callback is held back for as many
    // frames as the pause lasts.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_THAT(events, ::testing::ElementsAre("queued", "started", "completed get a"));

    paused = false;
    Frame();
    EXPECT_THAT(events, ::testing::IsSupersetOf({"a got get a", "queued"}));
    // The callback came in the frame before. These two leave time for a to give back its slot and
    // for the disposal routine to reach its request.
    Frame();
    Frame();
    EXPECT_EQ(factory->made[0]->disposed, 1);
}

TEST_F(KorvaneRequestTest, TerminatedFiberFreesItsSlotAndHandsOverItsRequest) {
    auto runner = MakeRunner(1);
    auto& fiber = Launch(runner->Run("t", Record("t"), RequestPriority::Default));
    EXPECT_EQ(runner->RequestsRunning(), 1);
    // Ending the fiber gives back the slot at once, with no frame in between. The request has no
    // caller left, so it is handed to the disposal routine, which still disposes of it, but the
    // callback is not run.
    fiber.Terminate();
    EXPECT_EQ(runner->RequestsRunning(), 0);
    EXPECT_EQ(runner->RequestsToDispose(), 1u);
    factory->made[0]->done = true;
    Frame();
    EXPECT_EQ(factory->made[0]->disposed, 1);
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("t got get t")));
}

TEST_F(KorvaneRequestTest, DisposesOnePerFrameAndNamesTheError) {
    TestSupport::LogCapture logs;
    auto runner = MakeRunner(2);
    Launch(runner->Run("ok", Record("ok"), RequestPriority::Default));
    Launch(runner->Run("bad", Record("bad"), RequestPriority::Default));
    factory->made[0]->done = true;
    factory->made[1]->done = true;
    factory->made[1]->error = "HTTP/1.1 500 Internal Server Error";
    Frame();
    Frame(); // both leave the queue; the disposal routine runs after the callers in the frame
    // Both requests are waiting for disposal, but one frame takes only one. The sum leaves open
    // which goes first; the log below fixes the order.
    EXPECT_EQ(factory->made[0]->disposed + factory->made[1]->disposed, 1);
    Frame();
    EXPECT_EQ(factory->made[0]->disposed + factory->made[1]->disposed, 2);
    // The error part is added only when there is an error: the line for "ok" ends after its URL.
    EXPECT_THAT(logs.Messages(Level::Info),
                ::testing::ElementsAre("Disposing request after natural completion. URL=get ok",
                                       "Disposing request after natural completion. URL=get bad, "
                                       "error=HTTP/1.1 500 Internal Server Error"));
}

// The whole road over the engine's requests and a real loopback socket.
TEST_F(KorvaneRequestTest, RunsARealRequestOverTheEngine) {
    TestSupport::LoopbackServer loopback;
    loopback.On("POST", "/echo", [](const auto& req, auto& res) { res.body = "echo:" + req.body; });
    loopback.Start();
    KorvaneRequestConfiguration config;
    auto runner = std::make_shared<KorvaneRequest>(std::make_shared<WWWFactory>(), config);
    std::string got;
    Launch(runner->Run(
        loopback.Url("/echo"), std::string("x=1"),
        [&](std::shared_ptr<IWebRequest> r) { got = r ? r->Text() : "nothing"; }, RequestPriority::Default));
    // The sleep gives the socket real time while the game clock advances 0.001 a round. A null
    // result writes "nothing" and ends the loop as well; without any callback it gives up after
    // 10000 rounds, ten seconds or more, and the comparison fails on an empty string.
    for (int i = 0; i < 10000 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(0.001f);
    }
    EXPECT_EQ(got, "echo:x=1");
}

// The queue's timeout runs on the game clock; the engine request under it must not outlive it.
TEST_F(KorvaneRequestTest, TimedOutEngineRequestDropsItsConnection) {
    auto body = std::make_shared<TestSupport::EndlessBody>(std::string(1024, 'x'), 4000,
                                                           std::chrono::milliseconds(5));
    TestSupport::LoopbackServer loopback;
    loopback.On("GET", "/endless", [body](const auto&, auto& res) { body->Attach(res); });
    loopback.Start();
    KorvaneRequestConfiguration config;
    config.requestTimeout = 1.0f;
    auto runner = std::make_shared<KorvaneRequest>(std::make_shared<WWWFactory>(), config);
    // Starts out non-null, so the null checked below can only have been put there by the callback.
    std::shared_ptr<IWebRequest> got = std::make_shared<FakeRequest>("unset");
    Launch(runner->Run(
        loopback.Url("/endless"), [&](std::shared_ptr<IWebRequest> r) { got = r; },
        RequestPriority::Default));
    // Makes sure the response is already flowing; otherwise the timeout might hit a request whose
    // transfer has not begun.
    ASSERT_TRUE(body->WaitStarted());
    Frame(0.5f);
    // Half the timeout has passed and the connection must still be open. A zero wait only looks at
    // the present state.
    EXPECT_FALSE(body->WaitClientGone(std::chrono::milliseconds(0)));
    Frame(0.5f);
    EXPECT_EQ(got, nullptr);
    // This wait is in real time, for the server to notice the closed connection. The game clock
    // stands still meanwhile.
    EXPECT_TRUE(body->WaitClientGone(std::chrono::seconds(2))) << "the transfer ran on after the timeout";
}

TEST_F(KorvaneRequestTest, EngineFactoryRequestIsSentOnlyByWaitForCompletion) {
    TestSupport::LoopbackServer loopback;
    loopback.On("GET", "/x", [](const auto&, auto& res) { res.body = "sent"; });
    loopback.Start();
    EngineWebRequestFactory engineFactory;
    auto request = engineFactory.CreateRequest(loopback.Url("/x"));
    // The cast is unchecked and relies on this factory making KorvaneWebRequest objects. The
    // reference is good as long as request is held.
    auto& engineRequest = *std::static_pointer_cast<KorvaneWebRequest>(request)->engineWebRequest;
    EXPECT_FALSE(engineRequest.isSent());

    // Creating the request sent nothing. Starting the routine sends it right away, before the
    // first frame.
    auto& fiber = Launch(request->WaitForCompletion());
    EXPECT_TRUE(engineRequest.isSent());
    for (int i = 0; i < 10000 && !fiber.IsTerminated(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(0.001f);
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text(), "sent");
    // Exactly one request reached the server, so waiting for completion did not send it again.
    EXPECT_EQ(loopback.RequestCount(), 1);
}

} // namespace

namespace {

TEST_F(KorvaneRequestTest, ContainerBuildsOneRunnerBehindBothProductsFromTheBoundConfiguration) {
    using namespace KorvaneModules;
    // Declared before the containers, which keep to its address, so it is destroyed after them.
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    RegisterKorvaneRequestTypes(registry);
    DI::DIContainer container(
        std::vector<const ReflectionUtilities::TypeInfo*>{registry.TypeOf<KorvaneRequestSystemBuilder>()},
        std::nullopt, &registry);
    KorvaneRequestConfiguration config;
    // An invalid value serves as a probe: the runner's constructor rejects 0, so a failing Resolve
    // shows that the bound object got there. A default configuration would have been accepted.
    config.maxRequests = 0;
    container.Configuration().ForAll().WhenInjecting<KorvaneRequestConfiguration>().UseObject(config);
    EXPECT_ANY_THROW(container.Resolver().Resolve<IKorvaneRequest>())
        << "the bound configuration reaches the runner";

    // A fresh container for the valid configuration, so that nothing from the failed Resolve plays
    // a part.
    DI::DIContainer good(
        std::vector<const ReflectionUtilities::TypeInfo*>{registry.TypeOf<KorvaneRequestSystemBuilder>()},
        std::nullopt, &registry);
    config.maxRequests = 2;
    good.Configuration().ForAll().WhenInjecting<KorvaneRequestConfiguration>().UseObject(config);
    auto runner = good.Resolver().Resolve<IKorvaneRequest>();
    auto events = good.Resolver().Resolve<KorvaneCloud::RequestManagement::IRequestEvents>();
    ASSERT_TRUE(runner);
    using Runner = KorvaneModules::KorvaneRequest::KorvaneRequest;
    // Rules out that the comparison below passes with two null pointers.
    ASSERT_NE(dynamic_cast<Runner*>(runner.get()), nullptr);
    // Pointers to two interfaces of one object can hold different addresses, so both are cast to
    // the concrete type before they are compared.
    EXPECT_EQ(dynamic_cast<Runner*>(runner.get()), dynamic_cast<Runner*>(events.get()));
}

} // namespace

} // namespace KorvaneRequestTest
