/*
 * Moves a story straight to a chosen task, announces the tasks passed over and starts the runner
 * there. StoryCheatsFacade and LastTaskSkipper settle the target and hand it to StorySkipper,
 * whose chapter-id overload first turns the id into an index. The index overload gathers the
 * skipped tasks, raises the event, stores and saves the position, and then refreshes downloads and
 * translations before the runner starts. These last steps get just the story id, so the position
 * has to be stored before them.
 */
#include "story/story_runner/StorySkipping.h"

#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_assets/StoryTranslations.h"
#include "story/story_progress/StoryProgressQueries.h"
#include "story/story_runner/StoryRunner.h"

#include <algorithm>

namespace Client::Story {

using KorvaneModules::Story::StoryState;

int StorySkipper::FindChapterIndex(const std::string& storyId, const std::string& chapterId) {
    auto database = storyDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    if (!story) throw System::ArgumentException("No story " + storyId + " found in StoryDatabase");
    const auto& chapters = story->chaptersAssetBundleData;
    // The result is the place in the story's chapter list; if an id occurs twice, the first one
    // counts.
    for (std::size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i].id == chapterId) return static_cast<int>(i);
    throw System::ArgumentException("No chapter " + chapterId + " found in story " + storyId);
}

Fibers::Routine StorySkipper::SkipToTaskAsync(std::string storyId, std::string chapterId, int taskIndex) {
    // Resolved in a statement of its own because the next line moves storyId away.
    const int chapterIndex = FindChapterIndex(storyId, chapterId);
    co_yield SkipToTaskAsync(std::move(storyId), chapterIndex, taskIndex);
}

Fibers::Routine StorySkipper::AppendChapter(std::string storyId, int chapterIndex, int taskCount,
                                            std::shared_ptr<SkippedTasks> tasks) {
    auto chapter = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ChapterAsset>>>();
    co_yield chapters_->LoadChapter(storyId, chapterIndex, chapter);
    if (!chapter->value) co_return;
    // A negative count takes the whole chapter and a larger one is capped. With 5 tasks, -1 gives
    // 5, 3 gives tasks 0 to 2, and 9 gives 5.
    const int count = taskCount < 0
                          ? static_cast<int>(chapter->value->taskAssets.size())
                          : std::min(taskCount, static_cast<int>(chapter->value->taskAssets.size()));
    for (int i = 0; i < count; ++i)
        tasks->push_back(Decode(chapter->value->taskAssets[i]));
}

Fibers::Routine StorySkipper::SkipToTaskAsync(std::string storyId, int chapterIndex, int taskIndex) {
    auto state = userSettings_->GetSettings<StoryState>();
    if (state && !state->StoriesState) state->StoriesState = StoryState::Stories();
    if (state && !state->StoriesState->TryGetValue(storyId))
        state->StoriesState->Add(storyId,
                                 std::make_shared<ChapterState>(ChapterState{chapterIndex, taskIndex}));
    auto tasks = std::make_shared<SkippedTasks>();
    // The target task itself is not skipped: going to chapter 2, task 3 gathers all of chapters 0
    // and 1, then tasks 0 to 2 of chapter 2.
    for (int i = 0; i < chapterIndex; ++i)
        co_yield AppendChapter(storyId, i, -1, tasks);
    co_yield AppendChapter(storyId, chapterIndex, taskIndex, tasks);
    co_yield events_->InvokeSkipped(*tasks);
    if (state) {
        // Looked up again because the routine has been suspended since the first lookup. A story
        // that already had an entry keeps its old position until the event's handlers have
        // finished.
        auto& entry = (*state->StoriesState)[storyId];
        entry = std::make_shared<ChapterState>(ChapterState{chapterIndex, taskIndex});
    }
    userSettings_->SaveLocalSettings();
    co_yield downloads_->RegisterCurrentChapterPrerequisites(storyId);
    co_yield translations_->Reload(storyId);
    auto dto = std::make_shared<StoryRunnerDTO>();
    dto->id = storyId;
    // The task plays on the runner's own fiber, so this routine ends without waiting for it.
    runner_->RunNextTask(std::move(dto));
}

Fibers::Routine LastTaskSkipper::SkipAsync(std::string storyId) {
    // The end-of-content chapter is the first index past the content. If it is 4, the last chapter
    // is 3, and with 6 tasks there the target is task 5, which is still to be played.
    const int lastChapter = queries_->GetEndOfContentChapter(storyId) - 1;
    const int tasks = queries_->GetTaskAmount(storyId, lastChapter);
    co_yield skipper_->SkipToTaskAsync(std::move(storyId), lastChapter, tasks - 1);
}

Fibers::Routine StoryCheatsFacade::SkipToTaskAsync(std::string storyId, std::string chapterId,
                                                   int taskIndex) {
    co_yield skipper_->SkipToTaskAsync(std::move(storyId), std::move(chapterId), taskIndex);
}

Fibers::Routine StoryCheatsFacade::SkipToTaskAsync(std::string storyId, int chapterIndex, int taskIndex) {
    co_yield skipper_->SkipToTaskAsync(std::move(storyId), chapterIndex, taskIndex);
}

Fibers::Routine StoryCheatsFacade::SkipToLastTaskAsync(std::string storyId) {
    co_yield lastTaskSkipper_->SkipAsync(std::move(storyId));
}

} // namespace Client::Story
