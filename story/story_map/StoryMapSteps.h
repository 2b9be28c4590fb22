#pragma once

#include "core/json/Record.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/story_facade/TaskHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::Story {
template <class T> class IDatabaseGetter;
}
namespace KorvaneModules::Map {
struct MapPropDatabase;
class IMapFacade;
class IMapPropsFacade;
// Task data names the behaviour by number or by name.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapPropSelectionCameraBehavior>& e);
} // namespace KorvaneModules::Map

namespace Client::Story {

// Places the camera before a task's steps play; a map element puts it on that element.
class CameraTaskStaging final : public TaskStaging {
public:
    float X = 0;
    float Y = 0;
    float Zoom = 0.75f;
    std::string MapElement;
};

class CameraMovementTaskStep final : public TaskStepAction {
public:
    float X = 0;
    float Y = 0;
};

class CameraZoomTaskStep final : public TaskStepAction {
public:
    float Zoom = 0.75f;
};

struct PropSelectionTaskStepCameraOverride {
    float X = 0;
    float Y = 0;
    float Zoom = 0;
};

// Changes a map prop to one of its stages, framing it as the behaviour says.
class PropSelectionTaskStep final : public TaskStepAction {
public:
    std::string Id;
    int StageIndex = 0;
    KorvaneModules::Map::MapPropSelectionCameraBehavior CameraBehavior =
        KorvaneModules::Map::MapPropSelectionCameraBehavior::Auto;
    PropSelectionTaskStepCameraOverride CameraOverride;

    // The map's request: the override travels only with the manual behaviour.
    KorvaneModules::Map::MapPropSelectionDTO ToRequest() const;
};

// Content checks of prop-selection steps; nothing calls them while the game runs.
struct PropSelectionStageValidationRules {
    static bool IsStageIndexInRange(int stageCount, int stageIndex);
    // Each id seen more than once, once, in the order of its second occurrence.
    static std::vector<std::string> FindDuplicatePropIds(const std::vector<std::string>& stepPropIds);
};

class CameraTaskStagingHandler final : public ITaskStagingHandler {
public:
    explicit CameraTaskStagingHandler(std::shared_ptr<KorvaneModules::Map::IMapFacade> map)
        : map_(std::move(map)) {}
    Fibers::Routine Run(std::shared_ptr<const TaskStaging> staging) override;

private:
    // Weak: the story holds its handlers, and the map reaches the story.
    std::weak_ptr<KorvaneModules::Map::IMapFacade> map_;
};

class CameraMovementTaskStepActionHandler final : public ITaskStepActionHandler {
public:
    explicit CameraMovementTaskStepActionHandler(std::shared_ptr<KorvaneModules::Map::IMapFacade> map)
        : map_(std::move(map)) {}
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) override;

private:
    // Weak: the story holds its handlers, and the map reaches the story.
    std::weak_ptr<KorvaneModules::Map::IMapFacade> map_;
};

class CameraZoomTaskStepActionHandler final : public ITaskStepActionHandler {
public:
    explicit CameraZoomTaskStepActionHandler(std::shared_ptr<KorvaneModules::Map::IMapFacade> map)
        : map_(std::move(map)) {}
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) override;

private:
    // Weak: the story holds its handlers, and the map reaches the story.
    std::weak_ptr<KorvaneModules::Map::IMapFacade> map_;
};

// A step naming no prop, a prop the map's database lacks or a stage outside the prop's list is
// refused with a warning and the task goes on; without a database only the id is checked.
class PropSelectionTaskStepActionHandler final : public ITaskStepActionHandler {
public:
    explicit PropSelectionTaskStepActionHandler(
        std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> props,
        std::shared_ptr<IDatabaseGetter<KorvaneModules::Map::MapPropDatabase>> propDatabase = nullptr)
        : props_(std::move(props)), propDatabase_(std::move(propDatabase)) {}
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) override;
    // The reason a step is refused; empty when it may run.
    std::string Refusal(const PropSelectionTaskStep& step) const;

private:
    std::weak_ptr<KorvaneModules::Map::IMapPropsFacade> props_;
    std::shared_ptr<IDatabaseGetter<KorvaneModules::Map::MapPropDatabase>> propDatabase_;
};

void RegisterStoryMapTaskTypes();
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CameraTaskStaging>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CameraMovementTaskStep>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CameraZoomTaskStep>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PropSelectionTaskStepCameraOverride>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PropSelectionTaskStep>& r);

} // namespace Client::Story
