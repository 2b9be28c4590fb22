#pragma once

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ElementBoardTest {

using namespace BoardEngine;

// A board the game assembles, with the shipped piece definitions, built from a picture (top row
// first): one character a cell, '.' an empty cell, '#' no cell; the legend names the pieces and
// the level-state records ("sd") of each.
class ElementBoard {
public:
    struct Placed {
        std::string id;
        std::string states = "[]"; // the piece's level-state records, as JSON
    };

    // `goals` is the level's goal list, as JSON; `extraDefinitions`, piece definitions added to the
    // shipped ones (JSON objects separated by commas).
    ElementBoard(const std::vector<std::string>& rows, const std::map<char, Placed>& legend,
                 const std::string& goals = R"([{"id":"n","pg":500}])",
                 const std::string& extraDefinitions = "",
                 const std::string& spawning = R"({"_type_":"SpawnC","sp":[]})", bool withShuffle = false) {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("element-board", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        if (!extraDefinitions.empty()) AddDefinitions(extraDefinitions);
        asset_ = std::make_shared<LevelAsset>("elements", Level(rows, legend, goals, spawning));
        auto level = asset_->LevelData();
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        BoardParams params;
        params.EnableHintAndShuffleSystem = withShuffle;
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        if (!board->TryLoadBoard(*level)) return;
        board->Start();
        ready_ = true;
    }
    ~ElementBoard() {
        if (board) board->Destroy();
    }
    ElementBoard(const ElementBoard&) = delete;
    ElementBoard& operator=(const ElementBoard&) = delete;

    bool Ready() const { return ready_; }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            board->Tick();
    }
    IPiece* At(std::int32_t x, std::int32_t y) const { return board->Pieces().GetMainPieceAt(Coord(x, y)); }
    // Every main-layer piece id, top row first, as in the picture ('.' for none, '#' for no cell).
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        const auto& cells = board->Cells();
        for (std::int32_t y = cells.Rows() - 1; y >= 0; --y) {
            std::string row;
            for (std::int32_t x = 0; x < cells.Columns(); ++x) {
                const IPiece* piece = cells.Get(x, y) != nullptr ? At(x, y) : nullptr;
                row += cells.Get(x, y) == nullptr ? "#" : piece != nullptr ? piece->Definition().Id() : ".";
                row += ' ';
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::int32_t Count(const std::string& id) const {
        std::int32_t count = 0;
        for (IPiece* piece : board->Pieces().IteratePieces())
            if (piece->Definition().Id() == id) ++count;
        return count;
    }
    // One hit of `damage` straight on the piece, as the attack system deals it.
    void HitPiece(IPiece* piece, std::int32_t damage = 1) {
        HitInfo hit;
        hit.piece = piece;
        hit.damage = damage;
        hit.attackInfo.hitType = HitType::Power;
        board->GetSystem<AttackSystem>()->DirectHit(hit);
    }
    std::string IdAt(std::int32_t x, std::int32_t y) const {
        const IPiece* piece = At(x, y);
        return piece != nullptr ? piece->Definition().Id() : std::string(".");
    }
    // One power hit on the cell, as a rocket head lands it.
    void Hit(std::int32_t x, std::int32_t y) {
        board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(Coord(x, y), HitType::Power);
    }

    // A piece of `id` made at `at` the way spawners make them.
    IPiece* Create(const std::string& id, Coord at) { return board->Pieces().CreatePieceAt(id, at); }
    IPiece* PieceAt(std::int32_t x, std::int32_t y, std::int32_t layer) const {
        return board->Pieces().GetPieceAt(Coord(x, y), layer);
    }

    std::unique_ptr<GameBoard> board;

private:
    void AddDefinitions(const std::string& extra) {
        const auto path = *root_ / "GameBoard/PieceDefinitions.json";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto end = text.rfind(']');
        text.insert(end, "," + extra + "\n");
        root_->Write("GameBoard/PieceDefinitions.json", text);
    }

    static std::string Level(const std::vector<std::string>& rows, const std::map<char, Placed>& legend,
                             const std::string& goals, const std::string& spawning) {
        const auto height = static_cast<std::int32_t>(rows.size());
        const auto width = static_cast<std::int32_t>(rows.front().size());
        std::string cells, pieces;
        for (std::int32_t row = 0; row < height; ++row)
            for (std::int32_t x = 0; x < width; ++x) {
                const char c = rows[row][x];
                if (c == '#') continue;
                const std::int32_t y = height - 1 - row;
                const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
                cells += (cells.empty() ? "" : ",") + std::string("{") + at + "}";
                auto it = legend.find(c);
                if (c == '.' || it == legend.end()) continue;
                pieces += (pieces.empty() ? "" : ",") + std::string("{") + at + ",\"id\":\"" + it->second.id +
                          "\",\"sd\":" + it->second.states + "}";
            }
        return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
               R"("Goals":{"_type_":"Goals","gl":)" +
               goals + R"(},"SpawnC":)" + spawning + R"(},"bd":{"width":)" + std::to_string(width) +
               ",\"height\":" + std::to_string(height) + ",\"cells\":[" + cells + "],\"pcs\":[" + pieces +
               "]}}";
    }

    std::optional<TestSupport::ResourceRoot> root_;
    std::shared_ptr<LevelAsset> asset_;
    bool ready_ = false;
};

// A portal's entrance or its exit, of one pair, for a cell of a test board.
inline std::shared_ptr<CellTraitPortal> Portal(bool entrance) {
    auto portal = std::make_shared<CellTraitPortal>();
    portal->IsSource = entrance;
    portal->SourceId = entrance ? 1 : -1;
    portal->IsDestination = !entrance;
    portal->DestinationId = entrance ? -1 : 1;
    return portal;
}

} // namespace ElementBoardTest
