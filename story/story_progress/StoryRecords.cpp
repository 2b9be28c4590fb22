/*
 * Decodes, merges and describes the saved story positions and the end-of-content configuration.
 * The DescribeJson overloads bind short JSON keys to fields; FromTable relies on them, first for
 * the whole record and then, when that throws, story by story. MergeFromOther joins two copies of
 * the state and lets IsFurther choose between two positions in the same story.
 */
#include "story/story_progress/StoryRecords.h"

#include "core/json/JsonSerializer.h"

#include <exception>

namespace KorvaneModules::Story {

// The task index counts only when the chapters are equal: chapter 2, task 0 lies beyond chapter 1,
// task 9. Equal positions give false, so a merge keeps its own entry on a tie.
bool IsFurther(const ChapterState& a, const ChapterState& b) {
    return a.ChapterIndex != b.ChapterIndex ? a.ChapterIndex > b.ChapterIndex : a.TaskIndex > b.TaskIndex;
}

std::shared_ptr<StoryState> StoryState::FromTable(const KorvaneModules::JSON::Value& table) {
    try {
        return JsonSerializer::HashtableToObject<StoryState>(table);
    } catch (const std::exception&) {
        const auto* record = table.AsObject();
        // This key must stay the same as the one DescribeJson gives StoriesState, or the fallback
        // finds no stories and rethrows.
        const auto* stories = record ? record->Find("sci") : nullptr;
        if (!stories || !stories->AsObject()) throw;
        auto state = std::make_shared<StoryState>();
        for (const auto& [storyId, entry] : *stories->AsObject()) {
            try {
                if (auto position = JsonSerializer::HashtableToObject<ChapterState>(entry)) {
                    state->StoriesState->Add(storyId, position);
                    continue;
                }
            } catch (const std::exception&) {
            }
            // Reached when an entry throws and also when it decodes to null.
            state->CorruptedStories.push_back(storyId);
        }
        return state;
    }
}

void StoryState::MergeFromOther(const StoryState* newest, const StoryState* /*last*/) {
    if (!newest || !newest->StoriesState) return;
    if (!StoriesState) StoriesState = Stories();
    for (const auto& [storyId, theirs] : *newest->StoriesState) {
        if (!theirs) continue;
        auto* mine = StoriesState->TryGetValue(storyId);
        // Positions are copied, not shared, because they are advanced in place and a shared one
        // would change in both states.
        if (mine == nullptr)
            StoriesState->Add(storyId, std::make_shared<ChapterState>(*theirs));
        else if (!*mine || IsFurther(*theirs, **mine))
            *mine = std::make_shared<ChapterState>(*theirs);
    }
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChapterState>& r) {
    r.Name("KorvaneModules.Story.ChapterState")
        .Field("i", &ChapterState::ChapterIndex)
        .Field("ti", &ChapterState::TaskIndex);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryEndOfContentChapterData>& r) {
    r.Name("KorvaneModules.Story.StoryEndOfContentChapterData")
        .Field("id", &StoryEndOfContentChapterData::StoryId)
        .Field("eocc", &StoryEndOfContentChapterData::EndOfContentChapter);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Config>& r) {
    r.Name("KorvaneModules.Story.Config").Field("eoccps", &Config::EndOfContentChaptersPerStory);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryState>& r) {
    r.Name("KorvaneModules.Story.StoryState").Field("sci", &StoryState::StoriesState);
}

} // namespace KorvaneModules::Story
