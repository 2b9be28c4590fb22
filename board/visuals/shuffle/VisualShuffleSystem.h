#pragma once

#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoardEngine {

class BlastShuffleSystem;
class GameBoard;
class ShuffleBusyState;
class VisualBoard;
class VisualNormalPieceSystem;
class VisualPiece;
struct Coord;

// The depth a shuffled piece's view gets on top of its place; it can close in on the board over
// the last stretch of the flight.
class ShuffleDepthOffsetProvider final : public IDepthOffsetProvider {
public:
    ShuffleDepthOffsetProvider(float offset, const ShuffleBusyState* shuffleBusyState, bool useOriginalOffset)
        : shuffleBusyState_(shuffleBusyState), useOriginalOffset_(useOriginalOffset),
          startOffsetDistance_(offset < 0.0f ? -offset : offset), currentOffset_(offset) {}

    float GetOffset() override { return currentOffset_; }
    void Step();

private:
    const ShuffleBusyState* shuffleBusyState_;
    bool useOriginalOffset_;
    float startOffsetDistance_;
    float currentOffset_;
    float currentSpeed_ = 0.0f;
    float lastPosition_ = 0.0f;
};

// Shows the board's shuffle: each shuffled piece flies to its new cell on an arc, grows and
// shrinks on the way and is drawn in front during the middle of its flight; normal pieces keep
// their icon meanwhile.
class VisualShuffleSystem final : public VisualSystem, public IPositioningMovementAnimation {
public:
    VisualShuffleSystem() = default;
    VisualShuffleSystem(const VisualShuffleSystem& other)
        : VisualSystem(other), shufflePieces(other.shufflePieces), perXValue(other.perXValue),
          perYValue(other.perYValue), baseOffSet(other.baseOffSet), bezierWeight(other.bezierWeight),
          bezierProgressCurve(other.bezierProgressCurve), scaleCurve(other.scaleCurve),
          shuffleIconChangeDelay(other.shuffleIconChangeDelay),
          shuffleFrontDepthBoost(other.shuffleFrontDepthBoost),
          depthBoostStartProgress(other.depthBoostStartProgress),
          depthBoostEndProgress(other.depthBoostEndProgress) {}

    // Ids of the piece types this system flies.
    std::vector<std::string> shufflePieces;
    float perXValue = 0.0f;
    float perYValue = 0.0f;
    float baseOffSet = 0.0f;
    float bezierWeight = 0.0f;
    Engine::AnimationCurve bezierProgressCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float shuffleIconChangeDelay = 0.0f;
    float shuffleFrontDepthBoost = -5.0f;
    float depthBoostStartProgress = 0.2f;
    float depthBoostEndProgress = 0.93f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    void Move(VisualPiece& visualPiece, Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 offset,
              float positionNormalized) override;
    float CalculateOffset(Coord destination) const;
    // The arc's point at shuffle progress `normalized`, before the view's offset.
    Engine::Vector3 ArcPoint(Engine::Vector3 from, Engine::Vector3 to, float normalized) const;
    // Whether a flight at this progress is drawn in front of the other pieces.
    bool IsInFront(float progress) const {
        return depthBoostStartProgress <= progress && progress <= depthBoostEndProgress;
    }
    // Steps the providers and sets the depths of the flying views, once per rendered frame.
    void StepFrame();

    std::size_t ShufflingCount() const { return visualShufflingPieces_.size(); }
    bool IsShuffling(VisualPiece* view) const { return visualShufflingPieces_.contains(view); }
    Engine::Vector3 BaseScale() const { return baseScale_; }

protected:
    void Update() override { StepFrame(); }
    // The views may be gone already: only forget them.
    void OnDestroy() override {
        subscriptions_.clear();
        visualShufflingPieces_.clear();
    }

private:
    void OnShuffleStarted();
    void OnShuffleEnded();

    std::set<std::string> validShuffleIds_;
    std::map<VisualPiece*, std::unique_ptr<ShuffleDepthOffsetProvider>> visualShufflingPieces_;
    Engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
    GameBoard* gameBoard_ = nullptr;
    BlastShuffleSystem* shuffleSystem_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    VisualNormalPieceSystem* visualNormalPieceSystem_ = nullptr;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
