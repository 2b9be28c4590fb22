/*
 * Decodes small task scripts into story map steps and runs them against the recording map and
 * props. The decoded steps pass through handlers, and the checks read the fake's log or request
 * list. A prop step is first compared with the prop database: a bad id or stage ends it with a
 * warning and no request, so the task can go on. The range and duplicate rules are also tested
 * directly.
 */
#include "story/story_map/StoryMapSteps.h"

#include "story/decoration_map/props/MapProps.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/TaskAsset.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/story/story_map/StoryMapFakes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StoryMapStepsTest {

using namespace Client::Story;
using KorvaneModules::Map::MapPropSelectionCameraBehavior;

// Registers the step types before decoding, since _type_ names can be resolved only after that. It
// does so on each call, so repeated registration has to be harmless.
std::shared_ptr<Task> Script(const std::string& json) {
    RegisterStoryMapTaskTypes();
    TaskAsset asset;
    asset.name = "steps";
    asset.json = json;
    return Decode(asset);
}

TEST(StoryMapSteps, TheCameraStepsDriveTheMapWithTheirDecodedValues) {
    StoryTestSupport::StoryWorld world;
    // The second staging and the zoom step carry no values and show the defaults: position 0,0, an
    // empty map element and a zoom of 0.75.
    auto task = Script(R"({"ss":[{"_type_":"CameraTaskStaging","x":10,"y":20,"mpi":"M001_A01"},
                                 {"_type_":"CameraTaskStaging"}],
                          "sg":[{"s":[{"_type_":"CameraMovementTaskStep","x":3,"y":4},{"_type_":"CameraZoomTaskStep"}]}]})");
    auto map = std::make_shared<StoryMapFakes::RecordingMap>();
    TaskHandlerRegistry handlers;
    // Handlers are stored under the concrete step type, while Run later gets only a base pointer.
    // A handler stored under another type would not be found for its step.
    handlers.Register(typeid(CameraTaskStaging), std::make_shared<CameraTaskStagingHandler>(map));
    handlers.Register(typeid(CameraMovementTaskStep),
                      std::make_shared<CameraMovementTaskStepActionHandler>(map));
    handlers.Register(typeid(CameraZoomTaskStep), std::make_shared<CameraZoomTaskStepActionHandler>(map));
    // ss is decoded into StartingStagings, and sg with its s lists into Steps and Actions. Running
    // the stagings first makes the log follow the order of the script.
    for (const auto& staging : task->StartingStagings)
        world.Run(handlers.Run(std::shared_ptr<const TaskStaging>(staging)));
    for (const auto& action : task->Steps.at(0)->Actions)
        world.Run(handlers.Run(std::shared_ptr<const TaskStepAction>(action)));
    EXPECT_EQ(map->log, (std::vector<std::string>{"stage 10.000000,20.000000 M001_A01 0.750000",
                                                  "stage 0.000000,0.000000  0.750000",
                                                  "move 3.000000,4.000000", "zoom 0.750000"}));
}

TEST(StoryMapSteps, APropSelectionCarriesItsOverrideOnlyWhenManual) {
    // cb may be a number or a name: 1 is read as Manual, "None" as None, and a missing key as
    // Auto. In cov, x and y become Pos and zo becomes Zoom.
    auto task = Script(R"({"sg":[{"s":[
        {"_type_":"PropSelectionTaskStep","id":"Bench","si":2,"cb":1,"cov":{"x":5,"y":6,"zo":0.5}},
        {"_type_":"PropSelectionTaskStep","id":"Bench","si":1,"cb":"None","cov":{"x":5,"y":6,"zo":0.5}},
        {"_type_":"PropSelectionTaskStep","id":"Lamp"}]}]})");
    const auto& actions = task->Steps.at(0)->Actions;
    auto manual = std::dynamic_pointer_cast<PropSelectionTaskStep>(actions.at(0))->ToRequest();
    EXPECT_EQ(manual.CameraBehavior, MapPropSelectionCameraBehavior::Manual);
    ASSERT_TRUE(manual.CameraOverride.has_value());
    EXPECT_EQ(manual.CameraOverride->Pos, Engine::Vector2(5, 6));
    EXPECT_FLOAT_EQ(manual.CameraOverride->Zoom, 0.5f);
    auto none = std::dynamic_pointer_cast<PropSelectionTaskStep>(actions.at(1))->ToRequest();
    EXPECT_EQ(none.CameraBehavior, MapPropSelectionCameraBehavior::None);
    EXPECT_FALSE(none.CameraOverride.has_value()) << "the override is ignored unless manual";
    auto defaults = std::dynamic_pointer_cast<PropSelectionTaskStep>(actions.at(2))->ToRequest();
    EXPECT_EQ(defaults.CameraBehavior, MapPropSelectionCameraBehavior::Auto);
    EXPECT_EQ(defaults.StageIndex, 0);
}

TEST(StoryMapSteps, AStepNamingNoPropAnUnknownPropOrStageIsRefusedWithAWarningAndTheTaskGoesOn) {
    StoryTestSupport::StoryWorld world;
    auto props = std::make_shared<StoryMapFakes::RecordingProps>();
    auto database = std::make_shared<KorvaneModules::Map::MapPropDatabase>();
    // Bench has three stages, so its valid indexes are 0 to 2.
    database->mapPropAssetsPerRegions.push_back({"R1", "", {{"Bench", "", "", {"old", "painted", "gold"}}}});
    auto manifest = std::make_shared<InMemoryStoryContentManifest>();
    manifest->Add<KorvaneModules::Map::MapPropDatabase>(database);
    // Preloaded before the handler runs, because the handler reads the props through the
    // manifest's getter.
    world.Run(manifest->PreloadDatabases());
    PropSelectionTaskStepActionHandler handler(
        props, manifest->CreateDatabaseGetter<KorvaneModules::Map::MapPropDatabase>(""));

    struct Case {
        std::string id;
        int stage;
        bool runs;
    };
    TestSupport::LogCapture logs;
    // -1 passes although it is no index into the stage list, while 3 is one past the last stage of
    // Bench.
    for (const Case& c : {Case{"Bench", 2, true}, Case{"Bench", -1, true}, Case{"Bench", 3, false},
                          Case{"Shed", 0, false}, Case{"", 0, false}}) {
        auto step = std::make_shared<PropSelectionTaskStep>();
        step->Id = c.id;
        step->StageIndex = c.stage;
        // The request list grows over the cases, so the difference to this count tells whether the
        // current step ran.
        const auto before = props->requests.size();
        EXPECT_LE(world.Run(handler.Run(step)), StoryTestSupport::Frame) << c.id << " " << c.stage;
        EXPECT_EQ(props->requests.size() - before, c.runs ? 1u : 0u) << c.id << " " << c.stage;
    }
    const auto warnings = logs.Console(Engine::LogType::Warning);
    // Five steps give three warnings, so the two accepted ones log none. The warnings come in the
    // order of the cases.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "PropSelectionTaskStep refused: stage 3 is not one of the 3 stages of prop Bench");
    EXPECT_EQ(warnings[1], "PropSelectionTaskStep refused: the map has no prop Shed");
    EXPECT_EQ(warnings[2], "PropSelectionTaskStep refused: A prop selection needs a prop id.");
}

TEST(StoryMapSteps, TheValidationRules) {
    // With n stages the range is -1 to n - 1. For three stages 2 passes while 3 and -2 fail; with
    // no stages even 0 fails.
    EXPECT_TRUE(PropSelectionStageValidationRules::IsStageIndexInRange(3, -1));
    EXPECT_TRUE(PropSelectionStageValidationRules::IsStageIndexInRange(3, 2));
    EXPECT_FALSE(PropSelectionStageValidationRules::IsStageIndexInRange(3, 3));
    EXPECT_FALSE(PropSelectionStageValidationRules::IsStageIndexInRange(0, 0));
    EXPECT_FALSE(PropSelectionStageValidationRules::IsStageIndexInRange(3, -2));
    // An id is reported once however often it repeats: a occurs three times and b twice, and both
    // are listed once, while the single c is left out.
    EXPECT_EQ(PropSelectionStageValidationRules::FindDuplicatePropIds({"a", "b", "a", "c", "b", "a"}),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(PropSelectionStageValidationRules::FindDuplicatePropIds({"a", "b"}).empty());
}

} // namespace StoryMapStepsTest
