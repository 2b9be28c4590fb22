/*
 * Gives callers one facade for creating, requesting and choosing ad units, and a second, smaller
 * one that answers whether an interstitial may take a rewarded video's place. The ad units facade
 * keeps no unit state itself: creation goes to the provider, requests to the orchestrator and
 * selection to the strategy. These parts meet in the sequential data, which the initializer is
 * given to fill and the facade reads anew on each call. Until it is filled, the lists are empty
 * and the standard units are null. The swap checker sits on top and reaches the units through the
 * facade.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "economy/ads/mediation/AdUnits.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
// Declared but not included: this header only holds a shared_ptr to it, and that works with an
// incomplete type.
class IAnalytics;
}

// Where the run's ad units are kept by id, how the configured waterfalls are built once and
// walked on each request, and which loaded unit is worth most.
namespace KorvaneModules::AdsMediation {

using AdUnitList = std::vector<std::shared_ptr<IAdUnit>>;

class IAdUnitRegistry {
public:
    virtual ~IAdUnitRegistry() = default;
    virtual Engine::Signal<std::shared_ptr<IAdUnit>>& OnAdUnitRegistered() = 0;
    virtual bool Register(const std::shared_ptr<IAdUnit>& unit) = 0;
    virtual bool Unregister(const std::shared_ptr<IAdUnit>& unit) = 0;
    // The interface does not say what unit holds after a false result, so test the bool before
    // using it.
    virtual bool TryGetAdUnit(const std::string& adUnitId, std::shared_ptr<IAdUnit>& unit) = 0;
};

class AdUnitRegistry final : public IAdUnitRegistry {
public:
    // Hands out the registry's own signal. The facade passes the same reference on, so listeners
    // on either side share one signal, and it lives only as long as the registry.
    Engine::Signal<std::shared_ptr<IAdUnit>>& OnAdUnitRegistered() override { return registered_; }
    bool Register(const std::shared_ptr<IAdUnit>& unit) override;
    bool Unregister(const std::shared_ptr<IAdUnit>& unit) override;
    bool TryGetAdUnit(const std::string& adUnitId, std::shared_ptr<IAdUnit>& unit) override;
    // A live view, not a copy: an iterator kept across a removal of its entry is invalid. The map
    // sorts by id, so a loop over it follows the ids and not the waterfall's order. This accessor
    // is missing from the interface, so holders of IAdUnitRegistry can only look units up one by
    // one.
    const std::map<std::string, std::shared_ptr<IAdUnit>>& AdUnits() const { return units_; }

private:
    // Units of every format share this one map, so an id names one unit at a time, whatever its
    // format. Ownership is shared: a unit taken out of the map lives on while someone else holds
    // it.
    std::map<std::string, std::shared_ptr<IAdUnit>> units_;
    Engine::Signal<std::shared_ptr<IAdUnit>> registered_;
};

class IAdUnitProvider {
public:
    virtual ~IAdUnitProvider() = default;
    // The DTO overloads carry the configured name, time-outs, delays and order; the id overloads
    // carry the id and nothing more. The two meet at the registry, so whichever call comes first
    // for an id settles the unit's settings.
    virtual std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const AdUnitDTO& dto) = 0;
    virtual std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IInterstitialAdUnit> GetOrCreateInterstitialAdUnit(const AdUnitDTO& dto) = 0;
    virtual std::shared_ptr<IInterstitialAdUnit>
    GetOrCreateInterstitialAdUnit(const std::string& adUnitId) = 0;
    // Banners have no DTO overload, in line with the factory, which builds them from the id alone.
    virtual std::shared_ptr<IBannerAdUnit> GetOrCreateBannerAdUnit(const std::string& adUnitId) = 0;
};

// A registered unit comes back as it is: a later DTO for its id changes nothing.
class AdUnitProvider final : public IAdUnitProvider {
public:
    AdUnitProvider(std::shared_ptr<IAdUnitFactory> factory, std::shared_ptr<IAdUnitRegistry> registry)
        : factory_(std::move(factory)), registry_(std::move(registry)) {}

    std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const AdUnitDTO& dto) override;
    std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAdUnit> GetOrCreateInterstitialAdUnit(const AdUnitDTO& dto) override;
    std::shared_ptr<IInterstitialAdUnit> GetOrCreateInterstitialAdUnit(const std::string& adUnitId) override;
    std::shared_ptr<IBannerAdUnit> GetOrCreateBannerAdUnit(const std::string& adUnitId) override;

private:
    std::shared_ptr<IAdUnitFactory> factory_;
    std::shared_ptr<IAdUnitRegistry> registry_;
};

class IRequestEventsTrigger {
public:
    virtual ~IRequestEventsTrigger() = default;
    virtual Engine::Signal<AdRequestInfo>& RewardedVideoRequest() = 0;
    virtual Engine::Signal<AdRequestInfo>& InterstitialRequest() = 0;
    virtual Engine::Signal<AdRequestInfo>& BannerRequest() = 0;
    virtual void TriggerRewardedVideoRequested(const std::string& adUnitId) = 0;
    virtual void TriggerInterstitialRequested(const std::string& adUnitId) = 0;
    virtual void TriggerBannerRequested(const std::string& adUnitId) = 0;
};

class RequestEventsTrigger final : public IRequestEventsTrigger {
public:
    Engine::Signal<AdRequestInfo>& RewardedVideoRequest() override { return rewarded_; }
    Engine::Signal<AdRequestInfo>& InterstitialRequest() override { return interstitial_; }
    Engine::Signal<AdRequestInfo>& BannerRequest() override { return banner_; }
    void TriggerRewardedVideoRequested(const std::string& adUnitId) override {
        rewarded_.Raise(Info(adUnitId));
    }
    void TriggerInterstitialRequested(const std::string& adUnitId) override {
        interstitial_.Raise(Info(adUnitId));
    }
    void TriggerBannerRequested(const std::string& adUnitId) override { banner_.Raise(Info(adUnitId)); }

private:
    // Fills in the id and no other field, so listeners should rely on AdUnitIdentifier alone.
    static AdRequestInfo Info(const std::string& adUnitId) {
        AdRequestInfo info;
        info.AdUnitIdentifier = adUnitId;
        return info;
    }
    // One signal per format, so a listener for one format is not called for requests of another.
    Engine::Signal<AdRequestInfo> rewarded_, interstitial_, banner_;
};

class ISequentialAdUnitsData {
public:
    virtual ~ISequentialAdUnitsData() = default;
    // Returns the stored list by reference and open to change. The facade gives out the same
    // object as const, so a change made here shows there at once, and growing the list can
    // invalidate iterators its readers hold.
    virtual AdUnitList& RewardedVideoAdUnits() = 0;
    virtual std::shared_ptr<IAdUnit> StandardRewardedVideoAdUnit() = 0;
    virtual AdUnitList& InterstitialAdUnits() = 0;
    virtual std::shared_ptr<IAdUnit> StandardInterstitialAdUnit() = 0;
};

class SequentialAdUnitsData final : public ISequentialAdUnitsData {
public:
    AdUnitList& RewardedVideoAdUnits() override { return rewarded_; }
    std::shared_ptr<IAdUnit> StandardRewardedVideoAdUnit() override { return standardRewarded; }
    AdUnitList& InterstitialAdUnits() override { return interstitials_; }
    std::shared_ptr<IAdUnit> StandardInterstitialAdUnit() override { return standardInterstitial; }

    // Public because the interface only has getters for them: whoever fills them needs this
    // concrete class. Both start out null, and the facade's standard getters pass that null on.
    std::shared_ptr<IAdUnit> standardRewarded, standardInterstitial;

private:
    AdUnitList rewarded_, interstitials_;
};

class IAdUnitSelectionStrategy {
public:
    virtual ~IAdUnitSelectionStrategy() = default;
    // Works on the base type so that one strategy serves both formats; the caller casts the result
    // back to the format it asked for.
    virtual std::shared_ptr<IAdUnit> PickBest(const AdUnitList& units) = 0;
};

// The ready, not loading unit of the highest revenue; the earlier one on a tie.
class HighestRevenueSelectionStrategy final : public IAdUnitSelectionStrategy {
public:
    std::shared_ptr<IAdUnit> PickBest(const AdUnitList& units) override;
};

// Builds the two waterfalls and their standard units from the configuration, once.
class SequentialAdUnitsInitializer {
public:
    // Takes the concrete data class, not ISequentialAdUnitsData, because the standard units can
    // only be assigned through its public fields.
    SequentialAdUnitsInitializer(std::shared_ptr<SequentialAdUnitsData> data,
                                 std::shared_ptr<IAdUnitProvider> provider,
                                 std::shared_ptr<IAdMediationDataGetter> mediationData)
        : data_(std::move(data)), provider_(std::move(provider)), mediationData_(std::move(mediationData)) {}

    void Initialize();

private:
    enum class Format { Rewarded, Interstitial };
    void Waterfall(Format format, const std::shared_ptr<AdUnitsFormatConfigData>& section);
    void Standard(Format format, const std::shared_ptr<AdUnitsFormatConfigData>& section);
    // The provider returns a different pointer type for each format; this brings them to IAdUnit,
    // the type that the lists and the standard fields store.
    std::shared_ptr<IAdUnit> Create(Format format, const AdUnitDTO& dto);

    std::shared_ptr<SequentialAdUnitsData> data_;
    std::shared_ptr<IAdUnitProvider> provider_;
    std::shared_ptr<IAdMediationDataGetter> mediationData_;
};

class IAdRequestsAnalyticsReporter {
public:
    virtual ~IAdRequestsAnalyticsReporter() = default;
    // Both parameters are strings, so swapping them compiles without a word. The group comes
    // first, then the ad type.
    virtual void ReportSequentialAdUnitsRequested(const std::string& groupId, const std::string& adType) = 0;
};

// "sequentialAdUnitsRequested" with the ad type and the group.
class AdRequestsAnalyticsReporter final : public IAdRequestsAnalyticsReporter {
public:
    explicit AdRequestsAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportSequentialAdUnitsRequested(const std::string& groupId, const std::string& adType) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

class ISequentialAdUnitsRequester {
public:
    virtual ~ISequentialAdUnitsRequester() = default;
    virtual void TryRequestUnloadedAdUnits(const AdUnitList& units) = 0;
};

// Walks a waterfall top to bottom, waiting each requested unit's time-out; a request while a walk
// runs leaves it alone.
class SequentialAdUnitsRequester : public ISequentialAdUnitsRequester {
public:
    void TryRequestUnloadedAdUnits(const AdUnitList& units) override;
    // Read from the fiber itself and not from a separate flag, so there is nothing to set back
    // when a walk ends.
    bool IsWalking() const { return !fiber_.IsTerminated(); }

protected:
    // Protected, so that a requester is made through one of the two subclasses, which differ only
    // in the value they pass for rewarded.
    SequentialAdUnitsRequester(std::shared_ptr<IRequestEventsTrigger> trigger,
                               std::shared_ptr<IAdsFilledLimiter> limiter, bool rewarded)
        : trigger_(std::move(trigger)), limiter_(std::move(limiter)), rewarded_(rewarded) {}

private:
    // The list is taken by value because the fiber outlives the call that starts it. Callers may
    // pass the data's live list; with a reference, a change to that list between two steps could
    // leave the walk on invalid iterators. The copied pointers also keep the units alive until the
    // walk ends.
    Fibers::Routine Walk(AdUnitList units);
    bool IsAllowed(IAdUnit& unit);

    std::shared_ptr<IRequestEventsTrigger> trigger_;
    std::shared_ptr<IAdsFilledLimiter> limiter_;
    bool rewarded_;
    // One fiber per requester, so a walk in progress holds back requests on the same object only.
    // Rewarded and interstitial walks stay independent because each format has its own instance.
    Fibers::Fiber fiber_;
};

class RewardedSequentialAdUnitsRequester final : public SequentialAdUnitsRequester {
public:
    RewardedSequentialAdUnitsRequester(std::shared_ptr<IRequestEventsTrigger> trigger,
                                       std::shared_ptr<IAdsFilledLimiter> limiter)
        : SequentialAdUnitsRequester(std::move(trigger), std::move(limiter), true) {}
};

class InterstitialSequentialAdUnitsRequester final : public SequentialAdUnitsRequester {
public:
    InterstitialSequentialAdUnitsRequester(std::shared_ptr<IRequestEventsTrigger> trigger,
                                           std::shared_ptr<IAdsFilledLimiter> limiter)
        : SequentialAdUnitsRequester(std::move(trigger), std::move(limiter), false) {}
};

class IStandardAdUnitRequester {
public:
    virtual ~IStandardAdUnitRequester() = default;
    virtual void Request(const std::shared_ptr<IAdUnit>& unit) = 0;
};

// Requests the standard unit its delay after the latest call; each call starts the delay anew.
class StandardAdUnitRequester final : public IStandardAdUnitRequester {
public:
    // The two limiters have the same type, so the compiler will not notice if they are swapped:
    // rewarded comes first. Unlike the sequential requester, which is fixed to one format, this
    // class holds the limiters of both.
    StandardAdUnitRequester(std::shared_ptr<IRequestEventsTrigger> trigger,
                            std::shared_ptr<IAdsFilledLimiter> rewardedLimiter,
                            std::shared_ptr<IAdsFilledLimiter> interstitialLimiter)
        : trigger_(std::move(trigger)), rewardedLimiter_(std::move(rewardedLimiter)),
          interstitialLimiter_(std::move(interstitialLimiter)) {}
    void Request(const std::shared_ptr<IAdUnit>& unit) override;
    bool IsWaiting() const { return !fiber_.IsTerminated(); }

private:
    // Takes the pointer by value so that the unit stays alive through the delay, even if the
    // caller lets go of it meanwhile.
    Fibers::Routine Run(std::shared_ptr<IAdUnit> unit);
    bool IsAllowed(IAdUnit& unit);

    std::shared_ptr<IRequestEventsTrigger> trigger_;
    std::shared_ptr<IAdsFilledLimiter> rewardedLimiter_, interstitialLimiter_;
    // Holds the single pending request. Passing a different unit to the same object therefore
    // replaces the one that was waiting.
    Fibers::Fiber fiber_;
};

class IAdUnitRequestOrchestrator {
public:
    virtual ~IAdUnitRequestOrchestrator() = default;
    virtual void RequestRewardedVideoAdUnits() = 0;
    virtual void RequestInterstitialAdUnits() = 0;
    virtual void RequestStandardRewardedVideoAdUnit() = 0;
    virtual void RequestStandardInterstitialAdUnit() = 0;
};

class AdUnitRequestOrchestrator final : public IAdUnitRequestOrchestrator {
public:
    // The rewarded requesters come before the interstitial ones, and the types repeat, so a mix-up
    // compiles. Give each format its own standard requester: each call to one restarts its delay,
    // so with a shared object an interstitial request would push a waiting rewarded request aside.
    AdUnitRequestOrchestrator(std::shared_ptr<ISequentialAdUnitsData> data,
                              std::shared_ptr<IAdRequestsAnalyticsReporter> reporter,
                              std::shared_ptr<ISequentialAdUnitsRequester> rewardedSequential,
                              std::shared_ptr<IStandardAdUnitRequester> rewardedStandard,
                              std::shared_ptr<ISequentialAdUnitsRequester> interstitialSequential,
                              std::shared_ptr<IStandardAdUnitRequester> interstitialStandard)
        : data_(std::move(data)), reporter_(std::move(reporter)),
          rewardedSequential_(std::move(rewardedSequential)), rewardedStandard_(std::move(rewardedStandard)),
          interstitialSequential_(std::move(interstitialSequential)),
          interstitialStandard_(std::move(interstitialStandard)) {}

    void RequestRewardedVideoAdUnits() override;
    void RequestInterstitialAdUnits() override;
    void RequestStandardRewardedVideoAdUnit() override;
    void RequestStandardInterstitialAdUnit() override;

private:
    std::shared_ptr<ISequentialAdUnitsData> data_;
    std::shared_ptr<IAdRequestsAnalyticsReporter> reporter_;
    std::shared_ptr<ISequentialAdUnitsRequester> rewardedSequential_;
    std::shared_ptr<IStandardAdUnitRequester> rewardedStandard_;
    std::shared_ptr<ISequentialAdUnitsRequester> interstitialSequential_;
    std::shared_ptr<IStandardAdUnitRequester> interstitialStandard_;
};

class IAdUnitsFacade {
public:
    virtual ~IAdUnitsFacade() = default;
    virtual Engine::Signal<std::shared_ptr<IAdUnit>>& OnAdUnitCreated() = 0;
    virtual MediationEvent<AdLoadInfo>& OnRewardedAdUnitLoaded() = 0;
    virtual MediationEvent<AdLoadInfo>& OnInterstitialAdUnitLoaded() = 0;
    virtual std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IInterstitialAdUnit>
    GetOrCreateInterstitialAdUnit(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IBannerAdUnit> GetOrCreateBannerAdUnit(const std::string& adUnitId) = 0;
    virtual void RequestRewardedAdUnits() = 0;
    virtual void RequestStandardRewardedAdUnit() = 0;
    virtual std::shared_ptr<IRewardedVideoAdUnit> GetHighestRevenueRewardedAdUnit() = 0;
    virtual std::shared_ptr<IRewardedVideoAdUnit> GetStandardRewardedAdUnit() = 0;
    // The sequential data's own list, not a copy: it follows what is configured later.
    virtual const AdUnitList& GetRewardedAdUnits() = 0;
    virtual void RequestInterstitialAdUnits() = 0;
    virtual void RequestStandardInterstitialAdUnit() = 0;
    virtual std::shared_ptr<IInterstitialAdUnit> GetHighestRevenueInterstitialAdUnit() = 0;
    virtual std::shared_ptr<IInterstitialAdUnit> GetStandardInterstitialAdUnit() = 0;
    // Live in the same way as the rewarded list: copy it before holding on to it while the
    // configuration may still change.
    virtual const AdUnitList& GetInterstitialAdUnits() = 0;
};

class AdUnitsFacade final : public IAdUnitsFacade {
public:
    // The methods below use these pointers without testing them, so each one must be set.
    AdUnitsFacade(std::shared_ptr<IAdMediationEventsFacade> events, std::shared_ptr<IAdUnitRegistry> registry,
                  std::shared_ptr<IAdUnitProvider> provider,
                  std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator,
                  std::shared_ptr<IAdUnitSelectionStrategy> strategy,
                  std::shared_ptr<ISequentialAdUnitsData> data)
        : events_(std::move(events)), registry_(std::move(registry)), provider_(std::move(provider)),
          orchestrator_(std::move(orchestrator)), strategy_(std::move(strategy)), data_(std::move(data)) {}

    Engine::Signal<std::shared_ptr<IAdUnit>>& OnAdUnitCreated() override {
        // This is the registration signal under another name, so it follows what enters the
        // registry, not only the units that were asked for through this facade.
        return registry_->OnAdUnitRegistered();
    }
    MediationEvent<AdLoadInfo>& OnRewardedAdUnitLoaded() override {
        // Belongs to the format and not to a unit, so it also covers ids outside the waterfall;
        // compare AdUnitIdentifier to find out which unit loaded. The reference holds only while
        // the events facade keeps the underlying object alive.
        return events_->RewardedVideoEvents()->Loaded();
    }
    MediationEvent<AdLoadInfo>& OnInterstitialAdUnitLoaded() override {
        return events_->InterstitialEvents()->Loaded();
    }
    std::shared_ptr<IRewardedVideoAdUnit> GetOrCreateRewardedAdUnit(const std::string& adUnitId) override {
        return provider_->GetOrCreateRewardedAdUnit(adUnitId);
    }
    std::shared_ptr<IInterstitialAdUnit> GetOrCreateInterstitialAdUnit(const std::string& adUnitId) override {
        return provider_->GetOrCreateInterstitialAdUnit(adUnitId);
    }
    std::shared_ptr<IBannerAdUnit> GetOrCreateBannerAdUnit(const std::string& adUnitId) override {
        return provider_->GetOrCreateBannerAdUnit(adUnitId);
    }
    void RequestRewardedAdUnits() override { orchestrator_->RequestRewardedVideoAdUnits(); }
    void RequestStandardRewardedAdUnit() override { orchestrator_->RequestStandardRewardedVideoAdUnit(); }
    std::shared_ptr<IRewardedVideoAdUnit> GetHighestRevenueRewardedAdUnit() override {
        // The cast gives null both when the strategy picks nothing and when the pick is not a
        // rewarded unit, so callers must test the result. The choice is made afresh on each call,
        // and two calls in a row may return different units.
        return std::dynamic_pointer_cast<IRewardedVideoAdUnit>(
            strategy_->PickBest(data_->RewardedVideoAdUnits()));
    }
    std::shared_ptr<IRewardedVideoAdUnit> GetStandardRewardedAdUnit() override {
        // Null while no standard unit is configured, and also if the stored unit is of another
        // format.
        return std::dynamic_pointer_cast<IRewardedVideoAdUnit>(data_->StandardRewardedVideoAdUnit());
    }
    const AdUnitList& GetRewardedAdUnits() override { return data_->RewardedVideoAdUnits(); }
    void RequestInterstitialAdUnits() override { orchestrator_->RequestInterstitialAdUnits(); }
    void RequestStandardInterstitialAdUnit() override { orchestrator_->RequestStandardInterstitialAdUnit(); }
    std::shared_ptr<IInterstitialAdUnit> GetHighestRevenueInterstitialAdUnit() override {
        return std::dynamic_pointer_cast<IInterstitialAdUnit>(
            strategy_->PickBest(data_->InterstitialAdUnits()));
    }
    std::shared_ptr<IInterstitialAdUnit> GetStandardInterstitialAdUnit() override {
        return std::dynamic_pointer_cast<IInterstitialAdUnit>(data_->StandardInterstitialAdUnit());
    }
    const AdUnitList& GetInterstitialAdUnits() override { return data_->InterstitialAdUnits(); }

private:
    std::shared_ptr<IAdMediationEventsFacade> events_;
    std::shared_ptr<IAdUnitRegistry> registry_;
    std::shared_ptr<IAdUnitProvider> provider_;
    std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator_;
    std::shared_ptr<IAdUnitSelectionStrategy> strategy_;
    std::shared_ptr<ISequentialAdUnitsData> data_;
};

// ---- the interstitial swap ----

struct SwapDecisionResult {
    // Explicit, so that a plain bool is not silently taken for a decision.
    explicit SwapDecisionResult(bool shouldReplace) : ShouldReplace(shouldReplace) {}
    // Being const, it lets a result be copied but not assigned, so a listener cannot alter the
    // decision or store it into an existing result object.
    const bool ShouldReplace;
};

class IInterstitialAdUnitReplaceChecker {
public:
    virtual ~IInterstitialAdUnitReplaceChecker() = default;
    virtual Engine::Signal<SwapDecisionResult>& SwapDecisionMade() = 0;
    virtual bool Check(const std::shared_ptr<IRewardedVideoAdUnit>& rewardedVideoAdUnit) = 0;
};

// Plays a loaded interstitial in a rewarded video's place when it earns at least as much, within
// the configured margin.
class InterstitialAdUnitReplaceChecker final : public IInterstitialAdUnitReplaceChecker {
public:
    // The range reaches as far below zero as above it, so negative margins are valid values too.
    static constexpr std::int32_t SAFETY_MARGIN_MIN = -100;
    static constexpr std::int32_t SAFETY_MARGIN_MAX = 100;

    InterstitialAdUnitReplaceChecker(
        std::shared_ptr<IAdUnitsFacade> units,
        std::shared_ptr<Configuration::IConfigGetter<InterstitialsSwapConfig>> config)
        : units_(std::move(units)), config_(std::move(config)) {}

    Engine::Signal<SwapDecisionResult>& SwapDecisionMade() override { return decided_; }
    bool Check(const std::shared_ptr<IRewardedVideoAdUnit>& rewardedVideoAdUnit) override;

private:
    // The facade, not the strategy or the data, so the checker sees the same units as the rest of
    // the game.
    std::shared_ptr<IAdUnitsFacade> units_;
    std::shared_ptr<Configuration::IConfigGetter<InterstitialsSwapConfig>> config_;
    Engine::Signal<SwapDecisionResult> decided_;
};

class IInterstitialSwapFacade {
public:
    virtual ~IInterstitialSwapFacade() = default;
    virtual Engine::Signal<SwapDecisionResult>& SwapDecisionMade() = 0;
    virtual bool IsInterstitialHigherRevenueThan(const std::shared_ptr<IRewardedVideoAdUnit>& unit) = 0;
};

// Narrows the checker to what callers need, the answer and its signal, without giving them access
// to the units or the configuration.
class InterstitialSwapFacade final : public IInterstitialSwapFacade {
public:
    explicit InterstitialSwapFacade(std::shared_ptr<IInterstitialAdUnitReplaceChecker> checker)
        : checker_(std::move(checker)) {}
    Engine::Signal<SwapDecisionResult>& SwapDecisionMade() override { return checker_->SwapDecisionMade(); }
    bool IsInterstitialHigherRevenueThan(const std::shared_ptr<IRewardedVideoAdUnit>& unit) override {
        // The answer is the checker's, configured margin included, so true does not have to mean
        // strictly higher revenue.
        return checker_->Check(unit);
    }

private:
    std::shared_ptr<IInterstitialAdUnitReplaceChecker> checker_;
};

} // namespace KorvaneModules::AdsMediation
