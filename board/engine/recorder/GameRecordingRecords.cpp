#include "board/engine/recorder/GameRecordingRecords.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"

namespace BoardEngine {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

std::shared_ptr<LevelRecorderGameboardConfig> LevelRecorderGameboardConfig::CopyFrom(const IGameboardConfig& gameboardConfig, float mergeDuration) {
    auto record = std::make_shared<LevelRecorderGameboardConfig>();
    record->acceleration = gameboardConfig.Acceleration();
    record->startSpeed = gameboardConfig.StartSpeed();
    record->maxSpeed = gameboardConfig.MaxSpeed();
    record->newPieceSpeedInheritance = gameboardConfig.NewPieceSpeedInheritance();
    record->stackedPieceFallDelay = gameboardConfig.StackedPieceFallDelay();
    record->mergeDuration = mergeDuration;
    return record;
}

LevelRecorderDDASpawnRatioConfigProvider::LevelRecorderDDASpawnRatioConfigProvider(const IDDASpawnRatioConfigProvider& spawnRatioConfigProvider,
                                                                                   std::int32_t attemptNumber, const LevelData& levelData)
    : LevelRecorderDDAAttemptsSpawnRatioSet(spawnRatioConfigProvider.AttemptsSpawnDataSet()), AttemptNumber(attemptNumber) {
    const DDAProximitySpawnDataSet& source = spawnRatioConfigProvider.ProximitySpawnDataSet();
    auto& recorded = LevelRecorderIddaProximitySpawnDataSet;
    recorded.IsEnabled = source.IsEnabled;
    recorded.SmfMoveAdjustmentActiveMultiplier = source.SmfMoveAdjustmentActiveMultiplier;
    recorded.SmfMoveAdjustmentInactiveMultiplier = source.SmfMoveAdjustmentInactiveMultiplier;
    const LevelTagData* tags = levelData.FindLevelTagData();
    if (tags == nullptr) return;
    for (const std::string& tag : tags->Tags) {
        for (const DDAProximityTaggedData& entry : source.ProximitySpawnData) {
            if (entry.Tag != tag) continue;
            recorded.ProximitySpawnData = {entry};
            HasProximityTaggedDataList = true;
            return;
        }
    }
}

std::shared_ptr<LevelRecorderMovesAdjustmentResult> LevelRecorderMovesAdjustmentFactory::CreateLevelRecorderResult(const MovesAdjustmentResult& result) {
    auto record = std::make_shared<LevelRecorderMovesAdjustmentResult>();
    record->totalMovesAdjustment = result.TotalMovesAdjustment;
    for (const MovesAdjustedById& adjusted : result.IterateAllAdjustments()) record->movesAdjustedById.push_back({adjusted.Id, adjusted.Moves});
    return record;
}

std::shared_ptr<MovesAdjustmentResult> LevelRecorderMovesAdjustmentFactory::CreateClientResult(const LevelRecorderMovesAdjustmentResult& recorded) {
    auto result = std::make_shared<MovesAdjustmentResult>();
    result->TotalMovesAdjustment = recorded.totalMovesAdjustment;
    for (const LevelRecorderMovesAdjustedById& adjusted : recorded.movesAdjustedById) result->Adjustments.push_back({adjusted.id, adjusted.moves});
    return result;
}

std::shared_ptr<LevelRecorderVisualPieceOverrideProvider> LevelRecorderVisualPieceOverrideProvider::FromData(const IVisualPieceOverrideProvider& provider) {
    auto record = std::make_shared<LevelRecorderVisualPieceOverrideProvider>();
    record->Overrides = provider.GetAllOverrides();
    return record;
}

namespace {

template <class F> void ForEachObject(const Hashtable& o, std::string_view key, std::string_view what, F readOne) {
    if (const ArrayList* list = LevelJson::ListAt(o, key))
        for (const Value& v : *list) readOne(LevelJson::AsObject(v, what));
}

template <class T, class F> Value WriteList(const std::vector<T>& items, F writeOne) {
    ArrayList list;
    for (const T& item : items) {
        Hashtable o;
        writeOne(item, o);
        list.push_back(Value(std::move(o)));
    }
    return Value(std::move(list));
}

void ReadAttemptsSet(const Hashtable& o, DDAAttemptsSpawnDataSet& set) {
    LevelJson::Read(o, "isEnabled", set.IsEnabled);
    LevelJson::Read(o, "isChangingNonNormalSpawnersEnabled", set.IsChangingNonNormalSpawnersEnabled);
    ForEachObject(o, "attemptsSpawnData", "attempts difficulty data", [&](const Hashtable& d) {
        DDAAttemptsDifficultyData difficulty;
        LevelJson::Read(d, "levelDifficulty", difficulty.LevelDifficulty);
        ForEachObject(d, "attemptsData", "attempts data", [&](const Hashtable& a) {
            DDAAttemptsData row;
            LevelJson::Read(a, "minimumAttempts", row.MinimumAttempts);
            LevelJson::Read(a, "weightMultiplierAddition", row.WeightMultiplierAddition);
            difficulty.AttemptsData.push_back(row);
        });
        set.AttemptsSpawnData.push_back(std::move(difficulty));
    });
}

Value WriteAttemptsSet(const DDAAttemptsSpawnDataSet& set) {
    Hashtable o;
    o.Append("isEnabled", Value(set.IsEnabled));
    o.Append("isChangingNonNormalSpawnersEnabled", Value(set.IsChangingNonNormalSpawnersEnabled));
    o.Append("attemptsSpawnData", WriteList(set.AttemptsSpawnData, [](const DDAAttemptsDifficultyData& d, Hashtable& h) {
                 h.Append("levelDifficulty", Value(d.LevelDifficulty));
                 h.Append("attemptsData", WriteList(d.AttemptsData, [](const DDAAttemptsData& a, Hashtable& r) {
                              r.Append("minimumAttempts", Value(a.MinimumAttempts));
                              r.Append("weightMultiplierAddition", Value(a.WeightMultiplierAddition));
                          }));
             }));
    return Value(std::move(o));
}

void ReadProximitySet(const Hashtable& o, LevelRecorderDDASpawnRatioConfigProvider& r) {
    auto& set = r.LevelRecorderIddaProximitySpawnDataSet;
    LevelJson::Read(o, "isEnabled", set.IsEnabled);
    LevelJson::Read(o, "smfMoveAdjustmentActiveMultiplier", set.SmfMoveAdjustmentActiveMultiplier);
    LevelJson::Read(o, "smfMoveAdjustmentInactiveMultiplier", set.SmfMoveAdjustmentInactiveMultiplier);
    r.HasProximityTaggedDataList = LevelJson::ListAt(o, "proximityTaggedDataList") != nullptr;
    ForEachObject(o, "proximityTaggedDataList", "proximity tagged data", [&](const Hashtable& t) {
        DDAProximityTaggedData entry;
        LevelJson::Read(t, "levelTag", entry.Tag);
        if (const Value* data = t.Find("proximityData"); data != nullptr && !data->IsNull()) {
            const Hashtable& p = LevelJson::AsObject(*data, "proximity data");
            LevelJson::Read(p, "startAfterAttempt", entry.ProximityData.StartAfterAttempt);
            LevelJson::Read(p, "isChangingNonNormalSpawnersAllowed", entry.ProximityData.IsChangingNonNormalSpawnersAllowed);
            LevelJson::Read(p, "useStretchFittedCurves", entry.ProximityData.UseStretchFittedCurves);
        }
        set.ProximitySpawnData.push_back(std::move(entry));
    });
}

Value WriteProximitySet(const LevelRecorderDDASpawnRatioConfigProvider& r) {
    const auto& set = r.LevelRecorderIddaProximitySpawnDataSet;
    Hashtable o;
    o.Append("isEnabled", Value(set.IsEnabled));
    o.Append("smfMoveAdjustmentActiveMultiplier", Value(set.SmfMoveAdjustmentActiveMultiplier));
    o.Append("smfMoveAdjustmentInactiveMultiplier", Value(set.SmfMoveAdjustmentInactiveMultiplier));
    if (!r.HasProximityTaggedDataList) {
        o.Append("proximityTaggedDataList", Value());
    } else {
        o.Append("proximityTaggedDataList", WriteList(set.ProximitySpawnData, [](const DDAProximityTaggedData& t, Hashtable& h) {
                     h.Append("levelTag", Value(t.Tag));
                     Hashtable p;
                     p.Append("startAfterAttempt", Value(t.ProximityData.StartAfterAttempt));
                     p.Append("isChangingNonNormalSpawnersAllowed", Value(t.ProximityData.IsChangingNonNormalSpawnersAllowed));
                     p.Append("useStretchFittedCurves", Value(t.ProximityData.UseStretchFittedCurves));
                     h.Append("proximityData", Value(std::move(p)));
                 }));
    }
    return Value(std::move(o));
}

} // namespace

void RegisterGameRecordingRecords(LevelJson::Registry<LevelRecordingCustomData>& registry) {
    registry.Register<LevelRecorderGameboardConfig>(
        "lrgc",
        [](const Hashtable& o, LevelRecorderGameboardConfig& r) {
            LevelJson::Read(o, "a", r.acceleration);
            LevelJson::Read(o, "ss", r.startSpeed);
            LevelJson::Read(o, "ms", r.maxSpeed);
            LevelJson::Read(o, "npsi", r.newPieceSpeedInheritance);
            LevelJson::Read(o, "spfd", r.stackedPieceFallDelay);
            LevelJson::Read(o, "md", r.mergeDuration);
        },
        [](const LevelRecorderGameboardConfig& r, Hashtable& o) {
            o.Append("a", Value(r.acceleration));
            o.Append("ss", Value(r.startSpeed));
            o.Append("ms", Value(r.maxSpeed));
            o.Append("npsi", Value(r.newPieceSpeedInheritance));
            o.Append("spfd", Value(r.stackedPieceFallDelay));
            o.Append("md", Value(r.mergeDuration));
        });
    registry.Register<LevelRecorderDDASpawnRatioConfigProvider>(
        "ddasrcp",
        [](const Hashtable& o, LevelRecorderDDASpawnRatioConfigProvider& r) {
            if (const Value* v = o.Find("attemptsSpawnDataSet"); v != nullptr && !v->IsNull())
                ReadAttemptsSet(LevelJson::AsObject(*v, "attempts spawn data set"), r.LevelRecorderDDAAttemptsSpawnRatioSet);
            if (const Value* v = o.Find("goalDistanceSpawnDataSet"); v != nullptr && !v->IsNull())
                ReadProximitySet(LevelJson::AsObject(*v, "proximity spawn data set"), r);
            LevelJson::Read(o, "attemptNumber", r.AttemptNumber);
        },
        [](const LevelRecorderDDASpawnRatioConfigProvider& r, Hashtable& o) {
            o.Append("attemptsSpawnDataSet", WriteAttemptsSet(r.LevelRecorderDDAAttemptsSpawnRatioSet));
            o.Append("goalDistanceSpawnDataSet", WriteProximitySet(r));
            o.Append("attemptNumber", Value(r.AttemptNumber));
        });
    registry.Register<LevelRecorderMovesAdjustmentResult>(
        "ms",
        [](const Hashtable& o, LevelRecorderMovesAdjustmentResult& r) {
            ForEachObject(o, "movesAdjustedById", "moves adjusted by id", [&](const Hashtable& a) {
                LevelRecorderMovesAdjustedById adjusted;
                LevelJson::Read(a, "id", adjusted.id);
                LevelJson::Read(a, "moves", adjusted.moves);
                r.movesAdjustedById.push_back(std::move(adjusted));
            });
            LevelJson::Read(o, "totalMovesAdjustment", r.totalMovesAdjustment);
        },
        [](const LevelRecorderMovesAdjustmentResult& r, Hashtable& o) {
            o.Append("movesAdjustedById", WriteList(r.movesAdjustedById, [](const LevelRecorderMovesAdjustedById& a, Hashtable& h) {
                         h.Append("_type_", Value("lrmabi"));
                         h.Append("id", Value(a.id));
                         h.Append("moves", Value(a.moves));
                     }));
            o.Append("totalMovesAdjustment", Value(r.totalMovesAdjustment));
        });
    registry.Register<LevelRecorderVisualPieceOverrideProvider>(
        "vpop",
        [](const Hashtable& o, LevelRecorderVisualPieceOverrideProvider& r) {
            ForEachObject(o, "o", "visual piece override", [&](const Hashtable& e) {
                VisualPieceIdOverride entry;
                LevelJson::Read(e, "pi", entry.PieceId);
                LevelJson::Read(e, "oi", entry.OverrideId);
                r.Overrides.push_back(std::move(entry));
            });
        },
        [](const LevelRecorderVisualPieceOverrideProvider& r, Hashtable& o) {
            o.Append("o", WriteList(r.Overrides, [](const VisualPieceIdOverride& e, Hashtable& h) {
                         h.Append("pi", Value(e.PieceId));
                         h.Append("oi", Value(e.OverrideId));
                     }));
        });
    LevelRecorderSuperMagicEvent::RegisterRecord(registry);
}

} // namespace BoardEngine
