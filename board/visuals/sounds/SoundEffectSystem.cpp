/*
 * Starts sound-effect players on request and thins out bursts of seeker sounds. A launch waits in
 * its own fiber for a delay that grows with the seeker's index, then checks a cooldown shared by
 * all launches. An explosion checks a separate cooldown at once and either plays or is dropped.
 */
#include "board/visuals/sounds/SoundEffectSystem.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundEffectPlayer.h"

#include <algorithm>

namespace BoardEngine {

void SoundEffectSystem::Play(std::shared_ptr<const AudioCore::ISoundEffectAsset> sound) {
    if (!sound || !factory_) return;
    if (auto player = factory_->CreateSoundEffectPlayer(std::move(sound))) player->Play(0.0f);
}

VisualSeekerSFXSystem::VisualSeekerSFXSystem(Clock now) : now_(std::move(now)) {}

// Waiting routines use this object's clock and timestamps, so they must stop before it goes.
VisualSeekerSFXSystem::~VisualSeekerSFXSystem() {
    for (auto& fiber : launches_)
        fiber->Terminate();
}

float VisualSeekerSFXSystem::GetDelay(std::int32_t seekerIndex) const {
    return seekerIndex == 0 ? 0.0f : delayBetweenConsecutiveSeekers * static_cast<float>(seekerIndex);
}

bool VisualSeekerSFXSystem::IsOnCooldown(float lastPlayTime, float coolDown) const {
    const float since = now_() - lastPlayTime;
    // A timestamp ahead of the clock means no cooldown: with the initial 9999 and a clock at 5,
    // the difference is -9994 and the first sound plays.
    return since >= 0.0f && since < coolDown;
}

Fibers::Routine VisualSeekerSFXSystem::DelayedLaunch(float delay,
                                                     std::weak_ptr<ISeekerSoundReactions> soundReactions) {
    co_yield Fibers::FiberHelper::Wait(delay);
    const std::shared_ptr<ISeekerSoundReactions> reactions = soundReactions.lock();
    if (!reactions) co_return;
    // Checked after the wait, against sounds really played. By default, indices 0, 1 and 2
    // requested together are due at 0, 0.15 and 0.3 seconds, further apart than the 0.12 cooldown;
    // two requests with the same index give one sound.
    if (IsOnCooldown(lastLaunchingPlayedTimestamp_, coolDownBetweenSeekers)) co_return;
    lastLaunchingPlayedTimestamp_ = now_();
    reactions->PlayLaunchingSound();
}

void VisualSeekerSFXSystem::PlayLaunchingSFX(std::int32_t seekerIndex,
                                             const std::shared_ptr<ISeekerSoundReactions>& soundReactions) {
    std::erase_if(launches_, [](const auto& fiber) { return fiber->IsTerminated(); });
    launches_.push_back(std::make_unique<Fibers::Fiber>(DelayedLaunch(GetDelay(seekerIndex), soundReactions),
                                                        Fibers::FiberBucket::Update));
}

void VisualSeekerSFXSystem::PlayExplosionSFX(ISeekerSoundReactions& soundReactions) {
    if (IsOnCooldown(lastExplosionPlayedTimestamp_, coolDownBetweenExplosions)) return;
    lastExplosionPlayedTimestamp_ = now_();
    soundReactions.PlayExplosionSound();
}

} // namespace BoardEngine
