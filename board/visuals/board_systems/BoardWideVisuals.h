#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace BoardEngine {

class IPiece;
class TileMesh;

// Hands the look of a normal piece that a spreading blocker takes over to the new blocker piece,
// whose view shows it beneath itself.
class VisualSpreadableBlockerSystem final : public VisualSystem {
public:
    struct NormalPieceData {
        Coord targetCoord;
        MatchColors targetColor = MatchColors::None;
        std::string targetIconName;
    };

    VisualSpreadableBlockerSystem() = default;
    VisualSpreadableBlockerSystem(const VisualSpreadableBlockerSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { subscriptions_.clear(); }
    const NormalPieceData& CurrentNormalPieceData() const { return currentNormalPieceData_; }

private:
    void WillBeOvertaken(IPiece* piece);
    void WasOvertaken(IPiece* piece, IPiece* spreadablePiece);

    VisualBoard* visualBoard_ = nullptr;
    NormalPieceData currentNormalPieceData_;
    std::vector<Engine::Subscription> subscriptions_;
};

// A tile mesh over the board's cells that a caller can flash by fading its alpha along a curve.
class VisualBoardBackgroundHighlight final : public VisualSystem {
public:
    static constexpr const char* AlphaMultiplier = "_AlphaMultiplier";

    VisualBoardBackgroundHighlight() = default;
    VisualBoardBackgroundHighlight(const VisualBoardBackgroundHighlight& other)
        : VisualSystem(other), durationPerIteration(other.durationPerIteration), iterations(other.iterations),
          fadeCurve(other.fadeCurve) {}

    Engine::Ref<TileMesh> tileMesh;
    Engine::Ref<Engine::MeshRenderer> mesh;
    float durationPerIteration = 0.4f;
    int iterations = 2;
    Engine::AnimationCurve fadeCurve;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    Fibers::Routine Highlight();
    void Reset();

private:
    void SetAlpha(float alpha);
    void SetShown(bool shown);
};

} // namespace BoardEngine
