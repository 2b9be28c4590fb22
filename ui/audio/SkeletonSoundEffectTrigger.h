#pragma once

#include "platform/engine/core/Signal.h"
#include "ui/audio/AudioTriggers.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Skeletal {
class SkeletonBehaviour;
class TrackEntry;
struct Event;
struct EventData;
} // namespace Engine::Skeletal

namespace Client::Audio {

// A sound cue of a skeleton: the event name without its prefix, and what a designer assigned to it.
struct SkeletonEventSoundEffectDefinition {
    std::string eventName;
    std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffectAsset;
};

// Plays the sound assigned to each "Audio_" event of the skeleton on the same object (the canvas
// skeleton when there is one, else the world one) whenever its animation fires that event.
class SkeletonSoundEffectTrigger final : public SoundEffectTriggerBase {
public:
    static constexpr const char* PREFIX = "Audio_";

    SkeletonSoundEffectTrigger() = default;
    SkeletonSoundEffectTrigger(const SkeletonSoundEffectTrigger& other)
        : SoundEffectTriggerBase(other), effectDefinitions(other.effectDefinitions) {}

    std::vector<SkeletonEventSoundEffectDefinition> effectDefinitions;

    static bool IsValidAudioEvent(const Engine::Skeletal::EventData& eventData);
    static std::string GetNameFromEventData(const Engine::Skeletal::EventData& eventData);

    // Adds an entry without a sound for every cue of the skeleton that has none; nothing is
    // removed or reordered. Run when enabled outside play, where cues are assigned.
    void UpdateSoundList();
    void HandleAnimationStateEvent(Engine::Skeletal::TrackEntry& trackEntry,
                                   const Engine::Skeletal::Event& event);

protected:
    void OnEnable() override;
    void Start() override;

private:
    Engine::Skeletal::SkeletonBehaviour* FindSkeleton() const;

    Engine::Subscription animationEvent_;
};

} // namespace Client::Audio
