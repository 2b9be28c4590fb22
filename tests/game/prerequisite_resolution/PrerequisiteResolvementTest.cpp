#include "game/prerequisite_resolution/PrerequisiteResolvement.h"

#include "boot/prerequisites/IPrerequisites.h"
#include "core/assets/AssetSyncEventListener.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/FeaturePrerequisitesEvents.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PrerequisiteResolvementTest {

using namespace KorvaneModules;
using namespace Client::PrerequisiteResolution;
using Log = std::vector<std::string>;

// Resolving takes `frames` frames.
class FakePrerequisites final : public Prerequisites::IPrerequisites {
public:
    // Keeps a reference to the fixture's log, which therefore has to outlive this object.
    explicit FakePrerequisites(Log& log) : log_(log) {}
    // The queries answer as if nothing were open. The work that the tests watch is in
    // ResolveAllProviders.
    bool ArePrerequisitesResolved(const Prerequisites::PrerequisiteList&) override { return true; }
    float GetProgressForPrerequisites(const Prerequisites::PrerequisiteList&) override { return 1; }
    Prerequisites::PrerequisiteList
    GetUnresolvedPrerequisites(const Prerequisites::PrerequisiteList&) override {
        return {};
    }
    Fibers::Routine ResolvePrerequisites(Prerequisites::PrerequisiteList,
                                         Prerequisites::DownloadPriority) override {
        co_return;
    }
    Fibers::Routine ResolveAllProviders() override {
        // Written before the first wait, with its partner after the last one, so a trigger that
        // started a second run in between would show as a second resolve in the log.
        log_.push_back("resolve");
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        log_.push_back("resolved");
    }
    void RegisterProvider(std::shared_ptr<Prerequisites::IPrerequisitesProvider>) override {}
    void RegisterResolver(std::shared_ptr<Prerequisites::IPrerequisiteResolver>, std::type_index) override {}
    void RegisterResolver(std::shared_ptr<Prerequisites::IPrerequisiteResolverWithPriority>,
                          std::type_index) override {}
    // Long enough that one frame after boot the run is still going, short enough that six frames
    // finish it.
    int frames = 3;

private:
    Log& log_;
};

// Hands out signals that the tests raise themselves: boot through BootWasCompleted, the return to
// the foreground directly on the member.
class LifeCycle final : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// Runs nothing by itself. It remembers what the composer registered, so a test can check the
// registration and start the synchronization by hand.
class Synchronizer final : public KorvaneCloud::Synchronization::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizable> s,
                                     std::int32_t p) override {
        // A second registration would replace the first, as only the latest is kept.
        registered = std::move(s);
        priority = p;
    }
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>>, bool) override { co_return; }
    Fibers::Routine SynchronizeAndWaitFor(
        std::shared_ptr<Fibers::EnumeratorResult<KorvaneCloud::Synchronization::WaitForAllResult>>, bool,
        float, std::vector<std::type_index>, std::function<void()>) override {
        co_return;
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizable> registered;
    // Starts at -1 so that the expected priority 0 cannot be mistaken for no registration at all.
    std::int32_t priority = -1;
};

class PrerequisiteResolvementTest : public ::testing::Test {
protected:
    PrerequisiteResolvementTest() {
        Fibers::FiberCtrl::AttachTo(player);
        // Both subscriptions stand before the composer is built, so an event raised during its
        // construction would be logged too, and the check for an idle start would see it.
        featureStarts =
            features->WillStartPrerequisitesResolving().Subscribe([this] { log.push_back("will start"); });
        synced = assets->AssetsSynced().Subscribe([this] { log.push_back("synced"); });
        composer.emplace(prerequisites, lifeCycle, synchronizer, features, assets);
    }
    ~PrerequisiteResolvementTest() override {
        // The composer goes first, while the fibers are attached and the signals it listens to
        // still exist.
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Step(1.0 / 60);
    }
    void SynchronizeOnce() {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        // Filled with a value beforehand, so the null at the end proves that Synchronize cleared
        // the result rather than leaving it as it was.
        result->value = std::make_shared<int>(7);
        // In the manual bucket the fiber moves only when stepped here. One step that returns false
        // means it is already done, while the resolution it triggered still has its frames to go.
        Fibers::Fiber sync(synchronizer->registered->Synchronize(result), Fibers::FiberBucket::Manual);
        EXPECT_FALSE(sync.Step()) << "does not wait for the resolution";
        EXPECT_EQ(result->value, nullptr);
    }

    Engine::Player player;
    Log log;
    std::shared_ptr<FakePrerequisites> prerequisites = std::make_shared<FakePrerequisites>(log);
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>();
    std::shared_ptr<FeatureManager::FeaturePrerequisitesEvents> features =
        std::make_shared<FeatureManager::FeaturePrerequisitesEvents>();
    std::shared_ptr<ViewAssetBundles::AssetSyncEventListener> assets =
        std::make_shared<ViewAssetBundles::AssetSyncEventListener>();
    // The lambdas write to the log through the fixture; declared after the log, the subscriptions
    // end before it does.
    Engine::Subscription featureStarts, synced;
    // Optional so that it can be built after the subscriptions and taken down before the fibers
    // are detached.
    std::optional<PrerequisiteClientSystemComposer> composer;
};

TEST_F(PrerequisiteResolvementTest, RegistersAsAResumeSynchronizableWithoutAuthenticationAtPriorityZero) {
    ASSERT_NE(synchronizer->registered, nullptr);
    EXPECT_EQ(synchronizer->priority, 0);
    EXPECT_EQ(synchronizer->registered->GetSynchronizationFrequency(),
              KorvaneCloud::Synchronization::SynchronizationFrequency::Resume);
    EXPECT_EQ(synchronizer->registered->GetAuthenticationMode(),
              KorvaneCloud::RequestManagement::AuthenticationMode::None);
    EXPECT_TRUE(log.empty()) << "idle until the first trigger";
}

TEST_F(PrerequisiteResolvementTest, BootAndASynchronizationTogetherStartOneResolution) {
    lifeCycle->BootWasCompleted();
    // Comes in the same frame as boot, before the run has had a frame. A list of four lines
    // instead of eight shows that the two triggers were joined.
    SynchronizeOnce();
    Frames(6);
    EXPECT_EQ(log, (Log{"will start", "resolve", "resolved", "synced"}));
}

TEST_F(PrerequisiteResolvementTest, AForegroundReturnDuringAResolutionIsDroppedAndOneAfterItRunsAgain) {
    lifeCycle->BootWasCompleted();
    // One frame puts the run into its three-frame wait, so the foreground signal lands in the
    // middle of it.
    Frames(1);
    lifeCycle->foreground.Raise();
    // Six frames would leave time for a late second run to begin. The log stays at four lines, so
    // the trigger was dropped and not kept for later.
    Frames(6);
    EXPECT_EQ(log, (Log{"will start", "resolve", "resolved", "synced"}));
    lifeCycle->foreground.Raise();
    Frames(6);
    // Two full runs of four lines each make 8, so a finished run leaves the way free for the next
    // trigger.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log.back(), "synced");
}

} // namespace PrerequisiteResolvementTest
