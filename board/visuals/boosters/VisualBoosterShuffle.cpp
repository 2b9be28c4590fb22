/*
 * Plays the shuffle view as one coroutine. It clears what an earlier use may have left, places the
 * view next to the board in the hierarchy, starts the opening effects, and then counts frame time
 * until the skeleton reports that its animation is complete. That one clock drives both the
 * background fade and the later sounds, so neither advances once the loop ends.
 */
#include "board/visuals/boosters/VisualBoosterShuffle.h"

#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/quads/TextureQuad.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/ParticleSystem.h"

namespace BoardEngine {

void VisualBoosterShuffle::SetBackgroundAlpha(float alpha) {
    if (TextureQuad* quad = fadeBackground.get()) quad->SetAlpha(alpha);
}

Fibers::Routine VisualBoosterShuffle::AnimationLogic(BoosterShuffle& /*definition*/, VisualBoard& visualBoard,
                                                     std::shared_ptr<void> /*stateData*/) {
    if (Engine::ParticleSystem* p = particles.get()) {
        p->Stop();
        p->Clear();
    }
    SetBackgroundAlpha(0.0f);
    bool spinPlayed = false;
    bool shufflePlayed = false;
    bool closePlayed = false;
    // The board may go away while the coroutine is suspended, so after the first yield it is
    // reached only through this reference and checked before use.
    const Engine::Ref<VisualBoard> board(&visualBoard);
    // Parent first, then position: offSet is measured in the space of the board's parent.
    transform()->SetParent(visualBoard.transform()->parent(), false);
    transform()->SetLocalPosition(offSet);
    const auto play = [&board](const Sound& sound) {
        if (VisualBoard* b = board.get(); b != nullptr && sound != nullptr) b->SoundPlayer().Play(sound);
    };
    play(openWheelAudio);
    if (Engine::ParticleSystem* p = particles.get()) p->Play();
    // Without a skeleton this stays false, the loop is skipped, and the timed sounds and the fade
    // do not happen.
    bool running = false;
    // This use's own handler, dropped with the use.
    Engine::Subscription completed;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false);
        running = true;
        // The handler writes to a local of this coroutine. The subscription is declared after that
        // local, so it is destroyed first. With no entry to compare against, any completed track
        // ends the run.
        completed = skeleton->AnimationState().Complete.Subscribe(
            [&running, entry](Engine::Skeletal::TrackEntry& done) {
                if (entry == nullptr || &done == entry.get()) running = false;
            });
    }
    // Played twice on purpose: the two plays overlap into the wheel's opening.
    play(openWheelAudio);
    if (IVisualHapticFeedbackSystem* haptics = visualBoard.VisualHapticFeedbackSystem();
        haptics != nullptr && hapticFeedbackSequence != nullptr)
        haptics->PlaySequence(hapticFeedbackSequence, 0.0f);
    float t = 0.0f;
    while (running) {
        co_yield nullptr;
        t += Engine::Time::deltaTime();
        // The check also guards the division. With a duration of 2, a time of 0.5 reads the curve
        // at 0.25 and a time of 3 reads it at 1.5.
        if (useBackgroundFading && fadeBackgroundDuration > 0.0f)
            SetBackgroundAlpha(alphaCurve.Evaluate(t / fadeBackgroundDuration));
        // Frames rarely land exactly on the cue time, so the test is "reached or passed" and the
        // flag keeps the sound to one play. A cue later than the animation's end is not heard.
        if (!spinPlayed && t >= playSpinWheelAudioAtAnimationTime) {
            spinPlayed = true;
            play(spinWheelAudio);
        }
        if (!shufflePlayed && t >= playShufflePiecesAudioAtAnimationTime) {
            shufflePlayed = true;
            play(shufflePiecesAudio);
        }
        if (!closePlayed && t >= playCloseWheelAudioAtAnimationTime) {
            closePlayed = true;
            play(closeWheelAudio);
        }
    }
    // The curve need not end at zero, so the background is hidden explicitly.
    SetBackgroundAlpha(0.0f);
    if (VisualBoard* still = board.get()) transform()->SetParent(still->transform(), false);
}

} // namespace BoardEngine
