#include "platform/engine/audio/AudioOutput.h"

namespace Engine {
namespace {

struct State {
    std::shared_ptr<IAudioSink> sink;
    std::vector<AudioPlayRecord> history;
    int nextVoice = 1;
};

State& Get() {
    static State state;
    return state;
}

// Enough for any test or session to look back on; the oldest half goes when it fills up.
constexpr std::size_t kMaxHistory = 4096;

} // namespace

void AudioOutput::SetSink(std::shared_ptr<IAudioSink> sink) {
    Get().sink = std::move(sink);
}
IAudioSink* AudioOutput::Sink() {
    return Get().sink.get();
}
const std::vector<AudioPlayRecord>& AudioOutput::History() {
    return Get().history;
}
void AudioOutput::ClearHistory() {
    Get().history.clear();
}
int AudioOutput::NextVoice() {
    int& next = Get().nextVoice;
    if (next == INT32_MAX) next = 1;
    return next++;
}

void AudioOutput::Record(const AudioPlayRecord& play) {
    auto& history = Get().history;
    if (history.size() >= kMaxHistory) history.erase(history.begin(), history.begin() + kMaxHistory / 2);
    history.push_back(play);
}

} // namespace Engine
