#pragma once

#include "board/rules/boosters/BoosterActivationResult.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/EventSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

class BoosterSystem;
class IBoardInput;
class IBoosterDefinition;
class IGameBoard;
class IGameBoardSpaceTransformation;
class IGoalsTracker;
class IMovesTracker;

using BoosterResultBox = std::shared_ptr<Fibers::EnumeratorResult<BoosterActivationResult>>;

class IBoosterUtility {
public:
    virtual ~IBoosterUtility() = default;
    virtual Engine::Signal<const std::string&, Coord>& OnBoosterUsed() = 0;
    virtual Engine::Signal<const std::string&, Coord>& OnBoosterPlaced() = 0;
    virtual Fibers::Routine TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                                  BoosterResultBox result) = 0;
    virtual IBoosterDefinition* TryGetBooster(const std::string& boosterId) const = 0;
    virtual const std::vector<std::string>& AllBoosterTypes() const = 0;
    virtual const std::vector<std::string>& AllBoosterNames() const = 0;
    // Whether the level can still take a booster: goals left and a move to play.
    virtual bool CanTakeBooster() const { return true; }
};

// The board's entry point for using a booster: checks the level can take one, lets the player
// pick a cell when the booster needs one, runs it and waits for its cool-down.
class BoosterUtility final : public IBoosterUtility {
public:
    // The board's input, moves tracker and goals tracker are found among its systems.
    BoosterUtility(IGameBoard& gameboard,
                   std::shared_ptr<const IGameBoardSpaceTransformation> spaceTransformation,
                   BoosterSystem& boosterSystem);

    Engine::Signal<const std::string&, Coord>& OnBoosterUsed() override { return onBoosterUsed_; }
    Engine::Signal<const std::string&, Coord>& OnBoosterPlaced() override { return onBoosterPlaced_; }
    // The routine refers to the utility: the board's visuals terminate it before dropping it.
    Fibers::Routine TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                          BoosterResultBox result) override;
    IBoosterDefinition* TryGetBooster(const std::string& boosterId) const override;
    const std::vector<std::string>& AllBoosterTypes() const override;
    const std::vector<std::string>& AllBoosterNames() const override;
    bool CanTakeBooster() const override;

    // A press that began in this frame, away from the interface.
    std::optional<Engine::Vector2> TryGetInputPosition();
    bool IsOverUi(int pointerId, Engine::Vector2 screenPosition);

private:
    IGameBoard& gameboard_;
    std::shared_ptr<const IGameBoardSpaceTransformation> spaceTransformation_;
    BoosterSystem& boosterSystem_;
    IGoalsTracker* goalsTracker_;
    IBoardInput* boardInput_;
    IMovesTracker* movesTracker_;
    Engine::Signal<const std::string&, Coord> onBoosterUsed_;
    Engine::Signal<const std::string&, Coord> onBoosterPlaced_;
    // This utility's own buffer for what the interface has under a press.
    std::vector<Engine::UI::RaycastResult> raycastResults_;
};

} // namespace BoardEngine
