#pragma once

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "tests/support/board/BoardTestHarness.h"

#include <string>
#include <vector>

namespace GravityTestSupport {

using namespace BoardEngine;

inline MatchColors Colour(char c) {
    switch (c) {
    case 'r': return MatchColors::Red;
    case 'b': return MatchColors::Blue;
    case 'y': return MatchColors::Yellow;
    case 'g': return MatchColors::Purple;
    default: return MatchColors::None;
    }
}

// A board drawn as text, top row first: r b y g falling pieces of a colour, = a piece that does
// not fall, f a fall-through piece, x a gravity blocker, . an empty cell, # no cell.
class GravityBoard {
public:
    explicit GravityBoard(const std::vector<std::string>& rows, std::int32_t seed = 3, float step = 0.02f) {
        auto& n = builder.Add("n");
        n.AddComponent(std::make_shared<Gravity>());
        builder.Add("p").AddComponent(std::make_shared<Gravity>()); // a stand-in power piece type
        builder.Add("=");
        builder.Add("f").AddComponent(std::make_shared<GravityFallThrough>());
        builder.Add("x").AddComponent(std::make_shared<GravityBlocker>());
        definitions = builder.Build();
        setup = std::make_shared<GameBoardSetupRepository>();
        config = std::make_shared<GameboardConfig>();
        board = std::make_unique<GameBoardBase>(definitions, setup, nullptr, seed, BoardEnvironment{std::make_shared<FixedStepBoardClock>(step), nullptr});
        const auto height = static_cast<std::int32_t>(rows.size());
        const auto width = static_cast<std::int32_t>(rows.front().size());
        board->Cells().Resize(width, height);
        for (std::int32_t r = 0; r < height; ++r)
            for (std::int32_t x = 0; x < width; ++x) {
                const char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
                const Coord at(x, height - 1 - r);
                if (c == '#') continue;
                board->Cells().CreateCell(at);
                if (c == '.') continue;
                if (c == '=' || c == 'f' || c == 'x')
                    board->Pieces().CreatePieceAt(std::string(1, c), at);
                else
                    Put(at, Colour(c));
            }
    }

    IPiece* Put(Coord at, MatchColors colour, const std::string& id = "n") {
        IPiece* piece = board->Pieces().CreatePieceAt(id, at);
        auto state = std::make_shared<ColorableState>();
        state->Colors = colour;
        piece->States().OverwriteState(state);
        return piece;
    }
    ICell* Cell(Coord at) const { return board->Cells().Get(at, CellsFilter::AllCells); }
    IPiece* At(Coord at) const { return board->Pieces().GetMainPieceAt(at, CellsFilter::AllCells); }
    template <class T> void AddTrait(Coord at, std::shared_ptr<T> trait) { Cell(at)->Traits().Add(std::move(trait)); }
    static std::shared_ptr<CellTraitPortal> Portal(bool source, std::int32_t sourceId, bool destination, std::int32_t destinationId) {
        auto portal = std::make_shared<CellTraitPortal>();
        portal->IsSource = source;
        portal->SourceId = sourceId;
        portal->IsDestination = destination;
        portal->DestinationId = destinationId;
        return portal;
    }

    // Spawner first, as the board assembles them, so gravity finds it.
    TopSpawnerSystem& AddSpawner() {
        spawner = board->AddSystem(std::make_shared<TopSpawnerSystem>(*board));
        return *spawner;
    }
    GravitySystem& AddGravity() {
        gravity = board->AddSystem(std::make_shared<GravitySystem>(*board, config));
        board->RegisterSystemByInterfaceType<IGravitySystem>(gravity);
        return *gravity;
    }
    void Ticks(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) board->Tick();
    }
    // Ticks until nothing falls (bounded, so a fault fails instead of hanging).
    std::int32_t Settle(std::int32_t limit = 2000) {
        for (std::int32_t i = 0; i < limit; ++i) {
            board->Tick();
            if (!gravity->AnyFalling()) return i + 1;
        }
        return -1;
    }
    // The board's main layer as text, top row first, the way the constructor reads it.
    std::vector<std::string> Draw() const {
        std::vector<std::string> rows;
        const ICells& cells = board->Cells();
        for (std::int32_t y = cells.Rows() - 1; y >= 0; --y) {
            std::string row;
            for (std::int32_t x = 0; x < cells.Columns(); ++x) {
                const ICell* cell = cells.Get(x, y, CellsFilter::AllCells);
                const IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
                if (cell == nullptr) row += '#';
                else if (piece == nullptr) row += '.';
                else if (piece->Definition().Id() != "n") row += piece->Definition().Id()[0];
                else {
                    const auto* c = piece->GetState<ColorableState>();
                    const MatchColors colour = c != nullptr ? c->Colors : MatchColors::None;
                    row += colour == MatchColors::Red ? 'r' : colour == MatchColors::Blue ? 'b' : colour == MatchColors::Yellow ? 'y' : colour == MatchColors::Purple ? 'g' : 'n';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    BoardTest::DefinitionsBuilder builder;
    std::shared_ptr<PieceDefinitions> definitions;
    std::shared_ptr<GameBoardSetupRepository> setup;
    std::shared_ptr<GameboardConfig> config;
    std::unique_ptr<GameBoardBase> board;
    TopSpawnerSystem* spawner = nullptr;
    GravitySystem* gravity = nullptr;
};

} // namespace GravityTestSupport
