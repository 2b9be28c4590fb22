/*
 * Builds the hints on demand by wrapping each loaded scenario in a tutorial and keeping the valid
 * ones.
 */
#include "board/engine/tutorials/DynamicTutorials.h"

#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/engine/tutorials/DynamicTutorialValidator.h"

namespace KorvaneModules::DynamicLevelTutorials {

std::vector<std::shared_ptr<IDynamicTutorial>> DynamicTutorials::GetTutorials() {
    if (!tutorials_.empty() || !scenariosLoader_) return tutorials_;
    for (auto& scenario : scenariosLoader_->Load()) {
        if (!scenario) continue;
        auto tutorial = std::make_shared<DynamicTutorial>(scenario, validator_);
        // Validity is tested only while the list is being filled, so a kept hint stays in the list
        // even if its scenario would be refused later.
        if (tutorial->IsValid()) tutorials_.push_back(std::move(tutorial));
    }
    return tutorials_;
}

} // namespace KorvaneModules::DynamicLevelTutorials
