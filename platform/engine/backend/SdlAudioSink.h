#pragma once

#include "platform/engine/audio/AudioOutput.h"

#include <memory>
#include <string>

namespace Engine {

// Plays the audio sources' voices through SDL2_mixer. Clips are converted once (per pitch) to
// the device's format; a clip without samples (a generated placeholder) is silent. Voices that
// do not fit the mixer's channels are dropped: the virtual playback, not the sink, keeps time.
// SDL stays inside the .cpp.
class SdlAudioSink final : public IAudioSink {
public:
    static constexpr int kChannels = 32;

    // The SDL2_mixer library the sink opens on its first creation.
    static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

    // Null, with the reason logged as a warning, when no audio device can be opened or the mixer
    // library cannot be loaded.
    static std::shared_ptr<SdlAudioSink> Create(const std::string& mixerLibrary = kMixerLibrary);
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    void Start(const AudioPlayRecord& play, const std::shared_ptr<const AudioClip>& clip) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;

    // What the mixer does with a voice now, for tests and debugging.
    bool IsSounding(int voice) const;
    bool IsPaused(int voice) const;
    // The mixer volume of the voice's channel, 0..128; -1 for a voice not sounding.
    int MixerVolume(int voice) const;

private:
    struct Impl;
    explicit SdlAudioSink(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
