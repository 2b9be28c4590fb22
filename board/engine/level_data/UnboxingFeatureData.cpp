#include "board/engine/level_data/UnboxingFeatureData.h"

#include "board/engine/level_data/LevelJson.h"

namespace BoardEngine::LevelJson {

void RegisterUnboxingRecords(Registry<LevelFeatureData>& registry) {
    registry.Register<UnboxingFeatureData>(
        "Unboxing",
        [](const Hashtable& o, UnboxingFeatureData& d) {
            const ArrayList* moves = ListAt(o, "um");
            if (moves == nullptr) return;
            for (const Value& v : *moves) {
                // A null move still counts as a move, one that allows every cell.
                auto move = std::make_shared<UnboxingMoveData>();
                if (!v.IsNull()) Read(AsObject(v, "an unboxing move"), "inp", move->InputMask);
                d.UnboxingMoves.push_back(std::move(move));
            }
        },
        [](const UnboxingFeatureData& d, Hashtable& o) {
            ArrayList moves;
            for (const auto& move : d.UnboxingMoves) {
                Hashtable m;
                m.Append("inp", Write(move ? move->InputMask : std::vector<Coord>{}));
                moves.push_back(Value(std::move(m)));
            }
            o.Append("um", Value(std::move(moves)));
        });
}

} // namespace BoardEngine::LevelJson
