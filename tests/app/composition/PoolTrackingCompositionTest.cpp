// The game's container composes the pools' tracking hooks: the composer's services, the pools'
// own tracking status, and the level tester's event hub that the tracking starter listens to.

#include "app/composition/GameBootPlugins.h"
#include "devtools/level_testing/PoolTrackingHooks.h"
#include "devtools/level_testing/RaviZezuEvents.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/GameObject.h"
#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>

namespace PoolTrackingCompositionTest {

namespace {

using namespace KorvaneModules;
namespace Pooling = KorvaneModules::PersistentObjectPooling;
using namespace BoardEngineLevelTesting;

class PoolTrackingCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    // The game core's plug-in makes the game's pools.
    PoolTrackingCompositionTest()
        : GameContainerTest("pool-tracking-secret",
                            Code::BootStrapping::BootPlugins{Code::BootStrapping::GameBootPlugins{}}) {}
};

TEST_F(PoolTrackingCompositionTest, TheComposerResolvesOverTheGamesPoolsAndTheTestersEvents) {
    DI::DIContainer& container = Compose();
    EXPECT_NE(container.Resolver().Resolve<PersistentObjectPoolingClientSystemComposer>(), nullptr);

    auto events = container.Resolver().Resolve<IRaviZezuEvents>();
    auto status = container.Resolver().Resolve<Pooling::IPersistentObjectPoolTrackingStatus>();
    auto tracker = container.Resolver().Resolve<Pooling::IPersistentObjectPoolTracker>();
    auto data = container.Resolver().Resolve<Pooling::IPersistentObjectPoolTrackingDataMap>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(dynamic_cast<const void*>(tracker.get()), dynamic_cast<const void*>(data.get()))
        << "one tracker, published as both";

    // A play flow made while the tracker's window is open starts tracking: the tracker then
    // records, so it reads the status the starter switched.
    PersistentObjectPoolingTrackingStarter starter(*events, status);
    Engine::GameObject* pooled = Engine::GameObject::Create("Pooled");
    tracker->RecordInstanceCreated("visualPieces", *pooled);
    EXPECT_TRUE(data->PoolNameToTrackingDataMap().empty()) << "not tracking yet";
    PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen = true;
    std::dynamic_pointer_cast<IRaviZezuEventEmitter>(events)->EmitRaviZezuCreated(nullptr);
    PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen = false;
    EXPECT_TRUE(status->IsTracking());
    tracker->RecordInstanceCreated("visualPieces", *pooled);
    EXPECT_EQ(data->PoolNameToTrackingDataMap().count("visualPieces"), 1u);
    tracker->ClearRecords();
    status->StopTracking();
    Engine::Object::DestroyImmediate(pooled);
}

} // namespace

} // namespace PoolTrackingCompositionTest
