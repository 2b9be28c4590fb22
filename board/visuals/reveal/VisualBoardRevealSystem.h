#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class LevelRegionSystem;
class VisualBoardCamera;
class VisualPiece;

// Marks a piece view that never takes part in the reveal.
class IVisualPieceDontReveal {
public:
    virtual ~IVisualPieceDontReveal() = default;
};

// The reveal's timings; each reveal sets the speed it runs at.
class VisualBoardRevealSettings final : public Engine::ScriptBehaviour {
public:
    VisualBoardRevealSettings() = default;
    VisualBoardRevealSettings(const VisualBoardRevealSettings&) = default;

    Engine::AnimationCurve scalePopAnimation;
    float mainLayerSpreadSpeed = 15.0f;
    float delayBetweenSecondaryLayerPieces = 0.3f;
    float delayBetweenLayers = 0.3f;
    float speedMofidier = 1.0f;

    float SpeedMofidier() const { return speedMofidier; }
    void SetSpeedMofidier(float value) { speedMofidier = value; }
    const Engine::AnimationCurve& ScalePopAnimation() const { return scalePopAnimation; }
    float MainLayerSpeed() const { return mainLayerSpreadSpeed * speedMofidier; }
    float DelayBetweenSecondaryLayerPieces() const {
        return delayBetweenSecondaryLayerPieces / speedMofidier;
    }
    float DelayBetweenLayers() const { return delayBetweenLayers / speedMofidier; }
};

struct PieceToReveal {
    Engine::Ref<VisualPiece> view;
    Coord coord;
    std::int32_t boardLayer = 0;
};

// The board's opening: every view shrinks to nothing, then the bottom and top layers sweep in
// row by row from the left and the rest spreads out from the middle of the bottom row. A board of
// regions pops in at once and, with several, pans from the last region to the active one.
class VisualBoardRevealSystem final : public VisualSystem {
public:
    static constexpr float DelayBeforeRegionsPan = 1.0f;
    static constexpr float PanSecondsPerRegion = 0.8f;

    VisualBoardRevealSystem() = default;
    VisualBoardRevealSystem(const VisualBoardRevealSystem& other) : VisualSystem(other) {}

    Engine::Signal<> OnRevealStart;
    Engine::Signal<> OnRevealComplete;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { animationRunner_.Terminate(); }
    void HidePieces();
    Fibers::Routine RevelPieces(float speedModifier, bool ignoreCenterOnPoint);
    Fibers::Routine RevelRegionsOnly(float speedModifier);

    bool HasAlreadyRevealedBoardOnce() const { return hasAlreadyRevealedBoardOnce_; }
    const std::vector<PieceToReveal>& PiecesToReveal() const { return piecesToReveal_; }
    Coord SpreadOrigin() const;

protected:
    void Update() override;

private:
    void TriggerPieceRevealAnimation(const PieceToReveal& entry);
    Fibers::Routine PopPiece(Engine::Ref<VisualPiece> view);
    Fibers::Routine RowSweep();
    Fibers::Routine Spread();
    Fibers::Routine PanToActiveRegion();

    VisualBoard* visualBoard_ = nullptr;
    GameBoard* gameBoard_ = nullptr;
    VisualBoardRevealSettings* settings_ = nullptr;
    LevelRegionSystem* regionSystem_ = nullptr;
    VisualBoardCamera* boardCamera_ = nullptr;
    std::vector<PieceToReveal> piecesToReveal_;
    std::int32_t minX_ = 0;
    std::int32_t maxX_ = 0;
    bool hasAlreadyRevealedBoardOnce_ = false;
    // Stepped by this system every rendered frame and ended with the visual board.
    Fibers::FiberRunner animationRunner_{Fibers::FiberBucket::Manual};
    Engine::Subscription cameraChanged_;
};

} // namespace BoardEngine
