/*
 * Keeps ad units by id, builds them from the mediation's configuration, requests them, and decides
 * whether an interstitial takes the place of a rewarded video. Initialize turns the configured
 * entries into units through the provider, which registers them, and fills the per-format lists in
 * data_. The orchestrator then hands those lists to the sequential requesters and the standard
 * units to the standard ones, so initialization has to come before the first request. Requests run
 * as fibers that pause between steps, so unit state can change while one is under way.
 */
#include "economy/ads/mediation/AdUnitRegistry.h"

#include "base/logging/Log.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::AdsMediation {

using KorvaneLogging::Log;

namespace {

const AdsMediationLogCategory& Category() {
    return AdsMediationLogCategory::Instance();
}

class SequentialAdUnitsRequestedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    SequentialAdUnitsRequestedEvent(std::string adType, std::string groupId)
        : adType_(std::move(adType)), groupId_(std::move(groupId)) {}
    std::string EventName() const override { return "sequentialAdUnitsRequested"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{"AdType", JSON::Value(adType_), true}, {"GroupId", JSON::Value(groupId_), true}};
    }

private:
    std::string adType_, groupId_;
};

// Gives null both for a null unit and for a unit of another format, so callers need a single
// check.
template <class T> std::shared_ptr<T> AsFormat(const std::shared_ptr<IAdUnit>& unit) {
    return std::dynamic_pointer_cast<T>(unit);
}

} // namespace

// The first unit to claim an id keeps it: null or an id already present returns false and raises
// nothing. The event comes after the insertion, so a handler that looks the id up finds the unit.
bool AdUnitRegistry::Register(const std::shared_ptr<IAdUnit>& unit) {
    if (!unit || units_.contains(unit->AdUnitId())) return false;
    units_.emplace(unit->AdUnitId(), unit);
    registered_.Raise(unit);
    return true;
}

// Goes by id, not by object: a different unit object with the same id removes the registered one.
// No event is raised.
bool AdUnitRegistry::Unregister(const std::shared_ptr<IAdUnit>& unit) {
    return unit && units_.erase(unit->AdUnitId()) > 0;
}

// On a miss the out parameter keeps its earlier value, so test the result before using it.
bool AdUnitRegistry::TryGetAdUnit(const std::string& adUnitId, std::shared_ptr<IAdUnit>& unit) {
    auto found = units_.find(adUnitId);
    if (found == units_.end()) return false;
    unit = found->second;
    return true;
}

// An id that is already registered wins, and the rest of the dto is then ignored. If it was
// registered as another format the cast gives null: an id first created as an interstitial cannot
// be fetched as a rewarded unit.
std::shared_ptr<IRewardedVideoAdUnit> AdUnitProvider::GetOrCreateRewardedAdUnit(const AdUnitDTO& dto) {
    std::shared_ptr<IAdUnit> known;
    if (registry_->TryGetAdUnit(dto.AdUnitID, known)) return AsFormat<IRewardedVideoAdUnit>(known);
    auto unit = factory_->CreateRewarded(dto);
    // A null from the factory is refused by Register and passed on to the caller as null.
    registry_->Register(unit);
    return unit;
}

std::shared_ptr<IRewardedVideoAdUnit> AdUnitProvider::GetOrCreateRewardedAdUnit(const std::string& adUnitId) {
    // Passes 0, as Standard does for its unit; the waterfall's positions start at 1.
    return GetOrCreateRewardedAdUnit(AdUnitDTO(adUnitId, 0));
}

std::shared_ptr<IInterstitialAdUnit> AdUnitProvider::GetOrCreateInterstitialAdUnit(const AdUnitDTO& dto) {
    std::shared_ptr<IAdUnit> known;
    if (registry_->TryGetAdUnit(dto.AdUnitID, known)) return AsFormat<IInterstitialAdUnit>(known);
    auto unit = factory_->CreateInterstitial(dto);
    registry_->Register(unit);
    return unit;
}

std::shared_ptr<IInterstitialAdUnit>
AdUnitProvider::GetOrCreateInterstitialAdUnit(const std::string& adUnitId) {
    return GetOrCreateInterstitialAdUnit(AdUnitDTO(adUnitId, 0));
}

std::shared_ptr<IBannerAdUnit> AdUnitProvider::GetOrCreateBannerAdUnit(const std::string& adUnitId) {
    std::shared_ptr<IAdUnit> known;
    if (registry_->TryGetAdUnit(adUnitId, known)) return AsFormat<IBannerAdUnit>(known);
    auto unit = factory_->CreateBanner(adUnitId);
    registry_->Register(unit);
    return unit;
}

// Considers just units that are ready and not loading, and returns null when there are none. The
// comparison is strict, so a tie goes to the earlier unit: revenues 2, 5 and 5 pick the second.
// Starting from the lowest double lets a unit with zero revenue win when nothing better is ready.
std::shared_ptr<IAdUnit> HighestRevenueSelectionStrategy::PickBest(const AdUnitList& units) {
    std::shared_ptr<IAdUnit> best;
    double bestRevenue = std::numeric_limits<double>::lowest();
    for (const auto& unit : units) {
        if (!unit || unit->IsLoading() || !unit->IsReady()) continue;
        if (unit->Revenue() > bestRevenue) {
            best = unit;
            bestRevenue = unit->Revenue();
        }
    }
    return best;
}

// ---- sequential initialization ----

void SequentialAdUnitsInitializer::Initialize() {
    // A gap at either level of the configuration becomes a null section, so one format can be
    // missing while the other is still set up.
    auto unitsData = mediationData_ ? mediationData_->AdUnitData() : nullptr;
    auto interstitials = unitsData ? unitsData->InterstitialAdUnitData() : nullptr;
    auto rewarded = unitsData ? unitsData->RewardedVideoAdUnitData() : nullptr;
    // The waterfall goes first so that the standard unit ends up behind it in the list.
    // Interstitials come before rewarded videos, so a new id listed under both formats becomes an
    // interstitial, and the rewarded lookup then yields null and adds nothing.
    Waterfall(Format::Interstitial, interstitials);
    Standard(Format::Interstitial, interstitials);
    Waterfall(Format::Rewarded, rewarded);
    Standard(Format::Rewarded, rewarded);
    Log::Debug(Category(), [&] {
        return "[Sequential init] interstitials=" + std::to_string(data_->InterstitialAdUnits().size()) +
               ", rewarded=" + std::to_string(data_->RewardedVideoAdUnits().size());
    });
}

void SequentialAdUnitsInitializer::Waterfall(Format format,
                                             const std::shared_ptr<AdUnitsFormatConfigData>& section) {
    const std::string label = format == Format::Rewarded ? "Rewarded" : "Interstitial";
    if (!AdUnitConfigValidator::IsValid(section)) {
        Log::Warning(Category(), [&] {
            return "[Sequential " + label + "] no " +
                   (format == Format::Rewarded ? std::string("rewarded video")
                                               : std::string("interstitial")) +
                   " ad units configured for this platform → none created";
        });
        return;
    }
    // A section without "maxCachedAds" reads 0, which lets no unit of the format load.
    if (section->MaxCachedAds <= 0)
        Log::Warning(Category(), [&] {
            return "[Sequential " + label +
                   "] maxCachedAds missing or 0 → every unit of the format is skipped";
        });
    auto& list = format == Format::Rewarded ? data_->RewardedVideoAdUnits() : data_->InterstitialAdUnits();
    // The conditional produces a temporary vector, a copy when AdUnits is set, and the const
    // reference keeps it alive until the function ends. A missing list thus reads as empty.
    const auto& entries = section->AdUnits ? *section->AdUnits : std::vector<AdUnitConfigData>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "[Sequential " + label + " #" + std::to_string(i + 1) + "]";
        if (!AdUnitConfigValidator::IsAdUnitValid(&entries[i])) {
            Log::Warning(Category(), [&] { return where + " skipped → empty or invalid ad unit ID"; });
            continue;
        }
        // The position is the one in the configuration, not in the resulting list: with three
        // entries and an invalid second one, the units get 1 and 3. A null unit is not added, so
        // the list holds no gaps.
        if (auto unit = Create(format, AdUnitDTO(entries[i], static_cast<std::int32_t>(i + 1))))
            list.push_back(unit);
    }
}

void SequentialAdUnitsInitializer::Standard(Format format,
                                            const std::shared_ptr<AdUnitsFormatConfigData>& section) {
    if (!section) return;
    const std::string where = format == Format::Rewarded ? "[Standard Rewarded]" : "[Standard Interstitial]";
    if (!AdUnitConfigValidator::IsStandardAdUnitValid(section->StandardAdUnit.get())) {
        Log::Warning(Category(), [&] { return where + " skipped → empty or invalid ad unit ID"; });
        return;
    }
    auto unit = Create(format, AdUnitDTO(*section->StandardAdUnit, 0));
    if (!unit) return;
    if (format == Format::Rewarded) {
        // Kept in two places: in the list with the others, where the sequential walk passes over
        // it because of IsStandard, and in a field of its own.
        data_->RewardedVideoAdUnits().push_back(unit);
        data_->standardRewarded = unit;
    } else {
        data_->InterstitialAdUnits().push_back(unit);
        data_->standardInterstitial = unit;
    }
}

std::shared_ptr<IAdUnit> SequentialAdUnitsInitializer::Create(Format format, const AdUnitDTO& dto) {
    if (format == Format::Rewarded) return provider_->GetOrCreateRewardedAdUnit(dto);
    return provider_->GetOrCreateInterstitialAdUnit(dto);
}

void AdRequestsAnalyticsReporter::ReportSequentialAdUnitsRequested(const std::string& groupId,
                                                                   const std::string& adType) {
    // The arguments change places here: the event takes the ad type first and the group id second.
    // Both are strings, so the compiler would not notice a mix-up. Without an analytics service
    // nothing is logged.
    if (analytics_) analytics_->LogEvent(std::make_shared<SequentialAdUnitsRequestedEvent>(adType, groupId));
}

// ---- requests ----

void SequentialAdUnitsRequester::TryRequestUnloadedAdUnits(const AdUnitList& units) {
    // One walk at a time: a call made during a walk is dropped, not queued, so the units passed
    // with it are not looked at.
    if (!fiber_.IsTerminated()) return;
    fiber_.Start(Walk(units));
}

// The list is taken by value because the coroutine outlives the call. Its copy keeps the units
// alive across the waits, and later changes to the caller's list do not disturb the loop.
Fibers::Routine SequentialAdUnitsRequester::Walk(AdUnitList units) {
    for (const auto& unit : units) {
        // Checked when the unit's turn comes, not up front, so units that finished loading and a
        // cache that filled during earlier waits are taken into account.
        if (!unit || !IsAllowed(*unit)) continue;
        unit->Request();
        if (rewarded_)
            trigger_->TriggerRewardedVideoRequested(unit->AdUnitId());
        else
            trigger_->TriggerInterstitialRequested(unit->AdUnitId());
        Log::Debug(Category(), [&] {
            return "[AdUnit:" + unit->Name() + "] requested (" + (rewarded_ ? "rewarded" : "interstitial") +
                   ")";
        });
        // Waits after each request, the last included, while skipped units cost no time. Two
        // allowed units with timeouts of 5 and 10 are requested at 0 and 5, and the walk ends at
        // 15; until then new walks are refused.
        co_yield Fibers::FiberHelper::Wait(static_cast<float>(unit->Timeout()));
    }
}

bool SequentialAdUnitsRequester::IsAllowed(IAdUnit& unit) {
    const auto skipped = [&](const char* why) {
        Log::Debug(Category(), [&] { return "[AdUnit:" + unit.Name() + "] skipped → " + why; });
        return false;
    };
    // Comes first because a full cache rules out a unit whatever its own state. A missing limiter
    // means no limit.
    if (limiter_ && !limiter_->CanRequestAnother()) return skipped("cache full");
    // Not logged, since StandardAdUnitRequester handles these units and the walk meets them in the
    // normal course of things.
    if (unit.IsStandard()) return false;
    if (unit.IsReady()) return skipped("already loaded");
    if (unit.IsLoading()) return skipped("still loading");
    if (unit.IsAllowedToRequest()) return true;
    return skipped("in delay or cooldown");
}

void StandardAdUnitRequester::Request(const std::shared_ptr<IAdUnit>& unit) {
    fiber_.Start(Run(unit));
}

// Holds its own reference to the unit, which keeps it alive through the wait. A null unit, as when
// no valid standard unit was configured, ends the run at once.
Fibers::Routine StandardAdUnitRequester::Run(std::shared_ptr<IAdUnit> unit) {
    if (!unit || !IsAllowed(*unit)) co_return;
    // The delay comes before the request, whereas the sequential walk waits after it.
    co_yield Fibers::FiberHelper::Wait(static_cast<float>(unit->Delay()));
    unit->Request();
    Log::Debug(Category(), [&] { return "[AdUnit:" + unit->Name() + "] requested (standard)"; });
    // The format is read from the unit itself, as this requester has no rewarded flag. A unit of
    // neither format is requested without a trigger.
    if (AsFormat<IRewardedVideoAdUnit>(unit))
        trigger_->TriggerRewardedVideoRequested(unit->AdUnitId());
    else if (AsFormat<IInterstitialAdUnit>(unit))
        trigger_->TriggerInterstitialRequested(unit->AdUnitId());
}

bool StandardAdUnitRequester::IsAllowed(IAdUnit& unit) {
    const auto skipped = [&](const char* why) {
        Log::Debug(Category(), [&] { return "[AdUnit:" + unit.Name() + "] skipped → " + why; });
        return false;
    };
    // The unit's type picks the limiter, so a full interstitial cache does not hold back a
    // rewarded unit. Unlike the sequential check, this one does not ask IsAllowedToRequest.
    const bool rewarded = dynamic_cast<IRewardedVideoAdUnit*>(&unit) != nullptr;
    const bool interstitial = dynamic_cast<IInterstitialAdUnit*>(&unit) != nullptr;
    if (rewarded && rewardedLimiter_ && !rewardedLimiter_->CanRequestAnother()) return skipped("cache full");
    if (interstitial && interstitialLimiter_ && !interstitialLimiter_->CanRequestAnother())
        return skipped("cache full");
    if (!unit.IsStandard()) return false;
    if (unit.IsReady()) return skipped("already loaded");
    if (unit.IsLoading()) return skipped("still loading");
    return true;
}

// The event counts calls, not requests: it is reported even if a walk is already running and no
// unit gets requested.
void AdUnitRequestOrchestrator::RequestRewardedVideoAdUnits() {
    reporter_->ReportSequentialAdUnitsRequested("RewardedVideo_Android", "RewardedVideo");
    // Starts the walk and returns; the standard unit below runs on a separate fiber and does not
    // wait for the walk to finish.
    rewardedSequential_->TryRequestUnloadedAdUnits(data_->RewardedVideoAdUnits());
    RequestStandardRewardedVideoAdUnit();
}

void AdUnitRequestOrchestrator::RequestInterstitialAdUnits() {
    reporter_->ReportSequentialAdUnitsRequested("Interstitial_Android", "Interstitial");
    interstitialSequential_->TryRequestUnloadedAdUnits(data_->InterstitialAdUnits());
    RequestStandardInterstitialAdUnit();
}

void AdUnitRequestOrchestrator::RequestStandardRewardedVideoAdUnit() {
    rewardedStandard_->Request(data_->StandardRewardedVideoAdUnit());
}

void AdUnitRequestOrchestrator::RequestStandardInterstitialAdUnit() {
    interstitialStandard_->Request(data_->StandardInterstitialAdUnit());
}

// ---- the swap ----

bool InterstitialAdUnitReplaceChecker::Check(
    const std::shared_ptr<IRewardedVideoAdUnit>& rewardedVideoAdUnit) {
    auto config = config_ ? config_->Get() : nullptr;
    // No record reads as a fresh one: swap off.
    if (!rewardedVideoAdUnit || !config || !config->SwapEnabled) return false;
    auto interstitial = units_->GetHighestRevenueInterstitialAdUnit();
    if (!interstitial) {
        Log::Debug(Category(),
                   [] { return "Interstitial Swap: No interstitial loaded to compare. Not swapping."; });
        return false;
    }
    // The margin is a percentage and is forced into the fixed bounds, so an extreme configured
    // value cannot push the threshold past them.
    const double margin = std::clamp(config->SafetyMargin, SAFETY_MARGIN_MIN, SAFETY_MARGIN_MAX);
    // With a margin of 25, if the bounds admit it, a rewarded video worth 2.0 sets the threshold
    // at 1.25 × 2.0 = 2.5: an interstitial at 2.5 replaces it, one at 2.4 does not.
    const bool replace = interstitial->Revenue() >= (1.0 + margin / 100.0) * rewardedVideoAdUnit->Revenue();
    Log::Debug(Category(), [&] {
        return replace ? "Interstitial Swap: Replacing rewarded video with interstitial: " +
                             interstitial->AdUnitId()
                       : std::string("Interstitial Swap: Not replacing rewarded video.");
    });
    // Raised for both outcomes of a real comparison; the early returns above, with the swap off or
    // nothing to compare, raise no event.
    decided_.Raise(SwapDecisionResult(replace));
    return replace;
}

} // namespace KorvaneModules::AdsMediation
