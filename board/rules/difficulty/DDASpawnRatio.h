#pragma once

#include "board/engine/board/GameboardSessionServices.h"
#include "core/json/Value.h"
#include "platform/engine/math/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The data that tilts spawner weights towards the goals for players who struggle: an attempts
// table by level difficulty, and per level tag the expected progress per move with the weight a
// shortfall against it earns.
namespace BoardEngine {

// A key tangent from here on asks for a step instead of a blend.
inline constexpr float DDAConstantLimit = 9999.0f;

// The two curves of one proximity record, built for one attempt's move count. A curve that was
// never built evaluates to 0.
struct DDAProximityCurves {
    Engine::AnimationCurve MovesToNormalizedProximityCurve;
    Engine::AnimationCurve NormalizedDeviationToWeightAdditionCurve;
};

// Builds the expected-progress curve for a level of maxMove moves (stretched over it when the
// record asks) and the deviation-to-weight curve. Keys whose largest move is below 1 log an error
// and leave the expected curve empty.
DDAProximityCurves SetupCurves(const DDAProximityData& data, std::int32_t maxMove);

// The first entry, in the data's order, whose tag is one of tags; null when none matches.
const DDAProximityTaggedData* GetDataFromTag(const DDAProximitySpawnDataSet& dataSet,
                                             const std::vector<std::string>& tags);

class IDDAAttemptsSpawnRatioProvider {
public:
    virtual ~IDDAAttemptsSpawnRatioProvider() = default;
    virtual bool IsEnabled() const = 0;
    virtual bool IsChangingNonNormalSpawnersEnabled() const = 0;
    virtual float GetWeightMultiplierAddition(std::int32_t attempts, std::int32_t levelDifficulty) const = 0;
};

class DDAAttemptsSpawnRatioProvider final : public IDDAAttemptsSpawnRatioProvider {
public:
    explicit DDAAttemptsSpawnRatioProvider(std::shared_ptr<const IDDASpawnRatioConfigProvider> config);
    bool IsEnabled() const override;
    bool IsChangingNonNormalSpawnersEnabled() const override;
    // The first entry of the difficulty decides; in it, the row with the largest minimum not above
    // attempts (the earlier one on a tie); 0 without either.
    float GetWeightMultiplierAddition(std::int32_t attempts, std::int32_t levelDifficulty) const override;

private:
    std::shared_ptr<const IDDASpawnRatioConfigProvider> config_;
};

class IDDAProximitySpawnRatioProvider {
public:
    virtual ~IDDAProximitySpawnRatioProvider() = default;
    virtual bool IsEnabled() const = 0;
    // The weight for a board whose normalised work left is normalizedCurrentProximity after
    // currentMoveIndex moves; 0 without curves.
    virtual float GetWeightAddition(std::int32_t currentMoveIndex, float normalizedCurrentProximity,
                                    const DDAProximityCurves* curves) const = 0;
    // Null while the proximity set is disabled or no entry matches.
    virtual const DDAProximityTaggedData* GetDataFromTag(const std::vector<std::string>& tags) const = 0;
    virtual float SmfMoveAdjustmentActiveMultiplier() const = 0;
    virtual float SmfMoveAdjustmentInactiveMultiplier() const = 0;
};

class DDAProximitySpawnRatioProvider final : public IDDAProximitySpawnRatioProvider {
public:
    explicit DDAProximitySpawnRatioProvider(std::shared_ptr<const IDDASpawnRatioConfigProvider> config);
    bool IsEnabled() const override;
    float GetWeightAddition(std::int32_t currentMoveIndex, float normalizedCurrentProximity,
                            const DDAProximityCurves* curves) const override;
    const DDAProximityTaggedData* GetDataFromTag(const std::vector<std::string>& tags) const override;
    float SmfMoveAdjustmentActiveMultiplier() const override;
    float SmfMoveAdjustmentInactiveMultiplier() const override;

private:
    std::shared_ptr<const IDDASpawnRatioConfigProvider> config_;
};

// A provider over data sets it owns, for configurations read from JSON.
class StaticDDASpawnRatioConfigProvider final : public IDDASpawnRatioConfigProvider {
public:
    StaticDDASpawnRatioConfigProvider(DDAAttemptsSpawnDataSet attempts, DDAProximitySpawnDataSet proximity)
        : attempts_(std::move(attempts)), proximity_(std::move(proximity)) {}
    const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override { return attempts_; }
    const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override { return proximity_; }

private:
    DDAAttemptsSpawnDataSet attempts_;
    DDAProximitySpawnDataSet proximity_;
};

// The JSON forms of the two data sets. Configuration comes from outside: a value of the wrong
// kind, a non-finite number or an oversized list refuses the whole set with a logged error.
namespace DDASpawnRatioJson {
std::optional<DDAProximitySpawnDataSet> ReadProximitySpawnDataSet(const KorvaneModules::JSON::Value& value);
std::optional<DDAAttemptsSpawnDataSet> ReadAttemptsSpawnDataSet(const KorvaneModules::JSON::Value& value);
} // namespace DDASpawnRatioJson

} // namespace BoardEngine
