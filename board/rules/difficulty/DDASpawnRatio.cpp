/*
 * Turns difficulty configuration into the numbers that are added to spawner weights. The attempts
 * provider looks its number up in a table by level difficulty and attempt count, while the
 * proximity provider evaluates two curves that SetupCurves must have built beforehand for the
 * level's move count. Both keep just a pointer to the configuration and answer a null one with
 * neutral values. The JSON half fills the same data sets from parsed values through a Reader that
 * remembers the first error, and yields a whole set or nothing.
 */
#include "board/rules/difficulty/DDASpawnRatio.h"

#include "base/logging/Log.h"
#include "board/rules/difficulty/LogCategory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BoardEngine {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Converts a configured tangent into a keyframe slope. From 9998 up (the limit less 1) it gives
// infinity, tested before the division so that a step stays a step at any scale. Below that,
// stretching time flattens the slope by the same factor: a tangent of 0.5 at scale 2 becomes 0.25.
float Slope(float tangent, float scale) {
    return tangent >= DDAConstantLimit - 1.0f ? Infinity : tangent / scale;
}

void LogError(const std::string& message) {
    KorvaneModules::KorvaneLogging::Log::Error(Logging::DifficultyLogCategory::Instance(),
                                               [&] { return message; });
}

} // namespace

// The two curves are built independently: when the proximity keys are missing or rejected, the
// weight curve still gets its keys.
DDAProximityCurves SetupCurves(const DDAProximityData& data, std::int32_t maxMove) {
    DDAProximityCurves curves;
    if (!data.ProximityKeys.empty()) {
        // Starting from 0 means that a table holding only move 0 ends at 0 and is refused, which
        // also keeps the division by maxKeyMove away from zero.
        std::int32_t maxKeyMove = 0;
        for (const auto& key : data.ProximityKeys)
            maxKeyMove = std::max(maxKeyMove, key.Move);
        if (maxKeyMove < 1) {
            LogError("DDA Proximity Data has invalid move-proximity keys. At least one move-proximity key is "
                     "required. (other than move 0)");
        } else {
            const bool stretch = data.UseStretchFittedCurves;
            // With keys up to move 20 and a level of 30 moves the scale is 1.5, so a key at move
            // 10 lands at time 15 and its tangents are divided by 1.5. The casts matter, since an
            // integer division would give 1. Without stretching, key moves and blending tangents
            // are used as configured.
            const float scale = static_cast<float>(maxMove) / static_cast<float>(maxKeyMove);
            const float slopeScale = stretch ? scale : 1.0f;
            for (const auto& key : data.ProximityKeys) {
                const float time =
                    stretch ? scale * static_cast<float>(key.Move) : static_cast<float>(key.Move);
                curves.MovesToNormalizedProximityCurve.AddKey(
                    Engine::Keyframe(time, key.ExpectedProximity, Slope(key.InTangent, slopeScale),
                                     Slope(key.OutTangent, slopeScale)));
            }
        }
    }
    // The horizontal axis here is a normalised deviation and not a move, so these keys are never
    // stretched and a slope scale of 1 keeps their tangents.
    for (const auto& key : data.WeightMultiplierKeys)
        curves.NormalizedDeviationToWeightAdditionCurve.AddKey(
            Engine::Keyframe(key.MinimumDeviation, key.WeightAddition, Slope(key.InTangent, 1.0f),
                             Slope(key.OutTangent, 1.0f)));
    return curves;
}

// The result points into dataSet, so it is valid only while that set lives and its list is
// unchanged. Tags must match exactly, and an empty tag list finds nothing.
const DDAProximityTaggedData* GetDataFromTag(const DDAProximitySpawnDataSet& dataSet,
                                             const std::vector<std::string>& tags) {
    for (const auto& entry : dataSet.ProximitySpawnData)
        if (std::find(tags.begin(), tags.end(), entry.Tag) != tags.end()) return &entry;
    return nullptr;
}

// ---- attempts --------------------------------------------------------------------------------------

DDAAttemptsSpawnRatioProvider::DDAAttemptsSpawnRatioProvider(
    std::shared_ptr<const IDDASpawnRatioConfigProvider> config)
    : config_(std::move(config)) {}

// Asks the configuration on each call, so a provider registered later behind the same pointer
// takes effect without rebuilding this object.
bool DDAAttemptsSpawnRatioProvider::IsEnabled() const {
    return config_ != nullptr && config_->AttemptsSpawnDataSet().IsEnabled;
}

bool DDAAttemptsSpawnRatioProvider::IsChangingNonNormalSpawnersEnabled() const {
    return config_ != nullptr && config_->AttemptsSpawnDataSet().IsChangingNonNormalSpawnersEnabled;
}

// Does not look at IsEnabled; a caller that wants a disabled table to count for nothing has to ask
// that first.
float DDAAttemptsSpawnRatioProvider::GetWeightMultiplierAddition(std::int32_t attempts,
                                                                 std::int32_t levelDifficulty) const {
    if (config_ == nullptr) return 0.0f;
    const auto& table = config_->AttemptsSpawnDataSet().AttemptsSpawnData;
    const auto entry = std::find_if(table.begin(), table.end(), [&](const DDAAttemptsDifficultyData& data) {
        return data.LevelDifficulty == levelDifficulty;
    });
    if (entry == table.end()) return 0.0f;
    const DDAAttemptsData* best = nullptr;
    // Rows need no sorting. With minimums 6, 0 and 3, five attempts skip 6, take 0, then replace
    // it by 3.
    for (const auto& row : entry->AttemptsData)
        if (row.MinimumAttempts <= attempts &&
            (best == nullptr || row.MinimumAttempts > best->MinimumAttempts))
            best = &row;
    return best != nullptr ? best->WeightMultiplierAddition : 0.0f;
}

// ---- proximity -------------------------------------------------------------------------------------

DDAProximitySpawnRatioProvider::DDAProximitySpawnRatioProvider(
    std::shared_ptr<const IDDASpawnRatioConfigProvider> config)
    : config_(std::move(config)) {}

bool DDAProximitySpawnRatioProvider::IsEnabled() const {
    return config_ != nullptr && config_->ProximitySpawnDataSet().IsEnabled;
}

float DDAProximitySpawnRatioProvider::GetWeightAddition(std::int32_t currentMoveIndex,
                                                        float normalizedCurrentProximity,
                                                        const DDAProximityCurves* curves) const {
    if (curves == nullptr) return 0.0f;
    // Proximity measures work left, so a value above the expected one means the player is behind.
    // Expecting 0.5 and finding 0.75 gives a deviation of 0.25; finding 0.25 gives -0.25, which is
    // clamped to 0.
    const float expected =
        curves->MovesToNormalizedProximityCurve.Evaluate(static_cast<float>(currentMoveIndex));
    // Behind the expected progress earns weight; ahead of it reads as on track.
    const float deviation = std::clamp(normalizedCurrentProximity - expected, 0.0f, 1.0f);
    // A deviation of 0 is still looked up, so a weight configured at 0 is granted to a player who
    // is on track.
    return curves->NormalizedDeviationToWeightAdditionCurve.Evaluate(deviation);
}

const DDAProximityTaggedData*
DDAProximitySpawnRatioProvider::GetDataFromTag(const std::vector<std::string>& tags) const {
    // Besides honouring the switch, this check guarantees that config_ is not null for the next
    // line. The namespace qualifier there is needed because this method's name hides the free
    // function.
    if (!IsEnabled()) return nullptr;
    return BoardEngine::GetDataFromTag(config_->ProximitySpawnDataSet(), tags);
}

// Without a configuration the factor is 1, which leaves additions unscaled. The set's enabled
// switch plays no part here.
float DDAProximitySpawnRatioProvider::SmfMoveAdjustmentActiveMultiplier() const {
    return config_ != nullptr ? config_->ProximitySpawnDataSet().SmfMoveAdjustmentActiveMultiplier : 1.0f;
}

float DDAProximitySpawnRatioProvider::SmfMoveAdjustmentInactiveMultiplier() const {
    return config_ != nullptr ? config_->ProximitySpawnDataSet().SmfMoveAdjustmentInactiveMultiplier : 1.0f;
}

// ---- JSON ------------------------------------------------------------------------------------------

namespace DDASpawnRatioJson {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// No configuration needs more entries; a longer list is a broken or hostile file.
constexpr std::size_t MaxEntries = 1024;

// Reads typed fields under one contract: true means carry on, and an absent or null key leaves the
// target at its default. False means an error was recorded, which ends the caller's && chain.
struct Reader {
    std::string error;

    // Returns false so that a reader can report and stop in one statement. Keeping the first
    // message makes the log name the original cause.
    bool Fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
    // Unlike the keyed readers, this one makes no exception for a missing value: whatever has no
    // table form is an error, and the caller must test for null.
    const Hashtable* Object(const Value& value, const char* what) {
        const Hashtable* object = value.AsObject();
        if (object == nullptr) Fail(std::string(what) + " is not an object");
        return object;
    }
    bool Bool(const Hashtable& object, const char* key, bool& out) {
        const Value* value = object.Find(key);
        if (value == nullptr || value->IsNull()) return true;
        const bool* b = value->As<bool>();
        if (b == nullptr) return Fail(std::string("\"") + key + "\" is not a boolean");
        out = *b;
        return true;
    }
    bool Float(const Hashtable& object, const char* key, float& out) {
        const Value* value = object.Find(key);
        if (value == nullptr || value->IsNull()) return true;
        const std::optional<double> number = value->AsFiniteNumber();
        // The range is tested before narrowing, because a double such as 1e300 is finite yet does
        // not fit a float.
        if (!number || std::abs(*number) > std::numeric_limits<float>::max())
            return Fail(std::string("\"") + key + "\" is not a finite number");
        out = static_cast<float>(*number);
        return true;
    }
    bool Int(const Hashtable& object, const char* key, std::int32_t& out) {
        const Value* value = object.Find(key);
        if (value == nullptr || value->IsNull()) return true;
        const std::optional<double> number = value->AsFiniteNumber();
        // 2.0 is accepted as 2, while 2.5 and -1 are refused. The upper bound also keeps the cast
        // below within 32 bits.
        if (!number || *number != std::floor(*number) || *number < 0 || *number > 1'000'000)
            return Fail(std::string("\"") + key + "\" is not a count from 0 to 1000000");
        out = static_cast<std::int32_t>(*number);
        return true;
    }
    bool String(const Hashtable& object, const char* key, std::string& out) {
        const Value* value = object.Find(key);
        if (value == nullptr || value->IsNull()) return true;
        const std::string* text = value->AsString();
        if (text == nullptr) return Fail(std::string("\"") + key + "\" is not a text");
        out = *text;
        return true;
    }
    // Reads a list of tables, handing each one to readOne together with a new T. Nested lists work
    // by calling List again from inside readOne.
    template <class T, class ReadOne>
    bool List(const Hashtable& object, const char* key, std::vector<T>& out, ReadOne readOne) {
        const Value* value = object.Find(key);
        if (value == nullptr || value->IsNull()) return true;
        const ArrayList* list = value->AsArray();
        if (list == nullptr) return Fail(std::string("\"") + key + "\" is not a list");
        // Checked before anything is reserved, so an oversized list costs no allocation: 1024
        // entries pass and 1025 do not.
        if (list->size() > MaxEntries)
            return Fail(std::string("\"") + key + "\" has more than " + std::to_string(MaxEntries) +
                        " entries");
        out.clear();
        out.reserve(list->size());
        for (const Value& item : *list) {
            const Hashtable* entry = Object(item, key);
            if (entry == nullptr) return false;
            // A new object per entry keeps values of one entry from carrying over into the next;
            // keys the entry lacks keep what a new T holds.
            T read;
            // Failing here leaves out partly filled, which is acceptable because the callers
            // discard the whole set on false.
            if (!readOne(*entry, read)) return false;
            out.push_back(std::move(read));
        }
        return true;
    }
};

// The one place where read errors are logged, so a refused set produces a single message however
// deep the error lay.
template <class T> std::optional<T> Finish(Reader& reader, bool ok, T result, const char* what) {
    if (ok) return result;
    LogError(std::string("Refused the ") + what + ": " + reader.error);
    return std::nullopt;
}

} // namespace

// The lambdas mirror the nesting of the data and share one Reader by reference, so an error in an
// inner key stops the outer lists too.
std::optional<DDAProximitySpawnDataSet> ReadProximitySpawnDataSet(const Value& value) {
    Reader r;
    DDAProximitySpawnDataSet set;
    auto readProximityKey = [&](const Hashtable& o, DDAProximityData::ProximityKey& k) {
        return r.Int(o, "move", k.Move) && r.Float(o, "expectedProximity", k.ExpectedProximity) &&
               r.Float(o, "inTangent", k.InTangent) && r.Float(o, "outTangent", k.OutTangent);
    };
    auto readWeightKey = [&](const Hashtable& o, DDAProximityData::WeightKey& k) {
        return r.Float(o, "minimumDeviation", k.MinimumDeviation) &&
               r.Float(o, "weightAddition", k.WeightAddition) && r.Float(o, "inTangent", k.InTangent) &&
               r.Float(o, "outTangent", k.OutTangent);
    };
    auto readTagged = [&](const Hashtable& o, DDAProximityTaggedData& t) {
        if (!r.String(o, "tagData", t.Tag)) return false;
        const Value* data = o.Find("proximityData");
        // A tagged entry without proximity data is accepted and keeps the defaults.
        if (data == nullptr || data->IsNull()) return true;
        const Hashtable* p = r.Object(*data, "\"proximityData\"");
        DDAProximityData& d = t.ProximityData;
        return p != nullptr && r.List(*p, "weightMultiplierKeys", d.WeightMultiplierKeys, readWeightKey) &&
               r.List(*p, "proximityKeys", d.ProximityKeys, readProximityKey) &&
               r.Int(*p, "startAfterAttempt", d.StartAfterAttempt) &&
               r.Bool(*p, "isChangingNonNormalSpawnersAllowed", d.IsChangingNonNormalSpawnersAllowed) &&
               r.Bool(*p, "useStretchFittedCurves", d.UseStretchFittedCurves);
    };
    const Hashtable* o = r.Object(value, "the proximity spawn data set");
    // The null test must stay first, as the later terms dereference o. The chain stops at its
    // first failure, so the order of the terms decides which error is logged.
    const bool ok =
        o != nullptr && r.Bool(*o, "isEnabled", set.IsEnabled) &&
        r.List(*o, "proximitySpawnData", set.ProximitySpawnData, readTagged) &&
        r.Float(*o, "smfMoveAdjustmentActiveMultiplier", set.SmfMoveAdjustmentActiveMultiplier) &&
        r.Float(*o, "smfMoveAdjustmentInactiveMultiplier", set.SmfMoveAdjustmentInactiveMultiplier);
    return Finish(r, ok, std::move(set), "proximity spawn data set");
}

std::optional<DDAAttemptsSpawnDataSet> ReadAttemptsSpawnDataSet(const Value& value) {
    Reader r;
    DDAAttemptsSpawnDataSet set;
    auto readRow = [&](const Hashtable& o, DDAAttemptsData& row) {
        return r.Int(o, "minimumAttempts", row.MinimumAttempts) &&
               r.Float(o, "weightMultiplierAddition", row.WeightMultiplierAddition);
    };
    auto readDifficulty = [&](const Hashtable& o, DDAAttemptsDifficultyData& d) {
        // The difficulty is stored as a number, which GetWeightMultiplierAddition compares for
        // equality.
        return r.Int(o, "levelDifficulty", d.LevelDifficulty) &&
               r.List(o, "attemptsData", d.AttemptsData, readRow);
    };
    const Hashtable* o = r.Object(value, "the attempts spawn data set");
    const bool ok =
        o != nullptr && r.Bool(*o, "isEnabled", set.IsEnabled) &&
        r.Bool(*o, "isChangingNonNormalSpawnersEnabled", set.IsChangingNonNormalSpawnersEnabled) &&
        r.List(*o, "attemptsSpawnData", set.AttemptsSpawnData, readDifficulty);
    return Finish(r, ok, std::move(set), "attempts spawn data set");
}

} // namespace DDASpawnRatioJson

} // namespace BoardEngine
