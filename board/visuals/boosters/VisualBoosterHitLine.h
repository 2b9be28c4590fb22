/*
 * Splits the line boosters' views into a shared driving tool and two thin views built on it. The
 * tool asks its derived class just two things, which way it drives and how to show or hide its
 * picture. Each view joins that tool to `VisualBooster`, and its `AnimationLogic` sets the tool
 * up, plays its entrance and then runs the drive. Settings are public fields that are copied with
 * the view.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/boosters/BoosterHitLine.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class GameBoard;
struct BoosterHitLineState;

// What the rake and the lawn mower share: a tool that drives along the swept line from its
// origin at the sweep's speed, with a trail over the board and a bounce, until the logic reports
// the sweep complete. It never touches the board.
class VisualBoosterHitLineTool {
public:
    // How near the tool must come, in cells along its drive, for the trail to start or stop.
    static constexpr float MinDistance = 0.15f;
    // Cells beyond the last enabled cell at which the trail stops emitting.
    static constexpr float RakeParticlesOffset = 1.5f;

    // Takes the quarter turn and the bounce, while the tool's own transform takes the drive, so
    // neither movement overwrites the other.
    Engine::Ref<Engine::Transform> rotationPivot;
    float rakeJumpDistance = 0.1f;
    // Radians a second: at 3 a full swing takes about 2.1 seconds.
    float jumpSpeed = 3.0f;
    // Shift, in cells, of the tool's starting place from the sweep's origin.
    Engine::Vector2 offset;
    // Switched on by `SetupTool` and off when the sweep completes.
    Engine::Ref<Engine::GameObject> particlesObject;
    // Null entries are skipped.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
    HapticSequence hapticFeedbackSequence;

    Coord BoardStart() const { return boardStart_; }
    Coord BoardEdge() const { return boardEdge_; }
    Engine::Vector3 TargetBoardEdgePosition() const { return targetBoardEdgePosition_; }
    float JumpAnimTime() const { return jumpAnimTime_; }
    bool TrailStarted() const { return trailStarted_; }
    bool TrailStopped() const { return trailStopped_; }

protected:
    VisualBoosterHitLineTool() = default;
    VisualBoosterHitLineTool(const VisualBoosterHitLineTool& other) = default;
    // Protected, so code outside the hierarchy cannot delete a view through this base.
    virtual ~VisualBoosterHitLineTool() = default;

    // Rake: down the column (y); mower: along the row (x).
    virtual bool Vertical() const = 0;
    // `SetupTool` shows the picture; hiding it is left to the derived views, at their start and
    // after the drive.
    virtual void ShowPicture(bool shown) = 0;

    void FindBoardEdges(const GameBoard& board, Coord start);
    void SetupTool(Engine::Transform& tool, const GameBoard& board, const BoosterHitLineState& line);
    // `tool` is a plain pointer and must outlive the routine, whereas `line` is shared.
    Fibers::Routine MoveTool(Engine::Transform* tool, std::shared_ptr<BoosterHitLineState> line);
    void Bounce(float deltaTime);
    void PlayHaptics(VisualBoard& visualBoard) const;

private:
    void SetParticles(bool play, bool clear);

    // Phase of the bounce in radians. `SetupTool` does not reset it, so the swing carries on from
    // one drive to the next.
    float jumpAnimTime_ = 0.0f;
    Coord boardStart_;
    Coord boardEdge_;
    Engine::Vector3 targetBoardEdgePosition_;
    // Set once in a drive, so that the trail is started and stopped a single time even though the
    // tool spends several frames near each point.
    bool trailStarted_ = false;
    bool trailStopped_ = false;
};

// The column booster's view: a rake that comes in with its own animation and rakes down.
class VisualBoosterHitColumn final : public VisualBooster<BoosterHitColumn>, public VisualBoosterHitLineTool {
public:
    VisualBoosterHitColumn() = default;
    // Written out by hand: a field added to this class must be added here too, or copies get its
    // default.
    VisualBoosterHitColumn(const VisualBoosterHitColumn& other)
        : VisualBooster(other), VisualBoosterHitLineTool(other), spine(other.spine),
          initialAnimationName(other.initialAnimationName), idleAnimationName(other.idleAnimationName),
          waitForInitialAnimationDuration(other.waitForInitialAnimationDuration) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string initialAnimationName;
    std::string idleAnimationName;
    // Seconds from the start of the entrance animation to the start of the drive.
    float waitForInitialAnimationDuration = 0.0f;

    Coord GetEffectSpawnPos(Coord target, VisualBoard&) override { return target; }
    void SetupBoosterPlacement(VisualBoard&) override {}

protected:
    Fibers::Routine AnimationLogic(BoosterHitColumn& definition, VisualBoard& visualBoard,
                                   std::shared_ptr<void> stateData) override;
    using VisualBooster<BoosterHitColumn>::AnimationLogic;
    bool Vertical() const override { return true; }
    void ShowPicture(bool shown) override;
    // Hidden until `SetupTool` has put the tool in its place.
    void Start() override { ShowPicture(false); }
    void Update() override;

private:
    Fibers::Routine Rake(GameBoard* board, VisualBoard* visualBoard,
                         std::shared_ptr<BoosterHitLineState> line);
};

// The row booster's view: a lawn mower that drives from the row's left end.
class VisualBoosterHitRow final : public VisualBooster<BoosterHitRow>, public VisualBoosterHitLineTool {
public:
    // Must match the name of the parameter in the mower's animator controller.
    static constexpr const char* IsDrivingParameter = "IsDriving";

    VisualBoosterHitRow() = default;
    VisualBoosterHitRow(const VisualBoosterHitRow& other)
        : VisualBooster(other), VisualBoosterHitLineTool(other), lawnMowerAnimator(other.lawnMowerAnimator) {}

    Engine::Ref<Engine::Animator> lawnMowerAnimator;

    Coord GetEffectSpawnPos(Coord target, VisualBoard&) override { return target; }
    void SetupBoosterPlacement(VisualBoard&) override {}

protected:
    Fibers::Routine AnimationLogic(BoosterHitRow& definition, VisualBoard& visualBoard,
                                   std::shared_ptr<void> stateData) override;
    using VisualBooster<BoosterHitRow>::AnimationLogic;
    bool Vertical() const override { return false; }
    void ShowPicture(bool shown) override;
    void Start() override { ShowPicture(false); }
    void Update() override;

private:
    static int IsDrivingHash();
    Fibers::Routine Mow(GameBoard* board, VisualBoard* visualBoard,
                        std::shared_ptr<BoosterHitLineState> line);
};

} // namespace BoardEngine
