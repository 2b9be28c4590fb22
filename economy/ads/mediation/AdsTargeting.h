/*
 * Declares the chain that turns ad activity into extra request parameters. AdsStorageObserver
 * takes in game and ad events and writes to an IAdsStorage; the two calculators hold that same
 * interface to work out their figures, and AdsTargetingParametersProvider holds both calculators
 * and the storage to answer with one hashtable. Reading and writing sides meet only in the
 * storage, so neither needs a pointer to the other. ClientTargetingForAdsSystemComposer keeps the
 * provider and the observer alive.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {
// Forward declarations are enough here because the header holds these types through
// std::shared_ptr; a source file that calls their methods needs the full definitions.
class IUserSettings;
}
namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Ads {
class IGameProgressionProvider;
class IRewardedVideoEvents;
} // namespace KorvaneModules::Ads
namespace KorvaneModules::AdsMediation {
class IAdMediationEventsFacade;
}

// What the back end is told about the player's ads with every request that carries targeting: videos
// watched over the last seven active days, levels since the last one, and the rewarded videos' eCPM.
namespace KorvaneModules::ClientTargetingForAds {

// Raised when a level attempt starts (the game implements it).
class IAdsLevelEvents {
public:
    virtual ~IAdsLevelEvents() = default;
    virtual Engine::Signal<>& AttemptStarted() = 0;
};

// Days change at UTC midnight.
class IDateTimeGetter {
public:
    virtual ~IDateTimeGetter() = default;
    virtual System::DateTime Today() = 0;
};

// Narrows the date service to the one question the storage has, so AdsStorage can be given another
// IDateTimeGetter, for example one that returns a fixed day.
class DateTimeGetter final : public IDateTimeGetter {
public:
    explicit DateTimeGetter(std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime)
        : dateTime_(std::move(dateTime)) {}
    System::DateTime Today() override;

private:
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime_;
};

class IAdsStorage {
public:
    virtual ~IAdsStorage() = default;
    // Trims the stored history to its last `entries` days (saved) and hands it back.
    virtual std::vector<AdsEntry> GetLastEntries(std::int32_t entries) = 0;
    virtual std::int32_t GetLevelForLastAdWatched() = 0;
    virtual AdValueData GetAdValueData() = 0;
    // The two "today" methods take no date: the implementation finds the day itself, which is why
    // AdsStorage is built with an IDateTimeGetter.
    virtual void RegisterAdSeenToday() = 0;
    virtual void RegisterTodayAsActiveDay() = 0;
    virtual void RegisterAdValue(float value) = 0;
};

// Over "adstp", read afresh on every access so a cloud merge is seen at once.
class AdsStorage final : public IAdsStorage {
public:
    // Stores its three collaborators and reads nothing, so building the storage does not touch the
    // user settings.
    AdsStorage(std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<IDateTimeGetter> dates,
               std::shared_ptr<Ads::IGameProgressionProvider> progression)
        : userSettings_(std::move(userSettings)), dates_(std::move(dates)),
          progression_(std::move(progression)) {}

    std::vector<AdsEntry> GetLastEntries(std::int32_t entries) override;
    std::int32_t GetLevelForLastAdWatched() override;
    AdValueData GetAdValueData() override;
    void RegisterAdSeenToday() override;
    void RegisterTodayAsActiveDay() override;
    void RegisterAdValue(float value) override;

private:
    // The state is not kept as a member, so fetch it again in each operation rather than holding
    // the pointer between calls: a held one could miss a merge.
    std::shared_ptr<AdsTargetingParametersPersistableState> State();
    void Save();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IDateTimeGetter> dates_;
    std::shared_ptr<Ads::IGameProgressionProvider> progression_;
};

// Has no counters of its own; the result can depend only on the storage and on the number of days
// asked for.
class AdsWatchedLastActiveDays {
public:
    explicit AdsWatchedLastActiveDays(std::shared_ptr<IAdsStorage> storage) : storage_(std::move(storage)) {}
    std::int32_t Calculate(std::int32_t days);

private:
    std::shared_ptr<IAdsStorage> storage_;
};

// Needs both sources because the figure is a distance: the storage has the level of the last
// watched ad, the progression provider has the player's progress.
class LevelsPlayedSinceLastAdWatched {
public:
    LevelsPlayedSinceLastAdWatched(std::shared_ptr<IAdsStorage> storage,
                                   std::shared_ptr<Ads::IGameProgressionProvider> progression)
        : storage_(std::move(storage)), progression_(std::move(progression)) {}
    // -1 before the first completed video.
    std::int32_t Calculate();

private:
    std::shared_ptr<IAdsStorage> storage_;
    std::shared_ptr<Ads::IGameProgressionProvider> progression_;
};

class AdsTargetingParametersProvider final
    : public KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    // These names are the contract with whoever reads the parameters. The 7 is fixed text in the
    // key, so the day count given to AdsWatchedLastActiveDays::Calculate has to agree with it.
    static constexpr const char* AdsWatchedKey = "adsWatchedLast7ActiveDays";
    static constexpr const char* LevelsKey = "levelsCompletedSinceLastAdWatched";
    static constexpr const char* MaxEcpmKey = "maxECPMValue";
    static constexpr const char* AverageEcpmKey = "lifetimeAverageECPMValue";

    AdsTargetingParametersProvider(std::shared_ptr<AdsWatchedLastActiveDays> adsWatched,
                                   std::shared_ptr<LevelsPlayedSinceLastAdWatched> levels,
                                   std::shared_ptr<IAdsStorage> storage)
        : adsWatched_(std::move(adsWatched)), levels_(std::move(levels)), storage_(std::move(storage)) {}

    JSON::Hashtable GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<AdsWatchedLastActiveDays> adsWatched_;
    std::shared_ptr<LevelsPlayedSinceLastAdWatched> levels_;
    // Held beside the calculators because the two eCPM keys have no calculator; the storage offers
    // GetAdValueData for such values.
    std::shared_ptr<IAdsStorage> storage_;
};

// Feeds the storage from completed videos, level attempts and loaded videos' revenue, from boot
// completion on.
class AdsStorageObserver {
public:
    AdsStorageObserver(std::shared_ptr<IAdsStorage> storage,
                       std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents,
                       std::shared_ptr<IAdsLevelEvents> levelEvents,
                       std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents)
        : storage_(std::move(storage)), rewardedVideoEvents_(std::move(rewardedVideoEvents)),
          levelEvents_(std::move(levelEvents)), mediationEvents_(std::move(mediationEvents)) {}
    // The constructor only stores its arguments, so nothing is recorded until this has run.
    void Initialize();

private:
    std::shared_ptr<IAdsStorage> storage_;
    std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents_;
    std::shared_ptr<IAdsLevelEvents> levelEvents_;
    std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents_;
    bool initialized_ = false;
    // Declared last, hence destroyed first, while the storage and the event sources above are
    // still held.
    Engine::Subscription completed_, attemptStarted_, loaded_;
};

class ClientTargetingForAdsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ClientTargetingForAdsSystemComposer(
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents,
        std::shared_ptr<IAdsLevelEvents> adsLevelEvents,
        std::shared_ptr<Ads::IGameProgressionProvider> gameProgressionProvider,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents);

private:
    // Only the provider, the observer and the boot subscription are members; the constructor's
    // other arguments live on only where these objects, or others, hold them.
    std::shared_ptr<AdsTargetingParametersProvider> provider_;
    std::shared_ptr<AdsStorageObserver> observer_;
    // Goes before the observer and the provider on destruction, as members are destroyed in
    // reverse order; keep it last.
    Engine::Subscription bootCompleted_;
};

void RegisterClientTargetingForAdsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ClientTargetingForAds
