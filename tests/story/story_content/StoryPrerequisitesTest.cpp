/*
 * Runs the download checker, downloader, registerer and facade against fakes for the prerequisites
 * service, the connection and the internet view. The service and the connection share one online
 * flag, so a test switches both with a single write. The fakes record resolves, view events and
 * providers, and the tests compare those records and the simulated time that passed. Most tests
 * let StoryWorld run a routine to its end; the offline test steps its fiber by hand because it
 * must change the flag midway.
 */
#include "story/story_content/StoryPrerequisites.h"

#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace StoryPrerequisitesTest {

using namespace Client::Story;
using KorvaneModules::Prerequisites::PrerequisiteList;
using StoryTestSupport::Frame;
using StoryTestSupport::StoryWorld;

// The prerequisites service over a set of downloaded bundle ids: a resolve downloads, while the
// device is online, every id that is not broken.
class FakePrerequisites final : public KorvaneModules::Prerequisites::IPrerequisites {
public:
    // A list counts as resolved when nothing in it is missing, so an empty list is resolved.
    bool ArePrerequisitesResolved(const PrerequisiteList& list) override {
        return GetUnresolvedPrerequisites(list).empty();
    }
    float GetProgressForPrerequisites(const PrerequisiteList&) override { return 0; }
    // Looks only at the downloaded set and keeps the order of the list, so a broken id is reported
    // as missing after each attempt.
    PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& list) override {
        PrerequisiteList missing;
        for (const auto& prerequisite : list)
            if (!downloaded.contains(prerequisite->GetIdentifier())) missing.push_back(prerequisite);
        return missing;
    }
    // The priority is recorded before the yield, so an attempt counts even when it downloads
    // nothing. The flag is read after the yield, so what matters is the connection at the moment
    // the download finishes. The list is taken by value because the coroutine uses it after it has
    // been suspended.
    Fibers::Routine ResolvePrerequisites(PrerequisiteList list, DownloadPriority priority) override {
        resolves.push_back(priority);
        co_yield nullptr;
        for (const auto& prerequisite : list)
            if (*online && !broken.contains(prerequisite->GetIdentifier()))
                downloaded.insert(prerequisite->GetIdentifier());
    }
    Fibers::Routine ResolveAllProviders() override { co_return; }
    void RegisterProvider(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider> provider) override {
        providers.push_back(provider);
    }
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolver>,
                          std::type_index) override {}
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolverWithPriority>,
                          std::type_index) override {}

    // Shared with Internet, which reads the same flag.
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::set<std::string> downloaded, broken;
    std::vector<DownloadPriority> resolves;
    std::vector<std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider>> providers;
};

// Reads the flag on each call, so a change made while a download is waiting is seen at the next
// question.
class Internet final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    explicit Internet(std::shared_ptr<bool> online) : online_(std::move(online)) {}
    bool IsConnected() const override { return *online_; }
    std::shared_ptr<bool> online_;
};

// Creates a new controller per call, but all controllers write to the one events list here, which
// keeps show and close in the order they happened.
class Views final : public Client::StoryPrerequisites::IInternetRequiredViewControllerFactory {
public:
    class Controller final : public Client::StoryPrerequisites::IInternetRequiredViewController {
    public:
        explicit Controller(Views& views) : views_(views) {}
        Fibers::Routine ShowView() override {
            views_.events.push_back("show");
            co_return;
        }
        Fibers::Routine Close() override {
            views_.events.push_back("close");
            co_return;
        }
        // A plain reference, so the factory must outlive its controllers; the fixture holds it for
        // the whole test.
        Views& views_;
    };
    std::shared_ptr<Client::StoryPrerequisites::IInternetRequiredViewController> Create() override {
        return std::make_shared<Controller>(*this);
    }
    std::vector<std::string> events;
};

class PrerequisitesFixture : public ::testing::Test {
protected:
    PrerequisitesFixture() {
        shipped->Add("ShippedMap");
        // The checker is built first because the downloader and the facade both take it, and both
        // must judge by the same service and the same shipped bundles.
        checker = std::make_shared<AssetBundleDownloadedChecker>(service, shipped);
        downloader = std::make_shared<AssetBundleDownloader>(
            service, std::make_shared<Internet>(service->online), checker, views);
        facade = std::make_shared<StoryPrerequisitesFacade>(
            tracker, std::make_shared<PrerequisitesRegisterer>(service, shipped), downloader, checker);
    }

    StoryWorld world;
    std::shared_ptr<FakePrerequisites> service = std::make_shared<FakePrerequisites>();
    std::shared_ptr<ShippedStoryBundles> shipped = std::make_shared<ShippedStoryBundles>();
    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<DownloadsTracker> tracker = std::make_shared<DownloadsTracker>();
    std::shared_ptr<AssetBundleDownloadedChecker> checker;
    std::shared_ptr<AssetBundleDownloader> downloader;
    std::shared_ptr<StoryPrerequisitesFacade> facade;
};

// Covers the three ways a bundle can be present: downloaded, added to the shipped set by the
// fixture, or shipped as a file.
TEST_F(PrerequisitesFixture, PresentAndShippedBundlesEndAtOnceWithoutAViewOrALine) {
    service->downloaded = {"a", "b"};
    TestSupport::LogCapture log;
    // Taking less than one frame means the routine ended without waiting, although the fake
    // resolve would have cost a yield.
    EXPECT_LT(
        world.Run(facade->DownloadBundles({"a", "ShippedMap", "Main_Chapter1"}, DownloadPriority::Default)),
        Frame);
    EXPECT_LT(world.Run(facade->DownloadBundlesAndRequireSuccess({"b", "ShippedMap"})), Frame);
    EXPECT_TRUE(service->resolves.empty());
    EXPECT_TRUE(views->events.empty());
    EXPECT_TRUE(log.LinesOf("StoryPrerequisites").empty());
    EXPECT_TRUE(facade->AreBundlesDownloaded({"a", "ShippedMap", "Main_Chapter1"}))
        << "a bundle the game ships as a file counts as downloaded";
    // One bundle that is neither downloaded nor shipped is enough to make the whole answer false.
    EXPECT_FALSE(facade->AreBundlesDownloaded({"a", "c"}));
}

TEST_F(PrerequisitesFixture, OfflineItWaitsBehindTheInternetViewPollingOnceASecond) {
    *service->online = false;
    Fibers::Fiber fiber(facade->DownloadBundlesAndRequireSuccess({"a"}), Fibers::FiberBucket::Manual);
    float elapsed = 0;
    // 2.5 seconds pass several polls while offline, and a single show event afterwards proves that
    // the view is not opened again at each poll.
    for (; elapsed < 2.5f; elapsed += Frame) {
        fiber.Step();
        world.player.Step(Frame);
    }
    EXPECT_EQ(views->events, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(service->resolves.empty());
    *service->online = true;
    // Stays negative until the close event is seen, so only the first such moment is stored.
    float closedAt = -1;
    // Goes on from the elapsed time of the first loop, so closedAt is measured from the start of
    // the download. The limit of 10 seconds ends the loop if the fiber never finishes.
    for (; elapsed < 10 && fiber.Step(); elapsed += Frame) {
        if (closedAt < 0 && views->events.size() == 2) closedAt = elapsed;
        world.player.Step(Frame);
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(views->events, (std::vector<std::string>{"show", "close"}));
    // The connection returns at about 2.5 seconds, between the polls at 2 and 3, so the view
    // closes at about 3. The tolerance covers a few frames of delay.
    EXPECT_NEAR(closedAt, 3.0f, 4 * Frame) << "the connection is seen at the next one-second poll";
    // A single entry shows that waiting offline made no resolve attempt.
    EXPECT_EQ(service->resolves, (std::vector<DownloadPriority>{DownloadPriority::Interactive}));
    EXPECT_TRUE(service->downloaded.contains("a"));
}

// One bundle arrives at the first attempt and the other never does, so the retries are driven by
// the missing one alone.
TEST_F(PrerequisitesFixture, ARequiredDownloadRetriesWithPausesAndGivesUpAtItsBound) {
    service->broken = {"gone"};
    TestSupport::LogCapture log;
    const float took = world.Run(facade->DownloadBundlesAndRequireSuccess({"a", "gone"}), 120);
    EXPECT_EQ(static_cast<int>(service->resolves.size()), AssetBundleDownloader::MaxRequiredAttempts);
    // 1 + 2 + 4 + 8 gives 15 seconds; there is no pause after the fifth attempt, which would have
    // added to the total.
    EXPECT_TRUE(service->downloaded.contains("a"));
    // Pauses of 1, 2, 4 and 8 seconds between the five attempts.
    EXPECT_NEAR(took, 15.0f, 0.5f);
    EXPECT_TRUE(log.Logged("Gave up downloading required bundles after 5 attempts: gone"));
    // A second attempt after a partial one asks only for what is still missing.
    EXPECT_EQ(checker->GetBundlesRequiringDownload({"a", "gone"}), (std::vector<std::string>{"gone"}));
}

TEST_F(PrerequisitesFixture, RegisteringAddsOneProviderPerCallWithoutTheShippedBundles) {
    TestSupport::LogCapture log;
    facade->RegisterAssetBundlesForPrerequisites({"a", "ShippedMap", "b"});
    facade->RegisterAssetBundlesForPrerequisites({"a", "ShippedMap", "b"});
    // Two calls with the same ids give two providers, as repeated registrations are not merged.
    // The size is asserted before the first provider is read.
    ASSERT_EQ(service->providers.size(), 2u);
    std::vector<std::string> ids;
    for (const auto& prerequisite : service->providers[0]->GetAllPrerequisites())
        ids.push_back(prerequisite->GetIdentifier());
    // The shipped bundle is left out and the remaining ids keep their order.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Logged("Registered bundle a for prerequisites"));
    EXPECT_THROW(ToPrerequisites({""}), System::ArgumentException);
}

// The count goes 1, 2, 1, 0. Only the step from 0 to 1 raises the started event and only the step
// from 1 to 0 raises the completed event, so overlapping downloads look like one period of
// activity.
TEST_F(PrerequisitesFixture, TheDownloadCountRaisesItsEventsAtTheEdges) {
    int started = 0, completed = 0;
    auto a = facade->DownloadsStarted().Subscribe([&] { ++started; });
    auto b = facade->DownloadsCompleted().Subscribe([&] { ++completed; });
    facade->IncreaseDownloadCount();
    facade->IncreaseDownloadCount();
    facade->DecreaseDownloadCount();
    // One of the two downloads is still open here, so the completed event must not have been
    // raised yet.
    EXPECT_TRUE(facade->IsThereActiveDownloads());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 0);
    facade->DecreaseDownloadCount();
    EXPECT_FALSE(facade->IsThereActiveDownloads());
    EXPECT_EQ(completed, 1);
}

} // namespace StoryPrerequisitesTest
