/*
 * Describes how the scripted first moves are read from and written to level JSON.
 * RegisterUnboxingRecords adds the "Unboxing" record, whose custom "um" field goes through the
 * list and passes each entry to the form for a single move. That form maps "inp" to the move's
 * input mask.
 */
#include "board/engine/level_data/UnboxingFeatureData.h"

#include "board/engine/level_data/LevelJson.h"

namespace BoardEngine::LevelJson {

namespace {

const Form<UnboxingMoveData>& MoveForm() {
    static const Form<UnboxingMoveData> form{
        "an unboxing move", {FieldsOf<UnboxingMoveData>::Member("inp", &UnboxingMoveData::InputMask)}};
    return form;
}

} // namespace

void RegisterUnboxingRecords(Registry<LevelFeatureData>& registry) {
    // A null move still counts as a move, one that allows every cell, and is written as one.
    registry.Register<UnboxingFeatureData>(
        "Unboxing", {FieldsOf<UnboxingFeatureData>::Custom(
                        "um",
                        [](const Hashtable& o, const std::string& key, UnboxingFeatureData& d) {
                            const ArrayList* moves = ListAt(o, key);
                            // A record without a list here leaves the moves as they were, which
                            // for a new record means none.
                            if (moves == nullptr) return;
                            for (const Value& v : *moves) {
                                auto move = std::make_shared<UnboxingMoveData>();
                                // A null entry keeps its place as a default move: a null followed
                                // by one object gives two moves, and the object's mask applies to
                                // the second.
                                if (!v.IsNull()) MoveForm().Read(v, *move);
                                d.UnboxingMoves.push_back(std::move(move));
                            }
                        },
                        [](const UnboxingFeatureData& d, const std::string& key, Hashtable& o) {
                            ArrayList moves;
                            for (const auto& move : d.UnboxingMoves)
                                moves.push_back(MoveForm().Write(move ? *move : UnboxingMoveData()));
                            // The key is written even when there are no moves, as an empty list.
                            o.Append(key, Value(std::move(moves)));
                        })});
}

} // namespace BoardEngine::LevelJson
