/*
 * Checks when the map camera is on the camera stack, in what order the boot runs its steps, and
 * which region bundles count towards download progress. One fake map serves all the tests: they
 * raise its events by hand or read the calls it recorded. In the boot test the asset recorder
 * writes into that same call list, so the order across both collaborators can be compared in one
 * go. Waiting is counted in coroutine yields, and the test steps the fiber itself, so the result
 * doesn't depend on real time.
 */
#include "boot/camera_stacking/CameraStack.h"
#include "core/fibers/Fiber.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/map_client/MapCameraLayer.h"
#include "story/story_content/StoryContentManifest.h"
#include "tests/support/LogCapture.h"
#include "ui/simple_views/SimpleViews.h"
#include "ui/transitions/ITransitionController.h"

#include <gtest/gtest.h>

namespace MapBootTest {

using namespace KorvaneModules;
using Map::MapLoadOperation;
using Map::MapLoadOperationKind;

// Records what the boot asks of the map; the map view is one game object with a map camera.
class FakeMapFacade final : public Map::IMapFacade, public Map::IView {
public:
    // The camera object is a child of the view object, and the MapCamera component gets its camera
    // assigned here by hand. The pointer is also kept, so tests can look for this very camera on
    // the stack.
    FakeMapFacade() {
        object = Engine::GameObject::Create("MapView");
        auto* cameraObject = Engine::GameObject::Create("MapCamera", object->transform());
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Map::MapCamera>()->camera = camera;
    }
    Engine::GameObject* GetGameObject() const override { return object; }
    // The handler is dropped and an empty subscription returned: code under test that waited for
    // this event would wait forever.
    [[nodiscard]] Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler) override { return {}; }
    [[nodiscard]] Engine::Subscription SubscribeMapViewLoaded(std::function<void(Map::IView*)> h) override {
        return viewLoaded.Subscribe(std::move(h));
    }
    [[nodiscard]] Engine::Subscription SubscribeMapLoaded(std::function<void(const std::string&)>) override {
        return {};
    }
    // Passes through to a real MapLoadEvents, so a test that raises an operation on events reaches
    // the subscribers as the map itself would.
    [[nodiscard]] Engine::Subscription
    SubscribeLoadOperationStarted(Map::IMapLoadEvents::Handler h) override {
        return events.SubscribeOperationStarted(std::move(h));
    }
    [[nodiscard]] Engine::Subscription SubscribeLoadOperationEnded(Map::IMapLoadEvents::Handler h) override {
        return events.SubscribeOperationEnded(std::move(h));
    }
    // The call is recorded before the yield but the map id is set after it, so the id exists only
    // once the routine has been run to its end.
    Fibers::Routine InitializeMap() override {
        calls.push_back("InitializeMap");
        co_yield nullptr;
        loadedId = "MainMap";
    }
    Fibers::Routine BeginMapLoading() override {
        calls.push_back("BeginMapLoading");
        for (int i = 0; i < loadingFrames; ++i)
            co_yield nullptr;
    }
    Fibers::Routine LoadMap(std::string) override { co_return; }
    Fibers::Routine UnloadCurrentMap() override { co_return; }
    std::optional<std::string> GetLoadedMapId() const override { return loadedId; }
    std::vector<std::string> GetVisitedMapIds() override { return {}; }
    void ToggleInput(bool) override {}
    void Toggle(bool) override {}
    // Does not follow Toggle, which does nothing here: the map counts as shown throughout.
    bool IsToggled() const override { return true; }
    void ToggleMapTaskButton(bool) override {}
    Fibers::Routine StageCamera(Engine::Vector2, std::string, float) override { co_return; }
    Fibers::Routine SetCameraPosition(Engine::Vector2, std::string) override { co_return; }
    void SetCameraZoom(float) override {}
    Fibers::Routine AnimateCameraMovement(Engine::Vector2) override { co_return; }
    Fibers::Routine ZoomCamera(float) override { co_return; }
    void InitializeTaskButton(Map::MapTaskButton::Data) override {}

    Engine::GameObject* object = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Signal<Map::IView*> viewLoaded;
    Map::MapLoadEvents events;
    std::vector<std::string> calls;
    std::optional<std::string> loadedId;
    int loadingFrames = 1;
};

// ---- camera layer -------------------------------------------------------------------------------
class FakeTransitions final : public Transitions::ITransitionController {
public:
    Fibers::Routine HideTransition(bool) override { co_return; }
    Fibers::Routine ShowTransitionView(std::shared_ptr<Transitions::ITransitionView>, bool) override {
        co_return;
    }
    Fibers::Routine ShowDefaultTransitionView(bool) override { co_return; }
    bool HasActiveTransitionView() const override { return active; }
    bool IsAnimatingTransition() const override { return false; }
    bool IsAnimatingOut() const override { return false; }
    Transitions::TransitionViewEvent& OnTransitionViewRemoved() override { return removed; }
    Transitions::TransitionViewEvent& OnTransitionViewShown() override { return shown; }
    // The flag is set before the event is raised, so a handler that asks HasActiveTransitionView
    // during the event gets true. The view passed along is null. Nothing here resets the flag.
    void Show() {
        active = true;
        shown.Raise(nullptr);
    }
    bool active = false;
    Transitions::TransitionViewEvent removed, shown;
};

class MapCameraLayerFixture : public ::testing::Test {
protected:
    // Compares by pointer, so another camera on the stack doesn't count as the map's.
    bool OnStack() const {
        const auto& cameras = stack->OrderedAndEnabledCameras();
        return std::find(cameras.begin(), cameras.end(), map->camera) != cameras.end();
    }
    std::shared_ptr<FakeMapFacade> map = std::make_shared<FakeMapFacade>();
    std::shared_ptr<CameraStacking::CameraStack> stack = std::make_shared<CameraStacking::CameraStack>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<FakeTransitions> transitions = std::make_shared<FakeTransitions>();
    // Declared last because it is built from the four members above; it is also destroyed first,
    // while they still exist.
    Client::MapClient::MapClientSystemComposer composer{map, stack, sessions, transitions};
};

// Two conditions must hold together before the camera goes: an attempt is running and a transition
// view is up. Either one alone leaves it on the stack.
TEST_F(MapCameraLayerFixture, TheMapCameraLeavesOnlyWhileACoveredAttemptRuns) {
    EXPECT_FALSE(OnStack());
    map->viewLoaded.Raise(map.get());
    // An assertion that ends the test, since front() on an empty layer list in the next check
    // would be undefined.
    ASSERT_TRUE(OnStack());
    EXPECT_EQ(stack->Layers().front()->SortOrder(), -1);

    sessions->InvokeAttemptStarted(nullptr);
    EXPECT_TRUE(OnStack()) << "no transition view covers the attempt yet";
    transitions->Show();
    EXPECT_FALSE(OnStack());
    EXPECT_FALSE(map->camera->enabled()) << "off the stack it draws nothing";
    // The transition flag is still true at this point, so it is the end of the session that brings
    // the camera back, not the view's removal.
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(OnStack());
    EXPECT_EQ(stack->Layers().size(), 1u) << "never added twice";
}

TEST_F(MapCameraLayerFixture, ACoveredAttemptBeforeTheViewKeepsTheLayerOffUntilItEnds) {
    // Only the flag is set and no event is raised, so the layer has to ask for the current state
    // instead of relying on having heard the view appear.
    transitions->active = true;
    sessions->InvokeAttemptStarted(nullptr);
    // The view arrives in the middle of the covered attempt. Its load would normally put the
    // camera on the stack, but here that has to wait for the session's end.
    map->viewLoaded.Raise(map.get());
    EXPECT_FALSE(OnStack());
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(OnStack());
}

// ---- boot sequence ------------------------------------------------------------------------------
class CountingManifest final : public Client::Story::IStoryContentManifestFacade {
public:
    Fibers::Routine PreloadDatabases() override {
        ++preloads;
        co_return;
    }
    int preloads = 0;

protected:
    std::shared_ptr<const void> GetDatabase(std::type_index) override { return nullptr; }
};

class RecordingAssets final : public Client::MapBoot::IStoryBootAssets {
public:
    // Holds a reference to a list it doesn't own, so that list must outlive this object. The boot
    // test passes the fake map's list and keeps the map alive until its end.
    explicit RecordingAssets(std::vector<std::string>& calls) : calls_(calls) {}
    // Finishes without a yield, so a download costs no frame. The boot test depends on this to
    // have the downloads done before a progress view can be made.
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string id) override {
        calls_.push_back("Download " + id);
        co_return;
    }
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string id) override {
        calls_.push_back("Register " + id);
        co_return;
    }

private:
    std::vector<std::string>& calls_;
};

// Makes the view a few frames after it is asked for; nothing is ever on screen.
class SlowInstantiator final : public Client::StoryPrerequisites::IStoryDownloadProgressViewInstantiator {
public:
    Fibers::Routine
    Instantiate(std::shared_ptr<Fibers::EnumeratorResult<
                    std::shared_ptr<Client::StoryPrerequisites::IStoryDownloadProgressView>>>) override {
        // asked goes up before the first yield and made after the last, so a routine that is
        // dropped in between leaves asked at 1 and made at 0. The result object is not filled.
        ++asked;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        ++made;
    }
    int frames = 10;
    int asked = 0;
    int made = 0;
};

// Returns null, so a boot that really got as far as showing progress would have no controller to
// work with.
class NoControllers final : public Client::StoryPrerequisites::IStoryDownloadProgressViewControllerFactory {
public:
    std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<Client::StoryPrerequisites::IStoryDownloadProgressView>,
           std::shared_ptr<Client::StoryPrerequisites::IStoryDownloadProgress>) override {
        return nullptr;
    }
};

TEST(StoryAndMapBootSequence, RunsItsStepsInOrderAndLeavesNoProgressViewBehind) {
    Engine::Player player;
    // Created before the sequence, so it is in place for every line the boot writes.
    TestSupport::LogCapture log;
    auto map = std::make_shared<FakeMapFacade>();
    auto manifest = std::make_shared<CountingManifest>();
    auto instantiator = std::make_shared<SlowInstantiator>();
    auto sequence = std::make_shared<Client::MapBoot::StoryAndMapBootSequence>(
        manifest, std::make_shared<RecordingAssets>(map->calls), map, instantiator,
        std::make_shared<NoControllers>(), nullptr);
    // In the manual bucket the test's own loop steps the fiber, one step followed by one player
    // frame.
    Fibers::Fiber fiber(sequence->Run(), Fibers::FiberBucket::Manual);
    // The limit of 50 turns a boot that hangs into a failed assertion below instead of an endless
    // loop.
    for (int i = 0; i < 50 && fiber.Step(); ++i)
        player.Step(0.02);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(manifest->preloads, 1);
    // Chapter assets are downloaded and registered before the map is touched, and the map is
    // initialised before loading begins.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"Download Main", "Register Main", "InitializeMap",
                                                    "BeginMapLoading"}));
    // The view needs ten yields to be made while both asset routines end without any, so the
    // instantiation is started once and then abandoned at one of its yields.
    EXPECT_EQ(instantiator->asked, 1);
    EXPECT_EQ(instantiator->made, 0) << "the downloads finished first: the show was cut short";
    EXPECT_FALSE(sequence->IsProgressViewRunning());
    EXPECT_EQ(log.LinesOf("MapClient"), (std::vector<std::string>{"MapClient: PreloadDatabases: begin",
                                                                  "MapClient: PreloadDatabases: complete"}));
}

// Three things keep an operation from being counted: the bundle is already on the device, its key
// was seen before, or it is not a region load. Of the four operations raised only the first "r2"
// passes, hence a count of one.
TEST(MapRegionDownloadProgress, TracksEachMissingRegionBundleOnce) {
    auto map = std::make_shared<FakeMapFacade>();
    Client::MapBoot::MapRegionDownloadProgress progress(nullptr, *map);
    auto raise = [&](MapLoadOperationKind kind, const char* key, bool downloaded) {
        map->events.RaiseStarted(std::make_shared<MapLoadOperation>(kind, key, downloaded));
    };
    raise(MapLoadOperationKind::RegionAssetLoad, "r1", true);
    EXPECT_EQ(progress.TrackedCount(), 0u) << "a bundle on the device is never tracked";
    // With nothing tracked the progress reads 0, not complete.
    EXPECT_EQ(progress.GetProgress(), 0.0f);
    raise(MapLoadOperationKind::RegionAssetLoad, "r2", false);
    raise(MapLoadOperationKind::RegionAssetLoad, "r2", false);
    raise(MapLoadOperationKind::PropAssetLoad, "r3", false);
    EXPECT_EQ(progress.TrackedCount(), 1u);
}

} // namespace MapBootTest
