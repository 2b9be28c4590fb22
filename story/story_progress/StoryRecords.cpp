#include "story/story_progress/StoryRecords.h"

namespace KorvaneModules::Story {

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
