/*
 * Gives story tests a world whose time moves only when the test steps it, a settings stub holding
 * a single story record, and generated story databases. StoryWorld owns the player and attaches
 * the fiber controller to it, so it has to be alive while routines run. StorySettings keeps one
 * shared StoryState, so what is written through the settings interface can be read straight from
 * its field. TestContent fills three databases in step with one another, and Manifest puts them
 * behind a manifest.
 */
#pragma once

#include "BuildPaths.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"
#include "story/story_progress/StoryRecords.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace StoryTestSupport {

constexpr float Frame = 1.0f / 60;

// Frames and fibers stepped by the test, the game's resources as the resource root.
class StoryWorld {
public:
    StoryWorld() {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        // The player member is already built when this body runs, and the destructor detaches
        // before that member is destroyed, so the attachment does not outlive the player.
        Fibers::FiberCtrl::AttachTo(player);
    }
    ~StoryWorld() { Fibers::FiberCtrl::Detach(); }
    // Runs the routine to its end (or the time limit), stepping a frame at a time; answers the
    // game time it took.
    float Run(Fibers::Routine routine, float limit = 60) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        float elapsed = 0;
        // The routine is stepped before the player, so one that ends on its first step takes 0
        // seconds. Reaching the limit also leaves the loop; the check below then fails the test
        // without aborting it, and the time is still returned.
        while (fiber.Step() && elapsed < limit) {
            player.Step(Frame);
            elapsed += Frame;
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the routine did not end";
        return elapsed;
    }
    void Frames(float seconds) {
        // Part of a frame counts as a whole one: 0.02 seconds steps twice, since a frame is about
        // 0.0167. Zero seconds steps none.
        for (float t = 0; t < seconds; t += Frame)
            player.Step(Frame);
    }

    Engine::Player player;
};

// The save data's story record alone, counting saves.
class StorySettings : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // A request for another type gets null, as if the save held no such record.
        return type == typeid(KorvaneModules::Story::StoryState) ? state : nullptr;
    }
    void SaveLocalSettings() override {
        ++saves;
        // The count goes up first, so a callback that reads saves already sees this one. An unset
        // callback is skipped because calling an empty std::function throws.
        if (onSave) onSave();
    }
    std::shared_ptr<KorvaneModules::Story::StoryState> state =
        std::make_shared<KorvaneModules::Story::StoryState>();
    int saves = 0;
    std::function<void()> onSave;
};

// A small story: chapters of the given task counts, each task needing its chapter's bundle and
// "shared", previews titled "c<chapter>t<task>" costing chapter + 1 stars.
struct TestContent {
    std::shared_ptr<Client::Story::StoryDatabase> story = std::make_shared<Client::Story::StoryDatabase>();
    std::shared_ptr<Client::Story::StoryAssetBundleIdsDatabase> bundles =
        std::make_shared<Client::Story::StoryAssetBundleIdsDatabase>();
    std::shared_ptr<Client::Story::StoryTaskPreviewDatabase> previews =
        std::make_shared<Client::Story::StoryTaskPreviewDatabase>();

    explicit TestContent(const std::vector<int>& taskCounts, const std::string& storyId = "Main") {
        Client::Story::StoryContent content{storyId, "Chapters/", {}};
        Client::Story::StoryAssetBundleIdsMapping ids{storyId, {}};
        Client::Story::StoryTaskPreviewDataMapping mapping{storyId, {}};
        // Counts {2, 1} give Chapter0 the tasks c0t0 and c0t1 at 1 star on Map0, and Chapter1 the
        // task c1t0 at 2 stars on Map1. Position alone ties a task's bundles to its preview, so
        // the lists must grow together. A count of 0 still adds the chapter, with empty task
        // lists.
        for (std::size_t c = 0; c < taskCounts.size(); ++c) {
            const std::string chapter = "Chapter" + std::to_string(c);
            content.chaptersAssetBundleData.push_back({chapter, chapter + "/" + chapter + "Asset"});
            Client::Story::ChapterAssetBundleIdsMapping chapterIds;
            Client::Story::ChapterTaskPreviewDataMapping chapterPreviews;
            for (int t = 0; t < taskCounts[c]; ++t) {
                chapterIds.assetBundleIdsPerTask.push_back({{chapter, "shared"}});
                Client::Story::TaskPreviewData preview;
                preview.title = "c" + std::to_string(c) + "t" + std::to_string(t);
                preview.cost = static_cast<int>(c) + 1;
                preview.mapId = "Map" + std::to_string(c);
                chapterPreviews.tasksPreviewData.push_back(preview);
            }
            ids.chapterAssetBundleIdsMappings.push_back(chapterIds);
            mapping.chapterMappings.push_back(chapterPreviews);
        }
        story->stories.push_back(content);
        bundles->storyAssetBundleIdsMappings.push_back(ids);
        previews->storyMappings.push_back(mapping);
    }

    // Each call builds a new manifest but passes in the same three database objects, not copies
    // made here.
    std::shared_ptr<Client::Story::InMemoryStoryContentManifest> Manifest() const {
        auto manifest = std::make_shared<Client::Story::InMemoryStoryContentManifest>();
        manifest->Add<Client::Story::StoryDatabase>(story);
        manifest->Add<Client::Story::StoryAssetBundleIdsDatabase>(bundles);
        manifest->Add<Client::Story::StoryTaskPreviewDatabase>(previews);
        return manifest;
    }
};

} // namespace StoryTestSupport
