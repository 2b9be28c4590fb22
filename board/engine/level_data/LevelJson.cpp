/*
 * Converts parsed JSON values to typed level data and back. Small Read and Write helpers handle
 * single values, forms pair JSON keys with members, and registries pair type ids with record
 * classes. In the Read helpers a missing key leaves the target as it was, so defaults survive, and
 * a value of the wrong kind throws FormatError. Three registries are filled once on first use; the
 * one for states is rebuilt and republished when AddStateRecords adds a table after that.
 */
#include "board/engine/level_data/LevelJson.h"

#include "base/logging/Log.h"
#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/JsonTypeIds.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/LevelStateRecords.h"
#include "board/engine/level_data/LogCategory.h"
#include "board/engine/level_data/UnboxingFeatureData.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/FurnaceState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/pieces/PieceCompartmentState.h"
#include "board/engine/pieces/SpecialPieceContainerState.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/engine/spawning/PendantState.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace BoardEngine::LevelJson {

namespace {

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Accepts whole numbers only: 3.0 gives 3, while 3.5, NaN and 2147483648 throw. The range test
// must come before the cast, because casting an out-of-range double to an integer is undefined
// behaviour.
std::int32_t IntFromDouble(double d, std::string_view what) {
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        throw FormatError(std::string(what) + " is not a 32-bit integer");
    return static_cast<std::int32_t>(d);
}

} // namespace

std::int32_t ToInt(const Value& v, std::string_view what) {
    switch (v.GetKind()) {
    case Value::Kind::Int:
        return *v.As<std::int32_t>();
    case Value::Kind::UInt:
        return IntFromDouble(static_cast<double>(*v.As<std::uint32_t>()), what);
    // A 64-bit value beyond 2^53 may be rounded by the conversion to double, but it stays far
    // outside the 32-bit range and is still refused.
    case Value::Kind::Long:
        return IntFromDouble(static_cast<double>(*v.As<std::int64_t>()), what);
    case Value::Kind::Float:
        return IntFromDouble(static_cast<double>(*v.As<float>()), what);
    case Value::Kind::Double:
        return IntFromDouble(*v.As<double>(), what);
    case Value::Kind::String: {
        // An integer may also be given as decimal text.
        const std::string& s = *v.AsString();
        // The whole text must be consumed: "12" and "-5" pass, while "12.0" stops at the point and
        // throws. from_chars takes no leading space or plus sign, and it reports overflow through
        // ec.
        std::int32_t out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty())
            throw FormatError(std::string(what) + " is not an integer");
        return out;
    }
    default:
        throw FormatError(std::string(what) + " is not a number");
    }
}

// Names match exactly, case included, after outer spaces are trimmed. With flags set, the text is
// a comma-separated list whose values are ORed: if A is 1 and B is 4, "A, B" gives 5. Without
// flags a comma is just part of the name.
std::optional<std::int32_t> EnumValueNamed(std::string_view text, std::span<const EnumMember> members,
                                           bool flags) {
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        return t;
    };
    const auto one = [&](std::string_view name) -> std::optional<std::int32_t> {
        for (const EnumMember& m : members)
            if (m.name == name) return m.value;
        return std::nullopt;
    };
    if (!flags) return one(trimmed(text));
    std::int32_t sum = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const auto value =
            one(trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        // One unknown name rejects the whole list instead of giving a partial value. A trailing
        // comma leaves an empty last name, which is looked up like the others.
        if (!value) return std::nullopt;
        sum |= *value;
        if (comma == std::string_view::npos) return sum;
        start = comma + 1;
    }
}

// Unknown keys are reported but do not fail the read. Each pair of record and key is logged once
// for the life of the process, whichever level it came from.
void WarnOfUnknownKeys(const Hashtable& o, std::string_view record, const std::vector<std::string>& known) {
    for (const auto& [key, value] : o) {
        if (key == "_type_" || key == "$type" || std::find(known.begin(), known.end(), key) != known.end())
            continue;
        // Boards on several threads read levels; a level of many pieces would repeat the line.
        static std::mutex mutex;
        static std::set<std::pair<std::string, std::string>> reported;
        {
            // The lock covers only the set, so logging runs outside it.
            std::lock_guard<std::mutex> lock(mutex);
            if (!reported.emplace(std::string(record), key).second) continue;
        }
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::LevelDataLogCategory::Instance(), [&] {
            return "Level data: " + std::string(record) + " has the unknown key " + KeyText(key) +
                   ", which is ignored";
        });
    }
}

const Hashtable& AsObject(const Value& v, std::string_view what) {
    const Hashtable* o = v.AsObject();
    if (o == nullptr) throw FormatError(std::string(what) + " is not an object");
    return *o;
}

// Null means "no list given" and lets callers keep their defaults; an empty list comes back as a
// real, empty list. The length limit is checked here, before a caller copies or decodes an
// element.
const ArrayList* ListAt(const Hashtable& o, std::string_view key) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return nullptr;
    const ArrayList* list = v->AsArray();
    if (list == nullptr) throw FormatError(KeyText(key) + " is not a list");
    if (list->size() > MaxListLength) throw FormatError(KeyText(key) + " is too long");
    return list;
}

// Absent and null are treated alike: out keeps the value the caller put in it, usually the
// record's default.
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
    case Value::Kind::Int:
        d = *v->As<std::int32_t>();
        break;
    case Value::Kind::UInt:
        d = *v->As<std::uint32_t>();
        break;
    case Value::Kind::Long:
        d = static_cast<double>(*v->As<std::int64_t>());
        break;
    case Value::Kind::Float:
        d = *v->As<float>();
        break;
    case Value::Kind::Double:
        d = *v->As<double>();
        break;
    default:
        throw FormatError(KeyText(key) + " is not a number");
    }
    // Checked before narrowing, since 1e39 is a valid double but has no finite float. Unlike
    // ToInt, this overload refuses numbers given as text.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw FormatError(KeyText(key) + " is out of range");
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
    // For an optional text, null differs from a missing key: null clears the value, a missing key
    // keeps it.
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
    // A coordinate with only "x" keeps the default y.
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
    // A list in the text replaces the default contents and is not appended to them, so an empty
    // list clears the vector. The clear must follow the null check, or a missing key would lose
    // the defaults.
    out.clear();
    for (const Value& v : *list)
        out.push_back(ToCoord(v));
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

// Uses the same keys as ToCoord, so a written coordinate can be read back.
Value Write(Coord c) {
    Hashtable o;
    o.Append("x", Value(c.x));
    o.Append("y", Value(c.y));
    return Value(std::move(o));
}

Value Write(const std::vector<Coord>& coords) {
    ArrayList array;
    for (Coord c : coords)
        array.push_back(Write(c));
    return Value(std::move(array));
}

Value Write(const std::vector<std::string>& texts) {
    ArrayList array;
    for (const auto& t : texts)
        array.push_back(Value(t));
    return Value(std::move(array));
}

namespace {

const Form<LevelGoal>& GoalForm() {
    using F = FieldsOf<LevelGoal>;
    // The short keys are the stored format: changing one makes existing levels lose that field.
    // Being a function-local static, the form is built on first use, so other forms can call
    // GoalForm() while they are being built, whatever the start-up order.
    static const Form<LevelGoal> form{
        "a goal",
        {F::Member("id", &LevelGoal::PieceId, Omit::WhenNull), F::Member("pg", &LevelGoal::Amount),
         F::Member("ca", &LevelGoal::IsClearAllGoal), F::Member("c", &LevelGoal::Colors)}};
    return form;
}

const Form<Spawner>& SpawnerForm() {
    using F = FieldsOf<Spawner>;
    // States is passed as a function and not called here. The form lives for the whole run, and a
    // registry fetched now would lack the tables that AddStateRecords brings later.
    static const Form<Spawner> form{
        "a spawner",
        {F::Member("wt", &Spawner::Weight), F::Member("plc", &Spawner::BoardCap),
         F::Member("pmc", &Spawner::PerMoveCap), F::Member("mode", &Spawner::Mode),
         F::Member("pid", &Spawner::PieceId, Omit::WhenNull),
         F::Member("dsl", &Spawner::DisabledSpawnLocations),
         F::Polymorphic("sd", &Spawner::PieceStates, &States), F::Member("si", &Spawner::ShowIndicator)}};
    return form;
}

const Form<LevelRegion>& RegionForm() {
    using F = FieldsOf<LevelRegion>;
    static const Form<LevelRegion> form{
        "a region",
        {F::Member("t", &LevelRegion::Top), F::Member("b", &LevelRegion::Bottom),
         F::Member("l", &LevelRegion::Left), F::Member("r", &LevelRegion::Right),
         F::Member("g", &LevelRegion::AllowGravityWhenInactive),
         F::Member("d", &LevelRegion::DarkenWhenInactive)}};
    return form;
}

const Form<UnlockableAreaData>& AreaForm() {
    using F = FieldsOf<UnlockableAreaData>;
    // Keys belong to their record: "g" is a nested goal object here but the gravity setting in a
    // region.
    static const Form<UnlockableAreaData> form{
        "an unlockable area",
        {F::Member("t", &UnlockableAreaData::Top), F::Member("b", &UnlockableAreaData::Bottom),
         F::Member("l", &UnlockableAreaData::Left), F::Member("r", &UnlockableAreaData::Right),
         F::Object("g", &UnlockableAreaData::UnlockGoal, GoalForm(), Omit::WhenNull)}};
    return form;
}

// A level naming one of the abstract step bases cannot be read: neither can be made.
void ReadTutorialSteps(const Hashtable& o, const std::string& key, TutorialDefinition& d) {
    // Steps are appended, so the definition should start with an empty list. The type is looked
    // for under "$type" first and then "_type_", and the abstract names are refused before Decode
    // sees the value.
    if (const ArrayList* steps = ListAt(o, key))
        for (const Value& v : *steps) {
            if (const auto* so = v.AsObject()) {
                const Value* type = so->Find("$type");
                if (type == nullptr) type = so->Find("_type_");
                const std::string* id = type ? type->AsString() : nullptr;
                if (id && (*id == "TutorialStepData" || *id == "TutorialStepWithOverlay"))
                    throw FormatError("A tutorial step names the abstract type " + *id);
            }
            d.Steps.push_back(TutorialSteps().Decode(v));
        }
}

void RegisterSubDatas(Registry<LevelFeatureData>& r) {
    {
        using F = FieldsOf<LevelBasicData>;
        // The ids given in this function are also the keys of LevelData::LevelSubDatas, because
        // JsonTypeIds reads them back from this registry. Changing one changes both the stored
        // format and the lookup.
        r.Register<LevelBasicData>(
            "b", {F::Member("m", &LevelBasicData::Moves), F::Member("d", &LevelBasicData::Difficulty),
                  F::Member("t", &LevelBasicData::Type), F::Member("e", &LevelBasicData::ExpectedAttempts)});
    }
    // Each goal goes through the same form as an unlockable area's goal, so a change to GoalForm
    // affects both.
    r.Register<LevelGoals>("Goals", {FieldsOf<LevelGoals>::List("gl", &LevelGoals::Goals, GoalForm())});
    r.Register<LevelTagData>("tg", {FieldsOf<LevelTagData>::Member("tgs", &LevelTagData::Tags)});
    {
        using F = FieldsOf<SpawningConfiguration>;
        r.Register<SpawningConfiguration>(
            "SpawnC",
            {F::List("sp", &SpawningConfiguration::Spawners, SpawnerForm()),
             F::List("pdsp", &SpawningConfiguration::PreDeterminedPieces, BoardDataCodec::PieceForm()),
             F::Member("pdptts", &SpawningConfiguration::PreDeterminedPiecesTimesToSpawn),
             F::Member("pdpsut", &SpawningConfiguration::PreDeterminedPiecesSpawnUnlimitedTimes)});
    }
    r.Register<LevelRegions>("LevelRegions",
                             {FieldsOf<LevelRegions>::List("rs", &LevelRegions::Regions, RegionForm())});
    r.Register<UnlockableAreasData>("UnlockableAreas", {FieldsOf<UnlockableAreasData>::List(
                                                           "rs", &UnlockableAreasData::Areas, AreaForm())});
    r.Register<SmfLevelData>("smf", {FieldsOf<SmfLevelData>::Member("smfo", &SmfLevelData::MovesOffset)});
    r.Register<FirstRocketDirectionData>(
        "frd", {FieldsOf<FirstRocketDirectionData>::Member("d", &FirstRocketDirectionData::Direction)});
    r.Register<TimedLevelFeatureData>("TimedLevelFeatureData", {FieldsOf<TimedLevelFeatureData>::Member(
                                                                   "tl", &TimedLevelFeatureData::TimeLimit)});
    {
        using F = FieldsOf<TutorialDefinition>;
        r.Register<TutorialDefinition>(
            "TutorialDefinition",
            {F::Member("tutorialType", &TutorialDefinition::TutorialType),
             F::Custom("steps", ReadTutorialSteps,
                       [](const TutorialDefinition& d, const std::string& key, Hashtable& o) {
                           o.Append(key, WritePolymorphicList(d.Steps, TutorialSteps()));
                       })});
    }
    RegisterUnboxingRecords(r);
}

const Fields<TutorialStepWithOverlay>& OverlayFields() {
    using F = FieldsOf<TutorialStepWithOverlay>;
    using S = TutorialStepWithOverlay;
    static const Fields<S> fields{
        F::Member("foc", &S::FocusedCells),  F::Member("inp", &S::InputMask),
        F::Member("blk", &S::DisableBoard),  F::Member("txt", &S::Text, Omit::WhenNull),
        F::Member("dp", &S::DialogPosition), F::Member("ta", &S::TextAlignment),
        F::Member("sf", &S::ShowFinger),     F::Member("fp", &S::FingerPos)};
    return fields;
}

// The overlay's fields, then the step's own.
template <class T>
void RegisterOverlayStep(Registry<TutorialStepData>& r, std::string id, Fields<T> own = {}) {
    // Inherit turns fields written for the base into fields of T, so a key added to OverlayFields
    // reaches each step registered through this function.
    Fields<T> fields = FieldsOf<T>::Inherit(OverlayFields());
    for (Field<T>& f : own)
        fields.push_back(std::move(f));
    r.Register<T>(std::move(id), std::move(fields));
}

void RegisterTutorialSteps(Registry<TutorialStepData>& r) {
    RegisterOverlayStep<TutorialStepDialog>(r, "TutorialStepDialog");
    RegisterOverlayStep<TutorialStepTapCluster>(r, "TutorialStepTapCluster");
    RegisterOverlayStep<TutorialStepTapPowerPiece>(r, "TutorialStepTapPowerPiece");
    using Highlight = FieldsOf<TutorialStepHighlightUI>;
    // The id is given separately from the class name and can differ from it, as "HighlightUI"
    // does. Do not derive one from the other.
    RegisterOverlayStep<TutorialStepHighlightUI>(
        r, "HighlightUI",
        {Highlight::Member("highlightMoves", &TutorialStepHighlightUI::HighlightMoves),
         Highlight::Member("highlightGoals", &TutorialStepHighlightUI::HighlightGoals)});
    RegisterOverlayStep<TutorialStepUseBooster>(
        r, "UseBooster",
        {FieldsOf<TutorialStepUseBooster>::Member("boosterId", &TutorialStepUseBooster::BoosterId,
                                                  Omit::WhenNull)});
    // Registered directly, because this step has no overlay fields: keys such as "txt" or "foc"
    // are not among its own.
    r.Register<TutorialStepTriggerExternalTutorial>(
        "TutorialStepTriggerExternalTutorial",
        {FieldsOf<TutorialStepTriggerExternalTutorial>::Member("id", &TutorialStepTriggerExternalTutorial::Id,
                                                               Omit::WhenNull)});
}

void RegisterTraits(Registry<CellTrait>& r) {
    // These traits have no fields to list; being present on a cell is all they say.
    r.Register<CellTraitBlockDownwardsGravity>("CTBG", nullptr, nullptr);
    r.Register<CellTraitBlockSpawning>("CTBS", nullptr, nullptr);
    r.Register<CellTraitPreventColoring>("CTPPC", nullptr, nullptr);
    {
        using F = FieldsOf<CellTraitSpawningOverrides>;
        // Spawners added by a cell use the same form, and so the same keys, as those in the
        // level's spawning configuration.
        r.Register<CellTraitSpawningOverrides>(
            "CTSO", {F::List("sp", &CellTraitSpawningOverrides::AdditionalSpawners, SpawnerForm()),
                     F::Member("ex", &CellTraitSpawningOverrides::BlockPieceTypesFromSpawning),
                     F::Member("match", &CellTraitSpawningOverrides::AllowSpawningToMakeMatches)});
    }
    {
        using F = FieldsOf<CellTraitPortal>;
        // Here "id" is the destination flag and not an identifier; the identifiers are "sid" and
        // "did".
        r.Register<CellTraitPortal>("CTPSD", {F::Member("is", &CellTraitPortal::IsSource),
                                              F::Member("sid", &CellTraitPortal::SourceId),
                                              F::Member("id", &CellTraitPortal::IsDestination),
                                              F::Member("did", &CellTraitPortal::DestinationId)});
    }
    r.Register<CellTraitPreGameBoosterPriority>("CTPGBP",
                                                {FieldsOf<CellTraitPreGameBoosterPriority>::Member(
                                                    "pv", &CellTraitPreGameBoosterPriority::PriorityValue)});
    r.Register<CellTraitPreventHittableSpawn>(
        "CTPHS",
        {FieldsOf<CellTraitPreventHittableSpawn>::Member("pids", &CellTraitPreventHittableSpawn::PieceIds)});
    {
        using F = FieldsOf<CellTraitValueEvaluationOverride>;
        r.Register<CellTraitValueEvaluationOverride>(
            "CTVEO", {F::Member("value", &CellTraitValueEvaluationOverride::Value),
                      F::Member("activeForMoves", &CellTraitValueEvaluationOverride::ActiveForMoves)});
    }
}

const Form<SpecialPieceContainerState::PieceToSpawnInfo>& PieceToSpawnInfoForm() {
    using I = SpecialPieceContainerState::PieceToSpawnInfo;
    using F = FieldsOf<I>;
    // States must be passed uncalled here. This form is built from RegisterStates, which
    // PublishStates runs while the records mutex is held; on first use States() would try to lock
    // that same mutex again and never return.
    static const Form<I> form{"a special piece to spawn",
                              {F::Member("pid", &I::PieceId), F::Polymorphic("ps", &I::PieceStates, &States),
                               F::Member("pw", &I::Weight)}};
    return form;
}

void RegisterStates(Registry<IRuntimeState>& r) {
    // Property goes through a getter and a setter where Member uses a data member directly, so a
    // state can keep its value private.
    r.Register<HealthState>("HealthState", {FieldsOf<HealthState>::Property("hp", &HealthState::HitPoints,
                                                                            &HealthState::SetHitPoints)});
    r.Register<FurnaceState>(
        "FurnaceState",
        {Field<FurnaceState>{"hp",
                             [](const Hashtable& o, const std::string& k, FurnaceState& s) {
                                 // Starts from the current value, because Read leaves hp alone
                                 // when the key is missing; the setter then puts the same value
                                 // back.
                                 std::int32_t hp = s.HitPoints();
                                 LevelJson::Read(o, k, hp);
                                 // Both ends of the range are allowed. The test runs before the
                                 // setter, so a refused value never reaches the state.
                                 if (hp < 0 || hp > FurnaceState::MaxStoredHitPoints)
                                     throw FormatError("FurnaceState \"hp\" is not 0 to " +
                                                       std::to_string(FurnaceState::MaxStoredHitPoints));
                                 s.SetHitPoints(hp);
                             },
                             [](const FurnaceState& s, const std::string& k, Hashtable& o) {
                                 o.Append(k, Write(s.HitPoints()));
                             }}});
    r.Register<DynamicMultiCellState>(
        "DynamicMultiCellState",
        {FieldsOf<DynamicMultiCellState>::Member("i", &DynamicMultiCellState::SizeDataIndex)});
    r.Register<GoalItemsContainerState>(
        "GoalItemsContainerState",
        {FieldsOf<GoalItemsContainerState>::Property("hp", &GoalItemsContainerState::HitPoints,
                                                     &GoalItemsContainerState::SetHitPoints)});
    r.Register<PieceCompartmentState>("PieceCompartmentState", {FieldsOf<PieceCompartmentState>::Property(
                                                                   "hp", &PieceCompartmentState::HitPoints,
                                                                   &PieceCompartmentState::SetHitPoints)});
    {
        using F = FieldsOf<HittableSpawnerState>;
        using S = HittableSpawnerState;
        r.Register<S>("LauncherState", {F::Property("guid", &S::StoredGUID, &S::SetGUID),
                                        F::Property("sc", &S::StopConditionValue, &S::SetStopConditionValue),
                                        F::Property("hn", &S::StoredHitsNeeded, &S::SetStoredHitsNeeded),
                                        F::Property("sa", &S::StoredSpawnAmount, &S::SetStoredSpawnAmount),
                                        F::Property("h", &S::Hits, &S::SetStoredHits),
                                        F::Property("d", &S::IsDisabled, &S::SetStoredDisabled),
                                        F::Property("w", &S::StoredWaiting, &S::SetStoredWaiting)});
        // Text may name this state either way. "LauncherState" is the registered id, so it is also
        // the one JsonTypeIds reports.
        r.Alias("HittableSpawnerState", "LauncherState");
    }
    r.Register<LayerHittableSpawnerState>(
        "LayerHittableSpawnerState",
        {FieldsOf<LayerHittableSpawnerState>::Property("sc", &LayerHittableSpawnerState::StopConditionValue,
                                                       &LayerHittableSpawnerState::SetStopConditionValue)});
    r.Register<PendantState>(
        "PendantState", {FieldsOf<PendantState>::Member("wh", &PendantState::WasHit),
                         FieldsOf<PendantState>::Member("ps1", &PendantState::PreSpawnedPiecePosition1),
                         FieldsOf<PendantState>::Member("ps2", &PendantState::PreSpawnedPiecePosition2)});
    {
        using F = FieldsOf<TwoStageItemsContainerState>;
        using S = TwoStageItemsContainerState;
        r.Register<S>("TwoStageItemsContainerState", {F::Property("hp", &S::HitPoints, &S::SetHitPoints),
                                                      F::Property("io", &S::IsOpen, &S::SetStoredOpen)});
    }
    r.Register<SpecialPieceContainerState>(
        "SpecialPieceContainerState",
        {FieldsOf<SpecialPieceContainerState>::List("ptcf", &SpecialPieceContainerState::PiecesToSpawn,
                                                    PieceToSpawnInfoForm())});
    {
        using F = FieldsOf<SwitchCollectableState>;
        using S = SwitchCollectableState;
        r.Register<S>("SwitchCollectableState", {F::Member("priorityNumber", &S::PriorityNumber),
                                                 F::Member("maxActive", &S::AmountOfPieceTypesActiveAtOnce),
                                                 F::Member("cbh", &S::CanBeHit)});
    }
    // The colour reads and writes as its value: assigning it notes the change on the board.
    r.Register<ColorableState>("ColorableState",
                               {FieldsOf<ColorableState>::Custom(
                                   "hp",
                                   [](const Hashtable& o, const std::string& k, ColorableState& s) {
                                       // Read needs a plain MatchColors to write into, while the
                                       // state's Colors must be changed by assignment to be
                                       // noticed. The local copy bridges the two, and it also
                                       // keeps the present colour when the key is missing.
                                       MatchColors colours = s.Colors;
                                       Read(o, k, colours);
                                       s.Colors = colours;
                                   },
                                   [](const ColorableState& s, const std::string& k, Hashtable& o) {
                                       Detail::Append(o, k, s.Colors.Get(), Omit::Never);
                                   })});
}

} // namespace

std::shared_ptr<Spawner> ReadSpawner(const Value& v) {
    // A null value means no spawner, so callers must check the result before using it.
    if (v.IsNull()) return nullptr;
    auto s = std::make_shared<Spawner>();
    SpawnerForm().Read(v, *s);
    return s;
}

Value WriteSpawner(const Spawner& s) {
    return SpawnerForm().Write(s);
}

namespace {

// Filled once, on first use, and never written after: boards on several threads read them.
template <class Base, void (*Fill)(Registry<Base>&)> const Registry<Base>& Filled() {
    // Each pair of Base and Fill has its own static, and the language makes concurrent first
    // callers wait until it is filled. The registry is never deleted, so references to it stay
    // valid even while other statics are destroyed at exit.
    static const Registry<Base>* registry = [] {
        auto* r = new Registry<Base>();
        Fill(*r);
        return r;
    }();
    return *registry;
}

// The state records: the board core's own and the tables added from above. A published registry
// is never written nor freed, so a reader may keep it while a later addition publishes the next.
struct StateRecordsTables {
    // Guards tables, published and each change of current; reading current needs no lock.
    std::mutex mutex;
    // Kept in the order added, since each rebuild runs them again.
    std::vector<StateRecordsTable> tables;
    // Owns each registry ever made current. Dropping an old one would break references that
    // States() has already handed out.
    std::vector<std::unique_ptr<const Registry<IRuntimeState>>> published;
    // Null until the first read of States().
    std::atomic<const Registry<IRuntimeState>*> current{nullptr};
};

StateRecordsTables& TheStateRecords() {
    static auto* records = new StateRecordsTables(); // kept to the end: boards read it until then
    return *records;
}

// Under the mutex.
void PublishStates(StateRecordsTables& records) {
    // Builds a complete new registry and leaves the current one alone, since other threads may be
    // reading it. The board core's records go in first, then the cluster records, then the added
    // tables.
    auto registry = std::make_unique<Registry<IRuntimeState>>();
    RegisterStates(*registry);
    RegisterClusterStateRecords(*registry);
    // The tables run with the mutex held, so a table must not call AddStateRecords or, before the
    // first registry is published, States(): the mutex is not recursive.
    for (StateRecordsTable table : records.tables)
        table(*registry);
    // The release store pairs with the acquire load in States(), so a thread that sees the pointer
    // also sees the filled registry. It must come after the last table has run. Moving the
    // unique_ptr afterwards hands over ownership without moving the registry, so the stored
    // address stays valid.
    records.current.store(registry.get(), std::memory_order_release);
    records.published.push_back(std::move(registry));
}

} // namespace

const Registry<LevelFeatureData>& SubDatas() {
    return Filled<LevelFeatureData, RegisterSubDatas>();
}
const Registry<TutorialStepData>& TutorialSteps() {
    return Filled<TutorialStepData, RegisterTutorialSteps>();
}
const Registry<CellTrait>& Traits() {
    return Filled<CellTrait, RegisterTraits>();
}
const Registry<IRuntimeState>& States() {
    StateRecordsTables& records = TheStateRecords();
    // The usual path takes no lock. The reference is a snapshot: a caller that keeps it will not
    // see tables added later and must call States() again to get them.
    if (const auto* registry = records.current.load(std::memory_order_acquire)) return *registry;
    std::lock_guard<std::mutex> lock(records.mutex);
    // Checked again under the lock, because another thread may have published while this one
    // waited. Relaxed loads are enough here, as the mutex already orders them after that thread's
    // writes.
    if (records.current.load(std::memory_order_relaxed) == nullptr) PublishStates(records);
    return *records.current.load(std::memory_order_relaxed);
}

void AddStateRecords(StateRecordsTable table) {
    // A null table or one already added is ignored, so repeated calls neither register its records
    // twice nor cause a rebuild.
    StateRecordsTables& records = TheStateRecords();
    std::lock_guard<std::mutex> lock(records.mutex);
    if (table == nullptr ||
        std::find(records.tables.begin(), records.tables.end(), table) != records.tables.end())
        return;
    // Must come before the rebuild below, which runs whatever tables holds at that moment.
    records.tables.push_back(table);
    // Not read yet: the first read builds the registry with every table.
    if (records.current.load(std::memory_order_relaxed) != nullptr) PublishStates(records);
}

} // namespace BoardEngine::LevelJson
