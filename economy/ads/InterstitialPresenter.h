/*
 * Judges whether an interstitial may show now and runs the show, with a saved record of past shows
 * behind it. Rules take that record as an argument, so they hold no show history of their own and
 * can be added to the presenter one by one. The presenter works on the storage, the providers and
 * the rules through interfaces, and has three signals for the result of a show, which carry the
 * provider's name. The storage owns the record and lends it out by const reference.
 */
#pragma once

#include "core/json/Record.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace System {
class IClock;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// Interstitials: whether the rules let one show now, and the show through the best provider.
namespace KorvaneModules::Ads {

// These are held here only through shared pointers, so a declaration is enough; a source file that
// calls them has to include the full definitions.
class IAdConfigurationProvider;
class IGameProgressionProvider;
class IPayingUserProvider;

struct InterstitialProviderManagerData {
    // MinValue stands for never shown: the time elapsed since it is so long that a player with no
    // saved record does not look as if an interstitial had just played.
    System::DateTime LastInterstitialShown = System::DateTime::MinValue;
    std::int32_t TotalInterstitialsShown = 0;
    // The record keeps no separate date for this count. LastInterstitialShown is the only date
    // beside it, so a reader needs both to judge the count on a new day.
    std::int32_t InterstitialsShownToday = 0;
    std::int32_t ProgressionLastInterstitialShown = 0;
};

class IInterstitialsStorage {
public:
    virtual ~IInterstitialsStorage() = default;
    virtual std::int32_t GetTotalInterstitialsShown() = 0;
    virtual void RegisterInterstitialShown() = 0;
    virtual const InterstitialProviderManagerData& GetData() = 0;
};

// ("Interstitial", "ProviderManagerData"), loaded once and kept in memory.
class InterstitialStorage final : public IInterstitialsStorage {
public:
    // AdsSystemComposer passes a null clock and a progression provider that is never null.
    InterstitialStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                        std::shared_ptr<const System::IClock> clock,
                        std::shared_ptr<IGameProgressionProvider> progression);
    std::int32_t GetTotalInterstitialsShown() override { return data_.TotalInterstitialsShown; }
    void RegisterInterstitialShown() override;
    // Lends the member itself, not a copy: a held reference shows later changes to the record and
    // must not outlive the storage.
    const InterstitialProviderManagerData& GetData() override { return data_; }

private:
    System::DateTime Now() const;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    std::shared_ptr<const System::IClock> clock_;
    std::shared_ptr<IGameProgressionProvider> progression_;
    InterstitialProviderManagerData data_;
};

class IInterstitialRequirement {
public:
    virtual ~IInterstitialRequirement() = default;
    // A rule can read the record but not change it; counting a show is left to
    // IInterstitialsStorage::RegisterInterstitialShown.
    virtual bool RequirementIsMet(const InterstitialProviderManagerData& data) = 0;
};

class InterstitialCooldownRequirement final : public IInterstitialRequirement {
public:
    // The clock comes last and defaults to null, so the composer can build this rule from the
    // configuration alone.
    InterstitialCooldownRequirement(std::shared_ptr<IAdConfigurationProvider> configuration,
                                    std::shared_ptr<const System::IClock> clock = nullptr)
        : configuration_(std::move(configuration)), clock_(std::move(clock)) {}
    bool RequirementIsMet(const InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<IAdConfigurationProvider> configuration_;
    std::shared_ptr<const System::IClock> clock_;
};

// A daily limit below 1 allows none: for interstitials 0 means off (rewarded groups read it as
// one a day), as the dashboard has always had it.
class IsUnderDailyInterstitialLimitRequirement final : public IInterstitialRequirement {
public:
    IsUnderDailyInterstitialLimitRequirement(std::shared_ptr<IAdConfigurationProvider> configuration,
                                             std::shared_ptr<const System::IClock> clock = nullptr)
        : configuration_(std::move(configuration)), clock_(std::move(clock)) {}
    bool RequirementIsMet(const InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<IAdConfigurationProvider> configuration_;
    std::shared_ptr<const System::IClock> clock_;
};

// Takes no ad configuration: the switch that lets any purchase count is weighed inside PayingUser,
// behind the provider.
class InterstitialNotPayingUserRequirement final : public IInterstitialRequirement {
public:
    explicit InterstitialNotPayingUserRequirement(std::shared_ptr<IPayingUserProvider> payingUser)
        : payingUser_(std::move(payingUser)) {}
    bool RequirementIsMet(const InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<IPayingUserProvider> payingUser_;
};

struct InterstitialEventData {
    std::string ProviderName;
    // An unset value means there is no identifier, which stays distinct from an empty string.
    std::optional<std::string> UniqueIdentifier;
};

class IInterstitialPresenter {
public:
    virtual ~IInterstitialPresenter() = default;
    virtual void Register(const std::shared_ptr<IInterstitialProvider>& provider) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsInterstitialAvailableForProvider(const std::string& providerName) = 0;
    virtual void RegisterRequirement(const std::shared_ptr<IInterstitialRequirement>& requirement) = 0;
    virtual void RequestInterstitial() = 0;
    virtual Fibers::Routine ShowInterstitial() = 0;
    virtual bool InterstitialRequirementsAreMet() = 0;
    virtual Fibers::Routine FetchAndShowInterstitial(std::int32_t timeoutSeconds) = 0;
};

class IInterstitialEvents {
public:
    virtual ~IInterstitialEvents() = default;
    virtual Engine::Signal<InterstitialEventData>& OnInterstitialCompleted() = 0;
    virtual Engine::Signal<InterstitialEventData>& OnInterstitialImpression() = 0;
    virtual Engine::Signal<InterstitialEventData>& OnInterstitialFailed() = 0;
};

// One object serves both interfaces, so a listener that subscribes through IInterstitialEvents is
// attached to the presenter that others drive through IInterstitialPresenter.
class InterstitialPresenter final : public IInterstitialPresenter, public IInterstitialEvents {
public:
    InterstitialPresenter(std::shared_ptr<IInterstitialsStorage> storage,
                          std::shared_ptr<const System::IClock> clock,
                          std::shared_ptr<ISessionHandler> sessionHandler);

    void Register(const std::shared_ptr<IInterstitialProvider>& provider) override;
    bool IsInterstitialAvailable() override;
    bool IsInterstitialAvailableForProvider(const std::string& providerName) override;
    void RegisterRequirement(const std::shared_ptr<IInterstitialRequirement>& requirement) override {
        // Rules stay in registration order, and one registered twice is held twice; this class
        // declares no way to remove one.
        requirements_.push_back(requirement);
    }
    void RequestInterstitial() override;
    Fibers::Routine ShowInterstitial() override;
    bool InterstitialRequirementsAreMet() override;
    Fibers::Routine FetchAndShowInterstitial(std::int32_t timeoutSeconds) override;
    // Goes straight through storage_, so the constructor has to be given a real storage.
    std::int32_t TotalInterstitialsShown() { return storage_->GetTotalInterstitialsShown(); }

    Engine::Signal<InterstitialEventData>& OnInterstitialCompleted() override { return completed_; }
    Engine::Signal<InterstitialEventData>& OnInterstitialImpression() override { return impression_; }
    Engine::Signal<InterstitialEventData>& OnInterstitialFailed() override { return failed_; }

private:
    System::DateTime Now() const;
    std::shared_ptr<IInterstitialsStorage> storage_;
    std::shared_ptr<const System::IClock> clock_;
    // The composer gives the same handler to the rewarded video presenter, so both kinds of ad
    // share its state.
    std::shared_ptr<ISessionHandler> sessionHandler_;
    std::vector<std::shared_ptr<IInterstitialProvider>> providers_;
    std::vector<std::shared_ptr<IInterstitialRequirement>> requirements_;
    // The accessors above return these by reference, so the presenter has to outlive any use of a
    // signal taken from it.
    Engine::Signal<InterstitialEventData> completed_, impression_, failed_;
};

} // namespace KorvaneModules::Ads
