#pragma once

#include "board/visuals/board/ICustomInvalidInputVisuals.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class ColorableState;
class IPiece;

// Reactions a view plays in place of the default wobble when its piece is tapped but cannot be
// used. Each restores what it animates however its routine ends, terminated included. Unset
// transforms stand for the component's own; click effects stand in front of the piece.

// Squeezes `pivot` by the two curves over normalised time, then gives it its scale back.
class CustomInputSqueeze final : public Engine::ScriptBehaviour, public ICustomInvalidInputVisuals {
public:
    CustomInputSqueeze() = default;
    CustomInputSqueeze(const CustomInputSqueeze&) = default;

    Engine::Ref<Engine::Transform> pivot;
    Engine::AnimationCurve xCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve yCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float duration = 0.25f;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
};

// Suppresses the default wobble: the view shows nothing at all.
class CustomInputVisualsNoReaction final : public Engine::ScriptBehaviour, public ICustomInvalidInputVisuals {
public:
    CustomInputVisualsNoReaction() = default;
    CustomInputVisualsNoReaction(const CustomInputVisualsNoReaction&) = default;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
};

// A wobble chosen by the piece's hit points (1 for a piece without health); none matching plays
// only the click effect.
class CustomPerHpInputShake final : public Engine::ScriptBehaviour, public ICustomInvalidInputVisuals {
public:
    struct HpShake {
        std::int32_t health = 1;
        float maxAngle = 10.0f;
        float duration = 0.0f;
        Engine::AnimationCurve wobbleCurve;
    };

    CustomPerHpInputShake() = default;
    CustomPerHpInputShake(const CustomPerHpInputShake&) = default;

    std::vector<HpShake> hpShakes;
    const Engine::GameObject* clickEffect = nullptr;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
};

// Wobbles `shakePivot`, with the click effect at the pivot's place on the view.
class LargePiecesInputShake final : public Engine::ScriptBehaviour, public ICustomInvalidInputVisuals {
public:
    LargePiecesInputShake() = default;
    LargePiecesInputShake(const LargePiecesInputShake&) = default;

    Engine::Ref<Engine::Transform> shakePivot;
    float maxAngle = 10.0f;
    float duration = 0.0f;
    Engine::AnimationCurve wobbleCurve;
    const Engine::GameObject* clickEffect = nullptr;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
};

// Wobbles the component's own transform.
class SmallPiecesInputShake final : public Engine::ScriptBehaviour, public ICustomInvalidInputVisuals {
public:
    SmallPiecesInputShake() = default;
    SmallPiecesInputShake(const SmallPiecesInputShake&) = default;

    float maxAngle = 10.0f;
    float duration = 0.0f;
    Engine::AnimationCurve wobbleCurve;
    const Engine::GameObject* clickEffect = nullptr;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
};

// Plays a skeleton animation once with tap particles tinted by the piece's colour; the skeleton
// stays enabled afterwards.
class SpineAnimationInvalidInputVisual final : public Engine::ScriptBehaviour,
                                               public ICustomInvalidInputVisuals {
public:
    SpineAnimationInvalidInputVisual() = default;
    // The colour state belongs to the piece reacted for, never to a copy.
    SpineAnimationInvalidInputVisual(const SpineAnimationInvalidInputVisual& other)
        : ScriptBehaviour(other), spine(other.spine), animation(other.animation),
          tapParticles(other.tapParticles) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animation;
    std::vector<const Engine::GameObject*> tapParticles;
    ColorableState* colorableState = nullptr;

    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
    void PlayTapParticles(VisualPiece* visualPiece, VisualBoard* visualBoard);

private:
    // A pooled view is bound to other pieces: the colour state is taken again for a new piece
    // rather than read from one that may be gone.
    const IPiece* colorablePiece_ = nullptr;
};

} // namespace BoardEngine
