/*
 * Decides whether a scenario may be shown by asking the registered validators, then the
 * progression limit, then the record of seen tutorials, and stops at the first refusal.
 */
#include "board/engine/tutorials/DynamicTutorialValidator.h"

#include "board/engine/tutorials/DynamicTutorialScenario.h"
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"

namespace KorvaneModules::DynamicLevelTutorials {

bool DynamicTutorialValidator::IsScenarioValid(const IDynamicTutorialScenario& scenario) {
    // A copy: a validator may register another while it is asked.
    const auto validators = validators_;
    for (const auto& validator : validators)
        if (validator && !validator->IsScenarioValid(scenario)) return false;
    const std::int32_t disableAfter = scenario.DisableAfterPlayerReachedProgression();
    // Reaching the limit is still allowed: with a limit of 20, progression 20 passes and 21 does
    // not. A limit of zero or less, or a missing reader, means no limit.
    if (disableAfter > 0 && progressionReader_ && disableAfter < progressionReader_->PlayerProgression())
        return false;
    return persistence_ == nullptr || !persistence_->HasSeenTutorialWithId(scenario.TutorialId());
}

void DynamicTutorialValidator::Register(std::shared_ptr<IDynamicTutorialValidator> validator) {
    validators_.push_back(std::move(validator));
}

} // namespace KorvaneModules::DynamicLevelTutorials
