/*
 * Answers whether a hint is valid by handing its scenario to the validator; without a validator
 * the hint is invalid.
 */
#include "board/engine/tutorials/DynamicTutorial.h"

#include "board/engine/tutorials/DynamicTutorialValidator.h"

namespace KorvaneModules::DynamicLevelTutorials {

bool DynamicTutorial::IsTutorialValid() const {
    return validator_ != nullptr && validator_->IsScenarioValid(*scenario_);
}

} // namespace KorvaneModules::DynamicLevelTutorials
