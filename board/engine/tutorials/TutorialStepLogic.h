#pragma once

#include "board/engine/level_data/TutorialRecords.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class GameBoard;
class ITutorialVisuals;

// Plays one step of a scripted tutorial; serves exactly one record type.
class ITutorialStepLogic {
public:
    virtual ~ITutorialStepLogic() = default;
    virtual std::type_index StepType() const = 0;
    // The arguments outlive the routine: the board and the view stay until the tutorial ends.
    virtual Fibers::Routine Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                                std::shared_ptr<ITutorialVisuals> tutorialVisuals) = 0;
};

template <class T> class TutorialStepLogic : public ITutorialStepLogic {
public:
    std::type_index StepType() const override { return typeid(T); }
};

// The step logics live with the tutorials package above the board core; it supplies them, in
// their order, through this when it composes the board.
using TutorialStepLogicsFactory = std::function<std::vector<std::shared_ptr<ITutorialStepLogic>>()>;

// Finds the logic of a step by its exact record type: a derived record does not find its base's.
class TutorialStepLogicRegistry {
public:
    explicit TutorialStepLogicRegistry(std::vector<std::shared_ptr<ITutorialStepLogic>> logics);
    ITutorialStepLogic* GetLogic(const TutorialStepData& data) const;
    const std::vector<std::shared_ptr<ITutorialStepLogic>>& Logics() const { return logicsList_; }

private:
    std::unordered_map<std::type_index, ITutorialStepLogic*> logics_;
    std::vector<std::shared_ptr<ITutorialStepLogic>> logicsList_;
};

} // namespace BoardEngine
