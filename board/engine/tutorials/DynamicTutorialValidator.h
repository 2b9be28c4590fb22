/*
 * Declares the check that a tutorial scenario has to pass and the registry through which further
 * checks are added. One class implements both, so whatever is registered takes part in its next
 * IsScenarioValid call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorialScenario;
class IPersistedDynamicTutorialData;

class IDynamicTutorialValidator {
public:
    virtual ~IDynamicTutorialValidator() = default;
    virtual bool IsScenarioValid(const IDynamicTutorialScenario& scenario) = 0;
};

class IDynamicTutorialValidatorRegistry {
public:
    virtual ~IDynamicTutorialValidatorRegistry() = default;
    virtual void Register(std::shared_ptr<IDynamicTutorialValidator> validator) = 0;
};

// The game's measure of how far the player has come; grows with progress.
class IDynamicTutorialsProgressionReader {
public:
    virtual ~IDynamicTutorialsProgressionReader() = default;
    virtual std::int32_t PlayerProgression() const = 0;
};

class DynamicTutorialValidator final : public IDynamicTutorialValidator,
                                       public IDynamicTutorialValidatorRegistry {
public:
    DynamicTutorialValidator(std::shared_ptr<IDynamicTutorialsProgressionReader> progressionReader,
                             std::shared_ptr<IPersistedDynamicTutorialData> persistence)
        : progressionReader_(std::move(progressionReader)), persistence_(std::move(persistence)) {}

    bool IsScenarioValid(const IDynamicTutorialScenario& scenario) override;
    void Register(std::shared_ptr<IDynamicTutorialValidator> validator) override;

private:
    // May be null, and then no progression limit applies.
    std::shared_ptr<IDynamicTutorialsProgressionReader> progressionReader_;
    // May be null, and then no scenario counts as seen.
    std::shared_ptr<IPersistedDynamicTutorialData> persistence_;
    // Kept in order of registration, which is also the order of asking. Nothing removes an entry,
    // one registered twice is asked twice, and null entries are passed over.
    std::vector<std::shared_ptr<IDynamicTutorialValidator>> validators_;
};

} // namespace KorvaneModules::DynamicLevelTutorials
