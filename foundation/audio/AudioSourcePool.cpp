/*
 * Wraps engine audio sources and lends them to sound assets through a pool. Each asset has its own
 * list of lent sources, limited by the asset's maximum, while returned sources go into one common
 * store from which any asset can draw. A request takes a returned source first, creates one if
 * there is none, and at the limit either fails or takes over the source that is furthest along.
 * The pool listens for each source's destruction to drop it from its lists.
 */
#include "foundation/audio/AudioSourcePool.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>

namespace BoardEngine::AudioCore {

// Has to run before the wrapper is used, since the other methods work on the source stored here.
// An AudioSource already on the object is reused, and play-on-awake is turned off so that sound
// starts only through Play.
void AudioSourceWrapper::Initialize() {
    auto* source = gameObject()->GetComponent<Engine::AudioSource>();
    if (source == nullptr) source = gameObject()->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    audioSource_ = source;
}

Engine::AudioSource* AudioSourceWrapper::Source() const {
    return audioSource_.get();
}

bool AudioSourceWrapper::IsActive() const {
    return audioSource_.get() != nullptr;
}

// Like the other accessors, this copes with a source that no longer exists: reads return a neutral
// value and writes do nothing.
bool AudioSourceWrapper::IsPlaying() const {
    auto* source = audioSource_.get();
    return source != nullptr && source->isPlaying();
}
bool AudioSourceWrapper::Loop() const {
    auto* source = audioSource_.get();
    return source != nullptr && source->loop();
}
void AudioSourceWrapper::SetLoop(bool loop) {
    if (auto* source = audioSource_.get()) source->SetLoop(loop);
}
float AudioSourceWrapper::Volume() const {
    auto* source = audioSource_.get();
    return source != nullptr ? source->volume() : 0.0f;
}
void AudioSourceWrapper::SetVolume(float volume) {
    if (auto* source = audioSource_.get()) source->SetVolume(volume);
}
float AudioSourceWrapper::Time() const {
    auto* source = audioSource_.get();
    return source != nullptr ? source->time() : 0.0f;
}
void AudioSourceWrapper::SetTime(float seconds) {
    if (auto* source = audioSource_.get()) source->SetTime(seconds);
}
float AudioSourceWrapper::Pitch() const {
    auto* source = audioSource_.get();
    return source != nullptr ? source->pitch() : 1.0f;
}
void AudioSourceWrapper::SetPitch(float pitch) {
    if (auto* source = audioSource_.get()) source->SetPitch(pitch);
}
float AudioSourceWrapper::Progress() const {
    auto* source = audioSource_.get();
    // Anything that is not playing reports 1.0, as if finished, which makes it the first choice
    // when the pool looks for a source to take over.
    if (source == nullptr || !source->isPlaying() || source->clip() == nullptr) return 1.0f;
    const float length = source->clip()->length();
    // A clip of length 4 at time 1 gives 0.25; the length check avoids a division by zero.
    return length > 0.0f ? source->time() / length : 1.0f;
}
std::shared_ptr<Engine::AudioClip> AudioSourceWrapper::Clip() const {
    auto* source = audioSource_.get();
    return source != nullptr ? source->clip() : nullptr;
}
void AudioSourceWrapper::SetClip(std::shared_ptr<Engine::AudioClip> clip) {
    if (auto* source = audioSource_.get()) source->SetClip(std::move(clip));
}
void AudioSourceWrapper::Play(float delay) {
    auto* source = audioSource_.get();
    if (source == nullptr) return;
    if (delay != 0.0f)
        source->PlayDelayed(delay);
    else
        source->Play();
}
void AudioSourceWrapper::Stop() {
    if (auto* source = audioSource_.get()) source->Stop();
}
void AudioSourceWrapper::Pause() {
    if (auto* source = audioSource_.get()) source->Pause();
}
void AudioSourceWrapper::UnPause() {
    if (auto* source = audioSource_.get()) source->UnPause();
}
void AudioSourceWrapper::Destroy(float delay) {
    // Destroys the whole game object, and the wrapper component with it, not just the audio
    // source.
    Engine::Object::Destroy(gameObject(), delay);
}
// Readies the source for its next borrower: silent, at full volume and without holding on to the
// old clip.
void AudioSourceWrapper::Release() {
    auto* source = audioSource_.get();
    if (source == nullptr) return;
    source->Stop();
    source->SetClip(nullptr);
    source->SetVolume(1.0f);
    maxVolume_ = 1.0f;
}
void AudioSourceWrapper::OnDestroy() {
    // Passes its own address, which the pool uses to find its entries.
    onDestroyed_.Raise(this);
}

std::shared_ptr<IAudioSource> AudioSourceFactory::CreateAudioSource() {
    Engine::GameObject* object = Engine::GameObject::Create("[AudioSource]");
    // Keeps the object across scene loads, so pooled sources outlive the scene in which they were
    // first needed.
    Engine::Object::DontDestroyOnLoad(object);
    auto* wrapper = object->AddComponent<AudioSourceWrapper>();
    wrapper->Initialize();
    // The aliasing constructor shares the component's existing reference count while pointing at
    // its IAudioSource part; a separate count would lead to a second delete.
    return std::shared_ptr<IAudioSource>(
        std::static_pointer_cast<AudioSourceWrapper>(wrapper->shared_from_this()),
        static_cast<IAudioSource*>(wrapper));
}

// The result points into pool_, so don't keep it across anything that adds to or clears the pool.
std::vector<std::shared_ptr<IAudioSource>>* AudioSourcePool::ListOf(const IClipEntryList* asset) {
    for (Lent& lent : pool_)
        if (lent.asset == asset) return &lent.sources;
    return nullptr;
}

std::shared_ptr<IAudioSource> AudioSourcePool::AcquireSoundEffectSource(const ISoundAsset& asset) {
    // Keyed by the address of the IClipEntryList base, the same type ReleaseAudioSource receives,
    // so both calls find the same list.
    const IClipEntryList* key = &asset;
    auto* list = ListOf(key);
    if (list == nullptr) {
        pool_.push_back(Lent{key, {}});
        list = &pool_.back().sources;
    }
    // With a maximum of 3, the first three requests get a source of their own and the fourth goes
    // on to the checks below. The cast keeps the comparison signed, so a maximum of zero or less
    // never adds one.
    if (static_cast<std::int32_t>(list->size()) < asset.MaxPool()) return AddAndReturnNewAudioSource(*list);
    // No source to take over when the asset may hold none: the request is dropped.
    if (asset.IgnoreAtMaxPoolSize() || list->empty()) return nullptr;
    std::shared_ptr<IAudioSource> furthest = list->front();
    float best = 0.0f;
    for (const auto& source : *list) {
        const float progress = source->Progress();
        // Progress values of 0.2, 0.9 and 0.5 select the second source. Ties keep the earlier one,
        // and if all stand at 0 the front of the list is used.
        if (progress > best) {
            best = progress;
            furthest = source;
        }
    }
    // Silenced for its new user but left in the list, so the asset's count stays the same.
    furthest->Stop();
    return furthest;
}

std::shared_ptr<IAudioSource>
AudioSourcePool::AddAndReturnNewAudioSource(std::vector<std::shared_ptr<IAudioSource>>& list) {
    std::shared_ptr<IAudioSource> source;
    if (!releasedAudioSources_.empty()) {
        // Taken from the front while returns are added at the back, so the source idle longest is
        // reused first.
        source = releasedAudioSources_.front();
        releasedAudioSources_.erase(releasedAudioSources_.begin());
    } else {
        source = audioSourceFactory_->CreateAudioSource();
    }
    list.push_back(source);
    IAudioSource* raw = source.get();
    // A reused source is still subscribed from its first loan; subscribing again would run the
    // removal twice.
    const bool subscribed = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                        [raw](const auto& entry) { return entry.first == raw; });
    if (!subscribed)
        subscriptions_.emplace_back(raw, source->OnDestroyed().Subscribe([this](IAudioSource* destroyed) {
            RemoveOnDestroyed(destroyed);
        }));
    return source;
}

// Null sources, unknown assets and sources not in the asset's list are ignored. A second release
// of the same source therefore does nothing, and it can't enter the common store twice.
void AudioSourcePool::ReleaseAudioSource(const IClipEntryList& asset,
                                         const std::shared_ptr<IAudioSource>& source) {
    if (source == nullptr) return;
    auto* list = ListOf(&asset);
    if (list == nullptr) return;
    auto at = std::find(list->begin(), list->end(), source);
    if (at == list->end()) return;
    list->erase(at);
    source->Release();
    releasedAudioSources_.push_back(source);
}

// The pointer is only compared, never dereferenced. The search ends at the first match because a
// source is lent to one asset at a time; the common store is checked as well, since idle sources
// can be destroyed too.
void AudioSourcePool::RemoveOnDestroyed(IAudioSource* source) {
    auto same = [source](const std::shared_ptr<IAudioSource>& held) { return held.get() == source; };
    for (Lent& lent : pool_) {
        auto at = std::find_if(lent.sources.begin(), lent.sources.end(), same);
        if (at != lent.sources.end()) {
            lent.sources.erase(at);
            break;
        }
    }
    std::erase_if(releasedAudioSources_, same);
    std::erase_if(subscriptions_, [source](const auto& entry) { return entry.first == source; });
}

// Counts lent sources only; those in the common store were stopped on release.
int AudioSourcePool::NumOfAudioSourcesPlaying() const {
    int playing = 0;
    for (const Lent& lent : pool_)
        for (const auto& source : lent.sources)
            if (source->IsPlaying()) ++playing;
    return playing;
}

void AudioSourcePool::ClearPoolAndReleaseAllAudioSources() {
    // Release runs while the lists still hold the sources. Afterwards a late ReleaseAudioSource
    // for one of them finds no list and returns.
    for (Lent& lent : pool_)
        for (const auto& source : lent.sources)
            source->Release();
    pool_.clear();
    releasedAudioSources_.clear();
    // Nothing is tracked any more; a stale entry could also match a new source at a reused address.
    subscriptions_.clear();
}

} // namespace BoardEngine::AudioCore
