/*
 * Reuses tournament state requests: a status or team-status build first looks in a map and turns
 * to the wrapped factory only when no valid entry is found. A request is recorded as soon as it is
 * built, answered or not, so its fitness is judged at lookup from its current response, error
 * state and age. Builds that join, submit or present empty the whole map before they delegate,
 * while unclaimed builds pass straight through.
 */
#include "liveops/tournaments/cloud/TournamentRequestCache.h"

#include "core/fibers/FiberHelper.h"

namespace Api = KorvaneModules::KorvaneCloud::Api;

namespace KorvaneModules::TournamentCloud {

// The answer is not produced here; callers read it through the getters. The single wait keeps a
// reused request a real coroutine that suspends once, like something a caller has to wait for.
Fibers::Routine CachedTournamentStateRequest::Run() {
    co_yield Fibers::FiberHelper::Wait(0.1f);
}

// Asks for the settings at each check, so with a getter that reads them anew, switching caching
// off also affects entries recorded earlier.
bool CachedTournamentStateRequestValidityChecker::IsValid(const ICachedTournamentStateRequest& cached) {
    std::shared_ptr<TournamentRequestCachingSettings> settings =
        tournamentRequestCachingSettingsGetter ? tournamentRequestCachingSettingsGetter->Get() : nullptr;
    // A missing getter and missing settings both end here, which turns caching off without an
    // error.
    if (!settings) return false;
    if (!settings->CachingEnabled || settings->CacheDuration <= 0) return false;
    std::shared_ptr<ITournamentResponse> raw = cached.GetRawResponse();
    // With no response there is nothing to reuse. This test has to stay ahead of the Success()
    // call on the same pointer.
    if (!raw) return false;
    if (!raw->Success() || cached.HasError()) return false;
    // Age runs from the moment of recording, not from the arrival of the answer. With a duration
    // of 10 and an answer that took 4 seconds, the entry can be reused for about 6 more.
    const double elapsed = (clock->UtcNow() - cached.CacheTime()).TotalSeconds();
    // A clock set back gives a negative age: the entry is as good as expired.
    if (elapsed < 0) return false;
    // The limit itself is excluded: with a duration of 30, an age of 29.9 seconds passes and 30
    // does not.
    return elapsed < settings->CacheDuration;
}

std::shared_ptr<ICachedTournamentStateRequest>
TournamentStateRequestCache::TryGetCachedTournamentStateRequest(const std::string& requestTypeId,
                                                                const std::string& featureInstanceId) {
    auto it = cache.find({requestTypeId, featureInstanceId});
    if (it == cache.end()) return nullptr;
    if (cachedTournamentStateRequestValidityChecker->IsValid(*it->second)) return it->second;
    // An entry that fails the check is dropped at once, so the next build records a fresh one.
    // This releases only the cache's reference; a caller still holding the request keeps it.
    cache.erase(it);
    return nullptr;
}

void TournamentStateRequestCache::RecordRequest(std::shared_ptr<ITournamentStateRequest> request,
                                                const std::string& requestTypeId,
                                                const std::string& featureInstanceId) {
    // Overwrites an entry with the same key and restarts its age. The request must not be null,
    // since the wrapper forwards to it unchecked.
    cache[{requestTypeId, featureInstanceId}] =
        std::make_shared<CachedTournamentStateRequest>(std::move(request), clock->UtcNow());
}

template <class Build>
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactoryCachingDecorator::CachedOrBuilt(const char* requestTypeId, const std::string& id,
                                                        Build build) {
    // `build` runs only on a miss. A hit is decided by kind and id alone; priority and version
    // play no part in it.
    if (auto cached = tournamentStateRequestCache->TryGetCachedTournamentStateRequest(requestTypeId, id))
        return cached;
    std::shared_ptr<ITournamentStateRequest> request = build();
    tournamentStateRequestCache->RecordRequest(request, requestTypeId, id);
    // The first caller gets the plain request, which it must run itself; later callers get the
    // wrapper around it.
    return request;
}

std::shared_ptr<ITournamentStateRequest> TournamentRequestFactoryCachingDecorator::BuildJoinRequest(
    std::string id, JSON::Hashtable joinParams, JSON::Hashtable scoreParams, RequestPriority priority,
    TournamentCloudApiVersion version) {
    // Clears everything, not just this id, and does so when the request is built, not when it
    // finishes.
    tournamentStateRequestCache->Clear();
    return decoratee->BuildJoinRequest(std::move(id), std::move(joinParams), std::move(scoreParams), priority,
                                       version);
}

std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactoryCachingDecorator::BuildSubmitThenGetStatusRequest(std::string id,
                                                                          JSON::Hashtable scoreParams,
                                                                          RequestPriority priority,
                                                                          TournamentCloudApiVersion version) {
    tournamentStateRequestCache->Clear();
    // The id is copied, not moved, because the recording below still needs it.
    auto request = decoratee->BuildSubmitThenGetStatusRequest(id, std::move(scoreParams), priority, version);
    // Recorded under the plain status kind, so a following BuildStatusRequest for this id can
    // reuse the answer. It must come after the clear, which would otherwise wipe the new entry.
    tournamentStateRequestCache->RecordRequest(request, StatusRequestTypeID, id);
    return request;
}

std::shared_ptr<ITournamentRequest>
TournamentRequestFactoryCachingDecorator::BuildSubmitScoreRequest(std::string id, JSON::Hashtable scoreParams,
                                                                  RequestPriority priority,
                                                                  TournamentCloudApiVersion version) {
    tournamentStateRequestCache->Clear();
    return decoratee->BuildSubmitScoreRequest(std::move(id), std::move(scoreParams), priority, version);
}

std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactoryCachingDecorator::BuildStatusRequest(std::string id, RequestPriority priority,
                                                             TournamentCloudApiVersion version) {
    // Capturing by reference works because CachedOrBuilt calls the lambda before it returns, while
    // the parameters still exist.
    return CachedOrBuilt(StatusRequestTypeID, id,
                         [&] { return decoratee->BuildStatusRequest(id, priority, version); });
}

std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactoryCachingDecorator::BuildTeamStatusRequest(std::string id, RequestPriority priority,
                                                                 TournamentCloudApiVersion version) {
    return CachedOrBuilt(TeamStatusRequestTypeID, id,
                         [&] { return decoratee->BuildTeamStatusRequest(id, priority, version); });
}

std::shared_ptr<ITournamentPresentRequest>
TournamentRequestFactoryCachingDecorator::BuildPresentRequest(std::string id, RequestPriority priority,
                                                              TournamentCloudApiVersion version) {
    tournamentStateRequestCache->Clear();
    return decoratee->BuildPresentRequest(std::move(id), priority, version);
}

std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactoryCachingDecorator::BuildUnclaimedRequest(std::string kind, RequestPriority priority,
                                                                TournamentCloudApiVersion version) {
    // Neither reads nor clears the cache, so recorded standings survive this build.
    return decoratee->BuildUnclaimedRequest(std::move(kind), priority, version);
}

std::shared_ptr<TournamentRequestFactoryCachingDecorator>
BuildCachingTournamentRequestFactory(const std::shared_ptr<Api::IRequestFactory>& requestFactory,
                                     std::shared_ptr<AccountModule::IAccount> account,
                                     std::shared_ptr<ITournamentRequestCachingSettingsGetter> settingsGetter,
                                     std::shared_ptr<IKorvaneDateTime> clock) {
    // Must come before the clock is handed out: the cache stamps entries with it and the checker
    // measures age against it, so both need the same one.
    if (!clock) clock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    auto client = std::make_shared<TournamentCloudInterface>(requestFactory, std::move(account));
    auto plain = std::make_shared<TournamentRequestFactory>(client);
    auto checker =
        std::make_shared<CachedTournamentStateRequestValidityChecker>(std::move(settingsGetter), clock);
    auto cache = std::make_shared<TournamentStateRequestCache>(checker, clock);
    // Each call creates a cache of its own, so clearing one feature's entries leaves another
    // feature's alone.
    return std::make_shared<TournamentRequestFactoryCachingDecorator>(plain, cache);
}

} // namespace KorvaneModules::TournamentCloud
