/*
 * Builds small boards for tests directly in code. A DefinitionsBuilder collects piece types in one
 * shared database, MakeBoard puts an engine board with a full grid over that database, and
 * DisabledSet answers from a plain list which cells count as disabled. ReadFixture stands apart
 * and loads text from the fixtures folder.
 */
#pragma once

#include "BuildPaths.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace BoardTest {

// Definitions built in code, so each test shows the piece types it relies on.
class DefinitionsBuilder {
public:
    // A piece type with hit points (none for 0) in the given layer.
    BoardEngine::PieceDefinition& Add(const std::string& id, std::int32_t layer = 1,
                                      std::int32_t hitPoints = 1,
                                      BoardEngine::HitType hitFlags = BoardEngine::HitType::Click |
                                                                      BoardEngine::HitType::Power |
                                                                      BoardEngine::HitType::Neighbor);
    // Hands out the builder's own database, not a copy, so a piece type added after Build also
    // appears in what an earlier caller holds.
    std::shared_ptr<BoardEngine::PieceDefinitions> Build() const { return database_; }

private:
    std::shared_ptr<BoardEngine::PieceDefinitions> database_ =
        std::make_shared<BoardEngine::PieceDefinitions>();
};

// A board of the given size with every cell present.
std::unique_ptr<BoardEngine::GameBoardBase>
MakeBoard(std::shared_ptr<BoardEngine::PieceDefinitions> definitions, std::int32_t columns, std::int32_t rows,
          std::int32_t seed = 1, BoardEngine::BoardEnvironment environment = {});

// A disabled-cell predicate over a set of locations.
class DisabledSet final : public BoardEngine::IDisabledCellPredicate {
public:
    std::vector<BoardEngine::Coord> disabled;
    bool IsCellDisabled(const BoardEngine::ICell* cell) const override;
    bool IsLocationDisabled(BoardEngine::Coord coord) const override;
};

// Inline: the fixtures folder is known to the test executables, not to this library.
inline std::string ReadFixture(const std::string& relativePath) {
    // Binary mode keeps line endings as stored. A file that cannot be opened yields an empty
    // string, not an error.
    std::ifstream in(std::string(BRISEVALE_FIXTURES_DIR) + "/board/" + relativePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The returned reference survives later Add calls, because the list grows over shared pointers and
// the definition itself stays where it is.
inline BoardEngine::PieceDefinition& DefinitionsBuilder::Add(const std::string& id, std::int32_t layer,
                                                             std::int32_t hitPoints,
                                                             BoardEngine::HitType hitFlags) {
    auto definition = std::make_shared<BoardEngine::PieceDefinition>();
    definition->id = id;
    definition->name = id + "Template";
    definition->boardLayer = layer;
    definition->hitFlags = hitFlags;
    // Zero or a negative count adds no Health component at all, which is not the same as a Health
    // with zero points.
    if (hitPoints > 0) {
        auto health = std::make_shared<BoardEngine::Health>();
        health->hitPoints = hitPoints;
        definition->AddComponent(health);
    }
    database_->definitions.push_back(definition);
    return *definition;
}

inline std::unique_ptr<BoardEngine::GameBoardBase>
MakeBoard(std::shared_ptr<BoardEngine::PieceDefinitions> definitions, std::int32_t columns, std::int32_t rows,
          std::int32_t seed, BoardEngine::BoardEnvironment environment) {
    auto board = std::make_unique<BoardEngine::GameBoardBase>(std::move(definitions), nullptr, nullptr, seed,
                                                              std::move(environment));
    // The grid gets its size before any cell is created in it. Cells then come column by column: 2
    // by 2 gives (0,0), (0,1), (1,0), (1,1).
    board->Cells().Resize(columns, rows);
    for (std::int32_t x = 0; x < columns; ++x)
        for (std::int32_t y = 0; y < rows; ++y)
            board->Cells().CreateCell(BoardEngine::Coord(x, y));
    return board;
}

// A null cell counts as disabled, so a caller need not check for one first.
inline bool DisabledSet::IsCellDisabled(const BoardEngine::ICell* cell) const {
    return cell == nullptr || IsLocationDisabled(cell->coord());
}

inline bool DisabledSet::IsLocationDisabled(BoardEngine::Coord coord) const {
    return std::find(disabled.begin(), disabled.end(), coord) != disabled.end();
}

} // namespace BoardTest
