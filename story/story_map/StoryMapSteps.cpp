/*
 * Carries out the map's share of story tasks: placing, moving and zooming the camera, and changing
 * prop stages. A handler casts what it is given to its own type, locks its weak pointer and yields
 * the routine the map returns; with another type or a map that is gone it ends without yielding.
 * Prop selections are also checked against the prop database before they reach the map. The rest
 * names the task types and their fields for JSON.
 */
#include "story/story_map/StoryMapSteps.h"

#include "platform/engine/core/Debug.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/story_content/StoryContentManifest.h"

#include <set>

namespace KorvaneModules::Map {
void DescribeJsonEnum(JSON::EnumBuilder<MapPropSelectionCameraBehavior>& e) {
    e.Name("KorvaneModules.Map.MapPropSelectionCameraBehavior")
        .Member("Auto", MapPropSelectionCameraBehavior::Auto)
        .Member("Manual", MapPropSelectionCameraBehavior::Manual)
        .Member("None", MapPropSelectionCameraBehavior::None);
}
} // namespace KorvaneModules::Map

namespace Client::Story {

using namespace KorvaneModules;
using Map::MapPropSelectionCameraBehavior;

Map::MapPropSelectionDTO PropSelectionTaskStep::ToRequest() const {
    // The step has its own override struct for JSON, so its values are copied into the map's type.
    // An override left unset under Manual goes out as X 0, Y 0, Zoom 0.
    if (CameraBehavior == MapPropSelectionCameraBehavior::Manual)
        return Map::MapPropSelectionDTO(
            Id, StageIndex, CameraBehavior,
            Map::MapPropSelectionCameraOverride(CameraOverride.X, CameraOverride.Y, CameraOverride.Zoom));
    return Map::MapPropSelectionDTO(Id, StageIndex, CameraBehavior);
}

bool PropSelectionStageValidationRules::IsStageIndexInRange(int stageCount, int stageIndex) {
    // -1 is the default stage and passes for any count. With 3 stages the accepted values are -1
    // to 2; with none, only -1.
    return stageIndex == -1 || (stageIndex >= 0 && stageIndex < stageCount);
}

std::vector<std::string>
PropSelectionStageValidationRules::FindDuplicatePropIds(const std::vector<std::string>& stepPropIds) {
    // One set finds repeats, the other keeps a repeat from being listed twice: for a, b, b, a, b
    // the result is b, a.
    std::set<std::string> seen, reported;
    std::vector<std::string> duplicates;
    for (const auto& id : stepPropIds)
        if (!seen.insert(id).second && reported.insert(id).second) duplicates.push_back(id);
    return duplicates;
}

Fibers::Routine CameraTaskStagingHandler::Run(std::shared_ptr<const TaskStaging> staging) {
    // The locked pointer lives in the coroutine's frame, so the map stays alive while the yielded
    // routine runs. The by-value staging parameter does the same for the cast pointer below.
    auto map = map_.lock();
    if (const auto* camera = dynamic_cast<const CameraTaskStaging*>(staging.get()); camera && map)
        co_yield map->StageCamera({camera->X, camera->Y}, camera->MapElement, camera->Zoom);
}

Fibers::Routine CameraMovementTaskStepActionHandler::Run(std::shared_ptr<const TaskStepAction> step) {
    auto map = map_.lock();
    // The cast gives null for a null step or another step type, and the routine then finishes at
    // once.
    if (const auto* movement = dynamic_cast<const CameraMovementTaskStep*>(step.get()); movement && map)
        co_yield map->AnimateCameraMovement({movement->X, movement->Y});
}

Fibers::Routine CameraZoomTaskStepActionHandler::Run(std::shared_ptr<const TaskStepAction> step) {
    auto map = map_.lock();
    if (const auto* zoom = dynamic_cast<const CameraZoomTaskStep*>(step.get()); zoom && map)
        co_yield map->ZoomCamera(zoom->Zoom);
}

// Checks run from cheapest to most specific: the id, then the prop, then its stage. The text
// returned is ready for the warning that Run logs.
std::string PropSelectionTaskStepActionHandler::Refusal(const PropSelectionTaskStep& step) const {
    if (step.Id.empty()) return "A prop selection needs a prop id.";
    auto database = propDatabase_ ? propDatabase_->Get() : nullptr;
    // With no database to compare against, any non-empty id and any stage are let through.
    if (!database) return {};
    for (const auto& region : database->mapPropAssetsPerRegions)
        for (const auto& prop : region.mapPropAssets)
            if (prop.id == step.Id) {
                // The count is made signed to match the range check, which has to compare it with
                // a stage that may be -1.
                const int stages = static_cast<int>(prop.stagesPathExtension.size());
                if (PropSelectionStageValidationRules::IsStageIndexInRange(stages, step.StageIndex))
                    return {};
                // For a prop with 3 stages and a StageIndex of 3 this reads "stage 3 is not one of
                // the 3 stages of prop ...". The first entry with the id decides; later regions
                // are not searched.
                return "stage " + std::to_string(step.StageIndex) + " is not one of the " +
                       std::to_string(stages) + " stages of prop " + step.Id;
            }
    return "the map has no prop " + step.Id;
}

Fibers::Routine PropSelectionTaskStepActionHandler::Run(std::shared_ptr<const TaskStepAction> step) {
    // This raw pointer stays valid across the yield because the coroutine holds the shared step.
    const auto* selection = dynamic_cast<const PropSelectionTaskStep*>(step.get());
    if (!selection) co_return;
    // The check comes before the map is touched, so a refused step changes nothing and the routine
    // ends normally instead of throwing.
    if (auto refusal = Refusal(*selection); !refusal.empty()) {
        Engine::Debug::LogWarning("PropSelectionTaskStep refused: " + refusal);
        co_return;
    }
    if (auto props = props_.lock()) co_yield props->RunPropSelection(selection->ToRequest());
}

// These four types carry a JsonType name and derive from a task base, so data can select them by
// name. The camera override is a plain field of a known type and needs no registration.
void RegisterStoryMapTaskTypes() {
    JSON::JsonTypes::Register<CameraTaskStaging>();
    JSON::JsonTypes::Register<CameraMovementTaskStep>();
    JSON::JsonTypes::Register<CameraZoomTaskStep>();
    JSON::JsonTypes::Register<PropSelectionTaskStep>();
}

// The short keys are what task data contains, so they have to stay as they are even if the members
// are renamed.
void DescribeJson(JSON::RecordBuilder<CameraTaskStaging>& r) {
    r.Name("KorvaneModules.StoryMap.CameraTaskStaging")
        .JsonType("CameraTaskStaging")
        .Base<TaskStaging>()
        .Field("x", &CameraTaskStaging::X)
        .Field("y", &CameraTaskStaging::Y)
        .Field("zo", &CameraTaskStaging::Zoom)
        .Field("mpi", &CameraTaskStaging::MapElement);
}
void DescribeJson(JSON::RecordBuilder<CameraMovementTaskStep>& r) {
    r.Name("KorvaneModules.StoryMap.CameraMovementTaskStep")
        .JsonType("CameraMovementTaskStep")
        .Base<TaskStepAction>()
        .Field("x", &CameraMovementTaskStep::X)
        .Field("y", &CameraMovementTaskStep::Y);
}
void DescribeJson(JSON::RecordBuilder<CameraZoomTaskStep>& r) {
    r.Name("KorvaneModules.StoryMap.CameraZoomTaskStep")
        .JsonType("CameraZoomTaskStep")
        .Base<TaskStepAction>()
        .Field("zo", &CameraZoomTaskStep::Zoom);
}
void DescribeJson(JSON::RecordBuilder<PropSelectionTaskStepCameraOverride>& r) {
    r.Name("KorvaneModules.StoryMap.PropSelectionTaskStepCameraOverride")
        .Field("x", &PropSelectionTaskStepCameraOverride::X)
        .Field("y", &PropSelectionTaskStepCameraOverride::Y)
        .Field("zo", &PropSelectionTaskStepCameraOverride::Zoom);
}
// The override is nested under its own key and described by its own DescribeJson above.
void DescribeJson(JSON::RecordBuilder<PropSelectionTaskStep>& r) {
    r.Name("KorvaneModules.StoryMap.PropSelectionTaskStep")
        .JsonType("PropSelectionTaskStep")
        .Base<TaskStepAction>()
        .Field("id", &PropSelectionTaskStep::Id)
        .Field("si", &PropSelectionTaskStep::StageIndex)
        .Field("cb", &PropSelectionTaskStep::CameraBehavior)
        .Field("cov", &PropSelectionTaskStep::CameraOverride);
}

} // namespace Client::Story
