/*
 * Runs the map's props against a fake asset loader and a table of stages, checking which pivots
 * hold a prop, at which stage, and how many uses of each asset remain held. A prop is loaded or
 * dropped by a rescan, a camera move, a refresh or a direct stage change. Loads take frames, so
 * the tests either step a routine by hand or let the player's frames carry the work. The last test
 * is separate and checks how the real loader turns a prop and stage into an asset name.
 */
#include "story/decoration_map/props/MapProps.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace MapPropsTest {

using namespace KorvaneModules::Map;

// Stage templates "<id>:<stage>" that arrive after a set number of frames; counts uses.
class FakePropAssets : public IMapPropAssetLoader {
public:
    Fibers::Routine Load(std::string id, int stage,
                         std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) override {
        const auto key = MapLoadOperation::PropKey(id, stage);
        // Asks before reading, since operator[] would insert a zero for a missing key. Unlisted
        // keys take one frame, so a load does not finish on its first step.
        const int delay = delays.contains(key) ? delays[key] : 1;
        for (int i = 0; i < delay; ++i)
            co_yield nullptr;
        // Leaves before a use is counted and without writing a result, so the caller must take the
        // unset value as a missing template and has nothing to release.
        if (stage > 1) co_return; // two stages only
        auto* root = Engine::ObjectTemplates::Load("MapPropsTest/Prop");
        auto* prop = root->GetComponent<MapProp>();
        result->value = prop;
        ++held[key];
        loads.push_back(key);
    }
    // The count may fall below zero, which is what lets a test tell a single release (0) from a
    // double one (-1).
    void Release(const std::string& id, int stage) override { --held[MapLoadOperation::PropKey(id, stage)]; }
    std::map<std::string, int> delays, held;
    std::vector<std::string> loads;
};

class Stages : public IMapPropStageGetter {
public:
    // An id missing from the table reports -1, the stage the tests use for a prop's default look.
    int Get(const std::string& id) override { return stages.contains(id) ? stages[id] : -1; }
    std::map<std::string, int> stages;
};

class MapPropsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ObjectTemplates::Register("MapPropsTest/Prop",
                                          [](Engine::GameObject& root) { root.AddComponent<MapProp>(); });
        auto* cameraObject = Engine::GameObject::Create("MapCamera");
        auto* cam = cameraObject->AddComponent<Engine::Camera>();
        cam->SetOrthographicSize(500.0f);
        mapCamera = cameraObject->AddComponent<MapCamera>();
        mapCamera->camera = cam;
        content = Engine::GameObject::Create("Content");
        props = Engine::GameObject::Create("Props", content->transform())->AddComponent<MapProps>();
        events = std::make_shared<MapLoadEvents>();
        // Records the starts alone. Kinds other than an asset load are written as "Sinst ", so the
        // order of loading and instantiating can be compared as plain strings.
        startedSub = events->SubscribeOperationStarted([this](const MapLoadOperationPtr& op) {
            eventLog.push_back((op->kind == MapLoadOperationKind::PropAssetLoad ? "Sload " : "Sinst ") +
                               op->key);
        });
        props->Initialize({assets, stages, events, nullptr, mapCamera});
        bench = AddPivot("bench", {0, 0});
        // The camera starts over the bench, and 4000 units put the statue well out of its view.
        // Both pivots are made after Initialize(), so it takes RefreshPivots() to bring them in.
        statue = AddPivot("statue", {4000, 0});
        player.Step(0.016);
    }

    MapPropPivot* AddPivot(const std::string& id, Engine::Vector2 at) {
        auto* object = Engine::GameObject::Create(id, content->transform());
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* pivot = object->AddComponent<MapPropPivot>();
        pivot->id = id;
        pivot->boxSize = {100, 100};
        return pivot;
    }
    // Gives up after 50 steps without a failure of its own; a routine that has not ended by then
    // shows in the checks that follow.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            player.Step(0.02);
        }
    }
    void MoveCameraTo(float x) {
        // The position is set before the call, because the props work out what is in view from
        // where the camera stands when the move is announced.
        mapCamera->transform()->SetPosition({x, 0, 0});
        mapCamera->InvokeMoving();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Step(0.02);
    }

    Engine::Player player;
    MapCamera* mapCamera = nullptr;
    Engine::GameObject* content = nullptr;
    MapProps* props = nullptr;
    std::shared_ptr<FakePropAssets> assets = std::make_shared<FakePropAssets>();
    std::shared_ptr<Stages> stages = std::make_shared<Stages>();
    std::shared_ptr<MapLoadEvents> events;
    std::vector<std::string> eventLog;
    Engine::Subscription startedSub;
    MapPropPivot *bench = nullptr, *statue = nullptr;
};

TEST_F(MapPropsFixture, PropsInViewShowTheirStageAndFollowTheCamera) {
    stages->stages["bench"] = 0;
    Run(props->RefreshPivots());
    ASSERT_NE(bench->Prop(), nullptr);
    EXPECT_EQ(bench->LoadedStageIndex(), 0);
    EXPECT_EQ(statue->Prop(), nullptr);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"Sload bench:0", "Sinst bench:0"}));
    Run(props->RefreshPivots());
    EXPECT_EQ(assets->loads.size(), 1u) << "a rescan leaves initialised pivots alone";

    MoveCameraTo(4000);
    // No fiber is stepped here: the load that the move set off runs on the player's own frames.
    // With a delay of one frame, five are enough.
    Frames(5);
    EXPECT_EQ(bench->Prop(), nullptr);
    EXPECT_EQ(assets->held["bench:0"], 0) << "released exactly once";
    ASSERT_NE(statue->Prop(), nullptr);
    EXPECT_EQ(statue->LoadedStageIndex(), -1);
    stages->stages["bench"] = 1;
    MoveCameraTo(0);
    Frames(5);
    EXPECT_EQ(bench->LoadedStageIndex(), 1) << "the stage the story reports now";
    EXPECT_EQ(assets->held["statue:-1"], 0);
}

TEST_F(MapPropsFixture, RefreshReloadsOnlyChangedLiveProps) {
    Run(props->RefreshPivots());
    stages->stages["bench"] = 1;
    stages->stages["statue"] = 0;
    // Both stages have changed, but just the bench holds a prop, so it alone is reloaded.
    Run(props->RefreshLoadedProps());
    EXPECT_EQ(bench->LoadedStageIndex(), 1);
    EXPECT_EQ(statue->Prop(), nullptr) << "an empty pivot is not loaded by a refresh";
    const auto loads = assets->loads.size();
    Run(props->RefreshLoadedProps());
    EXPECT_EQ(assets->loads.size(), loads);
    // The fake has no template past stage 1. The old prop must still go and its use be released,
    // although nothing takes its place.
    Run(props->SetPropStage("bench", 3));
    EXPECT_EQ(bench->Prop(), nullptr) << "a stage without a template leaves the pivot empty";
    // Empty and not -1, because -1 is itself a stage that can be loaded.
    EXPECT_FALSE(bench->LoadedStageIndex().has_value());
    EXPECT_EQ(assets->held["bench:1"], 0);
    Run(props->SetPropStage("statue", 0));
    EXPECT_NE(statue->Prop(), nullptr) << "a stage change loads even out of view";
    // A shift of 10 is small, yet it makes the props look again at what is in view, and the statue
    // is dropped. No frame is stepped before the check, so this happens within the call.
    MoveCameraTo(10);
    EXPECT_EQ(statue->Prop(), nullptr);
    // No pivot has this id; the routine just has to run through.
    Run(props->SetPropStage("nobody", 0));
}

TEST_F(MapPropsFixture, AStageChangeDuringAnOlderLoadEndsOnTheNewStage) {
    // The default stage takes five frames and the new one a single frame, so the older load is
    // still waiting when the change begins. Whichever finishes last, the pivot must end on stage
    // 1, with the older use given back and one use of the new stage held.
    assets->delays["bench:-1"] = 5;
    Fibers::Fiber rescan(props->RefreshPivots(), Fibers::FiberBucket::Manual);
    rescan.Step();
    Fibers::Fiber change(props->SetPropStage("bench", 1), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 30 && !(rescan.IsTerminated() && change.IsTerminated()); ++i) {
        rescan.Step();
        change.Step();
        player.Step(0.02);
    }
    EXPECT_EQ(bench->LoadedStageIndex(), 1);
    EXPECT_EQ(assets->held["bench:-1"], 0);
    EXPECT_EQ(assets->held["bench:1"], 1);
}

TEST_F(MapPropsFixture, ALoadEndingAfterItsPivotIsGoneReleasesItsOwnUse) {
    assets->delays["bench:-1"] = 3;
    Fibers::Fiber rescan(props->RefreshPivots(), Fibers::FiberBucket::Manual);
    rescan.Step();
    // Destroyed while the load is still waiting. The use is counted afterwards, when no pivot is
    // left to own it, so the load itself has to release it.
    Engine::Object::DestroyImmediate(bench->gameObject());
    rescan.StepUntilTerminated();
    EXPECT_EQ(assets->held["bench:-1"], 0);
    EXPECT_EQ(props->GetPropPivot("bench"), nullptr);
}

TEST(MapPropAssetLoader, NamesEachStageInItsRegionsBundle) {
    auto database = std::make_shared<MapPropDatabase>();
    // "bench" is listed under both regions, and the first one is expected to answer. The asset
    // name is what follows the last slash of the prop's path plus the stage's name: "Park/Bench_"
    // and "Built" give "Bench_Built", while "Lamp/" and "On" give "On".
    database->mapPropAssetsPerRegions = {
        {"r1",
         "Props/",
         {{"bench", "Park/Bench_", "Default", {"Built", "Painted"}}, {"lamp", "Lamp/", "", {"On"}}}},
        {"r2", "Other/", {{"bench", "X/", "Default", {}}}}};
    MapPropAssetLoader loader([database] { return database; }, nullptr);
    const auto built = loader.GetIdentifier("bench", 0);
    EXPECT_EQ(built.RegionId, "r1");
    EXPECT_EQ(built.AssetName, "Bench_Built");
    EXPECT_EQ(built.EditorPath, "Assets/ModulesAssets/Map/AssetBundle/Props/Park/Bench_Built.prefab");
    EXPECT_EQ(loader.GetIdentifier("bench", -1).AssetName, "Bench_Default");
    EXPECT_EQ(loader.GetIdentifier("lamp", 0).AssetName, "On")
        << "a root path ending in a slash adds no prefix";
    // Created after the lookups above, so the lists below hold just the warnings raised from here
    // on.
    TestSupport::LogCapture log;
    EXPECT_TRUE(loader.GetIdentifier("lamp", -1).IsEmpty());
    EXPECT_TRUE(log.Warnings().empty()) << "no default is no warning";
    // With two stages the bench accepts -1, 0 and 1, so 2 and -2 are the first values outside the
    // range on either side, and both are reported.
    EXPECT_TRUE(loader.GetIdentifier("bench", 2).IsEmpty());
    EXPECT_TRUE(loader.GetIdentifier("bench", -2).IsEmpty());
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"MapPropAssetLoader: stage index 2 out of range for prop 'bench' "
                                        "with 2 stage(s); falling back to default.",
                                        "MapPropAssetLoader: stage index -2 out of range for prop 'bench' "
                                        "with 2 stage(s); falling back to "
                                        "default."}));
    EXPECT_TRUE(loader.GetIdentifier("swing", 0).IsEmpty());
}

} // namespace MapPropsTest
