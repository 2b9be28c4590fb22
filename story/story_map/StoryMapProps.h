#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/selection/MapPropSelection.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Client::Story {
class IStoryContentManifestFacade;
class IStoryFacade;
template <class T> class IDatabaseGetter;
} // namespace Client::Story

namespace KorvaneModules::Map {

// Rebuilds the stages derived from the story's committed changes.
class IMapPropStageBaseRebuilder {
public:
    virtual ~IMapPropStageBaseRebuilder() = default;
    virtual void RebuildBase() = 0;
};

} // namespace KorvaneModules::Map

namespace Client::Story {

// One prop-stage change a story task makes, committed once the story has moved past the task.
struct PropStageChange {
    int chapterIndex = 0;
    int taskIndex = 0;
    std::string propId;
    int stageIndex = 0;
};

// A story's changes in story order (by chapter, then task).
struct StoryPropChangeLog {
    std::string storyId;
    std::vector<PropStageChange> changes;
};

struct MapPropStoryChangesDatabase {
    std::vector<StoryPropChangeLog> storyLogs;
};

struct MapPropStoryChangesConstants {
    // For content tooling; nothing reads it while the game runs.
    static const std::set<std::string>& ShippedStoryIds();
};

class IStoryProgressReader {
public:
    virtual ~IStoryProgressReader() = default;
    virtual int GetCurrentChapterIndex(const std::string& storyId) = 0;
    virtual int GetCurrentTaskIndex(const std::string& storyId) = 0;
};

class StoryProgressReader final : public IStoryProgressReader {
public:
    explicit StoryProgressReader(std::shared_ptr<IStoryFacade> storyFacade)
        : storyFacade_(std::move(storyFacade)) {}
    int GetCurrentChapterIndex(const std::string& storyId) override;
    int GetCurrentTaskIndex(const std::string& storyId) override;

private:
    std::shared_ptr<IStoryFacade> storyFacade_;
};

// The stages written during this run.
class MapPropSessionOverlay {
public:
    bool TryGet(const std::string& propId, int& stageIndex) const;
    void Set(const std::string& propId, int stageIndex) { stagesByPropId_[propId] = stageIndex; }
    void Clear() { stagesByPropId_.clear(); }

private:
    std::map<std::string, int> stagesByPropId_;
};

// The stages the map shows: this session's writes over the stages the committed story changes
// give, derived once at the first question; -1 for a prop neither names. Without a database (or
// progress) nothing is committed.
class DerivedMapPropStageGetter final : public KorvaneModules::Map::IMapPropStageGetter,
                                        public KorvaneModules::Map::IMapPropStageWriter,
                                        public KorvaneModules::Map::IMapPropStageBaseRebuilder {
public:
    DerivedMapPropStageGetter(std::shared_ptr<IStoryProgressReader> storyProgressReader,
                              std::shared_ptr<IDatabaseGetter<MapPropStoryChangesDatabase>> databaseGetter,
                              std::shared_ptr<MapPropSessionOverlay> overlay)
        : storyProgressReader_(std::move(storyProgressReader)), databaseGetter_(std::move(databaseGetter)),
          overlay_(std::move(overlay)) {}
    DerivedMapPropStageGetter()
        : DerivedMapPropStageGetter(nullptr, nullptr, std::make_shared<MapPropSessionOverlay>()) {}

    int Get(const std::string& propId) override;
    void Set(const std::string& propId, int stageIndex) override { overlay_->Set(propId, stageIndex); }
    void RebuildBase() override { BuildBase(); }

private:
    void BuildBase();

    std::shared_ptr<IStoryProgressReader> storyProgressReader_;
    std::shared_ptr<IDatabaseGetter<MapPropStoryChangesDatabase>> databaseGetter_;
    std::shared_ptr<MapPropSessionOverlay> overlay_;
    std::map<std::string, int> baseStages_;
    bool isBaseBuilt_ = false;
};

class MapPropStageStateSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MapPropStageStateSystemComposer(std::shared_ptr<IStoryFacade> storyFacade,
                                    std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade);

    std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> propStageGetter;
    std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> propStageWriter;
    std::shared_ptr<KorvaneModules::Map::IMapPropStageBaseRebuilder> propStageBaseRebuilder;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PropStageChange>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryPropChangeLog>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapPropStoryChangesDatabase>& r);
void RegisterMapPropStageStateTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
