/*
 * Runs a rewarded-video show as a coroutine over the registered providers, taken in order of
 * priority. A show picks the first enabled provider with a video, pauses the music, starts the
 * provider's routine on a fiber of its own and yields until that fiber ends or a force close is
 * asked for. The provider's callbacks note what happened in a state object shared with the
 * routine, which then reports the outcome through the caller's callback and the signals. The
 * force-close flag is the only link from the foreground listener to a running show. Queries about
 * availability walk the same provider list.
 */
#include "economy/ads/RewardedVideoPresenter.h"

#include "base/logging/Log.h"
#include "economy/ads/LogCategory.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/RewardedVideoCoolDowns.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/android/ActivityManager.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace KorvaneModules::Ads {

using KorvaneLogging::Log;

namespace {

const auto& Category() {
    return LogCategory::Instance();
}

// What one show has heard.
struct ShowState {
    // Set when the provider reports the start; a show that ends without it is reported as failed.
    bool didShow = false;
    // Stays false unless the provider reports a video watched to its end, so a provider that ends
    // silently counts as not watched.
    bool didComplete = false;
};

} // namespace

// Without a configuration provider the requirement is not met, while the presenter's own
// IsPlacementEnabled is open when it has no cool-down rules.
bool RewardedVideoEnabledRequirement::MeetsRequirement(const AdGroupContext& context) {
    auto config = configuration_ ? configuration_->GetRewardedVideoPlacementConfig(context.value) : nullptr;
    return config && config->IsActive;
}

void RewardedVideoProviderRepository::RegisterRewardedVideoProvider(
    const std::shared_ptr<IRewardedVideoProvider>& provider) {
    // Duplicates are found by object identity, not by display name, and are refused before the
    // list changes.
    if (std::find(providers_.begin(), providers_.end(), provider) != providers_.end())
        throw std::logic_error("Provider " + provider->AdProviderDisplayName() + " already registered");
    providers_.push_back(provider);
    // The stable sort keeps the registration order among equals: A with 10, B with 5 and C with 10
    // end up as A, C, B.
    std::stable_sort(providers_.begin(), providers_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

// A missing session handler or repository is replaced by a default, so later code uses them
// unchecked. Music, cool-downs and the watched-today retriever may stay null and are tested at
// each use.
RewardedVideoPresenter::RewardedVideoPresenter(
    std::shared_ptr<IMusicControlProvider> music, std::shared_ptr<IRewardedVideoCoolDowns> coolDowns,
    std::shared_ptr<ISessionHandler> sessionHandler,
    std::shared_ptr<IRewardedVideoAmountWatchedTodayRetriever> watchedToday,
    std::shared_ptr<IRewardedVideoProviderRepository> providers)
    : music_(std::move(music)), coolDowns_(std::move(coolDowns)),
      sessionHandler_(sessionHandler ? std::move(sessionHandler) : std::make_shared<NullSessionHandler>()),
      watchedToday_(std::move(watchedToday)),
      providers_(providers ? std::move(providers) : std::make_shared<RewardedVideoProviderRepository>()) {}

RewardedVideoPresenter::~RewardedVideoPresenter() {
    // The callbacks given to the provider hold a raw pointer to this presenter, so the provider's
    // routine must not run on after it.
    showFiber_.Terminate();
}

void RewardedVideoPresenter::RegisterRewardedVideoProvider(
    const std::shared_ptr<IRewardedVideoProvider>& provider) {
    // Comes first because it throws on a duplicate; no second subscription is then made, and one
    // event would not be forwarded twice.
    providers_->RegisterRewardedVideoProvider(provider);
    availability_.push_back(provider->OnVideoAvailable().Subscribe([this] { available_.Raise(); }));
}

bool RewardedVideoPresenter::IsPlacementEnabled(const AdGroupContext& context) {
    // Without cool-down rules every group is open.
    return !coolDowns_ || coolDowns_->IsPlacementEnabled(context.value);
}

// The first provider with the name decides; an unknown name gives false.
bool RewardedVideoPresenter::IsVideoAvailableForProvider(const std::string& providerName,
                                                         const AdGroupContext& context) {
    for (const auto& provider : Providers())
        if (provider->AdProviderDisplayName() == providerName)
            return provider->AreVideosEnabled() && provider->IsVideoAvailableForContext(context);
    return false;
}

// Without cool-down rules no group ever waits.
bool RewardedVideoPresenter::IsInCooldown(const AdGroupContext& context) {
    return coolDowns_ && coolDowns_->IsInCooldown(context.value);
}

std::string RewardedVideoPresenter::GetTimeLeftString(const AdGroupContext& context) {
    return coolDowns_ ? coolDowns_->GetTimeLeftString(context.value) : std::string();
}

bool RewardedVideoPresenter::MeetsRequirements(const AdGroupContext& context) {
    // An empty list of requirements is met by every group.
    for (const auto& requirement : requirements_)
        if (!requirement->MeetsRequirement(context)) return false;
    return true;
}

// Needs all requirements met, no running cool-down and at least one enabled provider with a video
// for the group.
bool RewardedVideoPresenter::CanShowRewardedVideo(const AdGroupContext& context) {
    if (!MeetsRequirements(context) || IsInCooldown(context)) return false;
    for (const auto& provider : Providers())
        if (provider->IsVideoAvailableForContext(context) && provider->AreVideosEnabled()) return true;
    return false;
}

bool RewardedVideoPresenter::IsRequestingVideoForContext(const AdGroupContext& context) {
    bool preparing = false;
    for (const auto& provider : Providers()) {
        if (!provider->AreVideosEnabled()) continue;
        // One ready video outweighs any preparation: if the first provider is still loading and
        // the second has a video, the answer is false.
        if (provider->IsVideoAvailableForContext(context)) return false;
        preparing = preparing || provider->IsPreparingVideoForContext(context);
    }
    return preparing;
}

void RewardedVideoPresenter::RequestVideo() {
    // Asks all enabled providers, not just the first, so that lower priorities can stand in when
    // the best one has nothing.
    for (const auto& provider : Providers())
        if (provider->AreVideosEnabled()) provider->RequestVideo();
}

std::int32_t RewardedVideoPresenter::GetVideosWatchedAmountToday(const AdGroupContext& context) {
    return watchedToday_ ? watchedToday_->Retrieve(context) : 0;
}

std::optional<AvailableVideoData>
RewardedVideoPresenter::GetAvailableVideoDataForContext(const AdGroupContext& context) {
    // Chooses by the same order and tests as ShowRewardedVideo, so the name is that of the
    // provider a show started now would use.
    for (const auto& provider : Providers()) {
        if (!provider->AreVideosEnabled() || !provider->IsVideoAvailableForContext(context)) continue;
        AvailableVideoData data;
        // A provider may have a video but no data about it; the identifier then keeps its default.
        if (auto held = provider->GetAvailableVideoDataForContext(context))
            data.UniqueIdentifier = held->UniqueIdentifier;
        data.AdProviderDisplayName = provider->AdProviderDisplayName();
        return data;
    }
    return std::nullopt;
}

// Checks neither requirements nor cool-down, so callers ask CanShowRewardedVideo first. The
// parameters are taken by value because the coroutine outlives the call that creates it.
Fibers::Routine RewardedVideoPresenter::ShowRewardedVideo(RewardedVideoParameters parameters,
                                                          std::function<void(bool)> videoCompleted) {
    const AdGroupContext context = parameters.adGroupContext;
    std::shared_ptr<IRewardedVideoProvider> provider;
    for (const auto& candidate : Providers()) {
        if (!candidate->AreVideosEnabled()) continue;
        if (!candidate->IsVideoAvailableForContext(context)) {
            Log::Info(Category(), [&] {
                return "No rewarded video were available for provider " + candidate->AdProviderDisplayName() +
                       ".";
            });
            continue;
        }
        provider = candidate;
        break;
    }
    // Nothing has been changed yet, so there is nothing to undo. The caller hears false, but the
    // failed signal stays silent on this path.
    if (!provider) {
        Log::Warning(Category(), [] {
            return "Failed showing rewarded video, no provider had a rewarded video available.";
        });
        if (videoCompleted) videoCompleted(false);
        co_return;
    }
    // Handed over before the music pauses and the playing flag is set, so neither is changed
    // without the action that reverts it being in place.
    co_yield Fibers::FiberOnExit{[this] {
        if (music_) music_->ResumeMusic();
        isPlayingVideo_ = false;
        showFiber_.Terminate();
    }};
    const std::string name = provider->AdProviderDisplayName();
    isPlayingVideo_ = true;
    // A request that closed an earlier show is still set here and would end this one at once.
    forceCloseRequested_ = false;
    if (music_) music_->PauseMusic();
    // Shared with both callbacks, which may be held longer than this routine's frame exists.
    auto state = std::make_shared<ShowState>();
    Log::Info(Category(), [&] { return "Showing rewarded video for provider " + name + "."; });
    // Name and context are captured by copy, since the provider may call after the routine's
    // locals are gone.
    auto started = [this, state, name, context](const VideoImpressionParameters& p) {
        sessionHandler_->PushIgnoreNextOnResumeEventIfNoNewIntent();
        Log::Info(Category(), [&] { return "Started rewarded video for provider " + name + "."; });
        impression_.Raise(RewardedVideoEventData{name, context.value, p.uniqueIdentifier, std::nullopt});
        state->didShow = true;
    };
    auto completed = [this, state, name, context](const VideoCompletedParameters& p) {
        // After a force close the show is over: a late completion changes nothing.
        if (forceCloseRequested_) return;
        Log::Info(Category(), [&] {
            return std::string("Completed rewarded video with completed:") +
                   (p.didComplete ? "True" : "False") + " for provider " + name + ".";
        });
        if (p.didComplete) {
            // Stamped before the signal is raised, so a listener that asks about the cool-down
            // already sees the new one.
            if (coolDowns_) coolDowns_->VideoWasCompleted(context.value);
            completed_.Raise(
                RewardedVideoEventData{name, context.value, p.uniqueIdentifier, p.forceCloseReason});
        }
        state->didComplete = p.didComplete;
    };
    // On its own fiber the provider's routine can be cut off while this one goes on to report the
    // outcome.
    showFiber_.Start(provider->ShowVideo(context, started, completed));
    while (!showFiber_.IsTerminated() && !forceCloseRequested_)
        co_yield nullptr;
    // The result is not reset here: a completion heard before the close still counts, and without
    // one the video is not watched.
    if (forceCloseRequested_) showFiber_.Terminate();
    if (videoCompleted) videoCompleted(state->didComplete);
    sessionHandler_->PopIgnoreNextOnResumeEventIfNoNewIntent();
    // Follows the caller's callback. A video started but closed halfway raises the impression
    // signal and then this one.
    if (!state->didShow || !state->didComplete)
        failed_.Raise(RewardedVideoEventData{name, context.value, std::nullopt, std::nullopt});
}

Fibers::Routine RewardedVideoPresenter::FetchAndShowRewardedVideo(RewardedVideoParameters parameters,
                                                                  std::function<void(bool)> videoCompleted,
                                                                  float timeoutSeconds) {
    const AdGroupContext context = parameters.adGroupContext;
    if (!CanShowRewardedVideo(context)) RequestVideo();
    // Measured on the process's UTC clock, not in frames; with a timeout of 0 there is no waiting
    // beyond the first check.
    const System::DateTime deadline =
        System::Clock::Process().UtcNow() + System::TimeSpan::FromSeconds(timeoutSeconds);
    // The test covers requirements and cool-down too, so with 3 seconds of cool-down left and a
    // timeout of 5 the show can still begin.
    while (!CanShowRewardedVideo(context) && System::Clock::Process().UtcNow() < deadline)
        co_yield nullptr;
    // The loop also ends at the deadline, so the reason has to be tested again before showing.
    if (!CanShowRewardedVideo(context)) co_return;
    co_yield ShowRewardedVideo(std::move(parameters), std::move(videoCompleted));
}

// The count lives in the activity manager, so all instances of this handler act on the same one.
void AndroidSessionHandler::PushIgnoreNextOnResumeEventIfNoNewIntent() {
    Android::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

void AndroidSessionHandler::PopIgnoreNextOnResumeEventIfNoNewIntent() {
    Android::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
}

RewardedVideoForegroundCloseListener::RewardedVideoForegroundCloseListener(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<IRewardedVideoPresenter> presenter)
    : presenter_(std::move(presenter)) {
    // Without life-cycle events the listener stays idle.
    if (lifeCycle)
        foreground_ = lifeCycle->ApplicationWillEnterForeground().Subscribe([this] {
            // Can be called on each return to the foreground, because the presenter ignores it
            // when no video plays.
            if (presenter_) presenter_->ForceCloseCurrentVideo();
        });
}

} // namespace KorvaneModules::Ads
