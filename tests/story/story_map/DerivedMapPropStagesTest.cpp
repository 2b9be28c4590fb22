/*
 * Checks how prop stages are derived from the story's progress through logs of changes, with
 * stages written during the session laid on top. The fixture feeds two logs and a movable story
 * position to the composed getter. The getter reads the position at its first question and keeps
 * the result until RebuildBase, so a test that moves the story needs a new getter or a rebuild.
 */
#include "story/story_content/StoryContentManifest.h"
#include "story/story_map/StoryMapProps.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/story/story_ui/StoryUITestSupport.h"

#include <gtest/gtest.h>

namespace DerivedMapPropStagesTest {

using namespace Client::Story;

struct StagesFixture : ::testing::Test {
    StagesFixture() {
        // An entry is chapter, task, prop, stage. In Side the later chapter comes first, so Gate
        // at 0/0 stays blocked behind Well at 5/0 for the positions tested.
        database->storyLogs = {
            {"Main", {{0, 1, "Bench", 1}, {1, 0, "Lamp", 2}, {2, 3, "Bench", 2}, {2, 5, "Shed", 1}}},
            {"Side", {{5, 0, "Well", 1}, {0, 0, "Gate", 1}}}};
        manifest->Add<MapPropStoryChangesDatabase>(database);
        world.Run(manifest->PreloadDatabases());
    }
    std::shared_ptr<DerivedMapPropStageGetter> Stages() {
        MapPropStageStateSystemComposer composer(story, manifest);
        return std::dynamic_pointer_cast<DerivedMapPropStageGetter>(composer.propStageGetter);
    }

    StoryTestSupport::StoryWorld world;
    std::shared_ptr<MapPropStoryChangesDatabase> database = std::make_shared<MapPropStoryChangesDatabase>();
    std::shared_ptr<InMemoryStoryContentManifest> manifest = std::make_shared<InMemoryStoryContentManifest>();
    std::shared_ptr<StoryUITestSupport::PlacedStory> story =
        std::make_shared<StoryUITestSupport::PlacedStory>();
};

TEST_F(StagesFixture, ChangesCountOnceTheStoryHasMovedPastTheirTask) {
    struct Case {
        int chapter, task;
        int bench, lamp, shed;
    };
    // A change counts only when the position is strictly later, by chapter and then by task.
    // Bench, changed at 0/1, is still -1 at 0/1 and becomes 1 at 0/2; its second change at 2/3
    // shows from 2/4 on.
    const std::vector<Case> cases = {
        {0, 0, -1, -1, -1}, {0, 1, -1, -1, -1}, {0, 2, 1, -1, -1},
        {2, 3, 1, 2, -1},   {2, 4, 2, 2, -1},   {3, 0, 2, 2, 1},
    };
    for (const auto& c : cases) {
        story->chapterIndex = c.chapter;
        story->taskIndex = c.task;
        auto stages = Stages();
        const std::string at = std::to_string(c.chapter) + "/" + std::to_string(c.task);
        EXPECT_EQ(stages->Get("Bench"), c.bench) << at;
        EXPECT_EQ(stages->Get("Lamp"), c.lamp) << at;
        EXPECT_EQ(stages->Get("Shed"), c.shed) << at;
        EXPECT_EQ(stages->Get("Gate"), -1) << at << ": a log stops at its first change not yet reached";
        EXPECT_EQ(stages->Get("Nowhere"), -1);
    }
}

TEST_F(StagesFixture, TheBaseIsDerivedOnceAndTheSessionsWritesWin) {
    story->chapterIndex = 1;
    story->taskIndex = 0;
    auto stages = Stages();
    EXPECT_EQ(stages->Get("Bench"), 1);
    story->chapterIndex = 9; // progress after the first question changes nothing
    // Lamp changes at 1/0, exactly where the base was derived, so it is not counted yet.
    EXPECT_EQ(stages->Get("Lamp"), -1);
    stages->Set("Lamp", 0);
    stages->Set("Bench", 4);
    EXPECT_EQ(stages->Get("Lamp"), 0);
    EXPECT_EQ(stages->Get("Bench"), 4);
    stages->RebuildBase();
    EXPECT_EQ(stages->Get("Shed"), 1) << "a rebuild reads the progress of now";
    // From chapter 9 the base alone would give Bench stage 2; the written 4 still covers it.
    EXPECT_EQ(stages->Get("Bench"), 4) << "and keeps the overlay";
}

TEST(DerivedMapPropStages, WithoutADatabaseOnlyWrittenStagesAreKnown) {
    DerivedMapPropStageGetter stages;
    EXPECT_EQ(stages.Get("Bench"), -1);
    stages.Set("Bench", 2);
    EXPECT_EQ(stages.Get("Bench"), 2);
}

} // namespace DerivedMapPropStagesTest
