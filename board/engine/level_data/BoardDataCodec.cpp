/*
 * Maps level, board, cell and piece records to JSON and back through one table of named fields per
 * record, nested as the records are. The two Decode methods parse the text, test the type name at
 * the root and then read the fields; a parse failure or a FormatError becomes a logged error and a
 * null result. The Read methods take a value already parsed and catch nothing themselves, so a
 * FormatError passes through to their caller.
 */
#include "board/engine/level_data/BoardDataCodec.h"

#include "base/logging/Log.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/engine/level_data/LogCategory.h"
#include "core/json/JsonText.h"

namespace BoardEngine {

using namespace LevelJson;

namespace {

// Each form is a local static, built on first use, so one form can nest another without depending
// on the order in which file-level statics are initialised.
const Form<CellData>& CellForm() {
    using F = FieldsOf<CellData>;
    static const Form<CellData> form{"a cell",
                                     {F::Member("x", &CellData::X), F::Member("y", &CellData::Y),
                                      F::Polymorphic("trts", &CellData::Traits, &Traits)}};
    return form;
}

// Written in this order: the pieces first.
const Form<BoardData>& BoardForm() {
    using F = FieldsOf<BoardData>;
    static const Form<BoardData> form{"the board",
                                      {F::List("pcs", &BoardData::Pieces, BoardDataCodec::PieceForm()),
                                       F::List("cells", &BoardData::Cells, CellForm()),
                                       F::Member("width", &BoardData::Width),
                                       F::Member("height", &BoardData::Height)}};
    return form;
}

const Form<LevelData>& LevelForm() {
    using F = FieldsOf<LevelData>;
    static const Form<LevelData> form{
        "the level",
        {F::Custom(
             "sd",
             [](const Hashtable& o, const std::string& key, LevelData& level) {
                 // A missing or null "sd" leaves the level's sub-data as it was and is no error.
                 const Value* sd = o.Find(key);
                 if (sd == nullptr || sd->IsNull()) return;
                 for (const auto& [id, entry] : AsObject(*sd, "\"sd\""))
                     level.LevelSubDatas.insert_or_assign(id, SubDatas().Decode(entry));
             },
             [](const LevelData& level, const std::string& key, Hashtable& o) {
                 Hashtable subDatas;
                 for (const auto& [id, record] : level.LevelSubDatas) {
                     // A null record, or one that Encode gives nothing for, is left out, so fewer
                     // ids may be written than the level holds.
                     if (!record) continue;
                     if (auto v = SubDatas().Encode(*record)) subDatas.Set(id, std::move(*v));
                 }
                 // Appended even when no record was written: the key then holds an empty object.
                 o.Append(key, Value(std::move(subDatas)));
             }),
         F::Object("bd", &LevelData::BoardData, BoardForm()), F::Member("s", &LevelData::Seed)},
        "Lvl"};
    return form;
}

} // namespace

// A piece with no Id is written without the "id" key, not with a null. Such a record can be read
// and written, but BoardSerializer creates no piece from it.
const Form<PieceData>& BoardDataCodec::PieceForm() {
    using F = FieldsOf<PieceData>;
    static const Form<PieceData> form{"a piece",
                                      {F::Member("x", &PieceData::X), F::Member("y", &PieceData::Y),
                                       F::Member("id", &PieceData::Id, Omit::WhenNull),
                                       F::Polymorphic("sd", &PieceData::States, &States)}};
    return form;
}

PieceData BoardDataCodec::ReadPieceData(const Value& v) {
    PieceData piece;
    PieceForm().Read(v, piece);
    return piece;
}

Value BoardDataCodec::WritePieceData(const PieceData& piece) {
    return PieceForm().Write(piece);
}

BoardData BoardDataCodec::ReadBoardData(const Value& v) {
    BoardData board;
    BoardForm().Read(v, board);
    return board;
}

Value BoardDataCodec::WriteBoardData(const BoardData& board, bool withTypeKey) {
    Hashtable o;
    // Goes in ahead of the fields. It is the name DecodeBoardData expects at the root; without it
    // the text is still accepted.
    if (withTypeKey) o.Append("_type_", Value("BD"));
    WriteFields(board, o, BoardForm().fields);
    return Value(std::move(o));
}

namespace {
// "_type_" is consulted only when "$type" is absent. No name, or a null one, is accepted, so a
// root may leave its type out; a name that is not a string is refused. With "BD" expected,
// {"width": 5} and {"_type_": "BD"} pass and {"_type_": "Lvl"} does not.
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
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
            return std::string("Board text is not valid JSON");
        });
        return nullptr;
    }
    try {
        if (!RootTypeAccepted(AsObject(*value, "the board"), "BD")) return nullptr;
        return std::make_shared<BoardData>(ReadBoardData(*value));
    } catch (const FormatError& e) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
            return std::string("Board text refused: ") + e.what();
        });
        return nullptr;
    }
}

std::shared_ptr<LevelData> BoardDataCodec::DecodeLevelData(std::string_view json) {
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    if (!value) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
            return std::string("Level text is not valid JSON");
        });
        return nullptr;
    }
    try {
        const Hashtable& root = AsObject(*value, "the level");
        if (!RootTypeAccepted(root, "Lvl")) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
                return std::string("Level text names another record type");
            });
            return nullptr;
        }
        // Held only inside the try until it is returned, so a field that throws halfway discards
        // the partly filled level and the caller gets null.
        auto level = std::make_shared<LevelData>();
        ReadFields(root, *level, LevelForm().fields);
        return level;
    } catch (const FormatError& e) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
            return std::string("Level text refused: ") + e.what();
        });
        return nullptr;
    } catch (const System::Exception& e) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(), [&] {
            return std::string("Level text refused: ") + e.what();
        });
        return nullptr;
    }
}

// The type name "Lvl" is held by the level's form, where WriteBoardData appends its own by hand.
std::string BoardDataCodec::EncodeLevelData(const LevelData& levelData) {
    return KorvaneModules::JSON::JsonText::Write(LevelForm().Write(levelData));
}

} // namespace BoardEngine
