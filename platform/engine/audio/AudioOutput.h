#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;

// One request to play: what a test inspects and what a sink turns into sound.
struct AudioPlayRecord {
    int voice = 0;      // identifies the playing sound for later Stop / Pause / volume calls
    std::string source; // the name of the source's game object
    std::string clip;
    float volume = 1.0f; // effective: source volume x one-shot scale x listener volume, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float delay = 0.0f;     // seconds asked to wait before starting
    float startTime = 0.0f; // seconds into the clip
    int frame = 0;          // Time::frameCount when asked
};

// Where sounds go. Headless runs have none; a window backend installs one that mixes them.
class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    // The voice's delay (if any) has passed: it starts sounding now.
    virtual void Start(const AudioPlayRecord& play, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// The record of what was asked to play, and the installed sink.
class AudioOutput {
public:
    static void SetSink(std::shared_ptr<IAudioSink> sink);
    static IAudioSink* Sink();

    static const std::vector<AudioPlayRecord>& History();
    static void ClearHistory();

    // For the audio components.
    static int NextVoice();
    static void Record(const AudioPlayRecord& play);
};

} // namespace Engine
