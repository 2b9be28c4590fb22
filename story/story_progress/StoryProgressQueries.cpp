/*
 * Answers where a player stands in a story by combining the saved position with the chapter, task
 * and preview databases and a configured end of content. Calls go through Position, which fetches
 * the live save entry and may create, repair and save it, so even a plain question can write to
 * the store. The position names the next task to play, not the last one played. Missing stories
 * and indexes out of range come back as zero, -1 or empty values, and the higher queries build on
 * those results.
 */
#include "story/story_progress/StoryProgressQueries.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_content/LogCategory.h"

#include <algorithm>
#include <set>
#include <source_location>

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::Story::StoryState;

// ---- position -----------------------------------------------------------------------------------
std::shared_ptr<ChapterState> ChapterStateGetter::CreateNewStoryState(StoryState& state,
                                                                      const std::string& storyId) {
    // The map is optional and must exist before the entry can be put into it.
    if (!state.StoriesState) state.StoriesState = StoryState::Stories();
    auto entry = std::make_shared<ChapterState>();
    (*state.StoriesState)[storyId] = entry;
    // The returned entry is the stored one, not a copy, so a change the caller makes is a change
    // to the save data. An older entry under the same id is replaced.
    return entry;
}

void ChapterStateGetter::ReportCorrupted(const std::string& storyId) {
    Log::Error(StoryLogging::LogCategory::Instance(),
               [&] { return "The saved position of story " + storyId + " was unreadable; it starts again"; });
    // Analytics is optional; without it the problem is only logged.
    if (analytics_)
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "Story - CorruptedChapterState",
            Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, storyId));
}

std::shared_ptr<ChapterState> ChapterStateGetter::Get(const std::string& storyId) {
    auto state = userSettings_->GetSettings<StoryState>();
    // This entry is attached to nothing, so changes to it are lost and the next call starts from a
    // new one.
    if (!state) return std::make_shared<ChapterState>(); // a store without the record keeps nothing
    // Gives a pointer to the map's slot, so a missing story (null) can be told apart from a stored
    // null entry.
    auto* stored = state->StoriesState ? state->StoriesState->TryGetValue(storyId) : nullptr;
    if (stored != nullptr && *stored && (*stored)->ChapterIndex >= 0 && (*stored)->TaskIndex >= 0)
        return *stored;
    // Reaching this line with a slot means its entry was null or had a negative index, such as
    // chapter -1. It has to be noted before the new entry overwrites the slot.
    bool corrupted = stored != nullptr;
    if (auto unreadable = std::find(state->CorruptedStories.begin(), state->CorruptedStories.end(), storyId);
        unreadable != state->CorruptedStories.end()) {
        // Taking the id off the list keeps the same damage from being reported again on a later
        // call.
        state->CorruptedStories.erase(unreadable);
        corrupted = true;
    }
    auto entry = CreateNewStoryState(*state, storyId);
    if (corrupted) ReportCorrupted(storyId);
    // Saved at once, so the next call finds a valid entry and returns early instead of repairing
    // again.
    userSettings_->SaveLocalSettings();
    return entry;
}

// ---- end of content -----------------------------------------------------------------------------
const std::vector<KorvaneModules::Story::StoryEndOfContentChapterData>& EndOfContentChaptersGetter::Get() {
    // Only a list with entries counts as cached. While it is empty, each call asks the
    // configuration again, so values that arrive late are still picked up.
    if (!cached_.empty() || !config_) return cached_;
    if (auto config = config_->Get(); config && config->EndOfContentChaptersPerStory)
        cached_ = *config->EndOfContentChaptersPerStory;
    return cached_;
}

std::optional<int> EndOfContentChaptersGetter::GetFor(const std::string& storyId) {
    // Entries without a story id are skipped, and the first match wins when an id appears twice.
    for (const auto& entry : Get())
        if (entry.StoryId && *entry.StoryId == storyId) return entry.EndOfContentChapter;
    return std::nullopt;
}

// ---- queries ------------------------------------------------------------------------------------
ChapterAndTaskIndex StoryProgressQueries::Position(const std::string& storyId) {
    auto state = chapterState_->Get(storyId);
    return {state->ChapterIndex, state->TaskIndex};
}

int StoryProgressQueries::GetChapterAmount(const std::string& storyId) {
    auto database = storyDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    // An unknown story gives -1, which differs from a known story with 0 chapters.
    return story ? static_cast<int>(story->chaptersAssetBundleData.size()) : -1;
}

int StoryProgressQueries::GetTaskAmount(const std::string& storyId, int chapterIndex) {
    auto database = bundleIdsDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    // Tests the chapter before indexing, so callers may pass a position past the content and get 0
    // tasks.
    if (!story || chapterIndex < 0 ||
        chapterIndex >= static_cast<int>(story->chapterAssetBundleIdsMappings.size()))
        return 0;
    return static_cast<int>(story->chapterAssetBundleIdsMappings[chapterIndex].assetBundleIdsPerTask.size());
}

int StoryProgressQueries::GetEndOfContentChapter(const std::string& storyId) {
    // Turns the -1 of an unknown story into 0, since clamp needs an upper bound that is not below
    // the lower one.
    const int chapters = std::max(0, GetChapterAmount(storyId));
    const auto configured = endOfContentChapters_ ? endOfContentChapters_->GetFor(storyId) : std::nullopt;
    // With 5 chapters, a configured 3 stays 3, a configured 8 becomes 5, and no setting gives 5.
    return configured ? std::clamp(*configured, 0, chapters) : chapters;
}

bool StoryProgressQueries::IsEndOfContent(const std::string& storyId) {
    const auto [c, t] = Position(storyId);
    // The end chapter is exclusive: with 3, chapters 0 to 2 can be played and chapter 3 is already
    // the end.
    if (c >= GetEndOfContentChapter(storyId)) return true;
    // A task index past its chapter's tasks names no task: there is nothing to play.
    return t >= GetTaskAmount(storyId, c);
}

bool StoryProgressQueries::HasStarted(const std::string& storyId) {
    const auto [c, t] = Position(storyId);
    return c != 0 || t != 0;
}

bool StoryProgressQueries::IsNewChapter(const std::string& storyId) {
    // True at task 0 of a playable chapter, the very first one included.
    return Position(storyId).TaskIndex == 0 && !IsEndOfContent(storyId);
}

bool StoryProgressQueries::HasPendingChapterToStart(const std::string& storyId) {
    // The first half matters for a story without content: it has not started, so it counts as
    // pending although IsNewChapter is false.
    return !HasStarted(storyId) || IsNewChapter(storyId);
}

bool StoryProgressQueries::HasMoreTasks(const std::string& storyId) {
    const auto [c, t] = Position(storyId);
    // Asks about tasks after the current one: with 4 tasks, index 2 gives 3 < 4, true, and index 3
    // gives 4 < 4, false.
    return t + 1 < GetTaskAmount(storyId, c);
}

bool StoryProgressQueries::IsThereMoreChapters(const std::string& storyId) {
    // Compares with the chapters in the database, not with the end-of-content chapter.
    return Position(storyId).ChapterIndex + 1 < GetChapterAmount(storyId);
}

int StoryProgressQueries::GetLastChapterIndex(const std::string& storyId) {
    // Gives -1 when nothing is playable, which no stored position can match in IsInLastChapter.
    return GetEndOfContentChapter(storyId) - 1;
}

bool StoryProgressQueries::IsInLastChapter(const std::string& storyId) {
    return Position(storyId).ChapterIndex == GetLastChapterIndex(storyId);
}

int StoryProgressQueries::GetCompletedTaskAmount(const std::string& storyId) {
    const auto [c, t] = Position(storyId);
    int amount = 0;
    // Counts the earlier chapters in full. With chapters of 3, 4 and 5 tasks, position (1, 2) adds
    // 3 here and min(2, 4) = 2 below, giving 5.
    for (int chapter = 0; chapter < c; ++chapter)
        amount += GetTaskAmount(storyId, chapter);
    return amount + std::min(t, c < GetChapterAmount(storyId) ? GetTaskAmount(storyId, c) : 0);
}

int StoryProgressQueries::GetRemainingTaskAmount(const std::string& storyId) {
    if (IsEndOfContent(storyId)) return 0;
    const auto [c, t] = Position(storyId);
    auto database = bundleIdsDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    const int chapters = story ? static_cast<int>(story->chapterAssetBundleIdsMappings.size()) : 0;
    // With chapters of 3, 4 and 5 tasks, position (1, 2) leaves 4 - 2 = 2 here and 5 from the last
    // chapter, giving 7.
    int amount = std::max(0, GetTaskAmount(storyId, c) - t);
    for (int chapter = c + 1; chapter < chapters; ++chapter)
        amount += GetTaskAmount(storyId, chapter);
    return amount;
}

// Gives the task whose surroundings the player sees at boot: the one played last, or the first
// task of a chapter that is about to start.
ChapterAndTaskIndex StoryProgressQueries::GetCurrentChapterAndTaskIndexAtBoot(const std::string& storyId) {
    if (!HasStarted(storyId)) return {0, 0};
    auto [c, t] = Position(storyId);
    if (t != 0) {
        // A task past its chapter's end stands for the chapter's last task.
        const int tasks = GetTaskAmount(storyId, c);
        // With 4 tasks, index 2 gives task 1 and index 9 gives min(9, 4) - 1 = 3. A chapter
        // without tasks gives 0 instead of -1.
        return {c, tasks > 0 ? std::min(t, tasks) - 1 : 0};
    }
    // The task index is 0 from here on, so a playable chapter starts at its first task.
    if (HasPendingChapterToStart(storyId)) return {c, 0};
    // At the end of content: the last task of the last playable chapter.
    const int previous = std::min(c, GetEndOfContentChapter(storyId)) - 1;
    // The chapter is at least 1 here, because (0, 0) returned at the top, so this happens only
    // when the end-of-content chapter is 0.
    if (previous < 0) return {0, 0};
    return {previous, std::max(0, GetTaskAmount(storyId, previous) - 1)};
}

// Both indexes are tested, so any position may be asked for; out of range gives no value.
std::optional<TaskPreviewData> StoryProgressQueries::PreviewOf(const std::string& storyId, int chapterIndex,
                                                               int taskIndex) {
    auto database = previewDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    if (!story || chapterIndex < 0 || chapterIndex >= static_cast<int>(story->chapterMappings.size()))
        return std::nullopt;
    const auto& tasks = story->chapterMappings[chapterIndex].tasksPreviewData;
    if (taskIndex < 0 || taskIndex >= static_cast<int>(tasks.size())) return std::nullopt;
    return tasks[taskIndex];
}

std::optional<TaskPreviewData> StoryProgressQueries::GetNextTaskPreviewData(const std::string& storyId) {
    if (IsEndOfContent(storyId)) return std::nullopt;
    const auto [c, t] = Position(storyId);
    // The position already names the next task, so no 1 is added. At (1, 2) this previews task 2,
    // while the boot preview shows task 1.
    return PreviewOf(storyId, c, t);
}

std::vector<TaskPreviewData>
StoryProgressQueries::GetCurrentChapterTaskPreviewData(const std::string& storyId) {
    if (IsEndOfContent(storyId)) return {};
    auto database = previewDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    const int c = Position(storyId).ChapterIndex;
    // Only the upper bound is tested, as Position does not give a negative chapter.
    if (!story || c >= static_cast<int>(story->chapterMappings.size())) return {};
    return story->chapterMappings[c].tasksPreviewData;
}

std::optional<TaskPreviewData>
StoryProgressQueries::GetCurrentTaskAtBootPreviewData(const std::string& storyId) {
    const auto boot = GetCurrentChapterAndTaskIndexAtBoot(storyId);
    return PreviewOf(storyId, boot.ChapterIndex, boot.TaskIndex);
}

std::string StoryProgressQueries::GetCurrentMapId(const std::string& storyId) {
    auto preview = GetCurrentTaskAtBootPreviewData(storyId);
    // The map follows the boot task, not the next one; an empty string means there is no preview.
    return preview ? preview->mapId : std::string();
}

std::vector<std::string> StoryProgressQueries::GetTaskBundleIds(const std::string& storyId, int chapterIndex,
                                                                int taskIndex) {
    auto database = bundleIdsDatabase_->Get();
    const auto* story = database ? database->Find(storyId) : nullptr;
    if (!story || chapterIndex < 0 ||
        chapterIndex >= static_cast<int>(story->chapterAssetBundleIdsMappings.size()))
        return {};
    const auto& tasks = story->chapterAssetBundleIdsMappings[chapterIndex].assetBundleIdsPerTask;
    if (taskIndex < 0 || taskIndex >= static_cast<int>(tasks.size())) return {};
    return tasks[taskIndex].ids;
}

std::vector<std::string> StoryProgressQueries::GetChapterAssetBundleIds(const std::string& storyId,
                                                                        int chapterIndex, int fromTaskIndex) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    const int tasks = GetTaskAmount(storyId, chapterIndex);
    // A negative start counts as 0, and a start past the end gives an empty list. The set drops
    // repeats while the vector keeps the order: tasks needing {a, b} and {b, c} give a, b, c. The
    // insert copies the id, so it has to come before the move.
    for (int task = std::max(0, fromTaskIndex); task < tasks; ++task)
        for (auto& id : GetTaskBundleIds(storyId, chapterIndex, task))
            if (seen.insert(id).second) ids.push_back(std::move(id));
    return ids;
}

} // namespace Client::Story
