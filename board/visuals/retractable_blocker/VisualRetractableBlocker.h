#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/retractable_blocker/HoseCurve.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/element_support/IConcealableVisual.h"
#include "board/visuals/hose/CurvedMesh.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IVisualBoardPool;

// One link of a retractable chain. The chain's start point draws the whole hose, its nozzle,
// skeleton, joiner and the decorations riding along it; the other links show nothing. A locked
// area hides it in place.
class VisualRetractableBlocker final : public VisualBusyState<RetractableBlockerBusyState>,
                                       public IConcealableVisual {
public:
    struct HoseObject {
        Engine::Ref<Engine::Transform> tranform;
        bool upsideDirection = false;
        std::int32_t currentIndex = 0;
    };

    VisualRetractableBlocker() = default;
    VisualRetractableBlocker(const VisualRetractableBlocker& other);

    Sollery::BoardEngine::GardenHoseCurveCalculator curveCalculator;
    Engine::Ref<Sollery::BoardEngine::CurvedMesh> curvedMesh;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string retractAnimation;
    float retractDuration = 0.4f;
    Engine::Ref<Engine::Transform> nozzle;
    Engine::Ref<Engine::GameObject> hoseJoiner;
    std::vector<Engine::Ref<Engine::Transform>> objectsAlongTheHose;
    std::int32_t minimumDistanceBetweenHoseObjects = 4;
    std::int32_t disallowHoseObjectAtDistanceFromNozzle = 4;
    std::int32_t disableHoseObjectsAtIndex = 2;
    float objectPlacementRandomWeight = 0.2f;
    const Engine::GameObject* clearEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    void Show() override;
    void Hide() override;

    const std::vector<Coord>& ChainPoints() const { return chainPoints_; }
    const std::vector<HoseObject>& HoseObjects() const { return hoseObjects_; }
    bool FirstRetraction() const { return firstRetraction_; }
    bool IsRetracting() const { return !fiberRunner_.IsDone(); }
    // The mesh steps one retraction removes: 1.5 or 2 tiles' worth of curve intervals, halves to even.
    static std::int32_t RetractionSteps(bool firstRetraction, std::int32_t intervals);
    // The unsigned angle from (1, 0) to the direction, mirrored for directions pointing down.
    static float AngleOf(Engine::Vector3 direction);

protected:
    void OnInitialized() override;
    Fibers::Routine VisualizeBusyState(RetractableBlockerBusyState& state) override;
    // Only the runner animates: the busy-state routine is stepped once, when it begins.
    void StepFrame() override { fiberRunner_.Step(); }
    void OnDestroy() override;

private:
    bool IsStart() const {
        return retractableBlockerState_ != nullptr && retractableBlockerState_->IsStartPoint();
    }
    void OnChainBuilt();
    void OnChainCleared();
    void OnRetracted() { Retract(); }
    void UpdateHoseObjects(const Sollery::BoardEngine::CurvedMesh::MeshInfo& info);
    void Retract();
    Fibers::Routine RunRetractionAnimation();
    void DrawFullMesh();
    void CalculateGroupMesh();
    void InitializeObjectsAlongCurveMesh();
    void UpdateObjectsAlongTheHose(std::int32_t steps);
    void UpdateObjectStates();

    RetractableBlockerState* retractableBlockerState_ = nullptr;
    bool firstRetraction_ = false;
    bool listensToCurveChanges_ = false;
    // The skeleton's time scale as the template set it, so a rebinding never compounds the change.
    std::optional<float> templateTimeScale_;
    std::vector<Sollery::BoardEngine::ConnectedBezierSegment> curveSegments_;
    std::vector<Coord> chainPoints_;
    std::vector<HoseObject> hoseObjects_;
    Engine::Subscription meshUpdated_;
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
