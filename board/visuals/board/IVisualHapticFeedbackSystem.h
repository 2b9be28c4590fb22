#pragma once

#include <memory>

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

// What piece views and booster visuals reach through the visual board to play their patterns.
class IVisualHapticFeedbackSystem {
public:
    virtual ~IVisualHapticFeedbackSystem() = default;
    virtual void
    PlaySequence(std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence> sequence,
                 float delay) = 0;
};

} // namespace BoardEngine
