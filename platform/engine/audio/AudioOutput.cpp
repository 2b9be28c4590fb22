#include "platform/engine/audio/AudioOutput.h"

#include "platform/system/Context.h"

namespace Engine {
namespace {

struct State {
    std::shared_ptr<IAudioSink> sink;
    std::vector<AudioPlayRecord> history;
    int nextVoice = 1;
};

// In the engine's context: each test's context starts with no sink and nothing played.
State& OutputData() {
    return System::Context::Get<State>();
}

// Enough for any test or session to look back on; the oldest half goes when it fills up.
constexpr std::size_t kMaxHistory = 4096;

} // namespace

void AudioOutput::SetSink(std::shared_ptr<IAudioSink> sink) {
    OutputData().sink = std::move(sink);
}
IAudioSink* AudioOutput::Sink() {
    return OutputData().sink.get();
}
const std::vector<AudioPlayRecord>& AudioOutput::History() {
    return OutputData().history;
}
void AudioOutput::ClearHistory() {
    OutputData().history.clear();
}
int AudioOutput::NextVoice() {
    int& next = OutputData().nextVoice;
    if (next == INT32_MAX) next = 1;
    return next++;
}

void AudioOutput::Record(const AudioPlayRecord& play) {
    auto& history = OutputData().history;
    if (history.size() >= kMaxHistory) history.erase(history.begin(), history.begin() + kMaxHistory / 2);
    history.push_back(play);
}

} // namespace Engine
