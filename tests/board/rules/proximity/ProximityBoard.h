/*
 * Turns a text picture, a legend and some options into level JSON, loads it through the real board
 * factory and starts the board. Tests check Ready() first, then reach pieces with At and recompute
 * the estimate with Estimate. A calculators template has to be registered before the board is
 * constructed, as the tests using it do.
 */
#pragma once

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ProximityTest {

using namespace BoardEngine;

// A board the game assembles from a picture (top row first: one character a cell, '.' empty,
// '#' no cell), with the engine options and cell traits a test asks for.
class ProximityBoard {
public:
    struct Placed {
        std::string id;
        // Pasted into the level as it stands, so it must be a valid JSON list; the default places
        // a piece with no states.
        std::string states = "[]";
    };
    // Taken by value in the constructor, which changes the parameters, so a test can reuse one set
    // of options for several boards.
    struct Options {
        std::string goals = R"([{"id":"n","pg":500}])";
        BoardParams params;
        // Cell traits by the cell's picture position (column, row from the top), as JSON lists.
        std::map<std::pair<std::int32_t, std::int32_t>, std::string> traits;
        // Further level data records, as JSON members of the level's "sd" object.
        std::string extraData;
        // What the board shares with other boards made with it; none: its own.
        std::shared_ptr<BoardCaches> caches;
    };

    // Needs at least one row, and rows as long as the first, whose length sets the width. A failed
    // load returns early and leaves Ready() false; board may then still be null.
    ProximityBoard(const std::vector<std::string>& rows, const std::map<char, Placed>& legend,
                   Options options) {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        // The piece definitions have to be in place before the engine is created and the level
        // loaded.
        root_.emplace("proximity-board", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        asset_ = std::make_shared<LevelAsset>("proximity", Level(rows, legend, options));
        auto level = asset_->LevelData();
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        // A fixed step of 0.02 keeps board time independent of the real clock.
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.environment.caches = options.caches;
        // Switched off whatever the test's options say.
        options.params.EnableHintAndShuffleSystem = false;
        board = RuntimeGameBoardFactory::CreateEngine(level->Seed, &options.params, typeid(LevelAsset),
                                                      collaborators);
        if (!board->TryLoadBoard(*level)) return;
        board->Start();
        ready_ = true;
    }
    ~ProximityBoard() {
        // Runs before the members are released, so the resource root and the level asset still
        // exist while the board shuts down. A board that was created but failed to load is
        // destroyed here too.
        if (board) board->Destroy();
    }
    ProximityBoard(const ProximityBoard&) = delete;
    ProximityBoard& operator=(const ProximityBoard&) = delete;

    bool Ready() const { return ready_; }
    // Here y counts from the bottom row, unlike the trait keys, which count rows from the top.
    IPiece* At(std::int32_t x, std::int32_t y) const { return board->Pieces().GetMainPieceAt(Coord(x, y)); }
    // Recomputes on each call, so a test sees the effect of pieces it has just collected or
    // removed.
    float Estimate() {
        auto* system = board->GetSystem<KorvaneModules::BoardProximityToCompletion::BoardProximitySystem>();
        system->UpdateProximity();
        return system->GetFirstProximityValue();
    }

    std::unique_ptr<GameBoard> board;

private:
    static std::string Level(const std::vector<std::string>& rows, const std::map<char, Placed>& legend,
                             const Options& options) {
        const auto height = static_cast<std::int32_t>(rows.size());
        const auto width = static_cast<std::int32_t>(rows.front().size());
        std::string cells, pieces;
        for (std::int32_t row = 0; row < height; ++row)
            for (std::int32_t x = 0; x < width; ++x) {
                const char c = rows[row][x];
                // Writes neither a cell nor a piece, which leaves a hole in the board.
                if (c == '#') continue;
                // Flips the picture, whose top row comes first, into board coordinates: with two
                // rows, row 0 becomes y 1 and row 1 becomes y 0.
                const std::string at =
                    "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(height - 1 - row);
                const auto trait = options.traits.find({x, row});
                cells += (cells.empty() ? "{" : ",{") + at +
                         (trait != options.traits.end() ? ",\"trts\":" + trait->second : std::string()) + "}";
                const auto it = legend.find(c);
                // A character the legend lacks leaves an empty cell, so a mistyped letter places
                // nothing and raises no error.
                if (it == legend.end()) continue;
                pieces += (pieces.empty() ? "{" : ",{") + at + ",\"id\":\"" + it->second.id +
                          "\",\"sd\":" + it->second.states + "}";
            }
        // The goals, traits, states and extra data go in unescaped; extraData needs no leading
        // comma, as one is added when it is not empty.
        return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
               R"("Goals":{"_type_":"Goals","gl":)" +
               options.goals + R"(},"SpawnC":{"_type_":"SpawnC","sp":[]})" +
               (options.extraData.empty() ? std::string() : "," + options.extraData) + R"(},"bd":{"width":)" +
               std::to_string(width) + ",\"height\":" + std::to_string(height) + ",\"cells\":[" + cells +
               "],\"pcs\":[" + pieces + "]}}";
    }

    std::optional<TestSupport::ResourceRoot> root_;
    std::shared_ptr<LevelAsset> asset_;
    bool ready_ = false;
};

} // namespace ProximityTest
