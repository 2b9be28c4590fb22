#include "board/engine/level_data/LevelJson.h"

#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/JsonTypeIds.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/UnboxingFeatureData.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/play/GoalItemsContainer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace BoardEngine::LevelJson {

namespace {

std::string KeyText(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::int32_t IntFromDouble(double d, std::string_view what) {
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        throw FormatError(std::string(what) + " is not a 32-bit integer");
    return static_cast<std::int32_t>(d);
}

} // namespace

std::int32_t ToInt(const Value& v, std::string_view what) {
    switch (v.GetKind()) {
    case Value::Kind::Int: return *v.As<std::int32_t>();
    case Value::Kind::UInt: return IntFromDouble(static_cast<double>(*v.As<std::uint32_t>()), what);
    case Value::Kind::Long: return IntFromDouble(static_cast<double>(*v.As<std::int64_t>()), what);
    case Value::Kind::Float: return IntFromDouble(static_cast<double>(*v.As<float>()), what);
    case Value::Kind::Double: return IntFromDouble(*v.As<double>(), what);
    case Value::Kind::String: {
        // An integer may also be given as decimal text.
        const std::string& s = *v.AsString();
        std::int32_t out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty()) throw FormatError(std::string(what) + " is not an integer");
        return out;
    }
    default: throw FormatError(std::string(what) + " is not a number");
    }
}

const Hashtable& AsObject(const Value& v, std::string_view what) {
    const Hashtable* o = v.AsObject();
    if (o == nullptr) throw FormatError(std::string(what) + " is not an object");
    return *o;
}

const ArrayList* ListAt(const Hashtable& o, std::string_view key) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return nullptr;
    const ArrayList* list = v->AsArray();
    if (list == nullptr) throw FormatError(KeyText(key) + " is not a list");
    if (list->size() > MaxListLength) throw FormatError(KeyText(key) + " is too long");
    return list;
}

void Read(const Hashtable& o, std::string_view key, std::int32_t& out) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    out = ToInt(*v, KeyText(key));
}

void Read(const Hashtable& o, std::string_view key, float& out) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    double d = 0;
    switch (v->GetKind()) {
    case Value::Kind::Int: d = *v->As<std::int32_t>(); break;
    case Value::Kind::UInt: d = *v->As<std::uint32_t>(); break;
    case Value::Kind::Long: d = static_cast<double>(*v->As<std::int64_t>()); break;
    case Value::Kind::Float: d = *v->As<float>(); break;
    case Value::Kind::Double: d = *v->As<double>(); break;
    default: throw FormatError(KeyText(key) + " is not a number");
    }
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw FormatError(KeyText(key) + " is out of range");
    out = static_cast<float>(d);
}

void Read(const Hashtable& o, std::string_view key, bool& out) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    const bool* b = v->As<bool>();
    if (b == nullptr) throw FormatError(KeyText(key) + " is not a boolean");
    out = *b;
}

void Read(const Hashtable& o, std::string_view key, std::string& out) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    const std::string* s = v->AsString();
    if (s == nullptr) throw FormatError(KeyText(key) + " is not a text");
    out = *s;
}

void Read(const Hashtable& o, std::string_view key, std::optional<std::string>& out) {
    const Value* v = o.Find(key);
    if (v == nullptr) return;
    if (v->IsNull()) {
        out.reset();
        return;
    }
    const std::string* s = v->AsString();
    if (s == nullptr) throw FormatError(KeyText(key) + " is not a text");
    out = *s;
}

Coord ToCoord(const Value& v) {
    const Hashtable& o = AsObject(v, "a coordinate");
    Coord c;
    Read(o, "x", c.x);
    Read(o, "y", c.y);
    return c;
}

void Read(const Hashtable& o, std::string_view key, Coord& out) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    out = ToCoord(*v);
}

void Read(const Hashtable& o, std::string_view key, std::vector<Coord>& out) {
    const ArrayList* list = ListAt(o, key);
    if (list == nullptr) return;
    out.clear();
    for (const Value& v : *list) out.push_back(ToCoord(v));
}

void Read(const Hashtable& o, std::string_view key, std::vector<std::string>& out) {
    const ArrayList* list = ListAt(o, key);
    if (list == nullptr) return;
    out.clear();
    for (const Value& v : *list) {
        const std::string* s = v.AsString();
        if (s == nullptr) throw FormatError(KeyText(key) + " holds a value that is not a text");
        out.push_back(*s);
    }
}

Value Write(Coord c) {
    Hashtable o;
    o.Append("x", Value(c.x));
    o.Append("y", Value(c.y));
    return Value(std::move(o));
}

Value Write(const std::vector<Coord>& coords) {
    ArrayList array;
    for (Coord c : coords) array.push_back(Write(c));
    return Value(std::move(array));
}

Value Write(const std::vector<std::string>& texts) {
    ArrayList array;
    for (const auto& t : texts) array.push_back(Value(t));
    return Value(std::move(array));
}

namespace {

std::shared_ptr<LevelGoal> ReadGoal(const Value& v) {
    if (v.IsNull()) return nullptr;
    const Hashtable& o = AsObject(v, "a goal");
    auto goal = std::make_shared<LevelGoal>();
    Read(o, "id", goal->PieceId);
    Read(o, "pg", goal->Amount);
    Read(o, "ca", goal->IsClearAllGoal);
    Read(o, "c", goal->Colors);
    return goal;
}

Value WriteGoal(const LevelGoal& goal) {
    Hashtable o;
    if (goal.PieceId) o.Append("id", Value(*goal.PieceId));
    o.Append("pg", Write(goal.Amount));
    o.Append("ca", Write(goal.IsClearAllGoal));
    o.Append("c", Write(goal.Colors));
    return Value(std::move(o));
}

template <class T, class F> std::vector<std::shared_ptr<T>> ReadList(const Hashtable& o, std::string_view key, F readOne) {
    std::vector<std::shared_ptr<T>> result;
    if (const ArrayList* list = ListAt(o, key))
        for (const Value& v : *list) result.push_back(readOne(v));
    return result;
}

template <class T, class F> Value WriteList(const std::vector<std::shared_ptr<T>>& list, F writeOne) {
    ArrayList array;
    for (const auto& item : list) array.push_back(item ? writeOne(*item) : Value());
    return Value(std::move(array));
}

void RegisterSubDatas(Registry<LevelFeatureData>& r) {
    r.Register<LevelBasicData>(
        "b",
        [](const Hashtable& o, LevelBasicData& d) {
            Read(o, "m", d.Moves);
            Read(o, "d", d.Difficulty);
            Read(o, "t", d.Type);
            Read(o, "e", d.ExpectedAttempts);
        },
        [](const LevelBasicData& d, Hashtable& o) {
            o.Append("m", Write(d.Moves));
            o.Append("d", Write(d.Difficulty));
            o.Append("t", Write(d.Type));
            o.Append("e", Write(d.ExpectedAttempts));
        });
    r.Register<LevelGoals>(
        "Goals", [](const Hashtable& o, LevelGoals& d) { d.Goals = ReadList<LevelGoal>(o, "gl", ReadGoal); },
        [](const LevelGoals& d, Hashtable& o) { o.Append("gl", WriteList(d.Goals, WriteGoal)); });
    r.Register<LevelTagData>(
        "tg", [](const Hashtable& o, LevelTagData& d) { Read(o, "tgs", d.Tags); },
        [](const LevelTagData& d, Hashtable& o) { o.Append("tgs", Write(d.Tags)); });
    r.Register<SpawningConfiguration>(
        "SpawnC",
        [](const Hashtable& o, SpawningConfiguration& d) {
            d.Spawners = ReadList<Spawner>(o, "sp", ReadSpawner);
            if (const ArrayList* list = ListAt(o, "pdsp"))
                for (const Value& v : *list) d.PreDeterminedPieces.push_back(BoardDataCodec::ReadPieceData(v));
            Read(o, "pdptts", d.PreDeterminedPiecesTimesToSpawn);
            Read(o, "pdpsut", d.PreDeterminedPiecesSpawnUnlimitedTimes);
        },
        [](const SpawningConfiguration& d, Hashtable& o) {
            o.Append("sp", WriteList(d.Spawners, WriteSpawner));
            ArrayList pieces;
            for (const auto& p : d.PreDeterminedPieces) pieces.push_back(BoardDataCodec::WritePieceData(p));
            o.Append("pdsp", Value(std::move(pieces)));
            o.Append("pdptts", Write(d.PreDeterminedPiecesTimesToSpawn));
            o.Append("pdpsut", Write(d.PreDeterminedPiecesSpawnUnlimitedTimes));
        });
    auto readRegion = [](const Value& v) -> std::shared_ptr<LevelRegion> {
        if (v.IsNull()) return nullptr;
        const Hashtable& o = AsObject(v, "a region");
        auto region = std::make_shared<LevelRegion>();
        Read(o, "t", region->Top);
        Read(o, "b", region->Bottom);
        Read(o, "l", region->Left);
        Read(o, "r", region->Right);
        Read(o, "g", region->AllowGravityWhenInactive);
        Read(o, "d", region->DarkenWhenInactive);
        return region;
    };
    auto writeRegion = [](const LevelRegion& region) {
        Hashtable o;
        o.Append("t", Write(region.Top));
        o.Append("b", Write(region.Bottom));
        o.Append("l", Write(region.Left));
        o.Append("r", Write(region.Right));
        o.Append("g", Write(region.AllowGravityWhenInactive));
        o.Append("d", Write(region.DarkenWhenInactive));
        return Value(std::move(o));
    };
    r.Register<LevelRegions>(
        "LevelRegions", [readRegion](const Hashtable& o, LevelRegions& d) { d.Regions = ReadList<LevelRegion>(o, "rs", readRegion); },
        [writeRegion](const LevelRegions& d, Hashtable& o) { o.Append("rs", WriteList(d.Regions, writeRegion)); });
    auto readArea = [](const Value& v) -> std::shared_ptr<UnlockableAreaData> {
        if (v.IsNull()) return nullptr;
        const Hashtable& o = AsObject(v, "an unlockable area");
        auto area = std::make_shared<UnlockableAreaData>();
        Read(o, "t", area->Top);
        Read(o, "b", area->Bottom);
        Read(o, "l", area->Left);
        Read(o, "r", area->Right);
        if (const Value* g = o.Find("g")) area->UnlockGoal = ReadGoal(*g);
        return area;
    };
    auto writeArea = [](const UnlockableAreaData& area) {
        Hashtable o;
        o.Append("t", Write(area.Top));
        o.Append("b", Write(area.Bottom));
        o.Append("l", Write(area.Left));
        o.Append("r", Write(area.Right));
        if (area.UnlockGoal) o.Append("g", WriteGoal(*area.UnlockGoal));
        return Value(std::move(o));
    };
    r.Register<UnlockableAreasData>(
        "UnlockableAreas", [readArea](const Hashtable& o, UnlockableAreasData& d) { d.Areas = ReadList<UnlockableAreaData>(o, "rs", readArea); },
        [writeArea](const UnlockableAreasData& d, Hashtable& o) { o.Append("rs", WriteList(d.Areas, writeArea)); });
    r.Register<SmfLevelData>(
        "smf", [](const Hashtable& o, SmfLevelData& d) { Read(o, "smfo", d.MovesOffset); },
        [](const SmfLevelData& d, Hashtable& o) { o.Append("smfo", Write(d.MovesOffset)); });
    r.Register<FirstRocketDirectionData>(
        "frd", [](const Hashtable& o, FirstRocketDirectionData& d) { Read(o, "d", d.Direction); },
        [](const FirstRocketDirectionData& d, Hashtable& o) { o.Append("d", Write(d.Direction)); });
    r.Register<TimedLevelFeatureData>(
        "TimedLevelFeatureData", [](const Hashtable& o, TimedLevelFeatureData& d) { Read(o, "tl", d.TimeLimit); },
        [](const TimedLevelFeatureData& d, Hashtable& o) { o.Append("tl", Write(d.TimeLimit)); });
    r.Register<TutorialDefinition>(
        "TutorialDefinition",
        [](const Hashtable& o, TutorialDefinition& d) {
            Read(o, "tutorialType", d.TutorialType);
            if (const ArrayList* steps = ListAt(o, "steps"))
                for (const Value& v : *steps) {
                    // The abstract step bases cannot be made: a level naming one cannot be read.
                    if (const auto* so = v.AsObject()) {
                        const Value* type = so->Find("$type");
                        if (type == nullptr) type = so->Find("_type_");
                        const std::string* id = type ? type->AsString() : nullptr;
                        if (id && (*id == "TutorialStepData" || *id == "TutorialStepWithOverlay"))
                            throw FormatError("A tutorial step names the abstract type " + *id);
                    }
                    d.Steps.push_back(TutorialSteps().Decode(v));
                }
        },
        [](const TutorialDefinition& d, Hashtable& o) {
            o.Append("tutorialType", Write(d.TutorialType));
            o.Append("steps", WritePolymorphicList(d.Steps, TutorialSteps()));
        });
    RegisterUnboxingRecords(r);
}

void ReadOverlay(const Hashtable& o, TutorialStepWithOverlay& s) {
    Read(o, "foc", s.FocusedCells);
    Read(o, "inp", s.InputMask);
    Read(o, "blk", s.DisableBoard);
    Read(o, "txt", s.Text);
    Read(o, "dp", s.DialogPosition);
    Read(o, "ta", s.TextAlignment);
    Read(o, "sf", s.ShowFinger);
    Read(o, "fp", s.FingerPos);
}

void WriteOverlay(const TutorialStepWithOverlay& s, Hashtable& o) {
    o.Append("foc", Write(s.FocusedCells));
    o.Append("inp", Write(s.InputMask));
    o.Append("blk", Write(s.DisableBoard));
    if (s.Text) o.Append("txt", Value(*s.Text));
    o.Append("dp", Write(s.DialogPosition));
    o.Append("ta", Write(s.TextAlignment));
    o.Append("sf", Write(s.ShowFinger));
    o.Append("fp", Write(s.FingerPos));
}

template <class T> void RegisterOverlayStep(Registry<TutorialStepData>& r, std::string id) {
    r.Register<T>(std::move(id), [](const Hashtable& o, T& s) { ReadOverlay(o, s); }, [](const T& s, Hashtable& o) { WriteOverlay(s, o); });
}

void RegisterTutorialSteps(Registry<TutorialStepData>& r) {
    RegisterOverlayStep<TutorialStepDialog>(r, "TutorialStepDialog");
    RegisterOverlayStep<TutorialStepTapCluster>(r, "TutorialStepTapCluster");
    RegisterOverlayStep<TutorialStepTapPowerPiece>(r, "TutorialStepTapPowerPiece");
    r.Register<TutorialStepHighlightUI>(
        "HighlightUI",
        [](const Hashtable& o, TutorialStepHighlightUI& s) {
            ReadOverlay(o, s);
            Read(o, "highlightMoves", s.HighlightMoves);
            Read(o, "highlightGoals", s.HighlightGoals);
        },
        [](const TutorialStepHighlightUI& s, Hashtable& o) {
            WriteOverlay(s, o);
            o.Append("highlightMoves", Write(s.HighlightMoves));
            o.Append("highlightGoals", Write(s.HighlightGoals));
        });
    r.Register<TutorialStepUseBooster>(
        "UseBooster",
        [](const Hashtable& o, TutorialStepUseBooster& s) {
            ReadOverlay(o, s);
            Read(o, "boosterId", s.BoosterId);
        },
        [](const TutorialStepUseBooster& s, Hashtable& o) {
            WriteOverlay(s, o);
            if (s.BoosterId) o.Append("boosterId", Value(*s.BoosterId));
        });
    r.Register<TutorialStepTriggerExternalTutorial>(
        "TutorialStepTriggerExternalTutorial", [](const Hashtable& o, TutorialStepTriggerExternalTutorial& s) { Read(o, "id", s.Id); },
        [](const TutorialStepTriggerExternalTutorial& s, Hashtable& o) {
            if (s.Id) o.Append("id", Value(*s.Id));
        });
}

void RegisterTraits(Registry<CellTrait>& r) {
    r.Register<CellTraitBlockDownwardsGravity>("CTBG", nullptr, nullptr);
    r.Register<CellTraitBlockSpawning>("CTBS", nullptr, nullptr);
    r.Register<CellTraitPreventColoring>("CTPPC", nullptr, nullptr);
    r.Register<CellTraitSpawningOverrides>(
        "CTSO",
        [](const Hashtable& o, CellTraitSpawningOverrides& t) {
            t.AdditionalSpawners = ReadList<Spawner>(o, "sp", ReadSpawner);
            Read(o, "ex", t.BlockPieceTypesFromSpawning);
            Read(o, "match", t.AllowSpawningToMakeMatches);
        },
        [](const CellTraitSpawningOverrides& t, Hashtable& o) {
            o.Append("sp", WriteList(t.AdditionalSpawners, WriteSpawner));
            o.Append("ex", Write(t.BlockPieceTypesFromSpawning));
            o.Append("match", Write(t.AllowSpawningToMakeMatches));
        });
    r.Register<CellTraitPortal>(
        "CTPSD",
        [](const Hashtable& o, CellTraitPortal& t) {
            Read(o, "is", t.IsSource);
            Read(o, "sid", t.SourceId);
            Read(o, "id", t.IsDestination);
            Read(o, "did", t.DestinationId);
        },
        [](const CellTraitPortal& t, Hashtable& o) {
            o.Append("is", Write(t.IsSource));
            o.Append("sid", Write(t.SourceId));
            o.Append("id", Write(t.IsDestination));
            o.Append("did", Write(t.DestinationId));
        });
    r.Register<CellTraitPreGameBoosterPriority>(
        "CTPGBP", [](const Hashtable& o, CellTraitPreGameBoosterPriority& t) { Read(o, "pv", t.PriorityValue); },
        [](const CellTraitPreGameBoosterPriority& t, Hashtable& o) { o.Append("pv", Write(t.PriorityValue)); });
    r.Register<CellTraitPreventHittableSpawn>(
        "CTPHS", [](const Hashtable& o, CellTraitPreventHittableSpawn& t) { Read(o, "pids", t.PieceIds); },
        [](const CellTraitPreventHittableSpawn& t, Hashtable& o) { o.Append("pids", Write(t.PieceIds)); });
    r.Register<CellTraitValueEvaluationOverride>(
        "CTVEO",
        [](const Hashtable& o, CellTraitValueEvaluationOverride& t) {
            Read(o, "value", t.Value);
            Read(o, "activeForMoves", t.ActiveForMoves);
        },
        [](const CellTraitValueEvaluationOverride& t, Hashtable& o) {
            o.Append("value", Write(t.Value));
            o.Append("activeForMoves", Write(t.ActiveForMoves));
        });
}

void RegisterStates(Registry<IRuntimeState>& r) {
    r.Register<HealthState>(
        "HealthState",
        [](const Hashtable& o, HealthState& s) {
            std::int32_t hp = s.HitPoints();
            Read(o, "hp", hp);
            s.SetHitPoints(hp);
        },
        [](const HealthState& s, Hashtable& o) { o.Append("hp", Write(s.HitPoints())); });
    r.Register<DynamicMultiCellState>(
        "DynamicMultiCellState", [](const Hashtable& o, DynamicMultiCellState& s) { Read(o, "i", s.SizeDataIndex); },
        [](const DynamicMultiCellState& s, Hashtable& o) { o.Append("i", Write(s.SizeDataIndex)); });
    r.Register<GoalItemsContainerState>(
        "GoalItemsContainerState",
        [](const Hashtable& o, GoalItemsContainerState& s) {
            std::int32_t hp = s.HitPoints();
            Read(o, "hp", hp);
            s.SetHitPoints(hp);
        },
        [](const GoalItemsContainerState& s, Hashtable& o) { o.Append("hp", Write(s.HitPoints())); });
    r.Register<ColorableState>(
        "ColorableState", [](const Hashtable& o, ColorableState& s) { Read(o, "hp", s.Colors); },
        [](const ColorableState& s, Hashtable& o) { o.Append("hp", Write(s.Colors)); });
}

} // namespace

std::shared_ptr<Spawner> ReadSpawner(const Value& v) {
    if (v.IsNull()) return nullptr;
    const Hashtable& o = AsObject(v, "a spawner");
    auto s = std::make_shared<Spawner>();
    Read(o, "wt", s->Weight);
    Read(o, "plc", s->BoardCap);
    Read(o, "pmc", s->PerMoveCap);
    Read(o, "mode", s->Mode);
    Read(o, "pid", s->PieceId);
    Read(o, "dsl", s->DisabledSpawnLocations);
    s->PieceStates = ReadPolymorphicList(o, "sd", States());
    Read(o, "si", s->ShowIndicator);
    return s;
}

Value WriteSpawner(const Spawner& s) {
    Hashtable o;
    o.Append("wt", Write(s.Weight));
    o.Append("plc", Write(s.BoardCap));
    o.Append("pmc", Write(s.PerMoveCap));
    o.Append("mode", Write(s.Mode));
    if (s.PieceId) o.Append("pid", Value(*s.PieceId));
    o.Append("dsl", Write(s.DisabledSpawnLocations));
    o.Append("sd", WritePolymorphicList(s.PieceStates, States()));
    o.Append("si", Write(s.ShowIndicator));
    return Value(std::move(o));
}

const Registry<LevelFeatureData>& SubDatas() {
    static const Registry<LevelFeatureData>* registry = [] {
        auto* r = new Registry<LevelFeatureData>();
        RegisterSubDatas(*r);
        return r;
    }();
    return *registry;
}

const Registry<TutorialStepData>& TutorialSteps() {
    static const Registry<TutorialStepData>* registry = [] {
        auto* r = new Registry<TutorialStepData>();
        RegisterTutorialSteps(*r);
        return r;
    }();
    return *registry;
}

const Registry<CellTrait>& Traits() {
    static const Registry<CellTrait>* registry = [] {
        auto* r = new Registry<CellTrait>();
        RegisterTraits(*r);
        return r;
    }();
    return *registry;
}

const Registry<IRuntimeState>& States() {
    static const Registry<IRuntimeState>* registry = [] {
        auto* r = new Registry<IRuntimeState>();
        RegisterStates(*r);
        RegisterClusterStateRecords(*r);
        return r;
    }();
    return *registry;
}

} // namespace BoardEngine::LevelJson
