#pragma once

#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"
#include "story/story_progress/StoryRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}

namespace Client::Story {

using KorvaneModules::Story::ChapterState;

struct ChapterAndTaskIndex {
    ChapterAndTaskIndex(int chapterIndex, int taskIndex) : ChapterIndex(chapterIndex), TaskIndex(taskIndex) {}
    int ChapterIndex;
    int TaskIndex;
    bool operator==(const ChapterAndTaskIndex&) const = default;
};

// The player's position in a story: the live entry of the save data. An unknown story starts at
// (0, 0), stored and saved at once. A stored position that a save could not have made (negative,
// a null entry) reads as the story's start and is reported; the queries below clamp the rest.
class ChapterStateGetter {
public:
    explicit ChapterStateGetter(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics = nullptr)
        : userSettings_(std::move(userSettings)), analytics_(std::move(analytics)) {}
    std::shared_ptr<ChapterState> Get(const std::string& storyId);
    static std::shared_ptr<ChapterState> CreateNewStoryState(KorvaneModules::Story::StoryState& state,
                                                             const std::string& storyId);
    Korvane::IUserSettings& UserSettings() { return *userSettings_; }

private:
    void ReportCorrupted(const std::string& storyId);
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// The configured end-of-content list, read once it holds entries.
class EndOfContentChaptersGetter {
public:
    explicit EndOfContentChaptersGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<KorvaneModules::Story::Config>> config)
        : config_(std::move(config)) {}
    const std::vector<KorvaneModules::Story::StoryEndOfContentChapterData>& Get();
    // The story's end-of-content chapter; a story the list does not name plays all its chapters.
    std::optional<int> GetFor(const std::string& storyId);

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<KorvaneModules::Story::Config>> config_;
    std::vector<KorvaneModules::Story::StoryEndOfContentChapterData> cached_;
};

// Every question about where a player stands, over the position, the three databases and the
// end-of-content chapter. Each reads its inputs afresh. A position past the content reads as the
// end of content; no query indexes a list with an unchecked position.
class StoryProgressQueries {
public:
    StoryProgressQueries(std::shared_ptr<ChapterStateGetter> chapterState,
                         std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase,
                         std::shared_ptr<IDatabaseGetter<StoryAssetBundleIdsDatabase>> bundleIdsDatabase,
                         std::shared_ptr<IDatabaseGetter<StoryTaskPreviewDatabase>> previewDatabase,
                         std::shared_ptr<EndOfContentChaptersGetter> endOfContentChapters)
        : chapterState_(std::move(chapterState)), storyDatabase_(std::move(storyDatabase)),
          bundleIdsDatabase_(std::move(bundleIdsDatabase)), previewDatabase_(std::move(previewDatabase)),
          endOfContentChapters_(std::move(endOfContentChapters)) {}

    ChapterAndTaskIndex Position(const std::string& storyId);
    int GetChapterAmount(const std::string& storyId); // -1 for a story not in the database
    int GetTaskAmount(const std::string& storyId, int chapterIndex);
    bool IsEndOfContent(const std::string& storyId);
    bool HasStarted(const std::string& storyId);
    bool HasPendingChapterToStart(const std::string& storyId);
    bool IsNewChapter(const std::string& storyId);
    bool HasMoreTasks(const std::string& storyId);
    bool IsThereMoreChapters(const std::string& storyId);
    int GetLastChapterIndex(const std::string& storyId);
    bool IsInLastChapter(const std::string& storyId);
    int GetCompletedTaskAmount(const std::string& storyId);
    int GetRemainingTaskAmount(const std::string& storyId);
    ChapterAndTaskIndex GetCurrentChapterAndTaskIndexAtBoot(const std::string& storyId);
    std::optional<TaskPreviewData> GetNextTaskPreviewData(const std::string& storyId);
    std::vector<TaskPreviewData> GetCurrentChapterTaskPreviewData(const std::string& storyId);
    std::optional<TaskPreviewData> GetCurrentTaskAtBootPreviewData(const std::string& storyId);
    std::string GetCurrentMapId(const std::string& storyId);
    // The bundles task t of chapter c needs; empty out of range.
    std::vector<std::string> GetTaskBundleIds(const std::string& storyId, int chapterIndex, int taskIndex);
    // Every task's bundles from `fromTaskIndex` to the chapter's end, first occurrences only.
    std::vector<std::string> GetChapterAssetBundleIds(const std::string& storyId, int chapterIndex,
                                                      int fromTaskIndex);

    // The end-of-content chapter E, capped at the chapter count.
    int GetEndOfContentChapter(const std::string& storyId);
    std::shared_ptr<const StoryDatabase> StoryDatabaseOrNull() { return storyDatabase_->Get(); }
    std::shared_ptr<ChapterStateGetter> ChapterState() const { return chapterState_; }
    std::shared_ptr<EndOfContentChaptersGetter> EndOfContentChapters() const { return endOfContentChapters_; }

private:
    std::optional<TaskPreviewData> PreviewOf(const std::string& storyId, int chapterIndex, int taskIndex);

    std::shared_ptr<ChapterStateGetter> chapterState_;
    std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase_;
    std::shared_ptr<IDatabaseGetter<StoryAssetBundleIdsDatabase>> bundleIdsDatabase_;
    std::shared_ptr<IDatabaseGetter<StoryTaskPreviewDatabase>> previewDatabase_;
    std::shared_ptr<EndOfContentChaptersGetter> endOfContentChapters_;
};

} // namespace Client::Story
