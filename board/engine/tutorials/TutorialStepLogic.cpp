/*
 * Indexes the step logics by the record type they serve. The list owns the logics and the map only
 * points at them, so both have to live and die together.
 */
#include "board/engine/tutorials/TutorialStepLogic.h"

namespace BoardEngine {

TutorialStepLogicRegistry::TutorialStepLogicRegistry(std::vector<std::shared_ptr<ITutorialStepLogic>> logics)
    : logicsList_(std::move(logics)) {
    for (const auto& logic : logicsList_)
        if (logic) logics_.try_emplace(logic->StepType(), logic.get()); // the first logic for a type wins
}

ITutorialStepLogic* TutorialStepLogicRegistry::GetLogic(const TutorialStepData& data) const {
    // For a polymorphic record, typeid on the reference gives its actual type and not the base's.
    auto it = logics_.find(typeid(data));
    return it == logics_.end() ? nullptr : it->second;
}

} // namespace BoardEngine
