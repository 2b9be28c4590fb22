/*
 * Describes the shuffle wheel as a set of tunable fields plus one coroutine, AnimationLogic, that
 * reads them. The class adds no fields for progress: elapsed time and the flags for sounds already
 * played live in the coroutine, so each run starts from fresh values.
 */
#pragma once

#include "board/rules/boosters/BoosterTypes.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class TextureQuad;

// The shuffle booster's view: a wheel played over the board with particles, an optional fading
// background, four timed sounds and a haptic sequence. It ends with its own animation, whatever
// the logic's shuffle does.
class VisualBoosterShuffle final : public VisualBooster<BoosterShuffle> {
public:
    using Sound = std::shared_ptr<const AudioCore::SoundEffectAsset>;

    VisualBoosterShuffle() = default;
    // The fields are copied one by one, so a newly added field must be listed here too, or copies
    // will silently carry its default value.
    VisualBoosterShuffle(const VisualBoosterShuffle& other)
        : VisualBooster(other), offSet(other.offSet), spine(other.spine), animationName(other.animationName),
          particles(other.particles), useBackgroundFading(other.useBackgroundFading),
          fadeBackground(other.fadeBackground), fadeBackgroundDuration(other.fadeBackgroundDuration),
          alphaCurve(other.alphaCurve), openWheelAudio(other.openWheelAudio),
          spinWheelAudio(other.spinWheelAudio),
          playSpinWheelAudioAtAnimationTime(other.playSpinWheelAudioAtAnimationTime),
          shufflePiecesAudio(other.shufflePiecesAudio),
          playShufflePiecesAudioAtAnimationTime(other.playShufflePiecesAudioAtAnimationTime),
          closeWheelAudio(other.closeWheelAudio),
          playCloseWheelAudioAtAnimationTime(other.playCloseWheelAudioAtAnimationTime),
          hapticFeedbackSequence(other.hapticFeedbackSequence) {}

    // Applied as the local position at the start of each run, replacing the position the view was
    // spawned at.
    Engine::Vector3 offSet;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animationName;
    Engine::Ref<Engine::ParticleSystem> particles;
    // Switches only the curve-driven fade. The background's alpha is set to zero at the start and
    // end of a run either way.
    bool useBackgroundFading = false;
    Engine::Ref<TextureQuad> fadeBackground;
    // The time in seconds that corresponds to 1.0 on alphaCurve. Zero or less disables the fade.
    float fadeBackgroundDuration = 1.0f;
    Engine::AnimationCurve alphaCurve;
    Sound openWheelAudio;
    Sound spinWheelAudio;
    // Counted in seconds from the start of the wait loop, not as a share of the animation. Zero
    // plays the sound on the first frame after the start.
    float playSpinWheelAudioAtAnimationTime = 0.0f;
    Sound shufflePiecesAudio;
    float playShufflePiecesAudioAtAnimationTime = 0.0f;
    Sound closeWheelAudio;
    float playCloseWheelAudioAtAnimationTime = 0.0f;
    HapticSequence hapticFeedbackSequence;

    // The target does not matter, because AnimationLogic repositions the view from offSet.
    Coord GetEffectSpawnPos(Coord, VisualBoard&) override { return Coord(0, 0); }
    void SetupBoosterPlacement(VisualBoard&) override {}

protected:
    Fibers::Routine AnimationLogic(BoosterShuffle& definition, VisualBoard& visualBoard,
                                   std::shared_ptr<void> stateData) override;
    using VisualBooster<BoosterShuffle>::AnimationLogic;

private:
    void SetBackgroundAlpha(float alpha);
};

} // namespace BoardEngine
