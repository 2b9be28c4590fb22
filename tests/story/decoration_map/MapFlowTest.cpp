/*
 * Runs the composed map system from boot to prop selection and checks what its facades report. The
 * fixture fills a manifest with the shipped databases, preloads it, builds the composer over it
 * and records the view and map events. Routines are driven by hand, one fiber step and one player
 * step in turn, so a test can look at the state between frames. Boot brings the map to the point
 * where regions are loaded, and tests that need a view call it first. The last test stands apart
 * and checks which selection requests are refused.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "services/assets/AssetLoader.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/composition/MapSystemComposer.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegion.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/decoration_map/view/MapView.h"
#include "story/map/MapState.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_map/StoryMapProps.h"
#include "story/story_map/StoryMapSystemComposer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace MapFlowTest {

using namespace KorvaneModules::Map;
using Engine::Vector2;

// Keeps the map's state in memory for the length of a test. The first request for a type creates a
// MapState and later requests return that same object, so what the map writes is there when it
// reads again. The pointer is handed out as void, so the caller must read it as a MapState.
class MemorySettings : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        auto& state = states_[type];
        if (!state) state = std::make_shared<MapState>();
        return state;
    }
    void SaveLocalSettings() override {}

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

class CurrentMap : public IMapCurrentContentIdGetter {
public:
    std::string Get() override { return id; }
    std::string id = ShippedMainMap::MapId;
};

// Offers the map an asset service whose only handler knows the bundles named here. "Ghost" is not
// among them, which is what keeps its content from arriving.
class ShippedDelivery : public IMapAssetDelivery {
public:
    std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy) override {
        return service.CreateAssetLoader(std::move(policy));
    }
    std::shared_ptr<KorvaneModules::AssetDelivery::ShippedBundleHandler> shipped =
        std::make_shared<KorvaneModules::AssetDelivery::ShippedBundleHandler>(std::set<std::string>{
            "MainMap", "MapRegion1", "MapRegion2", "MapRegion3", "MapRegion4", "MapRegion5", "MapRegion6"});
    // Must stay declared after shipped: members are initialised in declaration order, and this
    // initialiser copies that pointer.
    KorvaneModules::AssetDelivery::AssetDeliveryService service{{shipped}};
};

// The whole map as the game composes it, over the shipped map and one map id ("Ghost") whose
// content never arrives.
class MapFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        ShippedMainMap::RegisterTemplates();
        auto manifest = std::make_shared<Client::Story::InMemoryStoryContentManifest>();
        auto contentDatabase = ShippedMainMap::ContentDatabase();
        // The database knows the id and a path for it, so a request for Ghost gets past the lookup
        // and fails at delivery.
        contentDatabase->contentAssetBundlesData.push_back({"Ghost", "Content/Ghost"});
        manifest->Add<MapContentDatabase>(contentDatabase);
        manifest->Add<MapRegionDatabase>(ShippedMainMap::RegionDatabase());
        manifest->Add<MapPropDatabase>(ShippedMainMap::PropDatabase());
        manifest->Add<MapTileDatabase>(ShippedMainMap::TileDatabase());
        manifest->Add<MapElementPositionDatabase>(ShippedMainMap::ElementPositionDatabase());
        // The databases are preloaded before the composer is built over the manifest.
        Run(manifest->PreloadDatabases());
        auto delivery = std::make_shared<ShippedDelivery>();
        // Availability is asked of the same handler that delivers the bundles, so the two cannot
        // disagree. The lambda holds its own shared pointer, which keeps the handler alive after
        // the local delivery pointer is gone.
        auto prerequisites = std::make_shared<Client::Story::StoryPrerequisites>(
            [shipped = delivery->shipped](const std::string& id) { return shipped->IsDownloaded(id); });
        // One stages object fills both of the last two parameters, so a stage that a selection
        // writes can be read back by the tests through the fixture's pointer.
        composer = std::make_unique<MapSystemComposer>(
            settings, std::make_shared<Client::Story::MapViewAssetFactory>(), current, manifest,
            prerequisites, delivery, stages, stages);
        facade = composer->mapFacade;
        props = composer->mapPropsFacade;
        // Subscribed before any test code runs, so the counters also cover the first load. The
        // subscriptions are kept in subs for as long as the fixture lives.
        subs.push_back(facade->SubscribeMapViewLoaded([this](IView* view) {
            ++viewsLoaded;
            view_ = dynamic_cast<MapView*>(view);
        }));
        subs.push_back(facade->SubscribeMapLoaded([this](const std::string& id) { loaded.push_back(id); }));
    }
    void TearDown() override { facade.reset(); }
    // Steps the routine and the frame alternately; true when it ended within the frames.
    bool Run(Fibers::Routine routine, int frames = 600) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        // The default of 600 frames at 0.02 seconds allows 12 seconds of game time. The frame
        // count is tested first, so a routine that has not ended by its 600th step is not stepped
        // again and the answer is false.
        for (int i = 0; i < frames && fiber.Step(); ++i)
            player.Step(0.02);
        return fiber.IsTerminated();
    }
    // Null until the view has loaded, and null again once the view is destroyed, because view_ is
    // an engine reference and not a plain pointer.
    MapView* View() const { return view_.get(); }
    Vector2 CameraPosition() const { return View()->CameraMovement()->GetPosition(); }
    std::vector<std::string> LoadedRegions() const {
        std::vector<std::string> out;
        // A pivot exists for a region whether or not the region is loaded, so only pivots that
        // hold a region count. The ids come out in pivot order, which the exact comparisons in the
        // tests rely on.
        for (const auto& pivot : View()->Content()->Regions()->Pivots())
            if (pivot->Region()) out.push_back(pivot->Id());
        return out;
    }
    // The order matters: the camera is staged on the map that InitializeMap brought, and
    // BeginMapLoading then loads the regions seen from that position. A failed ASSERT leaves only
    // this helper; the test is marked as failed but its body goes on.
    void Boot() {
        ASSERT_TRUE(Run(facade->InitializeMap()));
        ASSERT_TRUE(Run(facade->StageCamera({4354.453f, 3369.672f}, "", 0.0f)));
        ASSERT_TRUE(Run(facade->BeginMapLoading()));
    }

    Engine::Player player;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<CurrentMap> current = std::make_shared<CurrentMap>();
    std::shared_ptr<Client::Story::DerivedMapPropStageGetter> stages =
        std::make_shared<Client::Story::DerivedMapPropStageGetter>();
    std::unique_ptr<MapSystemComposer> composer;
    std::shared_ptr<IMapFacade> facade;
    std::shared_ptr<IMapPropsFacade> props;
    std::vector<Engine::Subscription> subs;
    Engine::Ref<MapView> view_;
    int viewsLoaded = 0;
    std::vector<std::string> loaded;
};

TEST_F(MapFlowFixture, TheBootLoadsTheCurrentMapThenStreamsTheRegionsInView) {
    int ready = 0;
    // The handler is a routine, run as part of InitializeMap, so the count is already 1 when that
    // ends.
    auto readySub = facade->SubscribeMapReadyOnBoot([&ready]() -> Fibers::Routine {
        ++ready;
        co_return;
    });
    EXPECT_TRUE(Run(facade->BeginMapLoading())) << "nothing to load before the first map";
    ASSERT_TRUE(Run(facade->InitializeMap()));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(viewsLoaded, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMap"});
    EXPECT_EQ(facade->GetLoadedMapId(), "MainMap");
    EXPECT_EQ(facade->GetVisitedMapIds(), std::vector<std::string>{"MainMap"});
    EXPECT_TRUE(LoadedRegions().empty()) << "the boot load brings no region yet";

    ASSERT_TRUE(Run(facade->StageCamera({4354.453f, 3369.672f}, "", 0.0f)));
    EXPECT_EQ(CameraPosition(), Vector2(4354.453f, 3369.672f)) << "the boot staging lies inside the limits";
    ASSERT_TRUE(Run(facade->BeginMapLoading()));
    // Just these two regions load because they are in view from the staged position; a different
    // position or resolution could change the list.
    EXPECT_EQ(LoadedRegions(), (std::vector<std::string>{"MapRegion2", "MapRegion5"}));
    auto* prop = View()->Props()->GetPropPivot("Prop2");
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->Prop(), nullptr);
    // The prop itself is present while no stage has been chosen for it, so -1 means no stage and
    // stays distinct from stage 0.
    EXPECT_EQ(prop->LoadedStageIndex(), -1);

    ASSERT_TRUE(Run(facade->LoadMap("MainMap")));
    EXPECT_EQ(loaded.size(), 1u) << "the loaded map again changes nothing";
}

// The content lies under the view's own pivot, so the view alone can go and leave it: a region
// loaded afterwards must not call back into the freed view, and no pivot keeps its callback.
TEST_F(MapFlowFixture, ARegionLoadedAfterItsViewWentCallsNothingBack) {
    Boot();
    // Held as a reference and not a plain pointer, so that the null check after the view is
    // destroyed tells whether the content survived.
    Engine::Ref<MapContent> content(View()->Content());
    ASSERT_NE(content.get(), nullptr);
    Engine::Ref<MapRegionPivot> pivot(content->Regions()->Get("MapRegion2"));
    ASSERT_TRUE(pivot && pivot->Region());
    EXPECT_TRUE(pivot->NotifiesOnLoad());
    // Boot has already loaded this region. It is unloaded here so that the LoadAsync at the end
    // has real work to do and reaches the point where a callback would be made.
    ASSERT_TRUE(Run(pivot->UnloadAsync()));

    // Takes effect at once, with no frame in between, so the next lines already see the view gone.
    Engine::Object::DestroyImmediate(View());
    ASSERT_EQ(View(), nullptr);
    ASSERT_NE(content.get(), nullptr) << "the content outlives the view";
    for (const auto& each : content->Regions()->Pivots())
        EXPECT_FALSE(each->NotifiesOnLoad()) << each->Id();
    ASSERT_TRUE(Run(pivot->LoadAsync()));
    EXPECT_NE(pivot->Region(), nullptr) << "the region still loads";
}

TEST_F(MapFlowFixture, AnUnloadedMapLoadsAgainIntoTheSameView) {
    Boot();
    ASSERT_TRUE(Run(facade->UnloadCurrentMap()));
    EXPECT_EQ(facade->GetLoadedMapId(), std::nullopt);
    ASSERT_TRUE(Run(facade->LoadMap("")));
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMap", "MainMap"}));
    // The view survived the unload: the map was announced twice but the view only once.
    EXPECT_EQ(viewsLoaded, 1);
    EXPECT_FALSE(LoadedRegions().empty()) << "LoadMap begins loading at once";
}

TEST_F(MapFlowFixture, AMapWhoseContentNeverArrivesGivesItsIdBack) {
    Boot();
    // Created after Boot, so the messages counted below come from the requests for Ghost.
    TestSupport::LogCapture log;
    ASSERT_TRUE(Run(facade->LoadMap("Ghost")));
    EXPECT_TRUE(log.Logged("did not load after 5 attempts"));
    // The failed request leaves MainMap as the loaded id, and no second load is announced.
    EXPECT_EQ(facade->GetLoadedMapId(), "MainMap");
    EXPECT_EQ(loaded.size(), 1u);
    // Taken as a baseline, since the first request has already logged errors. A higher count
    // afterwards shows that the second request was really tried and not skipped, as a request for
    // the map already loaded would be.
    const int errors = log.Count(TestSupport::LogCapture::Level::Error);
    ASSERT_TRUE(Run(facade->LoadMap("Ghost")));
    EXPECT_GT(log.Count(TestSupport::LogCapture::Level::Error), errors)
        << "the same map can be asked for again";
}

TEST_F(MapFlowFixture, InputBlocksPairAndNeedAView) {
    facade->ToggleInput(false); // no view yet: nothing to block
    Boot();
    auto* blocker = View()->InputBlocker();
    // Had the call before the boot been remembered, the blocker would be blocked here.
    EXPECT_FALSE(blocker->IsBlocked());
    facade->ToggleInput(false);
    facade->ToggleInput(false);
    // Two blocks are open and this closes one, so input stays blocked until the second release
    // below.
    facade->ToggleInput(true);
    EXPECT_TRUE(blocker->IsBlocked());
    facade->ToggleInput(true);
    EXPECT_FALSE(blocker->IsBlocked());
}

TEST_F(MapFlowFixture, StagingOnAnElementPlacesTheTaskButtonThere) {
    Boot();
    // The element id wins over the position: {0, 0} is ignored and the camera goes to Prop2 at
    // (4500, 2700).
    ASSERT_TRUE(Run(facade->SetCameraPosition({0, 0}, "Prop2")));
    const auto button = View()->TaskButton()->transform()->position();
    EXPECT_EQ(Vector2(button.x, button.y), Vector2(4500.0f, 2700.0f));
    EXPECT_EQ(CameraPosition(), Vector2(4500.0f, 2700.0f));
}

TEST_F(MapFlowFixture, AManualSelectionFramesTheOverrideAndReturns) {
    Boot();
    const auto start = CameraPosition();
    const float startZoom = View()->Zoom()->GetZoom();
    auto* blocker = View()->InputBlocker();
    std::vector<std::string> order;
    auto started = props->SubscribePropSelectionStarted([&] { order.push_back("started"); });
    // Notes the state of the blocker at the moment of the event, because afterwards it can no
    // longer be told whether the end was announced before or after input was released.
    auto ended = props->SubscribePropSelectionEnded(
        [&] { order.push_back(blocker->IsBlocked() ? "ended while blocked" : "ended unblocked"); });
    Fibers::Fiber fiber(
        props->RunPropSelection(MapPropSelectionDTO("Prop2", 0, MapPropSelectionCameraBehavior::Manual,
                                                    MapPropSelectionCameraOverride(4600, 2800, 1))),
        Fibers::FiberBucket::Manual);
    // This single step shows that input is blocked from the start, before any frame has passed.
    fiber.Step();
    EXPECT_TRUE(blocker->IsBlocked());
    bool framed = false;
    for (int i = 0; i < 600 && fiber.Step(); ++i) {
        player.Step(0.02);
        // Sampled every frame, because the camera is back at its start when the routine ends and
        // the visit to the override would not show. The zoom only has to pass 0.99 to count as the
        // requested 1.
        framed = framed || (CameraPosition() == Vector2(4600, 2800) && View()->Zoom()->GetZoom() > 0.99f);
    }
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(framed) << "the camera reached the override position and zoom";
    // The end is announced while input is still blocked; the release comes after it.
    EXPECT_EQ(order, (std::vector<std::string>{"started", "ended while blocked"}));
    EXPECT_FALSE(blocker->IsBlocked());
    EXPECT_EQ(CameraPosition(), start);
    EXPECT_FLOAT_EQ(View()->Zoom()->GetZoom(), startZoom);
    // The chosen stage has to arrive in two places: the stage record and the prop shown on the
    // map.
    EXPECT_EQ(stages->Get("Prop2"), 0);
    EXPECT_EQ(View()->Props()->GetPropPivot("Prop2")->LoadedStageIndex(), 0);
}

TEST_F(MapFlowFixture, ASelectionWithoutCameraLeavesItAlone) {
    Boot();
    const auto start = CameraPosition();
    bool moved = false;
    Fibers::Fiber fiber(
        props->RunPropSelection(MapPropSelectionDTO("Prop2", 1, MapPropSelectionCameraBehavior::None)),
        Fibers::FiberBucket::Manual);
    for (int i = 0; i < 600 && fiber.Step(); ++i) {
        player.Step(0.02);
        // Collected over the frames, so a camera that moved and came back would be caught too;
        // comparing only the end position would miss it.
        moved = moved || CameraPosition() != start;
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(View()->Props()->GetPropPivot("Prop2")->LoadedStageIndex(), 1);
    // A prop the map does not have: the stage is still written, nothing moves.
    ASSERT_TRUE(Run(
        props->RunPropSelection(MapPropSelectionDTO("Nowhere", 1, MapPropSelectionCameraBehavior::Auto))));
    EXPECT_EQ(stages->Get("Nowhere"), 1);
    EXPECT_EQ(CameraPosition(), start);
}

// The constructor is where a bad request is refused, so no selection has to run. The override has
// to match the behavior: Manual without one is refused, and so is Auto with one.
TEST(MapPropSelectionDTO, BadRequestsNameTheirArgument) {
    using B = MapPropSelectionCameraBehavior;
    struct Case {
        std::string id;
        B behavior;
        bool withOverride;
        const char* message;
        const char* param;
    };
    for (const auto& c :
         {Case{"", B::Auto, false, "A prop selection needs a prop id.", "id"},
          Case{"p", B::Manual, false, "Manual camera behavior needs a camera override.", "cameraOverride"},
          Case{"p", B::Auto, true, "A camera override is only used by Manual camera behavior.",
               "cameraOverride"}}) {
        try {
            auto over = c.withOverride ? std::optional<MapPropSelectionCameraOverride>(
                                             MapPropSelectionCameraOverride(1, 2, 0.5f))
                                       : std::nullopt;
            MapPropSelectionDTO dto(c.id, 0, c.behavior, over);
            // Reached only when the constructor did not throw, so a request that is wrongly
            // accepted fails the test with the message it should have produced.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const MapPropSelectionArgumentException& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

} // namespace MapFlowTest
