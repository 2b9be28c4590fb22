/*
 * Defines the presenter through which the game shows rewarded videos, along with the parts it is
 * assembled from: providers kept by priority, requirements that can veto a show, cool-down rules
 * and a handler for the app's resume events. Providers and requirements are registered first;
 * callers then ask whether a group can show, run the show as a routine and learn the result from
 * its callback. Other systems follow the same show through the event interface, which the
 * presenter implements as well. One playing flag and one force-close flag serve the whole
 * presenter, so it is built around a single show at a time.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "economy/ads/AdProviders.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

// Rewarded videos for the rest of the game: whether a placement group may show one now, requests
// to the providers, and the show that reports its outcome.
namespace KorvaneModules::Ads {

class IRewardedVideoCoolDowns;
class IRewardedVideoAmountWatchedTodayRetriever;
class IAdConfigurationProvider;

// Keeps an ad's own screen from counting as a return to the app.
class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    // The presenter calls this when the provider reports that the video has started.
    virtual void PushIgnoreNextOnResumeEventIfNoNewIntent() = 0;
    // Called once the provider's routine has ended or been cut off, after the caller has heard the
    // result.
    virtual void PopIgnoreNextOnResumeEventIfNoNewIntent() = 0;
};

// Stands in when no handler is given, so the presenter can call one without a null check.
class NullSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override {}
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override {}
};

// The activity's ignore-next-resume count.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override;
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override;
};

struct SessionHandlerFactory {
    static std::shared_ptr<ISessionHandler> Create() { return std::make_shared<AndroidSessionHandler>(); }
};

// Describes one show to listeners; the optional fields depend on which signal carries it.
struct RewardedVideoEventData {
    std::string ProviderName;
    // The placement group's value, as used for configuration and cool-downs.
    std::string Context;
    // Comes from the provider with an impression or a completion; unset on a failure.
    std::optional<std::string> UniqueIdentifier;
    // Passed on from the provider's completion report; unset on impressions and failures.
    std::optional<std::string> ForceCloseReason;
};

// Adds the name of the chosen provider to what that provider knows about its video.
struct AvailableVideoData : AvailableVideoProviderData {
    std::string AdProviderDisplayName;
};

// A condition on a placement group; one that is not met is enough to stop the group from showing.
class IRewardedVideoRequirement {
public:
    virtual ~IRewardedVideoRequirement() = default;
    virtual bool MeetsRequirement(const AdGroupContext& context) = 0;
};

// The group has an active placement configuration.
class RewardedVideoEnabledRequirement final : public IRewardedVideoRequirement {
public:
    explicit RewardedVideoEnabledRequirement(std::shared_ptr<IAdConfigurationProvider> configuration)
        : configuration_(std::move(configuration)) {}
    bool MeetsRequirement(const AdGroupContext& context) override;

private:
    std::shared_ptr<IAdConfigurationProvider> configuration_;
};

class IRewardedVideoProviderRepository {
public:
    virtual ~IRewardedVideoProviderRepository() = default;
    // Returns the list itself, not a copy: a registration may reorder or reallocate it, so hold no
    // iterators across one.
    virtual const std::vector<std::shared_ptr<IRewardedVideoProvider>>& Providers() = 0;
    virtual void RegisterRewardedVideoProvider(const std::shared_ptr<IRewardedVideoProvider>& provider) = 0;
};

// Highest priority first; the same provider twice is refused with an exception.
class RewardedVideoProviderRepository final : public IRewardedVideoProviderRepository {
public:
    const std::vector<std::shared_ptr<IRewardedVideoProvider>>& Providers() override { return providers_; }
    void RegisterRewardedVideoProvider(const std::shared_ptr<IRewardedVideoProvider>& provider) override;

private:
    std::vector<std::shared_ptr<IRewardedVideoProvider>> providers_;
};

class IRewardedVideoEvents {
public:
    virtual ~IRewardedVideoEvents() = default;
    // Raised only for a video watched to its end, after its cool-down is stamped and before the
    // caller's callback runs.
    virtual Engine::Signal<RewardedVideoEventData>& OnRewardedVideoCompleted() = 0;
    // Raised when the provider reports the start, whether or not the video is later completed.
    virtual Engine::Signal<RewardedVideoEventData>& OnRewardedVideoImpression() = 0;
    // Raised at the end of a show that did not both start and complete. A show that found no
    // provider with a video does not raise it.
    virtual Engine::Signal<RewardedVideoEventData>& OnRewardedVideoFailed() = 0;
    // Forwards the availability signal of each registered provider without saying which one raised
    // it.
    virtual Engine::Signal<>& OnRewardedVideoAvailable() = 0;
};

class IRewardedVideoPresenter {
public:
    virtual ~IRewardedVideoPresenter() = default;
    virtual void RegisterRewardedVideoProvider(const std::shared_ptr<IRewardedVideoProvider>& provider) = 0;
    // Looks at the configuration only; a placement can be enabled while no video is ready or a
    // cool-down runs.
    virtual bool IsPlacementEnabled(const AdGroupContext& context) = 0;
    virtual bool IsVideoAvailableForProvider(const std::string& providerName,
                                             const AdGroupContext& context) = 0;
    virtual bool IsInCooldown(const AdGroupContext& context) = 0;
    virtual std::string GetTimeLeftString(const AdGroupContext& context) = 0;
    // The full test to make before a show: requirements, cool-down and a ready video.
    virtual bool CanShowRewardedVideo(const AdGroupContext& context) = 0;
    virtual bool MeetsRequirements(const AdGroupContext& context) = 0;
    // True while an enabled provider is preparing a video and no enabled one has a video ready,
    // which suits a loading state.
    virtual bool IsRequestingVideoForContext(const AdGroupContext& context) = 0;
    virtual bool IsPlayingVideo() = 0;
    // Only leaves a request, which the running show sees the next time it resumes.
    virtual void ForceCloseCurrentVideo() = 0;
    virtual void RequestVideo() = 0;
    virtual void RegisterRequirement(const std::shared_ptr<IRewardedVideoRequirement>& requirement) = 0;
    // Calls `videoCompleted` with true only for a video watched to its end. The callback may be
    // empty.
    virtual Fibers::Routine ShowRewardedVideo(RewardedVideoParameters parameters,
                                              std::function<void(bool)> videoCompleted) = 0;
    // Requests a video when none can be shown and waits for one up to `timeoutSeconds` of UTC time;
    // a video that never comes ends the routine without a call of `videoCompleted`.
    virtual Fibers::Routine FetchAndShowRewardedVideo(RewardedVideoParameters parameters,
                                                      std::function<void(bool)> videoCompleted,
                                                      float timeoutSeconds) = 0;
    virtual std::int32_t GetVideosWatchedAmountToday(const AdGroupContext& context) = 0;
    virtual std::optional<AvailableVideoData>
    GetAvailableVideoDataForContext(const AdGroupContext& context) = 0;
};

// Plays one video through the best provider that has one, with the music paused; a completed
// video stamps the group's cool-down and day count. It grants nothing itself.
class RewardedVideoPresenter final : public IRewardedVideoPresenter, public IRewardedVideoEvents {
public:
    // Any argument may be null: the session handler and repository get defaults, the others switch
    // off what they serve.
    RewardedVideoPresenter(std::shared_ptr<IMusicControlProvider> music,
                           std::shared_ptr<IRewardedVideoCoolDowns> coolDowns,
                           std::shared_ptr<ISessionHandler> sessionHandler,
                           std::shared_ptr<IRewardedVideoAmountWatchedTodayRetriever> watchedToday,
                           std::shared_ptr<IRewardedVideoProviderRepository> providers);
    ~RewardedVideoPresenter() override;

    void RegisterRewardedVideoProvider(const std::shared_ptr<IRewardedVideoProvider>& provider) override;
    bool IsPlacementEnabled(const AdGroupContext& context) override;
    bool IsVideoAvailableForProvider(const std::string& providerName, const AdGroupContext& context) override;
    bool IsInCooldown(const AdGroupContext& context) override;
    std::string GetTimeLeftString(const AdGroupContext& context) override;
    bool CanShowRewardedVideo(const AdGroupContext& context) override;
    bool MeetsRequirements(const AdGroupContext& context) override;
    bool IsRequestingVideoForContext(const AdGroupContext& context) override;
    bool IsPlayingVideo() override { return isPlayingVideo_; }
    void ForceCloseCurrentVideo() override {
        // Ignored while idle, so a request cannot be left behind for the next show.
        if (isPlayingVideo_) forceCloseRequested_ = true;
    }
    void RequestVideo() override;
    // Takes effect from the next check on. The pointer must not be null, and a requirement added
    // twice is simply asked twice.
    void RegisterRequirement(const std::shared_ptr<IRewardedVideoRequirement>& requirement) override {
        requirements_.push_back(requirement);
    }
    Fibers::Routine ShowRewardedVideo(RewardedVideoParameters parameters,
                                      std::function<void(bool)> videoCompleted) override;
    Fibers::Routine FetchAndShowRewardedVideo(RewardedVideoParameters parameters,
                                              std::function<void(bool)> videoCompleted,
                                              float timeoutSeconds) override;
    std::int32_t GetVideosWatchedAmountToday(const AdGroupContext& context) override;
    std::optional<AvailableVideoData> GetAvailableVideoDataForContext(const AdGroupContext& context) override;
    bool IsRequestingVideo() { return IsRequestingVideoForContext(AdGroupContext::DEFAULT); }

    Engine::Signal<RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completed_; }
    Engine::Signal<RewardedVideoEventData>& OnRewardedVideoImpression() override { return impression_; }
    Engine::Signal<RewardedVideoEventData>& OnRewardedVideoFailed() override { return failed_; }
    Engine::Signal<>& OnRewardedVideoAvailable() override { return available_; }

    const std::vector<std::shared_ptr<IRewardedVideoProvider>>& Providers() {
        return providers_->Providers();
    }

private:
    std::shared_ptr<IMusicControlProvider> music_;
    std::shared_ptr<IRewardedVideoCoolDowns> coolDowns_;
    std::shared_ptr<ISessionHandler> sessionHandler_;
    std::shared_ptr<IRewardedVideoAmountWatchedTodayRetriever> watchedToday_;
    std::shared_ptr<IRewardedVideoProviderRepository> providers_;
    // Asked in order of registration, stopping at the first that is not met.
    std::vector<std::shared_ptr<IRewardedVideoRequirement>> requirements_;
    // Kept with the presenter because the subscribed callbacks use it.
    std::vector<Engine::Subscription> availability_;
    // True from the choice of a provider until the show's exit action runs, so it also covers the
    // time before the video starts.
    bool isPlayingVideo_ = false;
    // Not cleared when a show ends but when the next one begins, which lets a late completion of
    // the closed show still be recognised and ignored.
    bool forceCloseRequested_ = false;
    // Carries the provider's routine only; the show's own routine runs on whichever fiber its
    // caller uses.
    Fibers::Fiber showFiber_;
    Engine::Signal<RewardedVideoEventData> completed_, impression_, failed_;
    Engine::Signal<> available_;
};

// A return to the foreground while a video plays ends it as not watched.
class RewardedVideoForegroundCloseListener {
public:
    // Both arguments may be null; the listener then does nothing.
    RewardedVideoForegroundCloseListener(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<IRewardedVideoPresenter> presenter);

private:
    // Shared ownership keeps the presenter alive as long as this listener.
    std::shared_ptr<IRewardedVideoPresenter> presenter_;
    // Belongs to the listener because the callback reaches the presenter through it.
    Engine::Subscription foreground_;
};

} // namespace KorvaneModules::Ads
