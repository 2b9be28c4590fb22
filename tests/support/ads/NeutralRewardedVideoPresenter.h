/*
 * Answers the rewarded-video presenter interface with fixed values, so a derived double overrides
 * just the calls its test scripts. Together the answers describe a placement that is enabled and
 * has its requirements met, but has no video to show and none playing. No state is kept:
 * registered providers and requirements are dropped, and both show routines finish without
 * yielding.
 */
#pragma once

#include "economy/ads/RewardedVideoPresenter.h"

namespace TestSupport {

// A presenter that answers every question neutrally; test doubles override what they script.
class NeutralRewardedVideoPresenter : public KorvaneModules::Ads::IRewardedVideoPresenter {
public:
    using AdGroupContext = KorvaneModules::Ads::AdGroupContext;
    void RegisterRewardedVideoProvider(
        const std::shared_ptr<KorvaneModules::Ads::IRewardedVideoProvider>&) override {}
    bool IsPlacementEnabled(const AdGroupContext&) override { return true; }
    bool IsVideoAvailableForProvider(const std::string&, const AdGroupContext&) override { return false; }
    bool IsInCooldown(const AdGroupContext&) override { return false; }
    std::string GetTimeLeftString(const AdGroupContext&) override { return ""; }
    bool CanShowRewardedVideo(const AdGroupContext&) override { return false; }
    bool MeetsRequirements(const AdGroupContext&) override { return true; }
    bool IsRequestingVideoForContext(const AdGroupContext&) override { return false; }
    bool IsPlayingVideo() override { return false; }
    void ForceCloseCurrentVideo() override {}
    void RequestVideo() override {}
    void
    RegisterRequirement(const std::shared_ptr<KorvaneModules::Ads::IRewardedVideoRequirement>&) override {}
    // Reports false and ends at once. The check is needed because calling an empty std::function
    // throws.
    Fibers::Routine ShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters,
                                      std::function<void(bool)> videoCompleted) override {
        if (videoCompleted) videoCompleted(false);
        co_return;
    }
    // Unlike ShowRewardedVideo, this never invokes its callback, so a test that waits for the
    // result has to override it. The co_return is what makes the body a coroutine and so gives it
    // a Routine to return.
    Fibers::Routine FetchAndShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters,
                                              std::function<void(bool)>, float) override {
        co_return;
    }
    std::int32_t GetVideosWatchedAmountToday(const AdGroupContext&) override { return 0; }
    std::optional<KorvaneModules::Ads::AvailableVideoData>
    GetAvailableVideoDataForContext(const AdGroupContext&) override {
        return std::nullopt;
    }
};

} // namespace TestSupport
