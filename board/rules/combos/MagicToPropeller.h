#pragma once

#include "board/rules/combos/MagicToAny.h"

#include <memory>

namespace BoardEngine {

// A magic tapped with a propeller: the magic combo with propellers as its kind, after the tapped
// cell's neighbours take the propeller combos' Power hit.
class MagicToPropeller final : public MagicToAny {
public:
    MagicToPropeller(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector, float triggerInterval,
                     std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner)
        : MagicToAny(gameBoard, std::move(targetSelector), triggerInterval, std::move(magicSpawner)), gameBoard_(gameBoard) {}

    Fibers::Routine Run() override;

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<MagicToPropeller> self);

    IGameBoard& gameBoard_;
};

class MagicToPropellerFactory final : public IComboLogicFactory {
public:
    MagicToPropellerFactory(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector, float triggerInterval,
                            std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner)
        : gameBoard_(gameBoard), targetSelector_(std::move(targetSelector)), triggerInterval_(triggerInterval),
          magicSpawner_(std::move(magicSpawner)) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<MagicToPropeller>(gameBoard_, targetSelector_, triggerInterval_, magicSpawner_);
    }

private:
    IGameBoard& gameBoard_;
    std::shared_ptr<const ITargetSelector> targetSelector_;
    float triggerInterval_;
    std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner_;
};

} // namespace BoardEngine
