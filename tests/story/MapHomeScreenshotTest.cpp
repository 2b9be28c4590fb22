// Offscreen pictures of the home screen and the story views over the decoration map at its boot
// staging, compared with their fixtures; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/home_screen/MainView.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/decoration_map/composition/MapSystemComposer.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/game/MapCameraLayer.h"
#include "story/game_tutorials/GameTutorials.h"
#include "story/map/MapState.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/StoryMapSystemComposer.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/view_tutorials/TutorialHighlight.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/UserSettingsStub.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace MapHomeScreenshotTest {

using namespace KorvaneModules;
using namespace Client::MainFlow;
using Client::MapElementsVisuals::MapLevelDifficulty;

// The screen resolution and every picture comparison use these two numbers, so changing them makes
// the stored fixtures unusable.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

class MemorySettings : public TestSupport::UserSettingsStub {
public:
    // The first request for a type creates its state and later ones return the same object, so
    // changes made by the map persist within a test. The object is a MapState whatever type is
    // asked for, so this stub only suits callers that ask for that one.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        auto& state = states_[type];
        if (!state) state = std::make_shared<Map::MapState>();
        return state;
    }
    // Nothing is written out: the state lasts as long as this object, and each test starts from a
    // fresh one.
    void SaveLocalSettings() override {}

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

class MapHomeScreenshotTest : public ::testing::Test {
protected:
    MapHomeScreenshotTest() {
        // The last argument 0 means an existing value is kept, so a driver chosen in the
        // environment wins over "offscreen".
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Fibers::FiberCtrl::AttachTo(player);
    }
    // The destructor body runs before the members are destroyed, so fibers are detached while the
    // player still exists.
    ~MapHomeScreenshotTest() override { Fibers::FiberCtrl::Detach(); }
    // Steps the routine for at most 600 frames of a sixtieth of a second, ten seconds of player
    // time, and then demands that it has ended. A failed assertion here leaves only this function;
    // the calling test carries on with the failure recorded.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 600 && fiber.Step(); ++i)
            player.Step(1.0 / 60);
        ASSERT_TRUE(fiber.IsTerminated());
    }

    // The shipped map at its boot staging, its camera on the stack.
    void ShowMap() {
        // The story composer comes first and its databases are preloaded, because the map composer
        // below takes its view factory, asset delivery and prop stages from it.
        story = std::make_unique<Client::Story::StoryMapSystemComposer>();
        Run(story->storyContentManifestFacade->PreloadDatabases());
        auto storyFacade = std::make_shared<Client::Story::EndOfContentStory>();
        map = std::make_unique<Map::MapSystemComposer>(
            std::make_shared<MemorySettings>(), story->mapViewFactory,
            std::make_shared<Client::MapBoot::MapCurrentContentIdGetter>(storyFacade),
            story->storyContentManifestFacade, story->storyPrerequisitesFacade, story->mapAssetDelivery,
            story->mapPropStageGetter, story->mapPropStageWriter);
        // Built before the map is initialised so that its handler can hear the view being loaded
        // and put the camera on the stack. Sessions and transitions are null, as no level attempt
        // takes place here that could take the camera off again.
        client = std::make_unique<Client::MapClient::MapClientSystemComposer>(map->mapFacade, ui.cameraStack,
                                                                              nullptr, nullptr);
        Run(map->mapFacade->InitializeMap());
        // The camera is staged after the map exists and before its loading begins.
        Run(Client::MapBoot::MapBootCameraStager(map->mapFacade).Stage());
        map->mapFacade->InitializeTaskButton({true, false, -1, -1, {}});
        Run(map->mapFacade->BeginMapLoading());
        // Guards all the pictures below: without the map camera on the stack they would show no
        // map.
        ASSERT_TRUE(client->handler->IsOnStack());
    }

    // The order matters on the way out too: client, map and story are destroyed in that order,
    // then ui, and the player last, so each goes before what it was built from.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::unique_ptr<Client::Story::StoryMapSystemComposer> story;
    std::unique_ptr<Map::MapSystemComposer> map;
    std::unique_ptr<Client::MapClient::MapClientSystemComposer> client;
};

TEST_F(MapHomeScreenshotTest, TheHomeScreenOverTheMapAtItsBootStaging) {
    ShowMap();
    auto view = MainFlowAssets().CreateMainView();
    MainViewData data;
    data.Level = LevelButtonViewData{12, true, MapLevelDifficulty::Hard, LevelRewardMultiplier(2)};
    data.Story = StoryButtonViewData{2, 3, 5, false, {}};
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    // Forty frames are about two thirds of a second.
    for (int i = 0; i < 40; ++i) // the region covers dissolve
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("story/screenshots", "home_screen_over_map.png", kWidth, kHeight);
}

// The story-button tutorial over the home screen: the darkening with the story button cut out of
// it, and the tutorial's text.
TEST_F(MapHomeScreenshotTest, TheStoryButtonTutorialDarkensTheHomeScreenAroundTheButton) {
    namespace VT = KorvaneModules::ViewTutorials;
    ShowMap();
    // Made before the home screen is shown, so its listener is already on the view stack when
    // "MainView" appears, the view the step below waits for.
    auto query = std::make_shared<VT::TutorialViewQuery>(
        std::make_shared<VT::ViewTutorialsViewStackEventsListener>(ui.viewPresenter));
    // Shared between the loader factory and the test, which later takes the finished overlay
    // instance from it.
    auto overlay = std::make_shared<VT::TutorialStepContentOverlay>();
    VT::TutorialStepContentController controller(
        query, std::make_shared<VT::TutorialStepContentLoaderFactory>(overlay),
        std::make_shared<VT::TutorialDataProviderRegistry>());
    // Has to run before the step, which refers to its content only by name.
    Client::GameTutorials::RegisterGameTutorialStepContents();
    auto view = MainFlowAssets().CreateMainView();
    MainViewData data;
    data.Level = LevelButtonViewData{2, true, MapLevelDifficulty::Normal, LevelRewardMultiplier(1)};
    data.Story = StoryButtonViewData{1, 1, 5, false, {}};
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    for (int i = 0; i < 40; ++i)
        player.Step(1.0 / 60);

    VT::TutorialStep step;
    step.stepName = "TapStoryButton";
    step.viewName = "MainView";
    step.tutorialStepContentName = "Tutorials/StoryButtonStep";
    Fibers::Fiber fiber(controller.Run(step), Fibers::FiberBucket::Manual);
    // A fixed 30 frames, half a second, instead of the Run helper: the step doesn't end without a
    // tap, and Run would report that as a failure.
    for (int i = 0; i < 30; ++i) {
        fiber.Step();
        player.Step(1.0 / 60);
    }
    ASSERT_FALSE(fiber.IsTerminated()) << "the step waits for the tap";
    auto* highlight = overlay->OverlayInstance()->GetComponentInChildren<VT::CanvasElementHighlight>(true);
    ASSERT_NE(highlight, nullptr);
    EXPECT_NE(highlight->HighlightObject(), nullptr) << "a camera draws the home screen's layer";
    // The mask is open over the button and shut away from it: the cut-out is what the picture shows.
    auto* button =
        VT::ViewTutorialElementPathResolver::Resolve(view.get(), highlight->ViewElementPath().elementPath);
    ASSERT_NE(button, nullptr);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the button's centre: (10, 20)
    // and (50, 40) would give (30, 30). The root canvas then turns that into screen pixels, the
    // coordinates used to sample the mask.
    const auto corners = button->gameObject()->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
    const auto* canvas = button->gameObject()->GetComponentInParent<Engine::UI::Canvas>()->rootCanvas();
    const Engine::Vector2 centre = canvas->CanvasWorldToScreen((corners[0] + corners[2]) * 0.5f);
    // Built for its effect, not its return value: the mask is fetched afterwards as a global
    // shader texture.
    Engine::DrawList::Build();
    const auto mask = Engine::Shader::GetGlobalTexture("_TutorialHighlights");
    ASSERT_NE(mask, nullptr);
    // Alpha runs from 0 to 255. Over the button anything above 200 counts as open, which leaves
    // room for slight softness, while the pixel near the screen corner must be exactly 0.
    EXPECT_GT(mask->GetPixel32(static_cast<int>(centre.x), static_cast<int>(centre.y)).a, 200);
    EXPECT_EQ(mask->GetPixel32(5, 5).a, 0);
    TestSupport::ExpectScreenMatches("story/screenshots", "story_button_tutorial.png", kWidth, kHeight);
    // The step is still waiting for its tap, so it is ended here while the controller and overlay
    // it works with are alive.
    fiber.Terminate();
}

TEST_F(MapHomeScreenshotTest, ThePetalsDrawOverTheTilesAndPropsTheirOrderPasses) {
    ShowMap();
    for (int i = 0; i < 40; ++i)
        player.Step(1.0 / 60);
    // The names come in drawing order, so an earlier place in the list means being drawn
    // underneath.
    const std::vector<std::string> sources = Engine::DrawList::Build().Sources();
    const auto petals = std::ranges::find(sources, "Petals");
    // Without petals the iterator would be the end of the list, every position would compare as
    // smaller, and the loop would pass without proving anything.
    ASSERT_NE(petals, sources.end()) << "petals in the air";
    int passed = 0;
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        if (*it != "Ground" && *it != "Body") continue;
        // The first petals entry is the bound, so all ground and body entries must come before any
        // petals. {"Ground", "Body", "Petals"} passes with a count of 2; a "Ground" after "Petals"
        // fails.
        EXPECT_LT(it, petals) << *it << " drawn over the petals";
        ++passed;
    }
    // Keeps the test from passing on an empty map, where the loop would find nothing to compare.
    EXPECT_GT(passed, 0) << "the loaded regions' tiles and props are drawn";
}

TEST_F(MapHomeScreenshotTest, ANewDaysCardOverTheMap) {
    ShowMap();
    for (int i = 0; i < 40; ++i)
        player.Step(1.0 / 60);
    Client::Story::StoryTransitionViewController cover(std::make_shared<Client::Story::AssetModel>(),
                                                       ui.viewPresenter, story->storyPrerequisitesFacade);
    // Showing the view and fading it in are separate routines, each run to its end, so the picture
    // is taken with the fade finished.
    Run(cover.ShowView({1, 0, false, true, false}));
    Run(cover.FadeIn(false));
    // The fade routine has already ended here, so true means that the card still covers the
    // screen, not that something is moving.
    ASSERT_TRUE(cover.IsAnimating()) << "the card is up";
    TestSupport::ExpectScreenMatches("story/screenshots", "new_day_card_over_map.png", kWidth, kHeight);
}

TEST_F(MapHomeScreenshotTest, AStoryBackgroundFillsTheScreen) {
    ShowMap();
    // A story facade of its own, since the one made in ShowMap is local to that function.
    auto storyFacade = std::make_shared<Client::Story::EndOfContentStory>();
    Client::StoryBackground::StoryBackgroundSystemComposer background(ui.viewPresenter, storyFacade,
                                                                      story->storyContentManifestFacade,
                                                                      story->storyBackgroundAssetDelivery);
    // Run returns once the routine has ended, so the picture is taken right after the background
    // is set. No extra frames are stepped for the map beneath, whose region covers may still be
    // dissolving.
    Run(background.storyBackgroundFacade->SetImmediate("Garden"));
    TestSupport::ExpectScreenMatches("story/screenshots", "story_background_garden.png", kWidth, kHeight);
}

} // namespace MapHomeScreenshotTest
