#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;
class VisualPiece;

struct VisualOverlayPieceHidingSettings {
    Engine::AnimationCurve scaleDownCurve;
    float scaleDownTime = 0.0f;
    float scaleDownDelay = 0.0f;
    Engine::AnimationCurve scaleUpCurve;
    float scaleUpTimePieceDestroyed = 0.0f;
    float scaleUpTimeHiddenPieceMoved = 0.0f;

    const Engine::AnimationCurve& ScaleDownCurve() const { return scaleDownCurve; }
    float ScaleDownTime() const { return scaleDownTime; }
    float ScaleDownDelay() const { return scaleDownDelay; }
    const Engine::AnimationCurve& ScaleUpCurve() const { return scaleUpCurve; }
    float ScaleUpTimePieceDestroyed() const { return scaleUpTimePieceDestroyed; }
    float ScaleUpTimeHiddenPieceMoved() const { return scaleUpTimeHiddenPieceMoved; }
};

// The scale of a covered view: almost nothing, except for the kinds that stay whole and are only
// pushed back.
struct OverlayHiddenPieceTargetScaleGetter {
    static constexpr float SCALE_MULTIPLIER = 0.01f;
    static const std::map<std::string, float>& ScaleMap();
    static Engine::Vector3 Get(const VisualPiece& visualPiece, Engine::Vector3 originalScale);
};

// One view's hiding under an overlay: shrunk and pushed back, or whole again. It lives as long
// as the view, through its stays in the pool.
class OverlayHiddenPiece {
public:
    enum class State { Hiding = 0, Hidden = 1, Showing = 2, Shown = 3 };

    class DepthOffsetProvider final : public IDepthOffsetProvider {
    public:
        static constexpr float Offset = 1000.0f;
        float GetOffset() override { return Offset; }
    };

    OverlayHiddenPiece(VisualPiece& visualPiece, const VisualOverlayPieceHidingSettings& settings);
    OverlayHiddenPiece(const OverlayHiddenPiece&) = delete;
    OverlayHiddenPiece& operator=(const OverlayHiddenPiece&) = delete;
    ~OverlayHiddenPiece() { animationFiber_.Terminate(); }

    void Hide();
    void Show(float time);
    void HideInstant();
    void ShowInstant();

    State TestCurrentState() const { return currentState_; }
    Engine::Vector3 InitialScale() const { return initialScale_; }
    Engine::Vector3 TargetScale() const { return targetScale_; }
    DepthOffsetProvider* GetDepthOffsetProvider() { return &depthOffsetProvider_; }

private:
    Fibers::Routine Scale(float delay, float time, Engine::AnimationCurve curve, Engine::Vector3 start,
                          Engine::Vector3 end, bool depthOffset, State endState);
    void SetScale(Engine::Vector3 scale);
    void SetDepthOffset(bool on);
    void OnViewBound();

    Engine::Ref<VisualPiece> visualPiece_;
    const VisualOverlayPieceHidingSettings& settings_;
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Update};
    DepthOffsetProvider depthOffsetProvider_;
    Engine::Vector3 initialScale_;
    Engine::Vector3 targetScale_;
    State currentState_ = State::Shown;
    Engine::Subscription wasCreated_;
};

// The hide and show requests of a frame, applied together at its end, and a record per view.
class OverlayHiddenPieceCollection {
public:
    OverlayHiddenPieceCollection(VisualBoard& visualBoard, const VisualOverlayPieceHidingSettings& settings)
        : visualBoard_(visualBoard), settings_(settings) {}

    void QueueHiding(IPiece* piece, bool instant);
    void QueueShowing(IPiece* piece, float time);
    OverlayHiddenPiece* Get(IPiece* piece);
    // Showings first, then hidings, each in the order asked.
    void Update();
    void OnHiddenPieceDeathSequenceStarted(IPiece* piece);
    // Shows again any view left shrunk after its piece left the covered cells.
    void EnsurePiecesAreShown(const std::unordered_set<Coord>& overlayPositions);

    std::size_t HiddenCount() const { return currentlyHiddenPieces_.size(); }
    OverlayHiddenPiece* TestGet(IPiece* piece) { return Get(piece); }
    std::size_t QueuedCount() const { return queuedShowings_.size() + queuedHidings_.size(); }

private:
    struct QueuedShowing {
        IPiece* piece;
        float time;
    };
    struct QueuedHiding {
        IPiece* piece;
        bool instant;
    };

    VisualBoard& visualBoard_;
    const VisualOverlayPieceHidingSettings& settings_;
    std::unordered_map<const VisualPiece*, std::unique_ptr<OverlayHiddenPiece>> overlayHiddenPieces_;
    std::vector<QueuedShowing> queuedShowings_;
    std::vector<QueuedHiding> queuedHidings_;
    std::vector<IPiece*> currentlyHiddenPieces_;
};

// Pieces under an overlay are not drawn: their views shrink to almost nothing and go far back,
// and grow again when the piece leaves the covered cell or the overlay dies.
class VisualOverlayPieceSystem final : public VisualSystem {
public:
    VisualOverlayPieceSystem() = default;
    VisualOverlayPieceSystem(const VisualOverlayPieceSystem& other)
        : VisualSystem(other), hidingSettings(other.hidingSettings) {}

    VisualOverlayPieceHidingSettings hidingSettings;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;

    const std::unordered_set<Coord>& OverlayPositions() const { return overlayPositions_; }
    OverlayHiddenPieceCollection* Collection() const { return overlayHiddenPieceCollection_.get(); }

protected:
    void Update() override;
    void OnDestroy() override { CleanUp(); }

private:
    void WatchOverlay(IPiece& overlay, ICell& cell);
    void OnPieceAttached(IPiece* piece);
    void OnPieceDetached(IPiece* piece);
    void OnOverlayDeathSequenceStarted(IPiece* overlay, Coord at);
    void OnPieceRemoved(IPiece* piece);
    bool ShouldHideInstantly(const IPiece& piece) const;

    GameBoard* gameBoard_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    std::unordered_set<Coord> overlayPositions_;
    std::unique_ptr<OverlayHiddenPieceCollection> overlayHiddenPieceCollection_;
    std::unordered_map<Coord, std::vector<Engine::Subscription>> cellSubscriptions_;
    std::map<IPiece*, Engine::Subscription> destinationWatches_;
    std::vector<Engine::Subscription> subscriptions_;
};

// The overlay's own effect: one of two skeletons, posed at the end of its idle, then one
// animation played through.
class OverlayPieceBoardEffect final : public BoardEffect {
public:
    OverlayPieceBoardEffect() = default;
    OverlayPieceBoardEffect(const OverlayPieceBoardEffect& other)
        : BoardEffect(other), skeleton1(other.skeleton1), skeleton2(other.skeleton2),
          idleAnimation(other.idleAnimation), animation(other.animation) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeleton1;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeleton2;
    std::string idleAnimation;
    std::string animation;

    void Initialize(bool useAlternateSkeleton);
    Engine::Skeletal::SkeletonAnimation* ActiveSkeleton() const { return activeSkeleton_.get(); }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> activeSkeleton_;
};

// The overlay on the goal panel: one look whatever the colours.
class VisualOverlayGoalPiece final : public VisualGoalPiece {
public:
    VisualOverlayGoalPiece() = default;
    VisualOverlayGoalPiece(const VisualOverlayGoalPiece& other) : VisualGoalPiece(other) {}
    void Initialize(MatchColors) override {}
};

} // namespace BoardEngine
