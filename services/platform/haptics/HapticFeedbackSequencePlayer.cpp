/*
 * Plays sequences as coroutines in two layers: one long-lived fiber steps a runner, and the runner
 * steps the playing sequences. Play only hands a new routine to the runner, so a second call does
 * not replace the first.
 */
#include "services/platform/haptics/HapticFeedbackSequencePlayer.h"

#include "core/fibers/FiberHelper.h"

namespace KorvaneModules::HapticFeedback {

HapticFeedbackSequencePlayer::HapticFeedbackSequencePlayer(
    std::shared_ptr<IHapticFeedback> hapticFeedback, std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger)
    : hapticFeedback_(std::move(hapticFeedback)), debugLogger_(std::move(debugLogger)) {
    // Started last, once the runner exists. The fiber is declared after runner_ and so is
    // destroyed before it, which keeps StepRunner from touching a dead runner.
    fiber_.Start(StepRunner());
}

HapticFeedbackSequencePlayer::~HapticFeedbackSequencePlayer() = default;

Fibers::Routine HapticFeedbackSequencePlayer::StepRunner() {
    for (;;) {
        runner_.Step();
        // Without this yield the loop would never give control back.
        co_yield nullptr;
    }
}

void HapticFeedbackSequencePlayer::Play(std::shared_ptr<const HapticFeedbackSequence> sequence,
                                        float initialDelay) {
    if (sequence == nullptr) return;
    runner_.Run(PlaySequence(hapticFeedback_, debugLogger_, std::move(sequence), initialDelay));
}

void HapticFeedbackSequencePlayer::Play(const std::string& sequenceId, float initialDelay) {
    Play(database_.Get(sequenceId), initialDelay);
}

// Static, with pointers taken by value: the coroutine frame owns its shares, so the sequence stays
// alive across waits.
Fibers::Routine HapticFeedbackSequencePlayer::PlaySequence(
    std::shared_ptr<IHapticFeedback> hapticFeedback, std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger,
    std::shared_ptr<const HapticFeedbackSequence> sequence, float initialDelay) {
    // Zero or a negative delay skips the wait altogether.
    if (initialDelay > 0.0f) co_yield Fibers::FiberHelper::Wait(initialDelay);
    debugLogger->LogPlaySequence(*sequence);
    for (int i = 0; i < sequence->Count(); ++i) {
        const HapticFeedbackSequenceStep step = *sequence->Get(i);
        if (step.IsDelayEntry())
            co_yield Fibers::FiberHelper::Wait(step.delay);
        else
            hapticFeedback->StartHapticFeedback(step.hapticFeedbackType, false);
    }
}

} // namespace KorvaneModules::HapticFeedback
