/*
 * Narrows a board to its system look-ups, keeping no list or cache of its own, so each answer
 * reflects the board at the moment of the call.
 */
#pragma once

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSystemProvider.h"

namespace BoardEngine {

// Forwards every look-up to the board unchanged.
class GameBoardSystemProvider final : public IGameBoardSystemProvider {
public:
    explicit GameBoardSystemProvider(const IGameBoard& gameboard) : gameboard_(gameboard) {}

    const std::vector<ISystem*>& Systems() const override { return gameboard_.Systems(); }
    ISystem* FindSystemByClass(std::type_index type) const override {
        return gameboard_.FindSystemByClass(type);
    }
    ISystem* FindSystemByInterface(std::type_index type) const override {
        return gameboard_.FindSystemByInterface(type);
    }

private:
    // Held by reference and not owned, so the board must outlive this provider.
    const IGameBoard& gameboard_;
};

} // namespace BoardEngine
