/*
 * Exercises link parsing, the controller that routes a link to a handler by its domain, and the
 * queue that runs link screens through a placement. In the controller tests a link is put into the
 * Retriever, a life cycle signal makes the controller take it, and the outcome is read from the
 * handlers and the recorded analytics events. The fixture and the controller share these fakes by
 * pointer, so a test can script and inspect them while the controller is alive. Boot has to be
 * signalled before a foreground signal has any effect.
 */
#include "services/deep_links/DeepLinking.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace DeepLinkingTest {
namespace {

using namespace KorvaneModules::DeepLinks;
using namespace KorvaneModules::DeepLinkingThroughPlacements;

TEST(DeepLinkParts, DomainPathAndParameters) {
    struct Case {
        const char* url;
        const char* domain;
        std::vector<std::string> path;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    // The domain is lower-cased while path segments keep their case. The path is percent-decoded,
    // so %41b becomes Ab, but parameter values stay as written. Empty segments vanish, so /a//b/
    // gives a and b. An empty name with a value is kept, while a name without an equals sign is
    // not. Without the two slashes after the scheme there is neither domain nor path.
    const Case cases[] = {
        {"korvanebrisevale://offer?offerId=42", "offer", {}, {{"offerId", "42"}}},
        {"korvanebrisevale://offer/a//b/?x=1&y&z=", "offer", {"a", "b"}, {{"x", "1"}, {"z", ""}}},
        {"korvanebrisevale://offer?a=b=c&=v&s=%20+", "offer", {}, {{"a", "b=c"}, {"", "v"}, {"s", "%20+"}}},
        {"korvanebrisevale://Offer/%41b?x=1#f", "offer", {"Ab"}, {{"x", "1"}}},
        {"korvanebrisevale:offer", "", {}, {}},
    };
    for (const auto& c : cases) {
        const DeepLink link(c.url);
        EXPECT_EQ(link.GetDomain(), c.domain) << c.url;
        EXPECT_EQ(link.GetPath(), c.path) << c.url;
        std::vector<std::pair<std::string, std::string>> parameters;
        for (const auto& [name, value] : link.GetParameters())
            parameters.emplace_back(name, value);
        EXPECT_EQ(parameters, c.parameters) << c.url;
        EXPECT_EQ(&link.GetParameters(), &link.GetParameters()); // worked out once
    }
}

class Handler : public IDeepLinkHandler {
public:
    explicit Handler(std::string domain, bool throws = false) : domain_(std::move(domain)), throws_(throws) {}
    std::string GetDomain() override { return domain_; }
    void Handle(const DeepLink& link) override {
        handled.push_back(link.Url());
        // Thrown after the link is recorded, so a test can tell that the handler was reached as
        // well as that the exception went no further.
        if (throws_) throw std::invalid_argument("offerId is no number");
    }
    std::vector<std::string> handled;

private:
    std::string domain_;
    bool throws_;
};

class Retriever : public IDeepLinkRetriever {
public:
    bool HasDeepLink() override { return url.has_value(); }
    std::string GetUrl() override { return url.value_or(""); }
    // Emptying url makes HasDeepLink false until a test sets a new link, and the count shows how
    // often a link was taken.
    void Consume() override {
        url.reset();
        ++consumed;
    }
    std::optional<std::string> url;
    int consumed = 0;
};

// Both signals are public members, so a test raises them itself in whatever order it needs.
class LifeCycle : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class DeepLinksControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Updates the fiber controller once per frame, so that player.Step drives fiber work such
        // as the wait after boot.
        hook =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
        registry->Add(offer);
        registry->Add(std::make_shared<Handler>("offer")); // the first registration wins
        registry->Add(std::make_shared<Handler>("Offer")); // never matches: domains are lower case
        registry->Add(broken);
    }
    void TearDown() override {
        // The controller goes first, while the hook, the player and the life cycle signals it was
        // built with still exist.
        controller.reset();
        hook.Reset();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) {
            // Relies on the order of the event's parameters: the URL as a string first, then the
            // handled flag as a bool.
            const auto p = e->Parameters();
            out.push_back(*p[0].value.AsString() + (*p[1].value.As<bool>() ? " handled" : " unhandled"));
        }
        return out;
    }

    Engine::Player player;
    Engine::Subscription hook;
    std::shared_ptr<Handler> offer = std::make_shared<Handler>("offer");
    std::shared_ptr<Handler> broken = std::make_shared<Handler>("broken", true);
    std::shared_ptr<DeepLinkHandlersRegistry> registry = std::make_shared<DeepLinkHandlersRegistry>();
    std::shared_ptr<Retriever> retriever = std::make_shared<Retriever>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    // Declared last because its initializer uses the members above. It is built before SetUp adds
    // the handlers, so they have to be looked up in the registry when a link arrives.
    std::unique_ptr<DeepLinksController> controller = std::make_unique<DeepLinksController>(
        retriever, registry, std::make_shared<AnalyticsReporter>(analytics), lifeCycle);
};

TEST_F(DeepLinksControllerTest, AColdStartLinkIsTakenOnceHalfASecondAfterBootCompleted) {
    retriever->url = "korvanebrisevale://offer?offerId=1";
    lifeCycle->foreground.Raise(); // before start-up completes: not taken
    lifeCycle->boot.Raise();
    // 25 frames of 1/60 s make about 0.42 s, just short of the half second. The 10 frames after
    // the check bring the total to about 0.58 s, just past it.
    for (int i = 0; i < 25; ++i)
        player.Step(1.0 / 60.0);
    EXPECT_TRUE(offer->handled.empty());
    for (int i = 0; i < 10; ++i)
        player.Step(1.0 / 60.0);
    EXPECT_EQ(offer->handled, std::vector<std::string>({"korvanebrisevale://offer?offerId=1"}));
    EXPECT_EQ(retriever->consumed, 1);
    // The link has been consumed by now, so this signal must not add a second event.
    lifeCycle->foreground.Raise();
    EXPECT_EQ(Events(), std::vector<std::string>({"korvanebrisevale://offer?offerId=1 handled"}));
}

TEST_F(DeepLinksControllerTest, OutsideLinksAreBoundedCheckedAndNeverRaise) {
    lifeCycle->boot.Raise();
    TestSupport::LogCapture log;
    // The text before the letters is 27 characters long, so the URL is 27 over the limit whatever
    // value MaxUrlLength has.
    const std::string tooLong =
        "korvanebrisevale://offer?x=" + std::string(DeepLinksController::MaxUrlLength, 'a');
    for (const std::string& url :
         {std::string(), tooLong, std::string("not a link"), std::string("korvanebrisevale://Offer?id=2"),
          std::string("korvanebrisevale://broken?id=x"), std::string("korvanebrisevale://none")}) {
        retriever->url = url;
        // Once boot has completed, a foreground signal takes the link within the call itself. No
        // frame is stepped before the checks.
        lifeCycle->foreground.Raise();
        EXPECT_FALSE(retriever->url.has_value()) << url; // consumed in every case
    }
    EXPECT_EQ(offer->handled, std::vector<std::string>({"korvanebrisevale://Offer?id=2"}));
    EXPECT_EQ(broken->handled.size(), 1u);
    // The empty, oversized and malformed inputs leave no event. A handler that throws still counts
    // as handled, a domain without a handler is reported as unhandled, and the URL keeps its
    // original case even though the domain is matched in lower case.
    EXPECT_EQ(Events(), std::vector<std::string>({"korvanebrisevale://Offer?id=2 handled",
                                                  "korvanebrisevale://broken?id=x handled",
                                                  "korvanebrisevale://none unhandled"}));
    EXPECT_TRUE(log.Logged("DeepLinking: Deeplink is null, cannot continue executing."));
    EXPECT_TRUE(log.Logged("DeepLinking: The broken handler refused a link: offerId is no number"));
    // A push notification's link takes the same road.
    controller->NotifyDeepLinkHandlers("korvanebrisevale://offer?offerId=9");
    EXPECT_EQ(offer->handled.back(), "korvanebrisevale://offer?offerId=9");
}

class Runnable : public IDeepLinkRunnable {
public:
    Runnable(std::string name, bool shouldBreak, std::vector<std::string>& log)
        : name_(std::move(name)), break_(shouldBreak), log_(log) {}
    bool ShouldBreak() override { return break_; }
    Fibers::Routine Run() override { return Record(name_, &log_); }
    // The name is taken by value, so the coroutine frame owns it and the routine does not depend
    // on the Runnable staying alive. The log is only pointed to and has to outlive the routine.
    static Fibers::Routine Record(std::string name, std::vector<std::string>* log) {
        log->push_back(name);
        co_return;
    }

private:
    std::string name_;
    bool break_;
    std::vector<std::string>& log_;
};

// Keeps what is registered so that the test can run it directly. The lookups return empty lists
// because the test does not go through them.
class Registry : public KorvaneModules::Placements::IPlacementRunnableRegistry {
public:
    void RegisterRunnable(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> runnable) override {
        runnables.push_back(std::move(runnable));
    }
    KorvaneModules::Placements::RunnableList GetAllRunnables(const std::string&) override { return {}; }
    KorvaneModules::Placements::RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
    std::vector<std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable>> runnables;
};

TEST(DeepLinkPlacement, OneQueuedScreenPerPlacementRunInOrderWithoutDuplicates) {
    auto registry = std::make_shared<Registry>();
    // Registering the placement is a side effect of this constructor, which the next check relies
    // on.
    DeepLinkingThroughPlacementsSystemComposer composer(registry);
    ASSERT_EQ(registry->runnables.size(), 1u);
    auto placement = std::dynamic_pointer_cast<KorvaneModules::Placements::IPlacementRunnableCanBreak>(
        registry->runnables[0]);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->ID(), "DeepLink");
    EXPECT_TRUE(placement->WillRun());
    std::vector<std::string> ran;
    auto first = std::make_shared<Runnable>("first", true, ran);
    composer.deepLinkPlacementQueue->Push(first);
    composer.deepLinkPlacementQueue->Push(first); // the same object is queued once
    composer.deepLinkPlacementQueue->Push(std::make_shared<Runnable>("second", false, ran));
    // Runs the placement to its end on a fiber of its own and returns the break flag. Each call
    // makes a new flag, so a true from one run cannot show up in the next.
    auto run = [&] {
        auto breakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(placement->Run(breakFlow));
        fiber.StepUntilTerminated();
        return breakFlow->value;
    };
    // Each run takes one screen off the queue. The first sets the flag because its ShouldBreak is
    // true, and the second leaves it false.
    EXPECT_TRUE(run());
    EXPECT_EQ(ran, std::vector<std::string>({"first"}));
    EXPECT_FALSE(run());
    EXPECT_EQ(ran, std::vector<std::string>({"first", "second"}));
    EXPECT_FALSE(run()); // empty: ends at once, the flag untouched
    EXPECT_TRUE(composer.deepLinkPlacementQueue->IsEmpty());
    // The queue is empty here, and each push is a new object, so the equal names do not count as
    // duplicates. The three pushes above the cap have to be dropped.
    for (std::size_t i = 0; i < DeepLinkPlacementQueue::MaxQueued + 3; ++i)
        composer.deepLinkPlacementQueue->Push(std::make_shared<Runnable>("many", false, ran));
    int queued = 0;
    while (!composer.deepLinkPlacementQueue->IsEmpty()) {
        composer.deepLinkPlacementQueue->Pop();
        ++queued;
    }
    EXPECT_EQ(queued, static_cast<int>(DeepLinkPlacementQueue::MaxQueued));
}

} // namespace
} // namespace DeepLinkingTest
