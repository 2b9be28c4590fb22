#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Sdk::AdsMediation {

// What the next load brings: a video or none, after how long.
struct FillScript {
    bool fills = false;
    double delaySeconds = 0;
};

// The mediation's rewarded videos on this desktop: one video slot, filled as scripted (the
// default script never fills, as for a device without an ad network), shown without any screen
// and closed at once as watched or skipped. Time is the engine's real time since start-up, so a
// late fill lands after the frames that cover its delay.
class RewardedAdMediation {
public:
    void SetFill(FillScript script) { fill_ = script; }
    void SetWatchedToEnd(bool watched) { watched_ = watched; }

    // Starts a load unless a video is loaded or loading.
    void LoadAd();
    bool IsLoading() const;
    bool IsReady() const;
    // Shows the loaded video and reports whether it was watched to the end; without one the
    // callback hears false. The video is used up either way.
    void ShowAd(const std::function<void(bool watched)>& closed);

    std::int32_t LoadsStarted() const { return loadsStarted_; }
    std::int32_t AdsShown() const { return adsShown_; }

private:
    // Settles a load whose time has come.
    void Settle() const;

    FillScript fill_;
    bool watched_ = true;
    mutable std::optional<double> loadEndsAt_;
    mutable bool loadFills_ = false;
    mutable bool ready_ = false;
    std::int32_t loadsStarted_ = 0;
    std::int32_t adsShown_ = 0;
};

} // namespace Sdk::AdsMediation
