/*
 * Tests two pieces of bringing up the map: the order of the boot sequence and the tracking of
 * region downloads. For the sequence, the fake assets write into the fake map's own call list, so
 * downloads and map calls end up in one ordered log, and the fiber is stepped by hand alongside
 * the player. The download test runs no frames at all: it raises load events on the fake map and
 * reads the tracker after them.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/story_content/StoryContentManifest.h"
#include "tests/story/decoration_map/FakeMapFacade.h"
#include "tests/support/LogCapture.h"
#include "ui/simple_views/SimpleViews.h"

#include <gtest/gtest.h>

namespace MapBootTest {

namespace Map = KorvaneModules::Map;

using namespace KorvaneModules;
using Map::MapLoadOperation;
using Map::MapLoadOperationKind;
using MapFakes::FakeMapFacade;

// Preloading ends in its first step without yielding, and no database is ever handed out, so the
// sequence under test gets a call count and no content.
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
    explicit RecordingAssets(std::vector<std::string>& calls) : calls_(calls) {}
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string id) override {
        calls_.push_back("Download " + id);
        co_return;
    }
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string id) override {
        calls_.push_back("Register " + id);
        co_return;
    }

private:
    // A reference to a list owned elsewhere, here by the map fake, which therefore has to outlive
    // this object.
    std::vector<std::string>& calls_;
};

// Makes the view a few frames after it is asked for; nothing is ever on screen.
class SlowInstantiator final : public Client::StoryPrerequisites::IStoryDownloadProgressViewInstantiator {
public:
    // "made" goes up only once the routine has been stepped past all its yields, so a fiber
    // stopped earlier leaves it at 0. The result is left unfilled, so even a completed run
    // delivers no view.
    Fibers::Routine
    Instantiate(std::shared_ptr<Fibers::EnumeratorResult<
                    std::shared_ptr<Client::StoryPrerequisites::IStoryDownloadProgressView>>>) override {
        ++asked;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        ++made;
    }
    int frames = 10;
    int asked = 0;
    int made = 0;
};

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
    TestSupport::LogCapture log;
    auto map = std::make_shared<FakeMapFacade>();
    auto manifest = std::make_shared<CountingManifest>();
    auto instantiator = std::make_shared<SlowInstantiator>();
    // Passing map->calls to the assets is what puts their entries and the map's into one list,
    // which the order check below relies on.
    auto sequence = std::make_shared<Client::MapBoot::StoryAndMapBootSequence>(
        manifest, std::make_shared<RecordingAssets>(map->calls), map, instantiator,
        std::make_shared<NoControllers>(), nullptr);
    // A Manual fiber moves only when Step is called. The loop stops after 50 rounds, so a sequence
    // that hangs fails the assertion below instead of blocking the run.
    Fibers::Fiber fiber(sequence->Run(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 50 && fiber.Step(); ++i)
        player.Step(0.02);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(manifest->preloads, 1);
    EXPECT_EQ(map->calls, (std::vector<std::string>{"Download Main", "Register Main", "InitializeMap",
                                                    "BeginMapLoading"}));
    // The view needs ten yields, while the fake assets and the preload finish without yielding.
    // The show is therefore asked for once and must be stopped before it produces anything.
    EXPECT_EQ(instantiator->asked, 1);
    EXPECT_EQ(instantiator->made, 0) << "the downloads finished first: the show was cut short";
    EXPECT_FALSE(sequence->IsProgressViewRunning());
    EXPECT_EQ(log.LinesOf("MapClient"), (std::vector<std::string>{"MapClient: PreloadDatabases: begin",
                                                                  "MapClient: PreloadDatabases: complete"}));
}

TEST(MapRegionDownloadProgress, TracksEachMissingRegionBundleOnce) {
    auto map = std::make_shared<FakeMapFacade>();
    Client::MapBoot::MapRegionDownloadProgress progress(nullptr, *map);
    auto raise = [&](MapLoadOperationKind kind, const char* key, bool downloaded) {
        map->events.RaiseStarted(std::make_shared<MapLoadOperation>(kind, key, downloaded));
    };
    // With nothing tracked, progress has to read as exactly 0; dividing by the zero count would
    // fail the check.
    raise(MapLoadOperationKind::RegionAssetLoad, "r1", true);
    EXPECT_EQ(progress.TrackedCount(), 0u) << "a bundle on the device is never tracked";
    EXPECT_EQ(progress.GetProgress(), 0.0f);
    // Three events, one tracked bundle: the second "r2" repeats a key that is already tracked, and
    // "r3" is a prop load, not a region load.
    raise(MapLoadOperationKind::RegionAssetLoad, "r2", false);
    raise(MapLoadOperationKind::RegionAssetLoad, "r2", false);
    raise(MapLoadOperationKind::PropAssetLoad, "r3", false);
    EXPECT_EQ(progress.TrackedCount(), 1u);
}

} // namespace MapBootTest
