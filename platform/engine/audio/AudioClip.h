#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;

// A sound: its name, format and length; the PCM bytes when it was loaded from a file (a window
// backend plays them; headless runs only time them).
class AudioClip {
public:
    AudioClip(std::string name, int samples, int channels, int frequency);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of `lengthSamples` sample frames, e.g. a generated or silent placeholder.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    float length() const;
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int bitsPerSample() const { return bitsPerSample_; }
    // A generated clip (a tone, a melody) makes its samples on the first read: most are never
    // played, and none are while the game starts.
    const std::vector<std::uint8_t>& data() const;

    // A mono 16-bit sine tone of `seconds` at `frequencyHz`, faded in and out over 5 ms so that it
    // does not click: placeholder sound that a window can play. Null, logged, for a bad format.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequencyHz, float seconds,
                                           float amplitude = 0.5f, int sampleRate = 22050);
    // Tones one after another, each `noteSeconds` long and faded as `Tone` fades; a frequency of 0
    // is a rest. Placeholder music. Null, logged, for a bad format or a negative frequency.
    static std::shared_ptr<AudioClip> Melody(std::string name, const std::vector<float>& frequenciesHz,
                                             float noteSeconds, float amplitude = 0.5f,
                                             int sampleRate = 22050);

    // PCM WAV files from the resources. A file that is not one logs an error and gives null.
    static constexpr std::string_view Extensions[] = {".wav"};
    static std::shared_ptr<AudioClip> FromResource(ResourceFile file);
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::string& bytes);

private:
    std::string name_;
    int samples_;
    int channels_;
    int frequency_;
    int bitsPerSample_ = 16;
    mutable std::vector<std::uint8_t> data_;
    // What makes a generated clip's samples, until its first read has made them.
    struct Synthesis;
    std::shared_ptr<Synthesis> synthesis_;
};

} // namespace Engine
