#include "board/engine/level_data/BoardDataCodec.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelJson.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"

namespace BoardEngine {

using namespace LevelJson;

PieceData BoardDataCodec::ReadPieceData(const Value& v) {
    const Hashtable& o = AsObject(v, "a piece");
    PieceData piece;
    Read(o, "x", piece.X);
    Read(o, "y", piece.Y);
    Read(o, "id", piece.Id);
    piece.States = ReadPolymorphicList(o, "sd", States());
    return piece;
}

Value BoardDataCodec::WritePieceData(const PieceData& piece) {
    Hashtable o;
    o.Append("x", Write(piece.X));
    o.Append("y", Write(piece.Y));
    if (piece.Id) o.Append("id", Value(*piece.Id));
    o.Append("sd", WritePolymorphicList(piece.States, States()));
    return Value(std::move(o));
}

BoardData BoardDataCodec::ReadBoardData(const Value& v) {
    const Hashtable& o = AsObject(v, "the board");
    BoardData board;
    Read(o, "width", board.Width);
    Read(o, "height", board.Height);
    if (const ArrayList* cells = ListAt(o, "cells")) {
        board.Cells.reserve(cells->size());
        for (const Value& c : *cells) {
            const Hashtable& co = AsObject(c, "a cell");
            CellData cell;
            Read(co, "x", cell.X);
            Read(co, "y", cell.Y);
            cell.Traits = ReadPolymorphicList(co, "trts", Traits());
            board.Cells.push_back(std::move(cell));
        }
    }
    if (const ArrayList* pieces = ListAt(o, "pcs")) {
        board.Pieces.reserve(pieces->size());
        for (const Value& p : *pieces) board.Pieces.push_back(ReadPieceData(p));
    }
    return board;
}

Value BoardDataCodec::WriteBoardData(const BoardData& board, bool withTypeKey) {
    Hashtable o;
    if (withTypeKey) o.Append("_type_", Value("BD"));
    ArrayList pieces;
    for (const auto& p : board.Pieces) pieces.push_back(WritePieceData(p));
    o.Append("pcs", Value(std::move(pieces)));
    ArrayList cells;
    for (const auto& c : board.Cells) {
        Hashtable co;
        co.Append("x", Write(c.X));
        co.Append("y", Write(c.Y));
        co.Append("trts", WritePolymorphicList(c.Traits, Traits()));
        cells.push_back(Value(std::move(co)));
    }
    o.Append("cells", Value(std::move(cells)));
    o.Append("width", Write(board.Width));
    o.Append("height", Write(board.Height));
    return Value(std::move(o));
}

namespace {
bool RootTypeAccepted(const Hashtable& root, std::string_view expected) {
    const Value* type = root.Find("$type");
    if (type == nullptr) type = root.Find("_type_");
    if (type == nullptr || type->IsNull()) return true;
    const std::string* id = type->AsString();
    return id != nullptr && *id == expected;
}
} // namespace

std::shared_ptr<BoardData> BoardDataCodec::DecodeBoardData(std::string_view json) {
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    if (!value) {
        Engine::Debug::LogError("Board text is not valid JSON");
        return nullptr;
    }
    try {
        if (!RootTypeAccepted(AsObject(*value, "the board"), "BD")) return nullptr;
        return std::make_shared<BoardData>(ReadBoardData(*value));
    } catch (const FormatError& e) {
        Engine::Debug::LogError(std::string("Board text refused: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<LevelData> BoardDataCodec::DecodeLevelData(std::string_view json) {
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    if (!value) {
        Engine::Debug::LogError("Level text is not valid JSON");
        return nullptr;
    }
    try {
        const Hashtable& root = AsObject(*value, "the level");
        if (!RootTypeAccepted(root, "Lvl")) {
            Engine::Debug::LogError("Level text names another record type");
            return nullptr;
        }
        auto level = std::make_shared<LevelData>();
        Read(root, "s", level->Seed);
        if (const Value* bd = root.Find("bd"); bd != nullptr && !bd->IsNull()) level->BoardData = ReadBoardData(*bd);
        if (const Value* sd = root.Find("sd"); sd != nullptr && !sd->IsNull()) {
            const Hashtable& subDatas = AsObject(*sd, "\"sd\"");
            for (const auto& [key, entry] : subDatas) level->LevelSubDatas.insert_or_assign(key, SubDatas().Decode(entry));
        }
        return level;
    } catch (const FormatError& e) {
        Engine::Debug::LogError(std::string("Level text refused: ") + e.what());
        return nullptr;
    } catch (const System::Exception& e) {
        Engine::Debug::LogError(std::string("Level text refused: ") + e.what());
        return nullptr;
    }
}

std::string BoardDataCodec::EncodeLevelData(const LevelData& levelData) {
    Hashtable root;
    root.Append("_type_", Value("Lvl"));
    Hashtable subDatas;
    for (const auto& [key, record] : levelData.LevelSubDatas) {
        if (!record) continue;
        if (auto v = SubDatas().Encode(*record)) subDatas.Set(key, std::move(*v));
    }
    root.Append("sd", Value(std::move(subDatas)));
    root.Append("bd", WriteBoardData(levelData.BoardData, false));
    root.Append("s", Write(levelData.Seed));
    return KorvaneModules::JSON::JsonText::Write(Value(std::move(root)));
}

} // namespace BoardEngine
