/*
 * Builds sound clips from three sources: a bare format with no samples, a synthesised tone or
 * melody, or the bytes of a PCM WAV file. Tone and Melody fix the clip's length at once but store
 * only a recipe, which data() runs on the first read; FromWav copies the file's samples straight
 * away. Synthesised samples are mono, 16-bit and little-endian. The factories that check their
 * input log an error and return null when it is bad.
 */
#include "platform/engine/audio/AudioClip.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>

namespace Engine {
namespace {

// Little-endian, whatever the machine's own order. Each byte goes through unsigned char because a
// negative char would sign-extend and overwrite the higher bytes. The caller must ensure that four
// bytes exist from `at`.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

} // namespace

// Shared by the clip and the first read: `make` fills the buffer it is given, and `once` sees to
// it that this happens a single time.
struct AudioClip::Synthesis {
    std::once_flag once;
    std::function<void(std::vector<std::uint8_t>&)> make;
};

// Const to callers, though it may fill the mutable `data_`. call_once makes simultaneous first
// readers wait for one synthesis, and if `make` throws, the next read tries again. Clips without a
// recipe return their stored bytes, which are empty after Create.
const std::vector<std::uint8_t>& AudioClip::data() const {
    if (synthesis_) std::call_once(synthesis_->once, [this] { synthesis_->make(data_); });
    return data_;
}

// Out-of-range values are raised to the nearest legal one, so `frequency_` is at least 1 and
// length() never divides by zero.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::max(samples, 0)), channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1) {
        Debug::LogError("AudioClip.Create: invalid format for '" + name + "'");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// Samples are counted per channel, so the channel count plays no part: 11025 samples at 22050 Hz
// last 0.5 s in mono and stereo alike.
float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples_) / static_cast<double>(frequency_));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequencyHz, float seconds,
                                           float amplitude, int sampleRate) {
    // An hour at the highest rate bounds what a data file can ask for.
    if (!(frequencyHz > 0.0f) || !(seconds > 0.0f) || seconds > 3600.0f || sampleRate < 1 ||
        sampleRate > 192000 || !std::isfinite(amplitude)) {
        Debug::LogError("AudioClip.Tone: invalid tone for '" + name + "'");
        return nullptr;
    }
    // At the limits 3600 s × 192000 Hz is 691,200,000 frames, which fits an int. The lower bound
    // gives even the shortest tone one frame.
    const int frames = std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
    auto clip = std::make_shared<AudioClip>(std::move(name), frames, 1, sampleRate);
    // The amplitude is limited to 1 before scaling, so a sample stays within ±32767 and fits
    // int16.
    const double peak = std::clamp(static_cast<double>(amplitude), 0.0, 1.0) * 32767.0;
    const double fadeFrames = std::max(1.0, 0.005 * sampleRate);
    const double step = 2.0 * std::numbers::pi * static_cast<double>(frequencyHz) / sampleRate;
    clip->synthesis_ = std::make_shared<Synthesis>();
    // Captures plain values, not the clip: the clip owns this function through `synthesis_`, and
    // holding it here by shared pointer would form a cycle.
    clip->synthesis_->make = [frames, peak, fadeFrames, step](std::vector<std::uint8_t>& data) {
        data.resize(static_cast<std::size_t>(frames) * 2u);
        for (int i = 0; i < frames; ++i) {
            // The smallest of full level, the ramp up and the ramp down. At 22050 Hz the fade
            // spans 110.25 frames, so frame 0 has gain 0, frame 55 about 0.5, and the last frame 0
            // again. A tone shorter than two fades never reaches full level.
            const double edge = std::min({1.0, i / fadeFrames, (frames - 1 - i) / fadeFrames});
            const auto sample = static_cast<std::int16_t>(std::lround(peak * edge * std::sin(step * i)));
            const auto bits = static_cast<std::uint16_t>(sample);
            data[static_cast<std::size_t>(i) * 2u] = static_cast<std::uint8_t>(bits & 0xFFu);
            data[static_cast<std::size_t>(i) * 2u + 1u] = static_cast<std::uint8_t>(bits >> 8);
        }
    };
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Melody(std::string name, const std::vector<float>& frequenciesHz,
                                             float noteSeconds, float amplitude, int sampleRate) {
    // True when each frequency is finite and not negative. It is also true for an empty list,
    // which is why the check below tests for that separately.
    const bool rests = std::all_of(frequenciesHz.begin(), frequenciesHz.end(),
                                   [](float f) { return std::isfinite(f) && f >= 0.0f; });
    const double seconds = static_cast<double>(noteSeconds) * static_cast<double>(frequenciesHz.size());
    // The same bound as a tone's: an hour at the highest rate.
    if (frequenciesHz.empty() || !rests || !(noteSeconds > 0.0f) || seconds > 3600.0 || sampleRate < 1 ||
        sampleRate > 192000 || !std::isfinite(amplitude)) {
        Debug::LogError("AudioClip.Melody: invalid melody for '" + name + "'");
        return nullptr;
    }
    // Rounded per note, so that all notes have equal length and start at a multiple of
    // `noteFrames`. Four notes of 0.25 s at 22050 Hz take 5513 frames each, 22052 in total rather
    // than 22050.
    const int noteFrames =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(noteSeconds) * sampleRate)));
    const int frames = noteFrames * static_cast<int>(frequenciesHz.size());
    auto clip = std::make_shared<AudioClip>(std::move(name), frames, 1, sampleRate);
    const double peak = std::clamp(static_cast<double>(amplitude), 0.0, 1.0) * 32767.0;
    const double fadeFrames = std::max(1.0, 0.005 * sampleRate);
    clip->synthesis_ = std::make_shared<Synthesis>();
    clip->synthesis_->make = [frequenciesHz, noteFrames, frames, peak, fadeFrames,
                              sampleRate](std::vector<std::uint8_t>& data) {
        // Zero bytes are silence in signed 16-bit PCM, so a rest needs no further work and its
        // note is skipped.
        data.assign(static_cast<std::size_t>(frames) * 2u, 0u);
        for (std::size_t note = 0; note < frequenciesHz.size(); ++note) {
            if (frequenciesHz[note] == 0.0f) continue;
            const double step =
                2.0 * std::numbers::pi * static_cast<double>(frequenciesHz[note]) / sampleRate;
            const std::size_t first = note * static_cast<std::size_t>(noteFrames);
            // `i` restarts with each note, and with it the sine's phase and the fade. Both ends of
            // a note are at zero, so neighbouring notes join without a jump.
            for (int i = 0; i < noteFrames; ++i) {
                const double edge = std::min({1.0, i / fadeFrames, (noteFrames - 1 - i) / fadeFrames});
                const auto sample = static_cast<std::int16_t>(std::lround(peak * edge * std::sin(step * i)));
                const auto bits = static_cast<std::uint16_t>(sample);
                const std::size_t at = (first + static_cast<std::size_t>(i)) * 2u;
                data[at] = static_cast<std::uint8_t>(bits & 0xFFu);
                data[at + 1] = static_cast<std::uint8_t>(bits >> 8);
            }
        }
    };
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromResource(ResourceFile file) {
    return FromWav(std::move(file.name), file.data);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::string& bytes) {
    auto fail = [&](const char* why) {
        Debug::LogError("Audio clip '" + name + "' is not a PCM WAV file: " + why);
        return std::shared_ptr<AudioClip>();
    };
    // Bytes 4 to 7 hold the RIFF size, which is not checked; the chunk walk relies on the real
    // length of `bytes`.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return fail("no RIFF/WAVE header");
    }
    int channels = 0, frequency = 0, bits = 0;
    std::size_t at = 12;
    // Visits chunks until the first "data" chunk and steps over unknown ones. The condition
    // guarantees a full eight-byte chunk header.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // `body` is at most bytes.size() here, so the subtraction cannot wrap. Past this test the
        // chunk's content may be read up to `size`.
        if (size > bytes.size() - body) return fail("truncated chunk");
        if (id == "fmt ") {
            if (size < 16) return fail("short format chunk");
            if (U16(bytes, body) != 1) return fail("not PCM");
            channels = U16(bytes, body + 2);
            // Capped at 1,048,576 so that the 32-bit value cannot turn negative as an int.
            frequency = static_cast<int>(std::min<std::uint32_t>(U32(bytes, body + 4), 1u << 20));
            bits = U16(bytes, body + 14);
        } else if (id == "data") {
            // The format variables start at zero, so a data chunk that comes before any "fmt "
            // chunk is refused here, and `frameBytes` cannot be zero.
            if (channels < 1 || frequency < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                return fail("missing or bad format before the data");
            }
            const std::size_t frameBytes =
                static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
            // A frame is one sample for every channel: 16-bit stereo takes 4 bytes, so 44100 bytes
            // make 11025 frames.
            const std::size_t frames = size / frameBytes;
            if (frames > static_cast<std::size_t>(INT32_MAX)) return fail("too long");
            auto clip =
                std::make_shared<AudioClip>(std::move(name), static_cast<int>(frames), channels, frequency);
            clip->bitsPerSample_ = bits;
            clip->data_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                               bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
            return clip;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: after a 5-byte
        // body the next header starts 6 bytes on.
        at = body + size + (size & 1u);
    }
    return fail("no data chunk");
}

} // namespace Engine
