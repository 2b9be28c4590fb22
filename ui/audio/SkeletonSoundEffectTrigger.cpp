/*
 * Turns animation events of a skeleton into sounds. Outside play, enabling the component fills the
 * cue list from the skeleton's data; in play, Start subscribes to the animation and each event is
 * matched by name against that list.
 */
#include "ui/audio/SkeletonSoundEffectTrigger.h"

#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"

#include <cstring>

namespace Client::Audio {

using namespace Engine::Skeletal;

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool SkeletonSoundEffectTrigger::IsValidAudioEvent(const EventData& eventData) {
    return eventData.Name.rfind(PREFIX, 0) == 0;
}

// "Audio_Step" gives "Step", and "Audio_" alone gives an empty name. The prefix itself is not
// checked, so call IsValidAudioEvent first.
std::string SkeletonSoundEffectTrigger::GetNameFromEventData(const EventData& eventData) {
    const std::size_t prefixLength = std::strlen(PREFIX);
    return eventData.Name.size() <= prefixLength ? std::string() : eventData.Name.substr(prefixLength);
}

SkeletonBehaviour* SkeletonSoundEffectTrigger::FindSkeleton() const {
    if (auto* canvasSkeleton = GetComponent<SkeletonGraphic>()) return canvasSkeleton;
    return GetComponent<SkeletonAnimation>();
}

void SkeletonSoundEffectTrigger::UpdateSoundList() {
    SkeletonBehaviour* skeleton = FindSkeleton();
    if (skeleton == nullptr || skeleton->skeletonDataAsset() == nullptr) return;
    std::shared_ptr<const SkeletonData> data = skeleton->skeletonDataAsset()->GetSkeletonData();
    if (data == nullptr) return;
    for (const EventData& eventData : data->Events) {
        if (!IsValidAudioEvent(eventData)) continue;
        Engine::Debug::Log(eventData.Name);
        const std::string cue = GetNameFromEventData(eventData);
        // The search includes entries added earlier in this loop, so two events with the same name
        // give one entry.
        bool listed = false;
        for (const auto& definition : effectDefinitions)
            listed = listed || definition.eventName == cue;
        if (!listed) effectDefinitions.push_back({cue, nullptr});
    }
}

void SkeletonSoundEffectTrigger::OnEnable() {
    SoundEffectTriggerBase::OnEnable();
    if (!Engine::Application::isPlaying()) UpdateSoundList();
}

void SkeletonSoundEffectTrigger::Start() {
    SoundEffectTriggerBase::Start();
    SkeletonBehaviour* skeleton = FindSkeleton();
    if (skeleton == nullptr) return;
    // Comes before AnimationState is read, so that the state exists to subscribe to.
    skeleton->Initialize();
    // The handler captures this, so the subscription is kept as a member.
    animationEvent_ = skeleton->AnimationState().Event.Subscribe(
        [this](TrackEntry& trackEntry, const Event& event) { HandleAnimationStateEvent(trackEntry, event); });
}

void SkeletonSoundEffectTrigger::HandleAnimationStateEvent(TrackEntry&, const Event& event) {
    if (event.Data == nullptr || !IsValidAudioEvent(*event.Data)) return;
    const std::string cue = GetNameFromEventData(*event.Data);
    // The first entry with the cue's name wins; a cue that is not listed is ignored.
    for (const auto& definition : effectDefinitions) {
        if (definition.eventName != cue) continue;
        Play(definition.soundEffectAsset, false, 0.0f);
        return;
    }
}

} // namespace Client::Audio
