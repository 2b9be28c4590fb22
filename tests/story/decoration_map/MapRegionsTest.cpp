/*
 * Tests how map regions stream in and out around a camera, with a scripted asset loader and a fake
 * record of downloaded bundles in place of real delivery. The fixture sets up two pivots 3000
 * units apart, so the camera has one or the other in view. Moving the camera and raising its
 * moving event starts loads and unloads, and each load operation's start and end goes into a text
 * log that the tests compare in order. Time passes only when a test calls Frame or steps the
 * player, and manual fibers are stepped by hand, so a load can be held half done.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Exceptions.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/regions/MapRegion.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace MapRegionsTest {

using namespace KorvaneModules::Map;
using KorvaneModules::AssetDelivery::IAssetLoader;

// Hands out region templates after a scripted number of frames; can fail a number of times or
// never have the asset at all.
class ScriptedAssetLoader : public IAssetLoader {
public:
    // A region without an entry gets these defaults on first lookup, since operator[] creates one:
    // it arrives after one frame and never fails.
    struct Script {
        int delayFrames = 1;
        int failures = 0;
        bool missing = false;
    };
    // Failure is signalled by ending with result->value untouched. The id is taken by value, so it
    // stays valid in the coroutine frame across the yields.
    Fibers::Routine LoadAsset(std::string assetId, std::type_index, LoadResult result) override {
        // Scripts are keyed by region id, while the counters below use the full asset id. The
        // reference survives the yields because inserting into a std::map does not move its
        // elements.
        auto& script = scripts[MapRegionAssetIdentifier::FromAssetId(assetId).RegionId];
        ++attempts[assetId];
        // Noted before the delay, so gaps between entries run from one attempt's start to the next
        // and include delayFrames.
        attemptFrames[assetId].push_back(frame);
        for (int i = 0; i < script.delayFrames; ++i)
            co_yield nullptr;
        if (script.missing) co_return;
        // Each failing attempt uses up one failure: with failures = 2, attempts one and two come
        // back empty and the third succeeds.
        if (script.failures > 0) {
            --script.failures;
            co_return;
        }
        auto* root = Engine::ObjectTemplates::Load("MapRegionsTest/Region");
        // The aliasing constructor with an empty owner gives a pointer that owns nothing, so
        // dropping the result never deletes the component.
        result->value = std::shared_ptr<void>(std::shared_ptr<void>(), root->GetComponent<MapRegion>());
        ++held[assetId];
    }
    void ReleaseAsset(const std::string& assetId) override {
        ++releases[assetId];
        // held stops at zero, while releases still counts a release that had no load behind it.
        if (held[assetId] > 0) --held[assetId];
    }
    // Takes a frame to finish, so an unload that waits for it spans frames and other work can
    // start in between.
    Fibers::Routine UnloadReleasedAssets() override {
        ++unloads;
        co_yield nullptr;
    }
    std::map<std::string, Script> scripts;
    std::map<std::string, int> attempts, releases, held;
    std::map<std::string, std::vector<int>> attemptFrames;
    int unloads = 0;
    // Advanced by the fixture's Frame, not by stepping the player directly.
    int frame = 0;
};

class Downloads : public IMapStoryDownloads {
public:
    // An empty list counts as downloaded.
    bool AreBundlesDownloaded(const std::vector<std::string>& ids) override {
        for (const auto& id : ids)
            if (!onDevice.contains(id)) return false;
        return true;
    }
    // A running sum: it returns to zero only if every increase is matched by a decrease.
    void ChangeActiveDownloads(int delta) override { active += delta; }
    std::set<std::string> onDevice;
    int active = 0;
};

// Goes through the same identifier type that LoadAsset parses, so these strings match the keys of
// the loader's maps.
std::string AssetId(const std::string& region) {
    return MapRegionAssetIdentifier(region, "").ToAssetId();
}

class MapRegionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ObjectTemplates::Register("MapRegionsTest/Region",
                                          [](Engine::GameObject& root) { root.AddComponent<MapRegion>(); });
        auto* cameraObject = Engine::GameObject::Create("MapCamera");
        cam = cameraObject->AddComponent<Engine::Camera>();
        cam->SetOrthographicSize(500.0f);
        spinner = Engine::GameObject::Create("Spinner");
        indicator = cameraObject->AddComponent<MapCameraDownloadIndicator>();
        indicator->pivot = spinner;
        mapCamera = cameraObject->AddComponent<MapCamera>();
        mapCamera->camera = cam;
        mapCamera->downloadIndicator = indicator;

        content = Engine::GameObject::Create("Content");
        regions = content->AddComponent<MapRegions>();
        near = AddPivot("near", {0, 0});
        far = AddPivot("far", {3000, 0});

        events = std::make_shared<MapLoadEvents>();
        // The handlers capture the fixture, and the subscriptions they return are kept in its
        // members.
        started = events->SubscribeOperationStarted([this](const MapLoadOperationPtr& op) { Log('S', op); });
        ended = events->SubscribeOperationEnded([this](const MapLoadOperationPtr& op) { Log('E', op); });
        loader = std::make_shared<MapRegionAssetLoader>(assets, downloads);
        // The lambda only calls a member coroutine and is not one itself, so the routine holds the
        // fixture pointer and does not depend on the lambda's captures.
        regions->Initialize({nullptr, loader, events, mapCamera, [this] { return CountRegionLoad(); }});
        player.Step(0.016);
    }
    Fibers::Routine CountRegionLoad() {
        ++regionLoads;
        co_return;
    }

    MapRegionPivot* AddPivot(const std::string& id, Engine::Vector2 at) {
        auto* object = Engine::GameObject::Create(id, content->transform());
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* coverObject = Engine::GameObject::Create("Cover", object->transform());
        auto* cover = coverObject->AddComponent<MapRegionPivotLoadCover>();
        cover->sprite = coverObject->AddComponent<Engine::SpriteRenderer>();
        // At 0.02 seconds per Frame this is about five frames.
        cover->dissolveDuration = 0.1f;
        cover->dissolveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* pivot = object->AddComponent<MapRegionPivot>();
        pivot->id = id;
        pivot->boxSize = {1000, 1000};
        pivot->loadCover = cover;
        return pivot;
    }
    // Builds entries such as "Sload:near+": S or E for start or end, the kind, the key, then +
    // when the bundle is on the device and - when it is not. The kinds array is indexed by the
    // enum's value, so it must keep the enum's order and grow with it.
    void Log(char what, const MapLoadOperationPtr& op) {
        static const char* kinds[] = {"load", "instantiate", "unload", "propload", "propinstantiate"};
        log.push_back(std::string(1, what) + kinds[static_cast<int>(op->kind)] + ":" + op->key +
                      (op->isBundleDownloaded ? "+" : "-"));
    }
    void Frame() {
        // Counted up first, so an attempt made during this player step records the new number.
        ++assets->frame;
        player.Step(0.02);
    }
    // Steps the routine before each frame and stops quietly at the frame limit, so a routine that
    // never ends shows up only in the caller's later checks.
    void Run(Fibers::Routine routine, int frames = 100) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            Frame();
        }
    }
    // Setting the position alone does not raise the moving event, so it is raised here by hand.
    void MoveCameraTo(float x) {
        mapCamera->transform()->SetPosition({x, 0, 0});
        mapCamera->InvokeMoving();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::Player player;
    Engine::Camera* cam = nullptr;
    Engine::GameObject* spinner = nullptr;
    MapCameraDownloadIndicator* indicator = nullptr;
    MapCamera* mapCamera = nullptr;
    Engine::GameObject* content = nullptr;
    MapRegions* regions = nullptr;
    MapRegionPivot *near = nullptr, *far = nullptr;
    std::shared_ptr<ScriptedAssetLoader> assets = std::make_shared<ScriptedAssetLoader>();
    std::shared_ptr<Downloads> downloads = std::make_shared<Downloads>();
    std::shared_ptr<MapLoadEvents> events;
    std::shared_ptr<MapRegionAssetLoader> loader;
    std::vector<std::string> log;
    int regionLoads = 0;
    // Declared last, so they are destroyed first, while the log their handlers write to still
    // exists.
    Engine::Subscription started, ended;
};

TEST_F(MapRegionsFixture, TheRegionsInViewLoadAtBeginWithoutACoverWhenOnTheDevice) {
    downloads->onDevice = {"near", "far"};
    Run(regions->BeginLoading());
    ASSERT_NE(near->Region(), nullptr);
    EXPECT_EQ(far->Region(), nullptr);
    EXPECT_EQ(near->Region()->transform()->parent(), near->transform());
    EXPECT_EQ(log, (std::vector<std::string>{"Sload:near+", "Eload:near+", "Sinstantiate:near+",
                                             "Einstantiate:near+"}));
    EXPECT_EQ(regionLoads, 1);
    EXPECT_FALSE(near->LoadCover()->gameObject()->activeSelf());
    EXPECT_EQ(downloads->active, 0);
    EXPECT_EQ(regions->Get("far"), far);
    EXPECT_EQ(regions->Get("nowhere"), nullptr);
    // The region is already loaded, so the loader must not be asked again.
    Run(near->BeginLoading());
    EXPECT_EQ(assets->attempts[AssetId("near")], 1) << "a second BeginLoading does nothing";
}

TEST_F(MapRegionsFixture, ADownloadingRegionShowsItsCoverAndTheSpinner) {
    // Five frames keep the load in flight through the camera moves below, which advance no frames
    // themselves.
    assets->scripts["near"].delayFrames = 5;
    Fibers::Fiber boot(regions->BeginLoading(), Fibers::FiberBucket::Manual);
    boot.Step();
    EXPECT_TRUE(near->IsDownloading());
    EXPECT_TRUE(near->LoadCover()->gameObject()->activeSelf());
    EXPECT_EQ(downloads->active, 1);
    mapCamera->InvokeMoving();
    EXPECT_TRUE(spinner->activeSelf());
    // Scrolling away and back takes it out of the spinner's set and puts it in again.
    MoveCameraTo(3000);
    EXPECT_FALSE(spinner->activeSelf());
    MoveCameraTo(0);
    EXPECT_TRUE(spinner->activeSelf());
    for (int i = 0; i < 20 && !boot.IsTerminated(); ++i) {
        Frame();
        boot.Step();
    }
    ASSERT_NE(near->Region(), nullptr);
    EXPECT_EQ(downloads->active, 0);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(log.front(), "Sload:near-");
    EXPECT_TRUE(near->LoadCover()->Dissolving());
    // Ten frames make 0.2 seconds, twice the cover's dissolve time.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(near->LoadCover()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(near->LoadCover()->sprite->color().a, 0.0f);
}

TEST_F(MapRegionsFixture, TheCameraStreamsRegionsInAndOut) {
    downloads->onDevice = {"near", "far"};
    Run(regions->BeginLoading());
    // Drops the entries of the first load, so index 0 is the first operation caused by the move.
    log.clear();
    MoveCameraTo(3000);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(near->Region(), nullptr);
    ASSERT_NE(far->Region(), nullptr);
    EXPECT_EQ(assets->releases[AssetId("near")], 1);
    EXPECT_EQ(assets->held[AssetId("near")], 0);
    EXPECT_EQ(log[0], "Sunload:near+") << "the instance goes first, then the unload is announced";
    EXPECT_EQ(log[1], "Sload:far+");
}

TEST_F(MapRegionsFixture, AReloadDuringAnUnloadSurvivesTheUnload) {
    downloads->onDevice = {"near"};
    Run(regions->BeginLoading());
    MoveCameraTo(3000); // the unload starts; its release takes frames
    Frame();
    EXPECT_EQ(near->Region(), nullptr);
    // Two operations now overlap on one pivot. If the old unload cleared the pivot's region when
    // it finished, it would lose the instance the new load had made.
    MoveCameraTo(0); // a new load of the same region while the old unload runs
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NE(near->Region(), nullptr) << "the old unload forgets only the instance it destroyed";
}

TEST_F(MapRegionsFixture, FailedLoadsRetryWithGrowingPausesThenGiveUp) {
    downloads->onDevice = {"near"};
    assets->scripts["near"].failures = 2;
    Run(regions->BeginLoading());
    ASSERT_NE(near->Region(), nullptr);
    EXPECT_EQ(assets->attempts[AssetId("near")], 3);

    TestSupport::LogCapture capture;
    assets->scripts["far"].missing = true;
    // Without a delay, the gaps between recorded frames come from the retry pauses alone.
    assets->scripts["far"].delayFrames = 0;
    downloads->onDevice.insert("far");
    // Placed over the far pivot without raising the moving event, so the LoadAsync below makes the
    // attempts.
    mapCamera->transform()->SetPosition({3000, 0, 0});
    Run(far->LoadAsync(), 200);
    EXPECT_EQ(far->Region(), nullptr);
    EXPECT_FALSE(far->IsLoading());
    const auto& frames = assets->attemptFrames[AssetId("far")];
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(MapRegionAssetLoader::kMaxAttempts));
    // The pauses at least double: with five attempts the gaps must be no less than 1, 2, 4 and 8
    // frames.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 1 << (i - 1)) << "attempt " << i;
    EXPECT_TRUE(capture.Logged("DecorationMap: Region asset far/ did not load after 5 attempts"));
}

TEST_F(MapRegionsFixture, ADownloadThatNeverArrivesTakesItsSpinnerMarkAway) {
    TestSupport::LogCapture capture;
    assets->scripts["near"].missing = true;
    Run(regions->BeginLoading(), 200);
    EXPECT_EQ(near->Region(), nullptr);
    EXPECT_FALSE(near->IsDownloading());
    // An entry left behind would keep the spinner showing after the load has given up.
    EXPECT_TRUE(indicator->IntersectingDownloadingRegions.empty());
    EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(MapRegionsFixture, ALoadRequestedWhileOneRunsEndsAtOnce) {
    assets->scripts["near"].delayFrames = 5;
    downloads->onDevice = {"near"};
    Fibers::Fiber first(near->LoadAsync(), Fibers::FiberBucket::Manual);
    first.Step();
    ASSERT_TRUE(near->IsLoading());
    Fibers::Fiber second(near->LoadAsync(), Fibers::FiberBucket::Manual);
    second.Step();
    EXPECT_TRUE(second.IsTerminated());
    // The second routine has ended without clearing the flag that belongs to the first.
    EXPECT_TRUE(near->IsLoading());
    first.StepUntilTerminated();
    EXPECT_NE(near->Region(), nullptr);
    EXPECT_EQ(assets->attempts[AssetId("near")], 1);
}

TEST_F(MapRegionsFixture, ALoadFindingItsPivotGoneInstantiatesNothing) {
    assets->scripts["near"].delayFrames = 3;
    downloads->onDevice = {"near"};
    Fibers::Fiber load(near->LoadAsync(), Fibers::FiberBucket::Manual);
    load.Step();
    // Destroyed while the load is waiting on its delay, so the routine resumes with no pivot to
    // attach to.
    Engine::Object::DestroyImmediate(near->gameObject());
    load.StepUntilTerminated();
    // The match includes the + suffix, so it depends on the bundle being marked as on the device
    // above; otherwise the entry would end in - and never be counted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sinstantiate:near+"), 0);
}

TEST(MapRegionAssetDeliveryPolicy, LocatesAssetsInTheirRegionsBundle) {
    auto database = std::make_shared<MapRegionDatabase>();
    // The bundle id is the region id, and the last part of the path names the region's own asset:
    // "Regions/Home/Region1" gives "Region1".
    database->mapRegionAssetBundlesData = {{"home_1", "Regions/Home/Region1"}};
    MapRegionAssetDeliveryPolicy policy([database] { return database; });
    using Location = KorvaneModules::AssetDelivery::AutomaticAssetBundleLocation;
    auto own = std::dynamic_pointer_cast<Location>(policy.GetLocationForAsset(AssetId("home_1")));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->AssetName(), "Region1");
    EXPECT_EQ(own->BundleId(), "home_1");
    auto named = std::dynamic_pointer_cast<Location>(
        policy.GetLocationForAsset(MapRegionAssetIdentifier("home_1", "Fountain").ToAssetId()));
    EXPECT_EQ(named->AssetName(), "Fountain");
    try {
        (void)policy.GetLocationForAsset(AssetId("home_9"));
        FAIL() << "a region outside the database has no location";
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "MapRegionAssetDeliveryPolicy: No bundle found for region ID home_9");
    }
    // All three parts must survive the trip through the string form.
    const MapRegionAssetIdentifier full("r", "a", "Assets/x.prefab");
    EXPECT_EQ(MapRegionAssetIdentifier::FromAssetId(full.ToAssetId()), full);
}

} // namespace MapRegionsTest
