/*
 * Lets provider tests play an ad unit without any SDK: a test writes readiness, revenue and
 * permission straight into public fields, and the provider reads them back through the ad unit
 * interface. Requests, resets and shows are counted and change little else, so a unit does not
 * become ready by itself. The data getter at the end answers with fixed settings and hands out the
 * unit data the test stored in it, which is null until then.
 */
#pragma once

#include "economy/ads/mediation/AdUnits.h"

namespace AdsTestSupport {

using namespace KorvaneModules::AdsMediation;

// A unit whose state the test sets; it counts its requests.
template <class Format> class FakeUnit : public Format {
public:
    FakeUnit(std::string id, double revenue = 0, bool standard = false, std::int32_t timeout = 0,
             std::int32_t delay = 0)
        : id_(std::move(id)), revenue(revenue), standard(standard), timeout(timeout), delay(delay) {}
    std::string Name() const override { return name.empty() ? id_ : name; }
    std::string AdUnitId() const override { return id_; }
    double Revenue() const override { return revenue; }
    bool IsLoading() const override { return loading; }
    bool IsReady() override { return ready; }
    std::int32_t OrderIndex() const override { return 0; }
    std::int32_t Timeout() const override { return timeout; }
    std::int32_t Delay() const override { return delay; }
    bool IsStandard() const override { return standard; }
    // Leaves the unit loading: nothing here ends the load, so a test that wants a finished one
    // clears loading and sets ready itself.
    void Request() override {
        ++requests;
        loading = true;
    }
    AdInfo GetAdInfo() const override {
        AdInfo info;
        info.AdUnitIdentifier = id_;
        info.Revenue = revenue;
        return info;
    }
    bool IsAllowedToRequest() override { return allowed; }
    void Reset() override { ++resets; }
    void ForceShow(const std::optional<std::string>&) override {}
    // Reports the start, yields once, and reports the end when it is resumed after that, so a
    // caller that stops stepping too soon misses completed. The parameters are taken by value
    // because they are used after the yield, when the caller's arguments may be gone. Readiness is
    // not checked.
    Fibers::Routine Show(std::optional<std::string> placement, AdStarted started,
                         AdCompleted completed) override {
        shownWith = placement;
        ++shows;
        if (started) started(GetAdInfo());
        co_yield nullptr;
        if (completed) completed(GetAdInfo(), completes);
    }

    std::string id_, name;
    double revenue;
    bool standard;
    std::int32_t timeout, delay;
    bool loading = false, ready = false, allowed = true;
    // Goes to the completed callback as its result; false plays a show that ends without success.
    bool completes = true;
    std::optional<std::string> shownWith;
    int requests = 0, resets = 0, shows = 0;
};

class FakeRewarded final : public FakeUnit<IRewardedVideoAdUnit> {
public:
    using FakeUnit::FakeUnit;
    Engine::Signal<>& OnVideoAvailable() override { return available; }
    Engine::Signal<> available;
};
using FakeInterstitial = FakeUnit<IInterstitialAdUnit>;

class Data final : public IAdMediationDataGetter {
public:
    std::string UserID() const override { return "u"; }
    std::string MediationName() const override { return "Stand-in"; }
    std::shared_ptr<IAdUnitsData> AdUnitData() const override { return units; }
    std::int32_t InterstitialAdPriority() const override { return 1; }
    std::int32_t RewardedVideoAdPriority() const override { return 1; }
    std::int32_t BannerAdPriority() const override { return 1; }
    std::int32_t BannerRetryAttempts() const override { return 1; }
    std::string InterstitialPlacementName() const override { return "Interstitial"; }
    std::shared_ptr<IAdUnitsData> units;
};

} // namespace AdsTestSupport
