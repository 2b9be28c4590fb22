#include "platform/engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};

ListenerState& Get() {
    static ListenerState state;
    return state;
}

} // namespace

float AudioListener::volume() {
    return Get().volume;
}
void AudioListener::SetVolume(float volume) {
    Get().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
bool AudioListener::pause() {
    return Get().paused;
}
void AudioListener::SetPause(bool paused) {
    Get().paused = paused;
}

Signal<bool>& AudioSettings::OnAudioConfigurationChanged() {
    static Signal<bool> signal;
    return signal;
}

} // namespace Engine
