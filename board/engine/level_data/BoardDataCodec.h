#pragma once

#include "board/engine/level_data/BoardData.h"
#include "core/json/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace BoardEngine {

class LevelData;
namespace LevelJson {
template <class T> struct Form;
}

// Level texts and board texts to records and back. Readers give none, with a logged error, for a
// text that does not parse or breaks the level format; they never throw.
struct BoardDataCodec {
    // The JSON form of a piece, for records that hold pieces.
    static const LevelJson::Form<PieceData>& PieceForm();
    static PieceData ReadPieceData(const KorvaneModules::JSON::Value& v);
    static KorvaneModules::JSON::Value WritePieceData(const PieceData& piece);
    static BoardData ReadBoardData(const KorvaneModules::JSON::Value& v);
    static KorvaneModules::JSON::Value WriteBoardData(const BoardData& board, bool withTypeKey);

    static std::shared_ptr<BoardData> DecodeBoardData(std::string_view json);
    static std::shared_ptr<LevelData> DecodeLevelData(std::string_view json);
    // Compact text; the root carries "_type_" "Lvl".
    static std::string EncodeLevelData(const LevelData& levelData);
};

} // namespace BoardEngine
