/*
 * Declares the components that show mud over a normal piece, its reaction to taps and portals, and
 * the turning of a mud ball in flight. Public fields are settings filled in on a template, while
 * private members are working state set up at run time. The copy constructors carry over just the
 * settings, so a new public field has to be added to its class's copy constructor or clones will
 * fall back to the default. The overlay and its shaker read the same MudOverlayState, and the
 * invalid-input visuals reach the current picture through the overlay.
 */
#pragma once

#include "board/visuals/board/ICustomInvalidInputVisuals.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/ParticleSystem.h"

#include <memory>
#include <vector>

class VisualSprite;

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class IPiece;
class MudOverlayState;
class VisualNormalPieceShaker;

// Mud over a normal piece: one of its pictures, faded in, drawn just in front of the covered
// piece's view, hidden over fall-through cells.
class VisualMudOverlay final : public VisualComponent {
public:
    static constexpr float VisualsRootY = 0.036f;

    VisualMudOverlay() = default;
    // The chosen picture, the state pointer and the fade stay at their defaults in a copy;
    // OnInitialized sets them for the copy's own piece.
    VisualMudOverlay(const VisualMudOverlay& other)
        : VisualComponent(other), uiSprites(other.uiSprites), visualsRoot(other.visualsRoot),
          fadeInDuration(other.fadeInDuration), destroyParticleEffect(other.destroyParticleEffect),
          destroyedSoundEffectAsset(other.destroyedSoundEffectAsset),
          mudOverlayPortalBoardEffect(other.mudOverlayPortalBoardEffect) {}

    // The alternative pictures, of which OnInitialized shows one. Null entries are passed over
    // when switching off, but if one is drawn the mud has no active picture.
    std::vector<Engine::Ref<VisualSprite>> uiSprites;
    Engine::Ref<Engine::Transform> visualsRoot;
    // How long the picture takes to go from clear to opaque, in seconds.
    float fadeInDuration = 0.2f;
    // Borrowed, not owned: the template must outlive this view. Null means no particles.
    const Engine::GameObject* destroyParticleEffect = nullptr;
    std::shared_ptr<const AudioCore::SoundEffectAsset> destroyedSoundEffectAsset;
    // Spawned on portal entry and expected to carry a MudOverlayPortalBoardEffect, which
    // understands the parameters sent along. Null turns the effect off.
    const Engine::GameObject* mudOverlayPortalBoardEffect = nullptr;

    // Null before OnInitialized, and when there are no pictures.
    VisualSprite* ActiveSprite() const { return activeSprite_.get(); }
    MudOverlayState* State() const { return state_; }

    void FollowNormalPiece();
    void OnPortalEntry(IPiece* oldNormalPiece);
    void OnDeathSequenceStarted();

protected:
    void OnInitialized() override;
    void LateUpdate() override;
    // The fade sits in the manual bucket, so it moves on only through this call.
    void Update() override {
        if (!fadeIn_.IsTerminated()) fadeIn_.Step();
    }
    // A fade stopped here isn't resumed on enabling; the next OnInitialized starts a new one from
    // clear.
    void OnDisable() override { fadeIn_.Terminate(); }
    void OnDestroy() override { fadeIn_.Terminate(); }

private:
    Engine::Ref<VisualSprite> activeSprite_;
    // Belongs to the piece, not to the view. Null if the piece has no mud state, in which case
    // following and portal events are off.
    MudOverlayState* state_ = nullptr;
    Fibers::Fiber fadeIn_{Fibers::FiberBucket::Manual};
};

// Moves the mud with the covered piece while that piece shakes.
class VisualMudOverlayMagicShaker final : public VisualComponent {
public:
    VisualMudOverlayMagicShaker() = default;
    // Nothing is carried over, since all of this class's members are looked up again in
    // OnInitialized.
    VisualMudOverlayMagicShaker(const VisualMudOverlayMagicShaker& other) : VisualComponent(other) {}

    void OnPortalEntry(IPiece* piece);

protected:
    void OnInitialized() override;
    void LateUpdate() override;
    // Portal events no longer arrive after this; OnInitialized has to run again to subscribe anew.
    void OnDisable() override { ReleaseSubscriptions(); }

private:
    void FindShaker();

    Engine::Transform* cachedTransform_ = nullptr;
    MudOverlayState* mudOverlayState_ = nullptr;
    // The covered piece's shaker, empty when that piece has none. It is refreshed on portal entry.
    Engine::Ref<VisualNormalPieceShaker> visualNormalPieceShaker_;
};

// A tap that does nothing on mud: a click, and the mud and its piece wobble together.
class MudOverlayInvalidInputVisuals final : public Engine::ScriptBehaviour,
                                            public ICustomInvalidInputVisuals {
public:
    MudOverlayInvalidInputVisuals() = default;
    MudOverlayInvalidInputVisuals(const MudOverlayInvalidInputVisuals& other)
        : ScriptBehaviour(other), ICustomInvalidInputVisuals(other), maxAngle(other.maxAngle),
          duration(other.duration), wobbleCurve(other.wobbleCurve), clickEffect(other.clickEffect),
          visualMudOverlay(other.visualMudOverlay) {}

    // The turn about z, in degrees, that the wobble aims for; wobbleCurve shapes the motion.
    float maxAngle = 12.0f;
    // Shared by the mud and the covered piece, which keeps their wobbles in step.
    float duration = 0.35f;
    Engine::AnimationCurve wobbleCurve;
    const Engine::GameObject* clickEffect = nullptr;
    // Leads to the pivot to shake. If empty, the click loses its pivot offset and just the covered
    // piece wobbles.
    Engine::Ref<VisualMudOverlay> visualMudOverlay;

    Engine::Transform* ShakePivot() const;
    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
    // Where the click goes for a view at `viewPosition`: never above depth -1.
    static Engine::Vector3 ClickPosition(Engine::Vector3 viewPosition, Engine::Vector3 pivotPosition);

private:
    Fibers::Routine ShakePiece(VisualPiece* visualPiece, VisualBoard* visualBoard);
    Fibers::Routine ShakeMudOverlay();
    Fibers::Routine ShakeNormalPiece(VisualPiece* visualPiece, VisualBoard* visualBoard);
    // The one motion used for both targets, so a change here affects mud and piece alike.
    Fibers::Routine Wobble(Engine::Transform* transform);
};

// A copy of the mud picture that stays on the old piece's view while it goes into a portal.
class MudOverlayPortalBoardEffect final : public BoardParticleEffect {
public:
    MudOverlayPortalBoardEffect() = default;
    MudOverlayPortalBoardEffect(const MudOverlayPortalBoardEffect& other)
        : BoardParticleEffect(other), portalPiece(other.portalPiece), pivot(other.pivot) {}

    // Takes over the mud's picture when the effect starts; if no picture was sent, it keeps its
    // own.
    Engine::Ref<VisualSprite> portalPiece;
    // The transform moved along with the old view; the effect's own object stays where it was
    // spawned.
    Engine::Ref<Engine::Transform> pivot;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// Turns a flying mud ball to face where it goes.
class MudBallAlignWithTrajectory final : public Engine::ScriptBehaviour {
public:
    MudBallAlignWithTrajectory() = default;
    MudBallAlignWithTrajectory(const MudBallAlignWithTrajectory& other)
        : ScriptBehaviour(other), rotationSpeed(other.rotationSpeed) {}

    // The share of the remaining turn made per second. Multiplied by the frame time it should stay
    // below 1; at 10, that means frames shorter than 0.1 seconds.
    float rotationSpeed = 10.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Transform* cachedTransform_ = nullptr;
    // Where the ball was at the last update, in world x and y; depth plays no part in its heading.
    Engine::Vector2 previousPosition_;
};

} // namespace BoardEngine
