#pragma once

#include "board/engine/board/IGameBoard.h"
#include "board/rules/targets/IGameBoardSystemProvider.h"

namespace BoardEngine {

// Forwards every look-up to the board unchanged.
class GameBoardSystemProvider final : public IGameBoardSystemProvider {
public:
    explicit GameBoardSystemProvider(const IGameBoard& gameboard) : gameboard(gameboard) {}

    const std::vector<ISystem*>& Systems() const override { return gameboard.Systems(); }
    ISystem* FindSystemByClass(std::type_index type) const override { return gameboard.FindSystemByClass(type); }
    ISystem* FindSystemByInterface(std::type_index type) const override { return gameboard.FindSystemByInterface(type); }

private:
    const IGameBoard& gameboard;
};

} // namespace BoardEngine
