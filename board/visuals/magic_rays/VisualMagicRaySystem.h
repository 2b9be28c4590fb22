#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace BoardEngine {

class GameBoard;
class VisualPiece;

enum class RayPhase : std::int32_t { Animating = 0, Complete = 1 };

// One ray from a magic piece's view to a target view, in board space.
class MagicRayData {
public:
    MagicRayData(VisualPiece* magic, VisualPiece* target, MatchColors color);

    VisualPiece* Magic() const { return magic_.get(); }
    VisualPiece* VisualTarget() const { return target_.get(); }
    MatchColors Color;
    RayPhase phase = RayPhase::Animating;
    float phaseTimer = 0.0f;
    float towardsProgress = 0.0f;
    float fromProgress = 0.0f;
    float delay = 0.0f;
    float WasDelayedBy = 0.0f;
    std::int32_t spriteSheetRow = 1;
    float spriteSheetRowTimer = 0.0f;
    bool InvokedImpactAlready = false;
    // Set by a listener once it has shown the impact.
    bool VisualizedImpact = false;
    Engine::Vector3 RayOffsetStartPosition;
    float AnimationEndTime = 0.0f;
    Engine::Vector3 lastTargetPosition;
    bool wasTargetRemoved = false;
    // Held by the ray, so a finished ray leaves its target's list.
    Engine::Subscription targetRemoved;

    // The target's place, or the last place taken from it once it is gone.
    Engine::Vector3 GetTargetPosition();
    static Engine::Vector3 GetPiecePositionForRay(const VisualPiece& piece);

private:
    Engine::Ref<VisualPiece> magic_;
    Engine::Ref<VisualPiece> target_;
};

struct MagicRayPieceTint {
    BoardEngine::MatchColors MatchColors = BoardEngine::MatchColors::None;
    Engine::Color Color = Engine::Color::white;
    // Half the ray's width, on each side of its centre line.
    float Width = 0.6f;
};

// One drawn mesh that every live ray of the board shares.
class RayMesh {
public:
    Engine::Ref<Engine::MeshRenderer> Renderer;
    Engine::Ref<Engine::MeshFilter> Filter;
    Engine::AnimationCurve AlphaCurveForColor = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve AlphaCurveForTrail = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    std::vector<MagicRayPieceTint> MagicRayPieceTintData{MagicRayPieceTint{}};
    std::vector<std::shared_ptr<MagicRayData>> Rays;

    void Initialize();
    void AddRay(std::shared_ptr<MagicRayData> ray) { Rays.push_back(std::move(ray)); }
    void RemoveRay(const std::shared_ptr<MagicRayData>& ray);
    bool IsDone() const { return Rays.empty(); }
    void UpdateMesh(std::vector<Engine::Vector3> vertices, std::vector<Engine::Vector2> uvs,
                    std::vector<int> triangles, std::vector<Engine::Color> colors);
    void Dispose();
    void SetRendererEnabled(bool enabled);
    const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return mesh_; }
    const MagicRayPieceTint& TintFor(MatchColors color) const;

private:
    std::shared_ptr<Engine::Mesh> mesh_;
};

struct VisualMagicRaySettings {
    Engine::AnimationCurve GrowCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
    Engine::AnimationCurve ShrinkCurve = Engine::AnimationCurve::EaseInOut(0.4f, 0.0f, 1.0f, 1.0f);
    float RayDuration = 0.15f;
    float NotifyAboutImpactBeforeHitTime = 0.03f;
    std::int32_t SpriteSheetRowCount = 5;
    float ChangeSpriteSheetRowInterval = 0.1f;
    float MaxStretchedRayWidth = 8.0f;
    RayMesh UVMappedRayMesh;
    RayMesh StretchedRayMesh;
};

// Draws every magic ray of the board into two shared meshes, rebuilt while any ray moves.
class VisualMagicRaySystem final : public VisualSystem {
public:
    VisualMagicRaySystem() = default;
    VisualMagicRaySystem(const VisualMagicRaySystem& other)
        : VisualSystem(other), normalSettings(other.normalSettings), superSettings(other.superSettings) {}

    std::shared_ptr<VisualMagicRaySettings> normalSettings = std::make_shared<VisualMagicRaySettings>();
    std::shared_ptr<VisualMagicRaySettings> superSettings = std::make_shared<VisualMagicRaySettings>();
    // Raised a little before each ray reaches its full duration.
    Engine::Signal<MagicRayData&> OnRayCompleted;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    std::shared_ptr<MagicRayData> StartRay(VisualPiece* magic, VisualPiece* target, MatchColors color,
                                           float delay, Engine::Vector2 rayOffsetStartPosition,
                                           float animationEndTime);
    std::shared_ptr<VisualMagicRaySettings> GetRaySettings(GameBoard& gameBoard) const;
    // One frame of `deltaTime` seconds.
    void Tick(float deltaTime);

    const std::shared_ptr<VisualMagicRaySettings>& ActiveSettings() const { return activeSettings_; }
    const std::vector<std::shared_ptr<MagicRayData>>& DelayedRays() const { return delayedRays_; }
    bool IsRunning() const { return shouldRun_; }

protected:
    void Update() override;

private:
    void JoinMeshes(const std::shared_ptr<MagicRayData>& ray);
    void AnimationPass(float deltaTime);
    // Steps the mesh's rays; builds its geometry only when `draw`.
    void RebuildMesh(RayMesh& mesh, float deltaTime, bool draw);
    std::int32_t RandomRow() const;

    std::shared_ptr<VisualMagicRaySettings> activeSettings_;
    VisualBoard* visualBoard_ = nullptr; // the board whose view stream the rays draw from
    std::vector<RayMesh*> rayMeshes_;
    std::vector<std::shared_ptr<MagicRayData>> delayedRays_;
    std::vector<std::shared_ptr<MagicRayData>> completedRays_;
    bool shouldRun_ = false;
};

} // namespace BoardEngine
