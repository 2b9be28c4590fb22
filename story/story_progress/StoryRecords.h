#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Story {

// The player's position in one story.
struct ChapterState {
    std::int32_t ChapterIndex = 0;
    std::int32_t TaskIndex = 0;
};

// Where the available content of one story ends: a player whose chapter index reached it is at the
// end of the content.
struct StoryEndOfContentChapterData {
    std::optional<std::string> StoryId;
    std::int32_t EndOfContentChapter = 0;
};

// Configuration module "Story".
struct Config {
    std::optional<std::vector<StoryEndOfContentChapterData>> EndOfContentChaptersPerStory =
        std::vector<StoryEndOfContentChapterData>();
};

// The player's position in every story, by story id. An entry may be null, and a null entry is
// saved back as null.
struct StoryState : Korvane::IPersistableState<StoryState> {
    static constexpr const char* SettingsProviderName = "st";
    using Stories = System::OrderedMap<std::string, std::shared_ptr<ChapterState>>;

    StoryState() = default;
    StoryState(std::optional<Stories> storiesState) : StoriesState(std::move(storiesState)) {}

    std::optional<Stories> StoriesState = Stories();

    // Keeps, per story, the further position of the two copies (chapter first, then task), so a
    // device switch never moves a player back; a story only one copy has is kept as it is.
    void MergeFromOther(const StoryState* newest, const StoryState* last) override;

    // The record from its save-data table, one story at a time: a story whose entry does not decode
    // is left out and named in CorruptedStories (read afresh, it starts again and is reported).
    // Throws, as the store expects, only for a table that is not a record at all.
    static std::shared_ptr<StoryState> FromTable(const KorvaneModules::JSON::Value& table);
    // Not saved.
    std::vector<std::string> CorruptedStories;
};

// Whether position a lies beyond position b.
bool IsFurther(const ChapterState& a, const ChapterState& b);

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChapterState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryEndOfContentChapterData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Config>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryState>& r);

} // namespace KorvaneModules::Story
