/*
 * Checks how a saved story position becomes the answers the game asks for: started or not, pending
 * chapter, task counts, next preview, map and bundles. It also covers the save record itself, with
 * its JSON keys, its merge and its handling of damaged entries. The query tests share a fixture:
 * Make builds content and queries in memory, At writes a position straight into the settings, and
 * the queries read it from there. A story's end-of-content chapter is the first closed index, so a
 * cap of 3 leaves chapters 0 to 2 playable.
 */
#include "core/analytics/IAnalytics.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "story/story_progress/StoryProgressQueries.h"
#include "story/story_progress/StoryRecords.h"
#include "tests/story/StoryTestSupport.h"

#include <gtest/gtest.h>

namespace StoryProgressTest {

using namespace Client::Story;
using KorvaneModules::Story::ChapterState;
using KorvaneModules::Story::StoryState;

class FixedConfig final : public KorvaneModules::Configuration::IConfigGetter<KorvaneModules::Story::Config> {
public:
    std::shared_ptr<KorvaneModules::Story::Config> Get() override { return config; }
    std::shared_ptr<KorvaneModules::Story::Config> config = std::make_shared<KorvaneModules::Story::Config>();
};

template <class T> class Fixed final : public IDatabaseGetter<T> {
public:
    explicit Fixed(std::shared_ptr<const T> database) : database_(std::move(database)) {}
    std::shared_ptr<const T> Get() override { return database_; }
    std::shared_ptr<const T> database_;
};

class QueriesFixture : public ::testing::Test {
protected:
    // Takes one task count per chapter. Without an end-of-content chapter the configuration is
    // left as it stands, so a cap set by an earlier Make would still apply unless the caller
    // replaces the configuration first. The queries are built anew on each call, with a new cap
    // getter that remembers no earlier list.
    void Make(const std::vector<int>& taskCounts, std::optional<int> endOfContentChapter) {
        content = std::make_unique<StoryTestSupport::TestContent>(taskCounts);
        if (endOfContentChapter)
            config->config->EndOfContentChaptersPerStory =
                std::vector<KorvaneModules::Story::StoryEndOfContentChapterData>{
                    {"Main", *endOfContentChapter}};
        queries = std::make_shared<StoryProgressQueries>(
            std::make_shared<ChapterStateGetter>(settings, analytics),
            std::make_shared<Fixed<StoryDatabase>>(content->story),
            std::make_shared<Fixed<StoryAssetBundleIdsDatabase>>(content->bundles),
            std::make_shared<Fixed<StoryTaskPreviewDatabase>>(content->previews),
            std::make_shared<EndOfContentChaptersGetter>(config));
    }
    // Overwrites the story's entry without a range check or a save, which lets tests place
    // positions outside the content.
    void At(int c, int t) {
        (*settings->state->StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{c, t});
    }

    std::shared_ptr<StoryTestSupport::StorySettings> settings =
        std::make_shared<StoryTestSupport::StorySettings>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::unique_ptr<StoryTestSupport::TestContent> content;
    std::shared_ptr<StoryProgressQueries> queries;
};

TEST_F(QueriesFixture, AnUnknownStoryStartsAtTheBeginningAndIsSavedOnce) {
    Make({3, 3}, 2);
    auto first = queries->ChapterState()->Get("Main");
    EXPECT_EQ(first->ChapterIndex, 0);
    EXPECT_EQ(first->TaskIndex, 0);
    EXPECT_EQ(settings->saves, 1);
    queries->ChapterState()->Get("Main");
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(JsonSerializer::Encode(*settings->state), R"({"sci":{"Main":{"i":0,"ti":0}}})");
}

// One row of the table below. The rows are filled by position, so a member added or moved here
// shifts the values of the rows. `c` and `t` are the saved chapter and task.
struct PositionCase {
    const char* name;
    std::vector<int> tasks;
    std::optional<int> eocc;
    int c, t;
    // `moreChapters` looks at the chapters that exist and `lastChapter` at the cap, so both can be
    // true: at chapter 2 of five with a cap of 3, chapters 3 and 4 still exist but are closed.
    bool endOfContent, started, pending, newChapter, moreTasks, moreChapters, lastChapter;
    // `remaining` includes closed chapters while the story is open: position (1, 2) in five
    // chapters of four tasks gives 4 + 2 = 6 completed and 20 - 6 = 14 remaining. At the end of
    // content it is 0 even if closed chapters hold tasks.
    int completed, remaining;
    // The last completed task, except at the start of an open chapter, where it is the position
    // itself: (1, 2) gives (1, 1), but (2, 0) gives (2, 0). At the end of content it is the last
    // task reached, so (3, 0) after a two-task chapter 2 gives (2, 1).
    ChapterAndTaskIndex boot;
    const char* nextTitle; // none past the content
};

TEST_F(QueriesFixture, EveryQueryOverTablePositions) {
    const std::vector<PositionCase> cases = {
        {"first",
         {4, 4, 4, 4, 4},
         3,
         0,
         0,
         false,
         false,
         true,
         true,
         true,
         true,
         false,
         0,
         20,
         {0, 0},
         "c0t0"},
        {"mid-chapter",
         {4, 4, 4, 4, 4},
         3,
         1,
         2,
         false,
         true,
         false,
         false,
         true,
         true,
         false,
         6,
         14,
         {1, 1},
         "c1t2"},
        {"a chapter to start",
         {3, 3, 3, 3, 3},
         3,
         2,
         0,
         false,
         true,
         true,
         true,
         true,
         true,
         true,
         6,
         9,
         {2, 0},
         "c2t0"},
        {"last task of the last chapter",
         {5, 5, 5, 5, 5},
         3,
         2,
         4,
         false,
         true,
         false,
         false,
         false,
         true,
         true,
         14,
         11,
         {2, 3},
         "c2t4"},
        {"end of content",
         {4, 4, 2, 4, 4},
         3,
         3,
         0,
         true,
         true,
         false,
         false,
         true,
         true,
         false,
         10,
         0,
         {2, 1},
         nullptr},
        {"cap above the chapters",
         {2, 2, 2, 2, 2},
         10,
         5,
         0,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         10,
         0,
         {4, 1},
         nullptr},
        {"no configured cap",
         {2, 2},
         std::nullopt,
         1,
         1,
         false,
         true,
         false,
         false,
         false,
         false,
         true,
         3,
         1,
         {1, 0},
         "c1t1"},
        // Saved positions past the content: read as its end, never an unchecked index.
        {"chapter far past",
         {2, 2},
         3,
         40,
         0,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         4,
         0,
         {1, 1},
         nullptr},
        {"task past its chapter",
         {2, 2},
         3,
         0,
         7,
         true,
         true,
         false,
         false,
         false,
         true,
         false,
         2,
         0,
         {0, 1},
         nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows share one fixture, so each starts from an empty configuration; otherwise the
        // row without a cap would inherit the 10 of the row before it.
        config->config = std::make_shared<KorvaneModules::Story::Config>();
        Make(k.tasks, k.eocc);
        At(k.c, k.t);
        EXPECT_EQ(queries->IsEndOfContent("Main"), k.endOfContent);
        EXPECT_EQ(queries->HasStarted("Main"), k.started);
        EXPECT_EQ(queries->HasPendingChapterToStart("Main"), k.pending);
        EXPECT_EQ(queries->IsNewChapter("Main"), k.newChapter);
        EXPECT_EQ(queries->HasMoreTasks("Main"), k.moreTasks);
        EXPECT_EQ(queries->IsThereMoreChapters("Main"), k.moreChapters);
        EXPECT_EQ(queries->IsInLastChapter("Main"), k.lastChapter);
        EXPECT_EQ(queries->GetCompletedTaskAmount("Main"), k.completed);
        EXPECT_EQ(queries->GetRemainingTaskAmount("Main"), k.remaining);
        EXPECT_EQ(queries->GetCurrentChapterAndTaskIndexAtBoot("Main"), k.boot);
        const auto next = queries->GetNextTaskPreviewData("Main");
        EXPECT_EQ(next ? next->title : std::string("none"), k.nextTitle ? k.nextTitle : "none");
        // The map follows the boot position, not the saved one: saved (3, 0) at the end of content
        // boots at (2, 1) and stays on Map2.
        EXPECT_EQ(queries->GetCurrentMapId("Main"), "Map" + std::to_string(k.boot.ChapterIndex));
    }
}

TEST_F(QueriesFixture, TheEndOfContentListIsReadOnceItHoldsEntries) {
    Make({2, 2, 2, 2}, 3);
    // Four chapters capped at 3 give 2 as the last index. This first query makes the getter keep
    // the list; without it the emptied configuration below would be read, and the cap would be
    // gone.
    EXPECT_EQ(queries->GetLastChapterIndex("Main"), 2);
    config->config = std::make_shared<KorvaneModules::Story::Config>();
    EXPECT_EQ(queries->GetLastChapterIndex("Main"), 2) << "a configuration update is seen at the next start";
}

TEST_F(QueriesFixture, ACorruptedPositionReadsAsTheStoriesStartWithAClientError) {
    Make({2, 2}, 2);
    (*settings->state->StoriesState)["Side"] = std::make_shared<ChapterState>(ChapterState{1, 1});
    (*settings->state->StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{-3, 1});
    // A chapter past the content is read as the story's end, but a negative one fits no place in
    // it, so the story starts over.
    EXPECT_EQ(queries->Position("Main"), (ChapterAndTaskIndex{0, 0}));
    (*settings->state->StoriesState)["Main"] = nullptr;
    EXPECT_EQ(queries->Position("Main"), (ChapterAndTaskIndex{0, 0}));
    EXPECT_EQ(settings->state->StoriesState->at("Side")->TaskIndex, 1) << "the other story is untouched";
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0]->EventName(), "clientError");
}

TEST_F(QueriesFixture, BundleIdsFromATaskToTheChaptersEndKeepFirstOccurrences) {
    Make({6}, 1);
    // A reference into the content that the queries share, so the ids set here after Make are the
    // ones they read.
    auto& tasks = content->bundles->storyAssetBundleIdsMappings[0]
                      .chapterAssetBundleIdsMappings[0]
                      .assetBundleIdsPerTask;
    tasks[3].ids = {"a", "b"};
    tasks[4].ids = {"b", "c"};
    tasks[5].ids = {"a", "d"};
    // The lists {a, b}, {b, c} and {a, d} are joined in task order and repeats are dropped, which
    // gives a, b, c, d.
    EXPECT_EQ(queries->GetChapterAssetBundleIds("Main", 0, 3),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(queries->GetChapterAssetBundleIds("Main", 0, 5), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(queries->GetChapterAssetBundleIds("Main", 4, 0).empty());
}

// ---- the save record ----------------------------------------------------------------------------

TEST(StoryState, WritesBothKeysAndReadsBack) {
    StoryState state;
    (*state.StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{2, 0});
    EXPECT_EQ(JsonSerializer::Encode(state), R"({"sci":{"Main":{"i":2,"ti":0}}})");
    auto back = JsonSerializer::Decode<StoryState>(R"({"sci":{"Main":{"i":2,"ti":0}}})");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StoriesState->at("Main")->ChapterIndex, 2);
    EXPECT_EQ(back->StoriesState->at("Main")->TaskIndex, 0);
}

TEST(StoryState, AMergeKeepsTheFurtherPositionOfEachStory) {
    StoryState local;
    (*local.StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{2, 1});
    (*local.StoriesState)["Side"] = std::make_shared<ChapterState>(ChapterState{0, 3});
    (*local.StoriesState)["Mine"] = std::make_shared<ChapterState>(ChapterState{1, 0});
    StoryState cloud;
    (*cloud.StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{1, 4});
    (*cloud.StoriesState)["Side"] = std::make_shared<ChapterState>(ChapterState{1, 0});
    (*cloud.StoriesState)["Theirs"] = std::make_shared<ChapterState>(ChapterState{0, 2});
    local.MergeFromOther(&cloud, nullptr);
    // Chapters are compared before tasks: local (2, 1) beats cloud (1, 4), and cloud (1, 0) beats
    // local (0, 3). Stories known to just one side are kept, with the cloud's own added after the
    // local ones.
    EXPECT_EQ(
        JsonSerializer::Encode(local),
        R"({"sci":{"Main":{"i":2,"ti":1},"Side":{"i":1,"ti":0},"Mine":{"i":1,"ti":0},"Theirs":{"i":0,"ti":2}}})");
    (*cloud.StoriesState)["Theirs"]->TaskIndex = 9;
    EXPECT_EQ(local.StoriesState->at("Theirs")->TaskIndex, 2) << "the merge copies, it does not share";
}

} // namespace StoryProgressTest

namespace StoryProgressTest {

TEST_F(QueriesFixture, ADamagedSavedEntryCostsOnlyItsStoryWithAClientError) {
    auto table =
        KorvaneModules::JSON::JsonText::Read(R"({"sci":{"Main":"two","Side":{"i":1,"ti":2},"Odd":[1]}})");
    ASSERT_TRUE(table.has_value());
    auto state = StoryState::FromTable(*table);
    ASSERT_NE(state, nullptr);
    // Entries that are not objects are left out of the state and listed by id, so the rest of the
    // save still loads.
    EXPECT_EQ(state->CorruptedStories, (std::vector<std::string>{"Main", "Odd"}));
    EXPECT_EQ(JsonSerializer::Encode(*state), R"({"sci":{"Side":{"i":1,"ti":2}}})");
    settings->state = state;
    Make({2, 2}, 2);
    EXPECT_EQ(queries->Position("Main"), (ChapterAndTaskIndex{0, 0}));
    EXPECT_EQ(queries->Position("Main"), (ChapterAndTaskIndex{0, 0}));
    // The first Position call reports Main and the second stays silent; the damaged Odd is not
    // asked for and so causes no event.
    ASSERT_EQ(analytics->events.size(), 1u) << "reported once";
    EXPECT_EQ(settings->state->StoriesState->at("Side")->ChapterIndex, 1);
    // When the whole table is not an object there is no entry to rescue, so decoding fails as a
    // whole.
    EXPECT_THROW(StoryState::FromTable(*KorvaneModules::JSON::JsonText::Read(R"({"sci":7})")),
                 std::exception);
    EXPECT_EQ(
        StoryState::FromTable(*KorvaneModules::JSON::JsonText::Read(R"({"sci":{"Main":{"i":2,"ti":1}}})"))
            ->CorruptedStories.size(),
        0u);
}

} // namespace StoryProgressTest
