/*
 * Decides whether the rating prompt may show, stores what the player did with it and hands out the
 * configured rewards. RateUs delegates: availability goes to AvailabilityChecker, which reads
 * configuration, connection, progression and stored state, while marks go through StateController
 * into the user settings. Both share one StateController, so a mark counts at the next
 * availability check. RateUsSystemComposer builds and wires these objects, and RegisterRateUsTypes
 * makes the composer known to the type registry.
 */
#include "social/rate_us/RateUs.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::RateUs {

namespace {
// Returns a reference into the given optional, so the caller has to keep its owner alive; an
// absent list gives the static empty vector instead.
const std::vector<Reward>& ListOrEmpty(const std::optional<std::vector<Reward>>& list) {
    static const std::vector<Reward> empty;
    return list ? *list : empty;
}
} // namespace

std::shared_ptr<RateUsConfig> RateUsConfigurationGetter::Get() {
    return factory_ ? factory_->GetConfiguration<RateUsConfig>()->Get() : nullptr;
}

std::shared_ptr<RateUsPersistableState> StateController::Get() {
    return userSettings_->GetSettings<RateUsPersistableState>();
}

void StateController::MarkDoNotShowAgain() {
    if (auto state = Get()) state->DoNotShowAgain = true;
    userSettings_->SaveLocalSettings();
}

void StateController::MarkShownAtLevel(std::int32_t level) {
    if (auto state = Get()) state->LastLevelShown = level;
    userSettings_->SaveLocalSettings();
}

// Each test can only refuse, and a missing configuration, connection object or state counts as a
// refusal.
bool AvailabilityChecker::IsAvailable() {
    const auto config = config_->Get();
    if (!config || !config->IsEnabled) return false;
    if (!connection_ || !connection_->IsConnected()) return false;
    if (!progression_->LastLevelWon()) return false;
    if (progression_->CurrentLevelNumber() < config->LevelRequirement) return false;
    const auto state = state_->Get();
    if (!state || state->DoNotShowAgain) return false;
    // A LastLevelShown below 1, such as the default 0, means no showing is recorded, so the
    // interval is skipped. Otherwise, shown at level 12 with interval 10 gives due 22: level 21 is
    // refused, level 22 passes.
    if (state->LastLevelShown >= 1) {
        // 64 bits: a configured interval near the top of the range never wraps into "due".
        const std::int64_t due = static_cast<std::int64_t>(state->LastLevelShown) +
                                 static_cast<std::int64_t>(config->LevelInterval);
        if (progression_->CurrentLevelNumber() < due) return false;
    }
    return true;
}

const std::vector<Reward>& RateUs::GetMaxRatingRewards() {
    // Keeps the record alive while a caller walks the list it hands out.
    held_ = config_->Get();
    return held_ ? ListOrEmpty(held_->MaxRatingRewards) : ListOrEmpty(std::nullopt);
}

const std::vector<Reward>& RateUs::GetFeedbackRewards() {
    // Replaces the same held_ as GetMaxRatingRewards, so a list taken from there earlier may lose
    // its owner here.
    held_ = config_->Get();
    return held_ ? ListOrEmpty(held_->FeedbackRewards) : ListOrEmpty(std::nullopt);
}

RateUsSystemComposer::RateUsSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<IMainProgressionProvider> progression,
    std::shared_ptr<Korvane::IUserSettings> userSettings) {
    auto connection = std::make_shared<RuntimeTools::InternetConnectionStatus>();
    auto getter = std::make_shared<RateUsConfigurationGetter>(std::move(configurationGetterFactory));
    rateUsConfigurationGetter = getter;
    auto state = std::make_shared<StateController>(std::move(userSettings));
    // getter, progression and state are copied here because RateUs needs them on the next line;
    // moving them already would hand it null pointers.
    auto checker = std::make_shared<AvailabilityChecker>(getter, progression, state, std::move(connection));
    rateUs = std::make_shared<RateUs>(getter, std::move(checker), std::move(state), std::move(progression));
}

void RegisterRateUsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.rateus");
    Configuration::RegisterConfigurationModule<RateUsConfig>(package, "KorvaneModules.RateUs.RateUsConfig",
                                                             RateUsConfig::ConfigurationKey);
    package.Interface<IRateUs>("KorvaneModules.RateUs.IRateUs");
    package.Interface<IRateUsConfigurationGetter>("KorvaneModules.RateUs.IRateUsConfigurationGetter");
    package.Class<RateUsSystemComposer>("KorvaneModules.RateUs.RateUsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<IMainProgressionProvider>, std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"configurationGetterFactory", "progression", "userSettings"}})
        .Field("rateUs", &RateUsSystemComposer::rateUs)
        .Field("rateUsConfigurationGetter", &RateUsSystemComposer::rateUsConfigurationGetter);
}

} // namespace KorvaneModules::RateUs
