/*
 * Raises the flow-created signal with the tracker window closed and then open, and checks that
 * pool tracking starts in the second case alone.
 */
#include "devtools/level_testing/PoolTrackingHooks.h"

#include "foundation/pooling/PersistentObjectPoolTracker.h"

#include <gtest/gtest.h>

namespace PoolTrackingHooksTest {
namespace {

using namespace BoardEngineLevelTesting;

class Events final : public IRaviZezuEvents {
public:
    Engine::Signal<IRaviZezu*>& RaviZezuCreated() override { return created; }
    Engine::Signal<IRaviZezu*> created;
};

TEST(PoolTrackingHooksTest, APlayFlowStartsTrackingOnlyWhileTheWindowIsOpen) {
    Events events;
    auto status =
        std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolTrackingStatus>();
    PersistentObjectPoolingTrackingStarter starter(events, status);
    // No flow object is needed: the outcome is expected to depend on the window flag.
    events.created.Raise(nullptr);
    EXPECT_FALSE(status->IsTracking());
    PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen = true;
    events.created.Raise(nullptr);
    // The flag is static, so it is put back before the check and doesn't reach later tests as
    // open.
    PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen = false;
    EXPECT_TRUE(status->IsTracking());
}

} // namespace
} // namespace PoolTrackingHooksTest
