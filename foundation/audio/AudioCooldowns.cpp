/*
 * Keeps the last start time of sound effects that have a positive cooldown and tells whether that
 * cooldown is still running.
 */
#include "foundation/audio/AudioCooldowns.h"

#include "platform/engine/loop/Time.h"

namespace BoardEngine::AudioCore {

bool AudioCooldowns::IsSoundEffectOnCooldown(const ISoundEffectAsset& asset) const {
    if (!(asset.Cooldown() > 0.0f)) return false;
    for (const auto& [played, timestamp] : lastPlayedTimestamps_) {
        if (played != &asset) continue;
        const float since = Engine::Time::time() - timestamp;
        // With a cooldown of 0.5 and a start at 10.0, time 10.25 is blocked and 10.5 is free; a
        // clock that went back behind the timestamp also counts as free.
        return since >= 0.0f && since < asset.Cooldown();
    }
    return false;
}

void AudioCooldowns::SoundEffectStartedPlaying(const ISoundEffectAsset& asset) {
    if (!(asset.Cooldown() > 0.0f)) return;
    for (auto& [played, timestamp] : lastPlayedTimestamps_) {
        if (played == &asset) {
            timestamp = Engine::Time::time();
            return;
        }
    }
    lastPlayedTimestamps_.emplace_back(&asset, Engine::Time::time());
}

} // namespace BoardEngine::AudioCore
