#include "platform/engine/audio/AudioListener.h"

#include "platform/system/Context.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The run's, in the engine context: a listener a test paused (or a replaced game turned down) is
// heard afresh by the next, and the next game's players alone hear of a new configuration.
struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
    AudioConfiguration configuration;
    Signal<bool> configurationChanged;
};

ListenerState& Get() {
    return System::Context::Get<ListenerState>();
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

AudioConfiguration AudioSettings::GetConfiguration() {
    return Get().configuration;
}

bool AudioSettings::Reset(const AudioConfiguration& configuration) {
    if (configuration.sampleRate < 8000 || configuration.sampleRate > 192000 ||
        configuration.dspBufferSize < 16 || configuration.dspBufferSize > 65536)
        return false;
    Get().configuration = configuration;
    return true;
}

Signal<bool>& AudioSettings::OnAudioConfigurationChanged() {
    return Get().configurationChanged;
}

} // namespace Engine
