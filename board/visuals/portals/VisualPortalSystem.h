#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class ICell;
class IPiece;
class PortalSystem;
class VisualPiece;

// The flash of one portal cell as a piece passes through it.
class VisualPortalAnimator final : public Engine::ScriptBehaviour {
public:
    VisualPortalAnimator() = default;
    VisualPortalAnimator(const VisualPortalAnimator& other)
        : ScriptBehaviour(other), flashSpine(other.flashSpine),
          throughAnimationName(other.throughAnimationName) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> flashSpine;
    std::string throughAnimationName;

    void PlayPieceThroughEffect();
};

// An effect object on every portal cell, flashed at each passage; the piece sinking into an entry
// is hidden (and held out of the view pool) once far enough into its move, and its clone stays
// hidden until it has fallen out below the exit.
class VisualPortalSystem final : public VisualSystem {
public:
    // How long a clone out of an exit waits hidden for its fall to start.
    static constexpr float CloneFallWaitSeconds = 0.5f;

    VisualPortalSystem() = default;
    VisualPortalSystem(const VisualPortalSystem& other)
        : VisualSystem(other), PortalSourceTemplate(other.PortalSourceTemplate),
          PortalDestinationTemplate(other.PortalDestinationTemplate),
          disableAtNormalizedMovement(other.disableAtNormalizedMovement) {}

    const Engine::GameObject* PortalSourceTemplate = nullptr;
    const Engine::GameObject* PortalDestinationTemplate = nullptr;
    float disableAtNormalizedMovement = 0.5f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;

    const std::unordered_map<Coord, Engine::Ref<VisualPortalAnimator>>& EnterPortalAnimators() const {
        return enterPortalAnimators_;
    }
    const std::unordered_map<Coord, Engine::Ref<VisualPortalAnimator>>& ExitPortalAnimators() const {
        return exitPortalAnimators_;
    }
    bool IsBlockedForPassage(const VisualPiece* view) const {
        return piecesToBeReleasedForPool_.contains(view);
    }

    void OnPortalUsed(Coord pos, bool isExit);
    void OnPieceStartedTeleportation(IPiece* piece);
    void OnPieceStartedTeleportedIn(IPiece* piece, Coord coord);
    void OnCloneTeleportedOut(IPiece* piece, Coord target);

protected:
    void Update() override {
        fiberRunner_.Step();
        HideMarksUnderBlocks();
    }
    void OnDestroy() override { fiberRunner_.Terminate(); }

private:
    VisualPortalAnimator* CreatePortalEnterFX(const ICell& cell) {
        return CreateFxInstance(cell, PortalSourceTemplate);
    }
    VisualPortalAnimator* CreatePortalExitFX(const ICell& cell) {
        return CreateFxInstance(cell, PortalDestinationTemplate);
    }
    VisualPortalAnimator* CreateFxInstance(const ICell& cell, const Engine::GameObject* objectTemplate);
    Fibers::Routine DisableTeleportingPiece(IPiece* piece, Engine::Ref<VisualPiece> visualPiece);
    Fibers::Routine HideUntilBelowTarget(Engine::Ref<VisualPiece> visualPiece, Coord target);
    void ClearPortals();
    // A mark on a cell of a piece that stands on several (a wall, an ice block) lies inside that
    // piece, where its bracket read as a crack through the gaps: it is drawn only while no such piece
    // covers its cell.
    void HideMarksUnderBlocks();

    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    std::set<const VisualPiece*> piecesToBeReleasedForPool_;
    std::set<const VisualPiece*> releasedPiecesThatShouldNotBeBlocked_;
    VisualBoard* visualBoard_ = nullptr;
    std::unordered_map<Coord, Engine::Ref<VisualPortalAnimator>> enterPortalAnimators_;
    std::unordered_map<Coord, Engine::Ref<VisualPortalAnimator>> exitPortalAnimators_;
    std::vector<Engine::Ref<Engine::GameObject>> portalObjects_;
    std::vector<std::pair<const ICell*, Engine::Ref<Engine::GameObject>>> marks_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
