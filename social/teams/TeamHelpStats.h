/*
 * Splits the help counters into a writing side and a reading side over the same user settings. The
 * tracker is the interface for reporting helps and passes each one on to the persister, while the
 * retriever only reads. The two sides share no object but the settings, so they agree only when
 * built with the same ones.
 */
#pragma once

#include <cstdint>
#include <memory>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::Teams {

// The player's lifetime helps, kept in the user settings ("TeamHelpStats").
class TeamHelpStatsPersister {
public:
    explicit TeamHelpStatsPersister(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings(std::move(userSettings)) {}
    // Whatever amount arrives is added; each increase is saved at once.
    void IncreaseHelpsReceivedCount(std::int32_t receivedHelps);
    // Adds exactly one per call, so a caller with several helps given calls it once for each.
    void IncreaseHelpsGivenCount();

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings;
};

class ITeamHelpStatsRetriever {
public:
    virtual ~ITeamHelpStatsRetriever() = default;
    virtual std::int32_t GetHelpsReceivedCount() const = 0;
    virtual std::int32_t GetHelpsGivenCount() const = 0;
};

// Keeps no copy of the counts; each getter goes back to the settings.
class TeamHelpStatsRetriever final : public ITeamHelpStatsRetriever {
public:
    explicit TeamHelpStatsRetriever(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings(std::move(userSettings)) {}
    std::int32_t GetHelpsReceivedCount() const override;
    std::int32_t GetHelpsGivenCount() const override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings;
};

class ITeamHelpStatsTracker {
public:
    virtual ~ITeamHelpStatsTracker() = default;
    virtual void IncreaseHelpsGiven() = 0;
    virtual void IncreaseHelpsReceived(std::int32_t helpsReceived) = 0;
};

// Adds no checks of its own: amounts reach the persister unchanged.
class TeamHelpStatsTracker final : public ITeamHelpStatsTracker {
public:
    explicit TeamHelpStatsTracker(std::shared_ptr<TeamHelpStatsPersister> statsPersister)
        : statsPersister(std::move(statsPersister)) {}
    void IncreaseHelpsGiven() override { statsPersister->IncreaseHelpsGivenCount(); }
    void IncreaseHelpsReceived(std::int32_t helpsReceived) override {
        statsPersister->IncreaseHelpsReceivedCount(helpsReceived);
    }

private:
    // Must not be null, as both methods call through it unchecked.
    std::shared_ptr<TeamHelpStatsPersister> statsPersister;
};

} // namespace KorvaneModules::Teams
