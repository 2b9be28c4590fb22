/*
 * A load is just a deadline and a scripted outcome; no timer runs. The load, query and show calls
 * first settle a load whose deadline has passed, so the slot changes state only when it is asked.
 */
#include "platform/sdk/ads_mediation/RewardedAdMediation.h"

#include "platform/engine/loop/Time.h"

namespace Sdk::AdsMediation {

void RewardedAdMediation::Settle() const {
    if (!loadEndsAt_ || Engine::Time::realtimeSinceStartupAsDouble() < *loadEndsAt_) return;
    loadEndsAt_.reset();
    ready_ = loadFills_;
}

void RewardedAdMediation::LoadAd() {
    Settle();
    if (ready_ || loadEndsAt_) return;
    ++loadsStarted_;
    // The outcome is copied at the start, so a SetFill during the delay affects only later loads.
    loadFills_ = fill_.fills;
    loadEndsAt_ = Engine::Time::realtimeSinceStartupAsDouble() + fill_.delaySeconds;
    Settle();
}

bool RewardedAdMediation::IsLoading() const {
    Settle();
    return loadEndsAt_.has_value();
}

bool RewardedAdMediation::IsReady() const {
    Settle();
    return ready_;
}

void RewardedAdMediation::ShowAd(const std::function<void(bool watched)>& closed) {
    const bool shown = IsReady();
    // Emptied before the callback runs, so the callback may call LoadAd to start the next load.
    ready_ = false;
    if (shown) ++adsShown_;
    if (closed) closed(shown && watched_);
}

} // namespace Sdk::AdsMediation
