#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "services/platform/haptics/HapticFeedback.h"

namespace KorvaneModules::HapticFeedback {

// Runs each sequence on a fiber of its own, first stepped on the next frame; several may run at
// once, each step subject to the service's switch and blocker.
class HapticFeedbackSequencePlayer final : public IHapticFeedbackSequencePlayer {
public:
    HapticFeedbackSequencePlayer(std::shared_ptr<IHapticFeedback> hapticFeedback,
                                 std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger);
    ~HapticFeedbackSequencePlayer() override;
    HapticFeedbackSequencePlayer(const HapticFeedbackSequencePlayer&) = delete;
    HapticFeedbackSequencePlayer& operator=(const HapticFeedbackSequencePlayer&) = delete;

    void Play(std::shared_ptr<const HapticFeedbackSequence> sequence, float initialDelay) override;
    void Play(const std::string& sequenceId, float initialDelay) override;

private:
    Fibers::Routine StepRunner();
    static Fibers::Routine PlaySequence(std::shared_ptr<IHapticFeedback> hapticFeedback,
                                        std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger,
                                        std::shared_ptr<const HapticFeedbackSequence> sequence,
                                        float initialDelay);

    std::shared_ptr<IHapticFeedback> hapticFeedback_;
    std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger_;
    HapticFeedbackSequencesDatabaseGetter database_;
    Fibers::FiberRunner runner_{Fibers::FiberBucket::Manual};
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// Hands the sequence player to every component that asks for it, as its object is created.
class HapticFeedbackLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<IHapticFeedbackComponent> {
public:
    explicit HapticFeedbackLifecycleHandler(std::shared_ptr<IHapticFeedbackSequencePlayer> player)
        : ComponentLifecycleHandler(InitializationTiming::Creation), player_(std::move(player)) {}
    void InitializeComponent(IHapticFeedbackComponent* component) override { component->Inject(player_); }

private:
    std::shared_ptr<IHapticFeedbackSequencePlayer> player_;
};

} // namespace KorvaneModules::HapticFeedback
