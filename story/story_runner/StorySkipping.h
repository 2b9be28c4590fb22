#pragma once

#include "core/fibers/Routine.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"
#include "story/story_content/TaskScript.h"
#include "story/story_runner/RoutineEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace Client::Story {

class ChapterTranslationReloader;
class IChapterAssetLoader;
class StoryAssetDownloads;
class StoryProgressQueries;
class StoryRunner;

using SkippedTasks = std::vector<std::shared_ptr<Task>>;

class StorySkippedEvents {
public:
    RoutineEvent<const SkippedTasks&> Skipped;
    Fibers::Routine InvokeSkipped(SkippedTasks tasks) { co_yield Skipped.Invoke(tasks); }
};

// Moves a story's position to any task and starts it, after the subscribers have brought the map
// up to date with every task passed over (all tasks before the target, from the story's start).
class StorySkipper {
public:
    StorySkipper(std::shared_ptr<Korvane::IUserSettings> userSettings,
                 std::shared_ptr<StorySkippedEvents> events, std::shared_ptr<IChapterAssetLoader> chapters,
                 std::shared_ptr<StoryRunner> runner,
                 std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase,
                 std::shared_ptr<ChapterTranslationReloader> translations,
                 std::shared_ptr<StoryAssetDownloads> downloads)
        : userSettings_(std::move(userSettings)), events_(std::move(events)), chapters_(std::move(chapters)),
          runner_(std::move(runner)), storyDatabase_(std::move(storyDatabase)),
          translations_(std::move(translations)), downloads_(std::move(downloads)) {}

    // Unknown ids are argument errors, raised before anything changes.
    Fibers::Routine SkipToTaskAsync(std::string storyId, std::string chapterId, int taskIndex);
    Fibers::Routine SkipToTaskAsync(std::string storyId, int chapterIndex, int taskIndex);
    // The chapter index of a chapter id; raises the argument errors.
    int FindChapterIndex(const std::string& storyId, const std::string& chapterId);

private:
    Fibers::Routine AppendChapter(std::string storyId, int chapterIndex, int taskCount,
                                  std::shared_ptr<SkippedTasks> tasks);

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<StorySkippedEvents> events_;
    std::shared_ptr<IChapterAssetLoader> chapters_;
    std::shared_ptr<StoryRunner> runner_;
    std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase_;
    std::shared_ptr<ChapterTranslationReloader> translations_;
    std::shared_ptr<StoryAssetDownloads> downloads_;
};

class LastTaskSkipper {
public:
    LastTaskSkipper(std::shared_ptr<StorySkipper> skipper, std::shared_ptr<StoryProgressQueries> queries)
        : skipper_(std::move(skipper)), queries_(std::move(queries)) {}
    // To the last task of the last playable chapter.
    Fibers::Routine SkipAsync(std::string storyId);

private:
    std::shared_ptr<StorySkipper> skipper_;
    std::shared_ptr<StoryProgressQueries> queries_;
};

class IStoryCheatsFacade {
public:
    virtual ~IStoryCheatsFacade() = default;
    virtual RoutineEvent<const SkippedTasks&>& StorySkipped() = 0;
    virtual Fibers::Routine SkipToTaskAsync(std::string storyId, std::string chapterId, int taskIndex) = 0;
    virtual Fibers::Routine SkipToTaskAsync(std::string storyId, int chapterIndex, int taskIndex) = 0;
    virtual Fibers::Routine SkipToLastTaskAsync(std::string storyId) = 0;
};

class StoryCheatsFacade final : public IStoryCheatsFacade {
public:
    StoryCheatsFacade(std::shared_ptr<StorySkippedEvents> events, std::shared_ptr<StorySkipper> skipper,
                      std::shared_ptr<LastTaskSkipper> lastTaskSkipper)
        : events_(std::move(events)), skipper_(std::move(skipper)),
          lastTaskSkipper_(std::move(lastTaskSkipper)) {}
    RoutineEvent<const SkippedTasks&>& StorySkipped() override { return events_->Skipped; }
    Fibers::Routine SkipToTaskAsync(std::string storyId, std::string chapterId, int taskIndex) override;
    Fibers::Routine SkipToTaskAsync(std::string storyId, int chapterIndex, int taskIndex) override;
    Fibers::Routine SkipToLastTaskAsync(std::string storyId) override;

private:
    std::shared_ptr<StorySkippedEvents> events_;
    std::shared_ptr<StorySkipper> skipper_;
    std::shared_ptr<LastTaskSkipper> lastTaskSkipper_;
};

} // namespace Client::Story
