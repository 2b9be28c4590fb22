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

// The audio device: a backend reports a change of output configuration (a headset plugged in,
// the device lost) here.
class AudioSettings {
public:
    static Signal<bool>& OnAudioConfigurationChanged(); // true when the device itself changed
    static void NotifyConfigurationChanged(bool deviceWasChanged) {
        OnAudioConfigurationChanged().Raise(deviceWasChanged);
    }
};

} // namespace Engine
