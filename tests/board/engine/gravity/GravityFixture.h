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
#include "tests/support/board/BoardFixture.h"

#include <string>
#include <vector>

namespace GravityTestSupport {

using namespace BoardEngine;

// A board drawn as text, top row first: r b y g falling pieces of a colour, = a piece that does
// not fall, f a fall-through piece, x a gravity blocker, . an empty cell, # no cell.
class GravityBoard : public BoardTest::BoardFixture {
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
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(step);
        BuildBoard(rows, seed, setup, [this](char c, Coord at) {
            if (c == '=' || c == 'f' || c == 'x')
                BoardFixture::Put(std::string(1, c), at);
            else
                Put(at, BoardTest::ColourOfLetter(c));
        });
    }

    // A piece of a type without a colour of its own, given one.
    IPiece* Put(Coord at, MatchColors colour, const std::string& id = "n") {
        IPiece* piece = BoardFixture::Put(id, at);
        auto state = std::make_shared<ColorableState>();
        state->Colors = colour;
        piece->States().OverwriteState(state);
        return piece;
    }
    ICell* Cell(Coord at) const { return board->Cells().Get(at, CellsFilter::AllCells); }
    template <class T> void AddTrait(Coord at, std::shared_ptr<T> trait) {
        Cell(at)->Traits().Add(std::move(trait));
    }
    static std::shared_ptr<CellTraitPortal> Portal(bool source, std::int32_t sourceId, bool destination,
                                                   std::int32_t destinationId) {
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
        for (std::int32_t i = 0; i < n; ++i)
            board->Tick();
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
                if (cell == nullptr)
                    row += '#';
                else if (piece == nullptr)
                    row += '.';
                else if (piece->Definition().Id() != "n")
                    row += piece->Definition().Id()[0];
                else {
                    const auto* c = piece->GetState<ColorableState>();
                    row += BoardTest::LetterOfColour(c != nullptr ? c->Colors : MatchColors::None);
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::shared_ptr<PieceDefinitions> definitions;
    std::shared_ptr<GameBoardSetupRepository> setup;
    std::shared_ptr<GameboardConfig> config;
    TopSpawnerSystem* spawner = nullptr;
    GravitySystem* gravity = nullptr;
};

} // namespace GravityTestSupport
