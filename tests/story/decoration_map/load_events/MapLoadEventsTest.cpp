/*
 * Covers two small parts of the map: the events raised around load operations, and the record of
 * visited maps. Load events are checked by wrapping routines and a plain callback in a scope and
 * comparing the recorded starts and ends, including for a routine that is cut off midway. Visited
 * maps are checked through a settings stub that keeps its record in memory and counts saves.
 */
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include "core/fibers/Fiber.h"
#include "story/decoration_map/state/MapStateController.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace MapLoadEventsTest {

using namespace KorvaneModules::Map;

// Logs starts as 'S' and ends as 'E' in order of arrival. The callbacks capture `this`, so a
// recorder must not be copied or moved. `log` is declared before the subscriptions, so it is ready
// before the first callback can run.
struct Recorder {
    explicit Recorder(IMapLoadEvents& events)
        : started(events.SubscribeOperationStarted([this](const MapLoadOperationPtr& op) {
              log.push_back({'S', op});
          })),
          ended(events.SubscribeOperationEnded([this](const MapLoadOperationPtr& op) {
              log.push_back({'E', op});
          })) {}
    std::vector<std::pair<char, MapLoadOperationPtr>> log;
    Engine::Subscription started, ended;
};

TEST(MapLoadEvents, AroundPairsTheSameOperationHoweverTheRoutineEnds) {
    auto events = std::make_shared<MapLoadEvents>();
    events->RaiseStarted(nullptr); // no subscriber: nothing happens
    Recorder recorder(*events);
    // Three yields keep the routine suspended after a single step, which lets the test terminate
    // one fiber in the middle of its work.
    auto inner = []() -> Fibers::Routine {
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
    };
    auto region = std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionAssetLoad, "r1", true);
    auto prop = std::make_shared<MapLoadOperation>(MapLoadOperationKind::PropAssetLoad,
                                                   MapLoadOperation::PropKey("bench", -1), false);
    EXPECT_EQ(prop->key, "bench:-1");
    Fibers::Fiber a(MapLoadEventScope::Around(events, region, inner()), Fibers::FiberBucket::Manual);
    auto b = std::make_unique<Fibers::Fiber>(MapLoadEventScope::Around(events, prop, inner()),
                                             Fibers::FiberBucket::Manual);
    a.Step();
    b->Step();
    // Cut off at its first yield, while the region's fiber is still waiting. The end of the prop's
    // operation therefore comes before the region's, giving S region, S prop, E prop, E region.
    b->Terminate();
    a.StepUntilTerminated();
    ASSERT_EQ(recorder.log.size(), 4u);
    EXPECT_EQ(recorder.log[0], std::make_pair('S', MapLoadOperationPtr(region)));
    EXPECT_EQ(recorder.log[1], std::make_pair('S', MapLoadOperationPtr(prop)));
    EXPECT_EQ(recorder.log[2], std::make_pair('E', MapLoadOperationPtr(prop))) << "terminated, still ended";
    EXPECT_EQ(recorder.log[3], std::make_pair('E', MapLoadOperationPtr(region)));

    auto instantiate =
        std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionInstantiate, "r1", true);
    bool ran = false;
    // The callback runs inside the call: the latest entry is 'S' while it runs and 'E' once the
    // call has returned.
    MapLoadEventScope::AroundNow(*events, instantiate, [&] {
        EXPECT_EQ(recorder.log.back().first, 'S');
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(recorder.log.back(), std::make_pair('E', MapLoadOperationPtr(instantiate)));
}

// Keeps one record per type in memory and counts save requests.
class MemorySettings : public TestSupport::UserSettingsStub {
public:
    // Hands out the same object on later calls for a type, so changes made through the pointer
    // last without a save. Whatever type is asked for, the object behind it is a MapState, so the
    // stub suits code that asks for that record.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        auto& state = states_[type];
        if (!state) state = std::make_shared<MapState>();
        return state;
    }
    void SaveLocalSettings() override { ++saveCount; }
    int saveCount = 0;

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

TEST(MapStateController, RecordsEachMapOnceInFirstVisitOrder) {
    auto settings = std::make_shared<MemorySettings>();
    MapStateController controller(settings);
    for (const char* id : {"a", "b", "a", "b"})
        controller.SetVisitedMap(id);
    EXPECT_EQ(controller.GetVisitedMaps(), (std::vector<std::string>{"a", "b"}));
    // Four visits but two saves: the second "a" and "b" change nothing and so request no save.
    EXPECT_EQ(settings->saveCount, 2);
}

} // namespace MapLoadEventsTest
