#pragma once

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardEnvironment.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/pieces/ColorableState.h"
#include "tests/support/board/BoardTestHarness.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class AttackSystem;
}

namespace BoardTest {

// Walks a picture of a board, top row first, handing each letter with the cell it stands for: the
// picture's last row is y = 0.
void ForEachInPicture(const std::vector<std::string>& picture,
                      const std::function<void(char, BoardEngine::Coord)>& visit);

// The colour a picture's letter stands for: r red, b blue, y yellow, g purple, none for the rest.
BoardEngine::MatchColors ColourOfLetter(char letter);
// The letter ColourOfLetter reads as the colour; 'n' for none.
char LetterOfColour(BoardEngine::MatchColors colour);

// What the board fixtures share: the piece types a test defines, the board made of them with the
// attack system most rules need, and the calls every board test makes on it. A fixture adds its
// own systems between building the board and starting it.
class BoardFixture {
public:
    BoardFixture() = default;
    virtual ~BoardFixture() = default;
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    // Builds the board of the builder's piece types with every cell of the grid present.
    BoardEngine::GameBoardBase&
    BuildBoard(std::int32_t columns, std::int32_t rows, std::int32_t seed = 1,
               std::shared_ptr<const BoardEngine::IGameBoardSetupRepository> setup = nullptr);
    // Builds the board from a picture: '#' is no cell, '.' an empty cell, and every other letter a
    // cell that `place` fills.
    BoardEngine::GameBoardBase&
    BuildBoard(const std::vector<std::string>& picture, std::int32_t seed,
               std::shared_ptr<const BoardEngine::IGameBoardSetupRepository> setup,
               const std::function<void(char, BoardEngine::Coord)>& place);
    BoardEngine::AttackSystem& AddAttackSystem();

    BoardEngine::IPiece* Put(const std::string& id, BoardEngine::Coord at);
    // A piece of a colourable type, in the colour.
    BoardEngine::IPiece* Put(const std::string& id, BoardEngine::Coord at, BoardEngine::MatchColors colour);
    // A piece of the type on every cell with nothing in the layer.
    void FillWith(const std::string& id, std::int32_t layer = 1);
    // The main piece, on a disabled cell too.
    BoardEngine::IPiece* At(BoardEngine::Coord at) const;
    // The id of the main piece of an enabled cell; empty for none.
    std::string IdAt(BoardEngine::Coord at) const;
    std::vector<BoardEngine::Coord> CellsHolding(const std::string& id) const;
    std::int32_t CountOf(const std::string& id) const;
    bool AnyPieceBusy() const;

    virtual void Tick() { board->Tick(); }
    // Ticks while a routine runs, `limit` times at most, then once more so that the attacks it
    // queued last resolve; answers the ticks it ran.
    std::int32_t TickUntilLogicEnds(std::int32_t limit = 200);

    DefinitionsBuilder builder;
    // The board's clock and seed source: a fixture whose routines wait in game time gives it a
    // fixed step before building.
    BoardEngine::BoardEnvironment environment;
    std::unique_ptr<BoardEngine::GameBoardBase> board;
    BoardEngine::AttackSystem* attacks = nullptr;
};

} // namespace BoardTest
