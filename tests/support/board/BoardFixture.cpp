/*
 * Builds boards for tests, either as a full grid or from a picture, and wraps the piece calls the
 * tests repeat. A board is created from the builder's definitions and the environment as they
 * stand at that moment, so both must be set up first. The other methods work on the current board
 * and need one to exist. Building again replaces it, after which AddAttackSystem has to be called
 * anew.
 */
#include "tests/support/board/BoardFixture.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"

namespace BoardTest {

using namespace BoardEngine;

void ForEachInPicture(const std::vector<std::string>& picture,
                      const std::function<void(char, Coord)>& visit) {
    const auto height = static_cast<std::int32_t>(picture.size());
    for (std::int32_t row = 0; row < height; ++row) {
        const std::string& letters = picture[static_cast<std::size_t>(row)];
        // Rows are listed from the top while y grows upwards, hence the flip: in a picture of 3
        // rows, row 0 gives y = 2 and row 2 gives y = 0.
        for (std::size_t x = 0; x < letters.size(); ++x)
            visit(letters[x], Coord(static_cast<std::int32_t>(x), height - 1 - row));
    }
}

MatchColors ColourOfLetter(char letter) {
    switch (letter) {
    case 'r':
        return MatchColors::Red;
    case 'b':
        return MatchColors::Blue;
    case 'y':
        return MatchColors::Yellow;
    case 'g':
        return MatchColors::Purple;
    default:
        return MatchColors::None;
    }
}

// Keep in step with ColourOfLetter, so that a letter read as one of the four colours is written
// back unchanged.
char LetterOfColour(MatchColors colour) {
    switch (colour) {
    case MatchColors::Red:
        return 'r';
    case MatchColors::Blue:
        return 'b';
    case MatchColors::Yellow:
        return 'y';
    case MatchColors::Purple:
        return 'g';
    default:
        return 'n';
    }
}

GameBoardBase& BoardFixture::BuildBoard(std::int32_t columns, std::int32_t rows, std::int32_t seed,
                                        std::shared_ptr<const IGameBoardSetupRepository> setup) {
    board = std::make_unique<GameBoardBase>(builder.Build(), std::move(setup), nullptr, seed, environment);
    board->Cells().Resize(columns, rows);
    for (std::int32_t x = 0; x < columns; ++x)
        for (std::int32_t y = 0; y < rows; ++y)
            board->Cells().CreateCell(Coord(x, y));
    return *board;
}

GameBoardBase& BoardFixture::BuildBoard(const std::vector<std::string>& picture, std::int32_t seed,
                                        std::shared_ptr<const IGameBoardSetupRepository> setup,
                                        const std::function<void(char, Coord)>& place) {
    board = std::make_unique<GameBoardBase>(builder.Build(), std::move(setup), nullptr, seed, environment);
    // The width is taken from the first row, so the picture needs at least one row, and its rows
    // should be equally long.
    board->Cells().Resize(static_cast<std::int32_t>(picture.front().size()),
                          static_cast<std::int32_t>(picture.size()));
    ForEachInPicture(picture, [&](char letter, Coord at) {
        // The cell is created before `place` runs, so the callback can put a piece on it. Cells
        // further right and in lower rows do not exist yet at that point.
        if (letter == '#') return;
        board->Cells().CreateCell(at);
        if (letter != '.') place(letter, at);
    });
    return *board;
}

AttackSystem& BoardFixture::AddAttackSystem() {
    attacks = board->AddSystem(
        std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
    return *attacks;
}

IPiece* BoardFixture::Put(const std::string& id, Coord at) {
    return board->Pieces().CreatePieceAt(id, at);
}

IPiece* BoardFixture::Put(const std::string& id, Coord at, MatchColors colour) {
    IPiece* piece = Put(id, at);
    // A type without the colourable state is still placed, and the colour is then ignored.
    if (auto* state = piece->GetState<ColorableState>()) state->Colors = colour;
    return piece;
}

// The layer just decides which cells count as empty; it is not passed on to the new piece. With
// the default of 1, a cell whose pieces are all in other layers still gets one.
void BoardFixture::FillWith(const std::string& id, std::int32_t layer) {
    for (std::int32_t x = 0; x < board->Cells().Columns(); ++x)
        for (std::int32_t y = 0; y < board->Cells().Rows(); ++y)
            if (!board->Pieces().HasPieceAt(Coord(x, y), layer)) Put(id, Coord(x, y));
}

IPiece* BoardFixture::At(Coord at) const {
    return board->Pieces().GetMainPieceAt(at, CellsFilter::AllCells);
}

std::string BoardFixture::IdAt(Coord at) const {
    const IPiece* piece = board->Pieces().GetMainPieceAt(at);
    return piece != nullptr ? piece->Definition().Id() : "";
}

std::vector<Coord> BoardFixture::CellsHolding(const std::string& id) const {
    std::vector<Coord> at;
    for (ICell* cell : board->Cells().Iterate())
        if (cell->GetPiece() != nullptr && cell->GetPiece()->Definition().Id() == id)
            at.push_back(cell->coord());
    return at;
}

// Visits pieces rather than cells, so the result can exceed the size of CellsHolding, which looks
// at a single piece per cell.
std::int32_t BoardFixture::CountOf(const std::string& id) const {
    std::int32_t n = 0;
    board->Pieces().IterateAllPieces([&](IPiece* piece) { n += piece->Definition().Id() == id ? 1 : 0; });
    return n;
}

bool BoardFixture::AnyPieceBusy() const {
    bool busy = false;
    board->Pieces().IterateAllPieces([&busy](IPiece* piece) { busy = busy || piece->IsBusy(); });
    return busy;
}

// The closing tick is not counted: a board with no logic running ticks once and answers 0, while
// one that never finishes ticks 201 times under the default limit and answers 200. Tick is
// virtual, so a derived fixture's own work runs on each of them.
std::int32_t BoardFixture::TickUntilLogicEnds(std::int32_t limit) {
    std::int32_t ticks = 0;
    for (; ticks < limit && board->IsLogicRunning(); ++ticks)
        Tick();
    Tick();
    return ticks;
}

} // namespace BoardTest
