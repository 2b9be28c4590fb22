#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::RateUs {

// One item granted for rating the game.
struct Reward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// The "RateUs" configuration module: when the prompt may show and what rating it pays.
struct RateUsConfig {
    static constexpr const char* ConfigurationKey = "RateUs";

    bool IsEnabled = false;
    std::int32_t LevelRequirement = 0;
    std::int32_t LevelInterval = 10;
    // Granted for five stars.
    std::optional<std::vector<Reward>> MaxRatingRewards = std::vector<Reward>();
    // Granted for fewer stars.
    std::optional<std::vector<Reward>> FeedbackRewards = std::vector<Reward>();
};

// The player's prompt state, "rus" in the user settings.
class RateUsPersistableState final : public KorvaneModules::JSON::IJsonSerializationCallback {
public:
    static constexpr const char* SettingsProviderName = "rus";

    bool DoNotShowAgain = false;
    std::int32_t LastLevelShown = 0;

    void PreSerialize() override {}
    // An older form kept only a seen flag; seen once meant never again.
    void PostDeserialize() override {
        if (!LegacyHasBeenSeen) return;
        LegacyHasBeenSeen = false;
        DoNotShowAgain = true;
    }

private:
    bool LegacyHasBeenSeen = false;

    friend struct RateUsPersistableStateProperties;
};

// The legacy flag's accessors, for the state's codec.
struct RateUsPersistableStateProperties {
    static bool GetLegacyHasBeenSeen(const RateUsPersistableState& s) { return s.LegacyHasBeenSeen; }
    static void SetLegacyHasBeenSeen(RateUsPersistableState& s, bool seen) { s.LegacyHasBeenSeen = seen; }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Reward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RateUsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RateUsPersistableState>& r);

} // namespace KorvaneModules::RateUs
