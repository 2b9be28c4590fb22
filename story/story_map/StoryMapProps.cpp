/*
 * Works out which stage a map prop shows by replaying the stories' change logs against current
 * progress and laying this session's writes on top. The composer builds one
 * DerivedMapPropStageGetter and hands it out as getter, writer and rebuilder, so the three share
 * one overlay and one base. The base is built at the first Get and then kept, so later story
 * progress shows only after RebuildBase.
 */
#include "story/story_map/StoryMapProps.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"

namespace Client::Story {

using namespace KorvaneModules;

const std::set<std::string>& MapPropStoryChangesConstants::ShippedStoryIds() {
    static const std::set<std::string> ids{MainStoryId};
    return ids;
}

int StoryProgressReader::GetCurrentChapterIndex(const std::string& storyId) {
    // Without a facade the story stands at chapter 0, task 0, so no change with indexes of zero or
    // more counts as committed.
    return storyFacade_ ? storyFacade_->GetCurrentChapterIndex(storyId) : 0;
}

int StoryProgressReader::GetCurrentTaskIndex(const std::string& storyId) {
    return storyFacade_ ? storyFacade_->GetCurrentTaskIndex(storyId) : 0;
}

// On a miss stageIndex is left as it was, so the caller's starting value stands.
bool MapPropSessionOverlay::TryGet(const std::string& propId, int& stageIndex) const {
    auto found = stagesByPropId_.find(propId);
    if (found == stagesByPropId_.end()) return false;
    stageIndex = found->second;
    return true;
}

int DerivedMapPropStageGetter::Get(const std::string& propId) {
    if (!isBaseBuilt_) BuildBase();
    int stage = Map::MapPropStage::Default;
    // A session write wins over the base whatever its value, and a rebuild leaves it in place.
    if (overlay_->TryGet(propId, stage)) return stage;
    if (auto found = baseStages_.find(propId); found != baseStages_.end()) return found->second;
    return Map::MapPropStage::Default;
}

void DerivedMapPropStageGetter::BuildBase() {
    // Starting empty lets a rebuild drop stages whose changes are no longer committed.
    baseStages_.clear();
    auto database = databaseGetter_ ? databaseGetter_->Get() : nullptr;
    if (database && storyProgressReader_)
        for (const auto& log : database->storyLogs) {
            const int chapter = storyProgressReader_->GetCurrentChapterIndex(log.storyId);
            const int task = storyProgressReader_->GetCurrentTaskIndex(log.storyId);
            for (const auto& change : log.changes) {
                // At chapter 1, task 1, a change at (0, 1) is committed because 0 < 1, but one at
                // (1, 1) is not: its task must be finished.
                const bool committed = change.chapterIndex < chapter ||
                                       (change.chapterIndex == chapter && change.taskIndex < task);
                // The log is in story order: the first change not yet reached ends it.
                if (!committed) break;
                // A later change to the same prop replaces the earlier one, also across logs, so
                // the last committed stage remains.
                baseStages_[change.propId] = change.stageIndex;
            }
        }
    // Set even when the database or the reader is absent: the empty base then stays until
    // RebuildBase.
    isBaseBuilt_ = true;
}

MapPropStageStateSystemComposer::MapPropStageStateSystemComposer(
    std::shared_ptr<IStoryFacade> storyFacade,
    std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade) {
    // The manifest facade must not be null here, while a null story facade is handled by
    // StoryProgressReader.
    auto database = storyContentManifestFacade->CreateDatabaseGetter<MapPropStoryChangesDatabase>("");
    auto stages = std::make_shared<DerivedMapPropStageGetter>(
        std::make_shared<StoryProgressReader>(std::move(storyFacade)), std::move(database),
        std::make_shared<MapPropSessionOverlay>());
    propStageGetter = stages;
    propStageWriter = stages;
    propStageBaseRebuilder = stages;
}

// The strings are the keys of the data, so renaming a member is harmless but changing a key breaks
// existing content.
void DescribeJson(JSON::RecordBuilder<PropStageChange>& r) {
    r.Name("KorvaneModules.StoryMap.PropStageChange")
        .Field("chapterIndex", &PropStageChange::chapterIndex)
        .Field("taskIndex", &PropStageChange::taskIndex)
        .Field("propId", &PropStageChange::propId)
        .Field("stageIndex", &PropStageChange::stageIndex);
}
void DescribeJson(JSON::RecordBuilder<StoryPropChangeLog>& r) {
    r.Name("KorvaneModules.StoryMap.StoryPropChangeLog")
        .Field("storyId", &StoryPropChangeLog::storyId)
        .Field("changes", &StoryPropChangeLog::changes);
}
void DescribeJson(JSON::RecordBuilder<MapPropStoryChangesDatabase>& r) {
    r.Name("KorvaneModules.StoryMap.MapPropStoryChangesDatabase")
        .Field("storyLogs", &MapPropStoryChangesDatabase::storyLogs);
}

void RegisterMapPropStageStateTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<Map::IMapPropStageBaseRebuilder>("KorvaneModules.Map.IMapPropStageBaseRebuilder");
    package.Class<MapPropStageStateSystemComposer>("KorvaneModules.StoryMap.MapPropStageStateSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IStoryFacade>, std::shared_ptr<IStoryContentManifestFacade>>(
            {.Parameters = {"storyFacade", "storyContentManifestFacade"}})
        .Field("propStageGetter", &MapPropStageStateSystemComposer::propStageGetter)
        .Field("propStageWriter", &MapPropStageStateSystemComposer::propStageWriter)
        .Field("propStageBaseRebuilder", &MapPropStageStateSystemComposer::propStageBaseRebuilder);
}

} // namespace Client::Story
