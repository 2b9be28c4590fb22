#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"

namespace Engine {

// The ears of the scene. The master volume and the global pause apply to every audio source.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}

    static float volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    static bool pause();
    // Sources that do not ignore the listener's pause stop advancing while it is set.
    static void SetPause(bool paused);
};

// The output format the engine mixes at.
struct AudioConfiguration {
    int sampleRate = 48000;
    int dspBufferSize = 1024;
};

// The audio device: a backend reports a change of output configuration (a headset plugged in,
// the device lost) here.
class AudioSettings {
public:
    static AudioConfiguration GetConfiguration();
    // Takes a new output format; false, with nothing changed, for one no device can run.
    static bool Reset(const AudioConfiguration& configuration);
    static Signal<bool>& OnAudioConfigurationChanged(); // true when the device itself changed
    static void NotifyConfigurationChanged(bool deviceWasChanged) {
        OnAudioConfigurationChanged().Raise(deviceWasChanged);
    }
};

} // namespace Engine
