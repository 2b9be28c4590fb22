/*
 * Answers rewarded-video queries with fixed values, of which only the reply of
 * `CanShowRewardedVideo` is chosen by the scenario. Registration, request and close calls store
 * nothing, so they can come in any order without changing a later answer. The two show routines
 * have their bodies in UXScenarioMocks.cpp, where they drop their arguments and finish without
 * yielding.
 */
#pragma once

#include "economy/ads/RewardedVideoPresenter.h"

#include <string>

namespace Client::UXScenarios {

// Says whether a video can be shown, as staged, but never plays one: showing ends at once without
// a completion call, so a scenario shows the offer and never the reward.
class RewardedVideoPresenterMock final : public KorvaneModules::Ads::IRewardedVideoPresenter {
public:
    using AdGroupContext = KorvaneModules::Ads::AdGroupContext;

    // The answer is fixed here for the life of the mock; a scenario that needs the other answer
    // makes another mock.
    explicit RewardedVideoPresenterMock(bool canShowRewardedVideo)
        : canShowRewardedVideo_(canShowRewardedVideo) {}

    // The provider is not kept, so registering one leaves `IsVideoAvailableForProvider` at false.
    void RegisterRewardedVideoProvider(
        const std::shared_ptr<KorvaneModules::Ads::IRewardedVideoProvider>&) override {}
    bool IsPlacementEnabled(const AdGroupContext&) override { return false; }
    bool IsVideoAvailableForProvider(const std::string&, const AdGroupContext&) override { return false; }
    bool IsInCooldown(const AdGroupContext&) override { return false; }
    std::string GetTimeLeftString(const AdGroupContext&) override { return ""; }
    // Independent of the other checks: it can be true while `IsPlacementEnabled` and
    // `MeetsRequirements` still say false.
    bool CanShowRewardedVideo(const AdGroupContext&) override { return canShowRewardedVideo_; }
    bool MeetsRequirements(const AdGroupContext&) override { return false; }
    bool IsRequestingVideoForContext(const AdGroupContext&) override { return false; }
    bool IsPlayingVideo() override { return false; }
    void ForceCloseCurrentVideo() override {}
    void RequestVideo() override {}
    void
    RegisterRequirement(const std::shared_ptr<KorvaneModules::Ads::IRewardedVideoRequirement>&) override {}
    Fibers::Routine ShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters parameters,
                                      std::function<void(bool)> videoCompleted) override;
    Fibers::Routine FetchAndShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters parameters,
                                              std::function<void(bool)> videoCompleted,
                                              float timeoutSeconds) override;
    std::int32_t GetVideosWatchedAmountToday(const AdGroupContext&) override { return 0; }
    // No provider, so no provider name to show.
    std::optional<KorvaneModules::Ads::AvailableVideoData>
    GetAvailableVideoDataForContext(const AdGroupContext&) override {
        // The optional is engaged and holds default-built data, so a caller testing `has_value()`
        // gets true, unlike with `std::nullopt`.
        return KorvaneModules::Ads::AvailableVideoData{};
    }

private:
    bool canShowRewardedVideo_;
};

} // namespace Client::UXScenarios
