/*
 * Declares the prompt's core: callers ask IRateUs whether the prompt may show, then mark the
 * showing or a lasting refusal, and read the reward lists. The implementation combines a
 * configuration getter, persisted state and a progression provider, with the decision itself kept
 * in a separate checker. The composer creates the whole set and exposes IRateUs and the
 * configuration getter. IsAvailable records nothing: without a call to MarkShownAtLevel the level
 * interval has no starting point.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "social/rate_us/IMainProgressionProvider.h"
#include "social/rate_us/RateUsRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}

namespace KorvaneModules::RateUs {

// The prompt's core: whether it may show now, and the state and rewards behind it.
class IRateUs {
public:
    virtual ~IRateUs() = default;
    // Evaluated afresh on every call, so the answer can change with the level, the connection or
    // the configuration.
    virtual bool IsAvailable() = 0;
    virtual void MarkDoNotShowAgain() = 0;
    // Records the player's current level as the last showing.
    virtual void MarkShownAtLevel() = 0;
    // An absent list or a missing configuration gives an empty vector, so callers need no null
    // check.
    virtual const std::vector<Reward>& GetMaxRatingRewards() = 0;
    virtual const std::vector<Reward>& GetFeedbackRewards() = 0;
};

// A named interface over the generic getter, so it can be registered and asked for as a type of
// its own.
class IRateUsConfigurationGetter : public Configuration::IConfigGetter<RateUsConfig> {};

// Asks for the record in force on every call, so a configuration update counts at once.
class RateUsConfigurationGetter final : public IRateUsConfigurationGetter {
public:
    explicit RateUsConfigurationGetter(std::shared_ptr<Configuration::IConfigurationGetterFactory> factory)
        : factory_(std::move(factory)) {}
    // Null when there is no factory, so callers check before reading.
    std::shared_ptr<RateUsConfig> Get() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> factory_;
};

class StateController {
public:
    explicit StateController(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    // The store's own object: changing it changes the stored state.
    std::shared_ptr<RateUsPersistableState> Get();
    void MarkDoNotShowAgain();
    // The level is stored as given; a value below 1 reads as "never shown" in AvailabilityChecker.
    void MarkShownAtLevel(std::int32_t level);

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// The configuration getter, progression and state controller must not be null; a null connection
// is allowed and counts as offline.
class AvailabilityChecker {
public:
    AvailabilityChecker(std::shared_ptr<IRateUsConfigurationGetter> config,
                        std::shared_ptr<IMainProgressionProvider> progression,
                        std::shared_ptr<StateController> state,
                        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection)
        : config_(std::move(config)), progression_(std::move(progression)), state_(std::move(state)),
          connection_(std::move(connection)) {}
    bool IsAvailable();

private:
    std::shared_ptr<IRateUsConfigurationGetter> config_;
    std::shared_ptr<IMainProgressionProvider> progression_;
    std::shared_ptr<StateController> state_;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection_;
};

class RateUs final : public IRateUs {
public:
    RateUs(std::shared_ptr<IRateUsConfigurationGetter> config, std::shared_ptr<AvailabilityChecker> checker,
           std::shared_ptr<StateController> state, std::shared_ptr<IMainProgressionProvider> progression)
        : config_(std::move(config)), checker_(std::move(checker)), state_(std::move(state)),
          progression_(std::move(progression)) {}
    bool IsAvailable() override { return checker_->IsAvailable(); }
    void MarkDoNotShowAgain() override { state_->MarkDoNotShowAgain(); }
    // The level is read at the moment of the call, so a mark made after the player has advanced
    // also moves the next due level back.
    void MarkShownAtLevel() override { state_->MarkShownAtLevel(progression_->CurrentLevelNumber()); }
    const std::vector<Reward>& GetMaxRatingRewards() override;
    const std::vector<Reward>& GetFeedbackRewards() override;

private:
    std::shared_ptr<IRateUsConfigurationGetter> config_;
    std::shared_ptr<AvailabilityChecker> checker_;
    std::shared_ptr<StateController> state_;
    std::shared_ptr<IMainProgressionProvider> progression_;
    // What a reader gets for a list that is absent (JSON null) or a missing configuration.
    std::shared_ptr<RateUsConfig> held_;
};

// For a game without level progression: the prompt then never shows.
class MainProgressionProviderForGamesWithNoProgression final : public IMainProgressionProvider {
public:
    // -1 lies below the default LevelRequirement of 0, so AvailabilityChecker refuses at its level
    // test.
    std::int32_t CurrentLevelNumber() override { return -1; }
};

class RateUsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RateUsSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<IMainProgressionProvider> progression,
        std::shared_ptr<Korvane::IUserSettings> userSettings);

    // Public because RegisterRateUsTypes registers both fields by member pointer.
    std::shared_ptr<IRateUs> rateUs;
    std::shared_ptr<IRateUsConfigurationGetter> rateUsConfigurationGetter;
};

void RegisterRateUsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RateUs
