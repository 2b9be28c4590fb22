#pragma once

#include <memory>
#include <string>

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorial;
struct PersistedDynamicTutorialState;

// What the played-ids persistence needs of the user-settings store: its live record of the
// provider "PersistedDynamicTutorial" (none when the store has no provider for it) and a request
// for a local save. The store adapts itself to this; the board core does not reach up to it.
class IDynamicTutorialUserSettings {
public:
    virtual ~IDynamicTutorialUserSettings() = default;
    virtual std::shared_ptr<PersistedDynamicTutorialState> GetSettings() = 0;
    virtual void SaveLocalSettings() = 0;
};

class IPersistedDynamicTutorialData {
public:
    virtual ~IPersistedDynamicTutorialData() = default;
    virtual void PersistSeenTutorial(const IDynamicTutorial& tutorial) = 0;
    virtual bool HasSeenTutorialWithId(const std::string& tutorialId) const = 0;
};

class PersistedDynamicTutorialData final : public IPersistedDynamicTutorialData {
public:
    explicit PersistedDynamicTutorialData(std::shared_ptr<IDynamicTutorialUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    void PersistSeenTutorial(const IDynamicTutorial& tutorial) override;
    bool HasSeenTutorialWithId(const std::string& tutorialId) const override;

private:
    std::shared_ptr<PersistedDynamicTutorialState> State() const;

    std::shared_ptr<IDynamicTutorialUserSettings> userSettings_;
};

// For boards that show no hints: nothing was seen, nothing is kept.
class MockedPersistedDynamicTutorialData final : public IPersistedDynamicTutorialData {
public:
    void PersistSeenTutorial(const IDynamicTutorial&) override {}
    bool HasSeenTutorialWithId(const std::string&) const override { return false; }
};

} // namespace KorvaneModules::DynamicLevelTutorials
