/*
 * Turns a session's tuning and difficulty inputs into plain records and describes how those
 * records are stored as JSON. The copy functions at the top take values out of the live providers.
 * Below them, forms that nest from single keys up to whole data sets pair JSON names with fields,
 * and the same form serves both reading and writing. RegisterGameRecordingRecords hands the record
 * layouts to a registry under short type names, and has to run on that registry before it can
 * handle these records.
 */
#include "board/engine/recorder/GameRecordingRecords.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"

namespace BoardEngine {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Each setting is read once, here, so a source that answers differently later in the session does
// not change the record.
std::shared_ptr<LevelRecorderGameboardConfig>
LevelRecorderGameboardConfig::CopyFrom(const IGameboardConfig& gameboardConfig) {
    auto record = std::make_shared<LevelRecorderGameboardConfig>();
    record->acceleration = gameboardConfig.Acceleration();
    record->startSpeed = gameboardConfig.StartSpeed();
    record->maxSpeed = gameboardConfig.MaxSpeed();
    record->newPieceSpeedInheritance = gameboardConfig.NewPieceSpeedInheritance();
    record->stackedPieceFallDelay = gameboardConfig.StackedPieceFallDelay();
    record->mergeDuration = gameboardConfig.MergeDuration();
    return record;
}

// The attempts set is copied whole, but the proximity set is cut down to at most one entry, the
// one that fits this level. Without tag data or a match, the list stays empty and
// HasProximityTaggedDataList stays false.
LevelRecorderDDASpawnRatioConfigProvider::LevelRecorderDDASpawnRatioConfigProvider(
    const IDDASpawnRatioConfigProvider& spawnRatioConfigProvider, std::int32_t attemptNumber,
    const LevelData& levelData)
    : LevelRecorderDDAAttemptsSpawnRatioSet(spawnRatioConfigProvider.AttemptsSpawnDataSet()),
      AttemptNumber(attemptNumber) {
    const DDAProximitySpawnDataSet& source = spawnRatioConfigProvider.ProximitySpawnDataSet();
    auto& recorded = LevelRecorderIddaProximitySpawnDataSet;
    // Copied ahead of the tag search, so the switch and the multipliers are recorded even when the
    // search finds nothing.
    recorded.IsEnabled = source.IsEnabled;
    recorded.SmfMoveAdjustmentActiveMultiplier = source.SmfMoveAdjustmentActiveMultiplier;
    recorded.SmfMoveAdjustmentInactiveMultiplier = source.SmfMoveAdjustmentInactiveMultiplier;
    const LevelTagData* tags = levelData.FindLevelTagData();
    if (tags == nullptr) return;
    // The level's tag order decides, not the order of the entries. With tags A, B and entries for
    // B, then A, the first pass looks for A, skips B's entry and keeps A's; swapping the two loops
    // would keep B's.
    for (const std::string& tag : tags->Tags) {
        for (const DDAProximityTaggedData& entry : source.ProximitySpawnData) {
            if (entry.Tag != tag) continue;
            // Replaces the list with this one entry. The return below leaves both loops, so a
            // later match cannot overwrite it.
            recorded.ProximitySpawnData = {entry};
            HasProximityTaggedDataList = true;
            return;
        }
    }
}

// The total is copied, not summed from the entries. The entries keep their order, and repeated ids
// stay separate.
std::shared_ptr<LevelRecorderMovesAdjustmentResult>
LevelRecorderMovesAdjustmentFactory::CreateLevelRecorderResult(const MovesAdjustmentResult& result) {
    auto record = std::make_shared<LevelRecorderMovesAdjustmentResult>();
    record->totalMovesAdjustment = result.TotalMovesAdjustment;
    for (const MovesAdjustedById& adjusted : result.IterateAllAdjustments())
        record->movesAdjustedById.push_back({adjusted.Id, adjusted.Moves});
    return record;
}

// Goes the other way, from a stored record to the result type: a recorded entry with id x and 3
// moves becomes one Adjustments entry with the same two values, and the total is again taken as
// recorded.
std::shared_ptr<MovesAdjustmentResult>
LevelRecorderMovesAdjustmentFactory::CreateClientResult(const LevelRecorderMovesAdjustmentResult& recorded) {
    auto result = std::make_shared<MovesAdjustmentResult>();
    result->TotalMovesAdjustment = recorded.totalMovesAdjustment;
    for (const LevelRecorderMovesAdjustedById& adjusted : recorded.movesAdjustedById)
        result->Adjustments.push_back({adjusted.id, adjusted.moves});
    return result;
}

// Takes the list as the provider gives it at this moment; the record then answers GetAllOverrides
// from its own list.
std::shared_ptr<LevelRecorderVisualPieceOverrideProvider>
LevelRecorderVisualPieceOverrideProvider::FromData(const IVisualPieceOverrideProvider& provider) {
    auto record = std::make_shared<LevelRecorderVisualPieceOverrideProvider>();
    record->Overrides = provider.GetAllOverrides();
    return record;
}

namespace {

using LevelJson::FieldsOf;
using LevelJson::Form;

// Like the forms below, this is a function-local static: built on the first call, once even if
// threads race for it, and alive until the program ends, so the returned reference stays valid. An
// outer form calls the function of its inner form while being built, so the inner one is ready
// whichever is asked for first.
const Form<DDAAttemptsData>& AttemptsForm() {
    using F = FieldsOf<DDAAttemptsData>;
    static const Form<DDAAttemptsData> form{
        "attempts data",
        {F::Member("minimumAttempts", &DDAAttemptsData::MinimumAttempts),
         F::Member("weightMultiplierAddition", &DDAAttemptsData::WeightMultiplierAddition)}};
    return form;
}

const Form<DDAAttemptsDifficultyData>& DifficultyForm() {
    using F = FieldsOf<DDAAttemptsDifficultyData>;
    static const Form<DDAAttemptsDifficultyData> form{
        "attempts difficulty data",
        {F::Member("levelDifficulty", &DDAAttemptsDifficultyData::LevelDifficulty),
         F::List("attemptsData", &DDAAttemptsDifficultyData::AttemptsData, AttemptsForm())}};
    return form;
}

// Three levels deep: the set holds entries by difficulty, and each of those holds its own list of
// attempts data.
const Form<DDAAttemptsSpawnDataSet>& AttemptsSetForm() {
    using F = FieldsOf<DDAAttemptsSpawnDataSet>;
    static const Form<DDAAttemptsSpawnDataSet> form{
        "attempts spawn data set",
        {F::Member("isEnabled", &DDAAttemptsSpawnDataSet::IsEnabled),
         F::Member("isChangingNonNormalSpawnersEnabled",
                   &DDAAttemptsSpawnDataSet::IsChangingNonNormalSpawnersEnabled),
         F::List("attemptsSpawnData", &DDAAttemptsSpawnDataSet::AttemptsSpawnData, DifficultyForm())}};
    return form;
}

// The tangents are stored beside the two values because they shape the curve between keys; without
// them the same points would give a different curve.
const Form<DDAProximityData::ProximityKey>& ProximityKeyForm() {
    using K = DDAProximityData::ProximityKey;
    using F = FieldsOf<K>;
    static const Form<K> form{
        "proximity key",
        {F::Member("move", &K::Move), F::Member("expectedProximity", &K::ExpectedProximity),
         F::Member("inTangent", &K::InTangent), F::Member("outTangent", &K::OutTangent)}};
    return form;
}

const Form<DDAProximityData::WeightKey>& WeightKeyForm() {
    using K = DDAProximityData::WeightKey;
    using F = FieldsOf<K>;
    static const Form<K> form{
        "weight key",
        {F::Member("minimumDeviation", &K::MinimumDeviation), F::Member("weightAddition", &K::WeightAddition),
         F::Member("inTangent", &K::InTangent), F::Member("outTangent", &K::OutTangent)}};
    return form;
}

// The keys travel with the record, so a replay builds the same curves.
const Form<DDAProximityData>& ProximityForm() {
    using F = FieldsOf<DDAProximityData>;
    static const Form<DDAProximityData> form{
        "proximity data",
        {F::Member("startAfterAttempt", &DDAProximityData::StartAfterAttempt),
         F::Member("isChangingNonNormalSpawnersAllowed",
                   &DDAProximityData::IsChangingNonNormalSpawnersAllowed),
         F::Member("useStretchFittedCurves", &DDAProximityData::UseStretchFittedCurves),
         F::List("proximityKeys", &DDAProximityData::ProximityKeys, ProximityKeyForm()),
         F::List("weightMultiplierKeys", &DDAProximityData::WeightMultiplierKeys, WeightKeyForm())}};
    return form;
}

// The stored name is "levelTag" while the field is Tag. Recordings hold the string, so a field can
// be renamed freely, but a changed string no longer matches recordings already written.
const Form<DDAProximityTaggedData>& TaggedForm() {
    using F = FieldsOf<DDAProximityTaggedData>;
    static const Form<DDAProximityTaggedData> form{
        "proximity tagged data",
        {F::Member("levelTag", &DDAProximityTaggedData::Tag),
         F::Object("proximityData", &DDAProximityTaggedData::ProximityData, ProximityForm())}};
    return form;
}

// The recorded list is null when the level had no matching tag; the record keeps that apart.
constexpr const char* kProximityTaggedDataList = "proximityTaggedDataList";

// This form fills or writes a plain vector, which cannot tell a null list from an empty one.
// ReadProximitySet and WriteProximitySet add that difference around it.
const Form<DDAProximitySpawnDataSet>& ProximitySetForm() {
    using F = FieldsOf<DDAProximitySpawnDataSet>;
    static const Form<DDAProximitySpawnDataSet> form{
        "proximity spawn data set",
        {F::Member("isEnabled", &DDAProximitySpawnDataSet::IsEnabled),
         F::Member("smfMoveAdjustmentActiveMultiplier",
                   &DDAProximitySpawnDataSet::SmfMoveAdjustmentActiveMultiplier),
         F::Member("smfMoveAdjustmentInactiveMultiplier",
                   &DDAProximitySpawnDataSet::SmfMoveAdjustmentInactiveMultiplier),
         F::List(kProximityTaggedDataList, &DDAProximitySpawnDataSet::ProximitySpawnData, TaggedForm())}};
    return form;
}

// A missing or null set leaves the record's defaults in place, with the flag as it was.
void ReadProximitySet(const Hashtable& o, const std::string& key,
                      LevelRecorderDDASpawnRatioConfigProvider& r) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return;
    ProximitySetForm().Read(*v, r.LevelRecorderIddaProximitySpawnDataSet);
    // Asked of the JSON itself, because after Read an empty vector could mean either case: an
    // empty list gives true with no entries, a null gives false.
    r.HasProximityTaggedDataList = LevelJson::ListAt(*v->AsObject(), kProximityTaggedDataList) != nullptr;
}

void WriteProximitySet(const LevelRecorderDDASpawnRatioConfigProvider& r, const std::string& key,
                       Hashtable& o) {
    Value set = ProximitySetForm().Write(r.LevelRecorderIddaProximitySpawnDataSet);
    // The form has already written the list, and the null takes its place. This has to come after
    // Write and before the set is moved into the outer object.
    if (!r.HasProximityTaggedDataList) set.AsObject()->Set(kProximityTaggedDataList, Value());
    o.Append(key, std::move(set));
}

// The one nested form here with a third argument, the name "lrmabi"; the others have only a label
// and their fields.
const Form<LevelRecorderMovesAdjustedById>& AdjustedForm() {
    using F = FieldsOf<LevelRecorderMovesAdjustedById>;
    static const Form<LevelRecorderMovesAdjustedById> form{
        "moves adjusted by id",
        {F::Member("id", &LevelRecorderMovesAdjustedById::id),
         F::Member("moves", &LevelRecorderMovesAdjustedById::moves)},
        "lrmabi"};
    return form;
}

const Form<VisualPieceIdOverride>& OverrideForm() {
    using F = FieldsOf<VisualPieceIdOverride>;
    static const Form<VisualPieceIdOverride> form{"visual piece override",
                                                  {F::Member("pi", &VisualPieceIdOverride::PieceId),
                                                   F::Member("oi", &VisualPieceIdOverride::OverrideId)}};
    return form;
}

} // namespace

void RegisterGameRecordingRecords(LevelJson::Registry<LevelRecordingCustomData>& registry) {
    {
        using F = FieldsOf<LevelRecorderGameboardConfig>;
        using R = LevelRecorderGameboardConfig;
        // The registered name need not equal the record's CUSTOM_DATA_KEY: this record is "lrgc"
        // here and "Config" there, while the next three use one string for both.
        registry.Register<R>(
            "lrgc", {F::Member("a", &R::acceleration), F::Member("ss", &R::startSpeed),
                     F::Member("ms", &R::maxSpeed), F::Member("npsi", &R::newPieceSpeedInheritance),
                     F::Member("spfd", &R::stackedPieceFallDelay), F::Member("md", &R::mergeDuration)});
    }
    {
        using F = FieldsOf<LevelRecorderDDASpawnRatioConfigProvider>;
        using R = LevelRecorderDDASpawnRatioConfigProvider;
        // The proximity set goes through F::Custom because F::Object with the plain form would
        // lose the null list that marks a level without a matching tag.
        registry.Register<R>(
            "ddasrcp",
            {F::Object("attemptsSpawnDataSet", &R::LevelRecorderDDAAttemptsSpawnRatioSet, AttemptsSetForm()),
             F::Custom("goalDistanceSpawnDataSet", ReadProximitySet, WriteProximitySet),
             F::Member("attemptNumber", &R::AttemptNumber)});
    }
    {
        using F = FieldsOf<LevelRecorderMovesAdjustmentResult>;
        using R = LevelRecorderMovesAdjustmentResult;
        registry.Register<R>("ms", {F::List("movesAdjustedById", &R::movesAdjustedById, AdjustedForm()),
                                    F::Member("totalMovesAdjustment", &R::totalMovesAdjustment)});
    }
    registry.Register<LevelRecorderVisualPieceOverrideProvider>(
        "vpop", {FieldsOf<LevelRecorderVisualPieceOverrideProvider>::List(
                    "o", &LevelRecorderVisualPieceOverrideProvider::Overrides, OverrideForm())});
    // The super magic event registers its own record, so the layout of that record is not kept
    // here.
    LevelRecorderSuperMagicEvent::RegisterRecord(registry);
}

} // namespace BoardEngine
