/*
 * Declares a request factory that wraps another one and can hand back a recent status or
 * team-status request in place of a new one. The decorator asks the cache, the cache asks the
 * validity checker, and the checker weighs the settings, the response and the age of the entry.
 * What is stored is the request itself, in a wrapper that adds the time of recording, so callers
 * use the same interface for a hit and for a new request. The cache and the checker have to be
 * given the same clock, because one stamps the entries and the other compares against the stamps.
 */
#pragma once

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::TournamentCloud {

using RuntimeTools::IKorvaneDateTime;

// Hides which configuration record the settings come from, so the checker needs no template
// parameter and works for any feature.
class ITournamentRequestCachingSettingsGetter {
public:
    virtual ~ITournamentRequestCachingSettingsGetter() = default;
    // Null when the configuration holds none.
    virtual std::shared_ptr<TournamentRequestCachingSettings> Get() = 0;
};

// Reads the settings of a feature's configuration record anew on every call; TConfig is any
// record with a `TournamentRequestCachingSettings` member.
template <class TConfig>
class TournamentRequestCachingSettingsGetter final : public ITournamentRequestCachingSettingsGetter {
public:
    explicit TournamentRequestCachingSettingsGetter(
        std::shared_ptr<Configuration::IConfigGetter<TConfig>> configGetter)
        : configGetter(std::move(configGetter)) {}
    std::shared_ptr<TournamentRequestCachingSettings> Get() override {
        // A missing config getter and a missing record both lead to null, which the checker treats
        // as caching switched off.
        std::shared_ptr<TConfig> config = configGetter ? configGetter->Get() : nullptr;
        // Returns the record's own pointer, so the caller sees the settings of the record read
        // just now. The pointer may itself be null.
        return config ? config->TournamentRequestCachingSettings : nullptr;
    }

private:
    std::shared_ptr<Configuration::IConfigGetter<TConfig>> configGetter;
};

// The virtual base keeps a single ITournamentStateRequest part in a class that also inherits it by
// another path. One consequence is that static_cast cannot go from that base down to this type.
class ICachedTournamentStateRequest : public virtual ITournamentStateRequest {
public:
    // The time at which the entry was recorded, which can be earlier than the time its answer
    // arrived.
    virtual System::DateTime CacheTime() const = 0;
};

// A recorded status request handed out again: it waits a tenth of a second of game time and
// reads the wrapped request's answer; the wrapped request is not sent again.
class CachedTournamentStateRequest final : public ICachedTournamentStateRequest {
public:
    // `originalRequest` must not be null, as the getters below call through it without a test.
    CachedTournamentStateRequest(std::shared_ptr<ITournamentStateRequest> originalRequest,
                                 System::DateTime cacheTime)
        : originalRequest(std::move(originalRequest)), cacheTime_(cacheTime) {}

    System::DateTime CacheTime() const override { return cacheTime_; }
    // The getters forward on each call and keep no copy. That matters because a request is wrapped
    // when it is built: an answer that arrives later still shows through here.
    std::shared_ptr<const ProfileList> Profiles() const override { return originalRequest->Profiles(); }
    std::shared_ptr<const EntryList> Entries() const override { return originalRequest->Entries(); }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return originalRequest->Entry(); }
    std::optional<std::string> TournamentId() const override { return originalRequest->TournamentId(); }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return originalRequest->TeamsEntries(); }
    std::shared_ptr<const TeamList> Teams() const override { return originalRequest->Teams(); }
    std::optional<std::string> TeamTournamentId() const override {
        return originalRequest->TeamTournamentId();
    }
    // A reused answer carries the same analytics id as the request it came from.
    std::string AnalyticsId() const override { return originalRequest->AnalyticsId(); }
    // The checker reads this together with GetRawResponse, so both must report the wrapped
    // request's real state; a fixed value here would let failed answers be reused.
    bool HasError() const override { return originalRequest->HasError(); }
    TournamentRequestError Error() const override { return originalRequest->Error(); }
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override {
        return originalRequest->GetRawResponse();
    }
    Fibers::Routine Run() override;
    // Does nothing on purpose of reuse: the wrapped request's own OnExit is not called from the
    // wrapper.
    void OnExit() override {}

    // Shared ownership keeps the request and its answer available after the caller that first
    // built it has let it go.
    const std::shared_ptr<ITournamentStateRequest> originalRequest;

private:
    System::DateTime cacheTime_;
};

// Separates the rule for reuse from the storage. The cache erases an entry as soon as this says
// false, so a refusal is final for that entry, even if the settings change a moment later.
class ICachedTournamentStateRequestValidityChecker {
public:
    virtual ~ICachedTournamentStateRequestValidityChecker() = default;
    virtual bool IsValid(const ICachedTournamentStateRequest& cachedTournamentStateRequest) = 0;
};

class CachedTournamentStateRequestValidityChecker final
    : public ICachedTournamentStateRequestValidityChecker {
public:
    // The settings getter may be null, in which case no entry is ever valid. The clock may not: it
    // is used without a test once an entry has a successful response.
    CachedTournamentStateRequestValidityChecker(
        std::shared_ptr<ITournamentRequestCachingSettingsGetter> tournamentRequestCachingSettingsGetter,
        std::shared_ptr<IKorvaneDateTime> clock)
        : tournamentRequestCachingSettingsGetter(std::move(tournamentRequestCachingSettingsGetter)),
          clock(std::move(clock)) {}
    bool IsValid(const ICachedTournamentStateRequest& cached) override;

private:
    std::shared_ptr<ITournamentRequestCachingSettingsGetter> tournamentRequestCachingSettingsGetter;
    std::shared_ptr<IKorvaneDateTime> clock;
};

// Recent state requests by kind and feature instance, so two tournaments of one chain never
// share an answer.
class ITournamentStateRequestCache {
public:
    virtual ~ITournamentStateRequestCache() = default;
    // Returns null both when nothing is recorded and when the entry found is no longer valid, so
    // callers need only one test. It is not const because a lookup may remove the entry.
    virtual std::shared_ptr<ICachedTournamentStateRequest>
    TryGetCachedTournamentStateRequest(const std::string& requestTypeId,
                                       const std::string& featureInstanceId) = 0;
    // At most one request is kept for each pair of kind and id; recording again replaces the
    // earlier one.
    virtual void RecordRequest(std::shared_ptr<ITournamentStateRequest> tournamentStateRequest,
                               const std::string& requestTypeId, const std::string& featureInstanceId) = 0;
    virtual void Clear() = 0;
};

// Stores the wrappers and leaves the decision about their validity to the checker. It has no lock,
// so calls on one cache must not overlap between threads.
class TournamentStateRequestCache final : public ITournamentStateRequestCache {
public:
    TournamentStateRequestCache(std::shared_ptr<ICachedTournamentStateRequestValidityChecker>
                                    cachedTournamentStateRequestValidityChecker,
                                std::shared_ptr<IKorvaneDateTime> clock)
        : cachedTournamentStateRequestValidityChecker(std::move(cachedTournamentStateRequestValidityChecker)),
          clock(std::move(clock)) {}

    std::shared_ptr<ICachedTournamentStateRequest>
    TryGetCachedTournamentStateRequest(const std::string& requestTypeId,
                                       const std::string& featureInstanceId) override;
    void RecordRequest(std::shared_ptr<ITournamentStateRequest> tournamentStateRequest,
                       const std::string& requestTypeId, const std::string& featureInstanceId) override;
    // Drops the cache's references only; a request that a caller still holds stays usable.
    void Clear() override { cache.clear(); }

private:
    std::shared_ptr<ICachedTournamentStateRequestValidityChecker> cachedTournamentStateRequestValidityChecker;
    std::shared_ptr<IKorvaneDateTime> clock;
    // Keyed by kind first, then feature instance id: {"Status", "a"} and {"TeamStatus", "a"} are
    // two entries. Entries leave through a failed check, a replacement or Clear; no timer removes
    // them, so an old one can stay until its key is asked for again.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<ICachedTournamentStateRequest>> cache;
};

// Answers status and team-status builds from a recent successful answer; every call that changes
// the player's standing forgets them all.
class TournamentRequestFactoryCachingDecorator : public ITournamentRequestFactory {
public:
    // The two kind names have to differ. With equal names, a team-status build could be handed the
    // status request of the same id.
    static constexpr const char* StatusRequestTypeID = "Status";
    static constexpr const char* TeamStatusRequestTypeID = "TeamStatus";

    // Neither argument may be null, since the build methods call through both without testing
    // them.
    TournamentRequestFactoryCachingDecorator(
        std::shared_ptr<ITournamentRequestFactory> decoratee,
        std::shared_ptr<ITournamentStateRequestCache> tournamentStateRequestCache)
        : decoratee(std::move(decoratee)),
          tournamentStateRequestCache(std::move(tournamentStateRequestCache)) {}

    std::shared_ptr<ITournamentStateRequest>
    BuildJoinRequest(std::string featureInstanceId, JSON::Hashtable joinParams, JSON::Hashtable scoreParams,
                     RequestPriority priority, TournamentCloudApiVersion version) override;
    // The one build that both clears and records: the old standings go, and the request made here
    // becomes the status entry for its id.
    std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string featureInstanceId, JSON::Hashtable scoreParams,
                                    RequestPriority priority, TournamentCloudApiVersion version) override;
    // The result is not a state request, so there is nothing the cache could record; the build
    // only clears it.
    std::shared_ptr<ITournamentRequest> BuildSubmitScoreRequest(std::string featureInstanceId,
                                                                JSON::Hashtable scoreParams,
                                                                RequestPriority priority,
                                                                TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest> BuildStatusRequest(std::string featureInstanceId,
                                                                RequestPriority priority,
                                                                TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest>
    BuildTeamStatusRequest(std::string featureInstanceId, RequestPriority priority,
                           TournamentCloudApiVersion version) override;
    // Clears the cache like the join and submit builds, so the next status build goes to the
    // wrapped factory again.
    std::shared_ptr<ITournamentPresentRequest>
    BuildPresentRequest(std::string featureInstanceId, RequestPriority priority,
                        TournamentCloudApiVersion version) override;
    // The argument is passed on as the feature kind, not as one tournament's id, and so would not
    // suit the cache's key by instance.
    std::shared_ptr<ITournamentStateRequest>
    BuildUnclaimedRequest(std::string featureInstanceId, RequestPriority priority,
                          TournamentCloudApiVersion version) override;

private:
    // A recent answer of that kind for the id, or a new request, recorded.
    template <class Build>
    std::shared_ptr<ITournamentStateRequest> CachedOrBuilt(const char* requestTypeId, const std::string& id,
                                                           Build build);

    // Held through the interface that this class also implements, so another decorator can be
    // placed beneath or around it.
    std::shared_ptr<ITournamentRequestFactory> decoratee;
    // Shared, so a decorator given the same cache would see these entries and its clears would
    // remove them too.
    std::shared_ptr<ITournamentStateRequestCache> tournamentStateRequestCache;
};

// One feature's chain: client, plain factory, settings, checker, cache and the decorator the
// feature uses as its request factory.
std::shared_ptr<TournamentRequestFactoryCachingDecorator> BuildCachingTournamentRequestFactory(
    const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory>& requestFactory,
    std::shared_ptr<AccountModule::IAccount> account,
    std::shared_ptr<ITournamentRequestCachingSettingsGetter> settingsGetter,
    std::shared_ptr<IKorvaneDateTime> clock = nullptr);

} // namespace KorvaneModules::TournamentCloud
