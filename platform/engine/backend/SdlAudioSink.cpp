/*
 * Plays voices on the mixer's channels from samples already converted to the device's format.
 * Create loads the function tables, then starts SDL audio, then opens the device, undoing the
 * earlier steps when a later one fails. Start takes a clip through a cache of conversions, picks a
 * free channel and records the voice in two tables that point at each other, voice to channel and
 * channel to voice. The other calls look a voice up through those tables, so a voice that has
 * ended or was never started is ignored or reported as not sounding. Sample memory belongs to the
 * cache and has to outlive the channels reading it.
 */
#include "platform/engine/backend/SdlAudioSink.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SdlLibraries.h"
#include "platform/engine/core/SharedLibrary.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// WAV's 24-bit samples have no SDL format: widen them to 32 bits.
std::vector<Uint8> Widen24(const std::vector<std::uint8_t>& data) {
    // Each sample gets a zero byte below its own three, little-endian, which scales it by 256:
    // bytes 56 34 12 (0x123456) become 00 56 34 12 (0x12345600). One or two bytes left over at the
    // end are dropped.
    std::vector<Uint8> out;
    out.reserve(data.size() / 3 * 4);
    for (std::size_t i = 0; i + 3 <= data.size(); i += 3) {
        out.push_back(0);
        out.push_back(data[i]);
        out.push_back(data[i + 1]);
        out.push_back(data[i + 2]);
    }
    return out;
}

// WAV keeps 8-bit samples unsigned and wider ones signed little-endian, whatever the machine's own
// byte order.
SDL_AudioFormat FormatOf(int bits) {
    switch (bits) {
    case 8:
        return AUDIO_U8;
    case 16:
        return AUDIO_S16LSB;
    default:
        return AUDIO_S32LSB; // 24 bits arrive widened
    }
}

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. The negated test also sends NaN to 0, before
// it could reach the rounding.
int ToMixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// SDL2_mixer and the decoders it links (fifteen libraries, a synthesizer among them with its own
// dependencies) are opened when a window first opens its sound device, so that no start waits for
// the loader to map them and a headless run never does.
struct Mixer {
    // The types are taken from the header's declarations without using the functions, so the
    // signatures are checked but nothing has to be linked.
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_GroupAvailable) GroupAvailable;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Paused) Paused;
    decltype(&::Mix_Volume) Volume;
};

// The mixer's functions, or null with the reason in `error`.
const Mixer* LoadMixer(const std::string& libraryName, std::string& error) {
    // The lock covers both the lookup and the binding. Map nodes do not move, so a returned
    // pointer stays valid when another library name is added.
    static std::mutex mutex;
    static std::map<std::string, Mixer> bound;
    std::lock_guard lock(mutex);
    if (auto it = bound.find(libraryName); it != bound.end()) return &it->second;
    const SharedLibrary* library = SharedLibrary::Open(libraryName, error);
    if (library == nullptr) return nullptr;
    Mixer m{};
    library->Bind("Mix_OpenAudio", m.OpenAudio, error);
    library->Bind("Mix_CloseAudio", m.CloseAudio, error);
    library->Bind("Mix_QuerySpec", m.QuerySpec, error);
    library->Bind("Mix_AllocateChannels", m.AllocateChannels, error);
    library->Bind("Mix_QuickLoad_RAW", m.QuickLoad_RAW, error);
    library->Bind("Mix_FreeChunk", m.FreeChunk, error);
    library->Bind("Mix_GroupAvailable", m.GroupAvailable, error);
    library->Bind("Mix_PlayChannel", m.PlayChannel, error);
    library->Bind("Mix_HaltChannel", m.HaltChannel, error);
    library->Bind("Mix_Playing", m.Playing, error);
    library->Bind("Mix_Pause", m.Pause, error);
    library->Bind("Mix_Resume", m.Resume, error);
    library->Bind("Mix_Paused", m.Paused, error);
    library->Bind("Mix_Volume", m.Volume, error);
    // One check covers all the binds: a single missing function rejects the whole table. Nothing
    // is stored then, so a later call tries again.
    if (!error.empty()) return nullptr;
    return &bound.emplace(libraryName, m).first->second;
}

} // namespace

struct SdlAudioSink::Impl {
    Impl(const SdlFunctions& functions, const Mixer& mixer) : sdl(functions), mix(mixer) {}

    const SdlFunctions& sdl;
    const Mixer& mix;
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;

    struct Converted {
        std::weak_ptr<const AudioClip> owner;
        // The chunk points into these bytes without copying them, so they must stay unchanged for
        // as long as the chunk exists.
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // Keyed by clip address and pitch in hundredths: one clip played at pitch 1 and 1.5 has two
    // entries, 100 and 150.
    std::map<std::pair<const AudioClip*, int>, Converted> converted;

    struct Voice {
        int channel = -1;
        std::shared_ptr<const AudioClip> clip; // keeps the converted samples alive while sounding
        Mix_Chunk* view = nullptr;             // a chunk starting part-way, owned by the voice
    };
    std::map<int, Voice> voices;
    // The voice that last took each channel, 0 for none. It has to agree with the channel stored
    // in the voice's own entry.
    std::array<int, kChannels> owner{};

    // Channels are halted first because the mixer's thread reads the chunks freed next. Freeing a
    // chunk made by QuickLoad_RAW leaves the samples alone; they go with the map. The device is
    // closed before the audio subsystem it runs on.
    ~Impl() {
        mix.HaltChannel(-1);
        for (auto& [id, voice] : voices) {
            if (voice.view) mix.FreeChunk(voice.view);
        }
        for (auto& [key, entry] : converted) {
            if (entry.chunk) mix.FreeChunk(entry.chunk);
        }
        mix.CloseAudio();
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
    }

    // Bytes per frame of the device format, for cutting at a frame boundary.
    int FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }

    Converted* ConvertedFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        // Entries of dead clips are swept before the lookup, since a new clip may get a dead one's
        // address and would otherwise match its samples. A sounding voice holds its clip, so its
        // entry cannot expire here.
        for (auto it = converted.begin(); it != converted.end();) {
            if (it->second.owner.expired()) {
                if (it->second.chunk) mix.FreeChunk(it->second.chunk);
                it = converted.erase(it);
            } else {
                ++it;
            }
        }
        // The mixer has no pitch: a pitched voice is the clip resampled, at a 1/100 step.
        const int pitchKey = std::clamp(static_cast<int>(std::lround(std::abs(pitch) * 100.0f)), 5, 300);
        // The sign of the pitch is dropped, so a negative pitch plays forwards, and a pitch of 0
        // is raised to key 5, a twentieth of normal speed.
        const auto key = std::make_pair(clip.get(), pitchKey);
        if (auto it = converted.find(key); it != converted.end()) return &it->second;

        Converted entry;
        entry.owner = clip;
        const int bits = clip->bitsPerSample();
        std::vector<Uint8> source =
            bits == 24 ? Widen24(clip->data()) : std::vector<Uint8>(clip->data().begin(), clip->data().end());
        // Pitch is made by overstating the source rate: a 22050 Hz clip at key 150 is declared as
        // 33075 Hz, so the converted sound has two thirds of the frames and plays faster and
        // higher.
        const int rate = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(clip->frequency()) * pitchKey / 100.0)));
        SDL_AudioStream* stream = sdl.NewAudioStream(FormatOf(bits), static_cast<Uint8>(clip->channels()),
                                                     rate, format, static_cast<Uint8>(channels), frequency);
        if (stream == nullptr) {
            Debug::LogWarning("Audio clip '" + clip->name() + "' cannot be converted: " + sdl.GetError());
        } else {
            // The flush pushes out the tail the resampler holds back; without it the end of the
            // clip would not be counted as available.
            if (sdl.AudioStreamPut(stream, source.data(), static_cast<int>(source.size())) == 0 &&
                sdl.AudioStreamFlush(stream) == 0) {
                entry.pcm.resize(static_cast<std::size_t>(std::max(0, sdl.AudioStreamAvailable(stream))));
                const int got =
                    sdl.AudioStreamGet(stream, entry.pcm.data(), static_cast<int>(entry.pcm.size()));
                entry.pcm.resize(static_cast<std::size_t>(std::max(0, got)));
            }
            sdl.FreeAudioStream(stream);
        }
        // No samples leaves the chunk null, which Start takes as silence. The entry is stored all
        // the same, so a clip that fails to convert is not tried, or warned about, at every play.
        if (!entry.pcm.empty())
            entry.chunk = mix.QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        // Moving the entry hands over the vector's buffer without reallocating, so the chunk's
        // pointer into it holds. Copying the entry would leave the chunk pointing at freed memory.
        return &converted.insert_or_assign(key, std::move(entry)).first->second;
    }

    // Finds a voice only while it holds its channel and the channel is active. The mixer counts a
    // paused channel as playing, so paused voices are found too. A finished voice gives null,
    // though its entry stays until Release.
    const Voice* Find(int voice) const {
        auto it = voices.find(voice);
        if (it == voices.end()) return nullptr;
        const int ch = it->second.channel;
        if (owner[static_cast<std::size_t>(ch)] != voice || mix.Playing(ch) == 0) return nullptr;
        return &it->second;
    }

    void Release(int voice) {
        auto it = voices.find(voice);
        if (it == voices.end()) return;
        const int ch = it->second.channel;
        // The channel is halted only if this voice still holds it, so that a later owner is not
        // cut off. Halting comes before the view is freed, as the mixer may be reading it.
        if (owner[static_cast<std::size_t>(ch)] == voice) {
            mix.HaltChannel(ch);
            owner[static_cast<std::size_t>(ch)] = 0;
        }
        if (it->second.view) mix.FreeChunk(it->second.view);
        voices.erase(it);
    }
};

SdlAudioSink::SdlAudioSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlAudioSink::~SdlAudioSink() = default;

std::shared_ptr<SdlAudioSink> SdlAudioSink::Create(const std::string& mixerLibrary) {
    std::string error;
    const Mixer* mixer = LoadMixer(mixerLibrary, error);
    if (mixer == nullptr) {
        Debug::LogWarning("No sound: the sound mixer cannot be loaded: " + error);
        return nullptr;
    }
    const Mixer& mix = *mixer;
    // The mixer links SDL2, so SDL is open by now.
    const SdlFunctions* loaded = SdlLibraries::Sdl(error);
    if (loaded == nullptr) {
        Debug::LogWarning("No sound: " + error);
        return nullptr;
    }
    const SdlFunctions& sdl = *loaded;
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: SDL audio initialisation failed: ") + sdl.GetError());
        if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
        return nullptr;
    }
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The mixer reports its errors through SDL's.
        Debug::LogWarning(std::string("No sound: opening the audio device failed: ") + sdl.GetError());
        // No Impl exists yet to clean up, so the subsystem started above is closed by hand. SDL
        // itself is shut down only if nothing else, such as the window's video, is using it.
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
        return nullptr;
    }
    // From here the Impl's destructor closes the device and the subsystem.
    auto impl = std::make_unique<Impl>(sdl, mix);
    mix.AllocateChannels(kChannels);
    // The device may run at other values than those asked for. Conversion and start offsets follow
    // what the mixer reports; if the query fails, the defaults, equal to the request, stand.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix.QuerySpec(&frequency, &format, &channels) != 0) {
        impl->frequency = frequency;
        impl->format = format;
        impl->channels = channels;
    }
    return std::shared_ptr<SdlAudioSink>(new SdlAudioSink(std::move(impl)));
}

void SdlAudioSink::Start(const AudioPlayRecord& play, const std::shared_ptr<const AudioClip>& clip) {
    Impl& s = *impl_;
    const Mixer& mix = s.mix;
    // The voice's earlier sound ends first, so a start that is dropped further down leaves the
    // voice silent, not playing its old clip.
    s.Release(play.voice);
    if (!clip || clip->data().empty()) return;
    Impl::Converted* converted = s.ConvertedFor(clip, play.pitch);
    if (converted->chunk == nullptr) return;
    // Gives a channel that is not playing, or -1 when all are busy; the new voice is then dropped
    // and no sounding one is cut off.
    const int ch = mix.GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels) return;

    Mix_Chunk* chunk = converted->chunk;
    Mix_Chunk* view = nullptr;
    if (play.startTime > 0.0f) {
        // Whole frames are counted before turning them into bytes, so the cut never splits a
        // sample or swaps left and right. At 44100 Hz, 16-bit stereo, 0.5 s is 22050 frames of 4
        // bytes, offset 88200. A start at or past the end plays nothing.
        const double frames = static_cast<double>(play.startTime) * s.frequency;
        const auto frameBytes = static_cast<std::size_t>(s.FrameBytes());
        const std::size_t offset =
            std::min(static_cast<std::size_t>(frames) * frameBytes, converted->pcm.size());
        if (offset >= converted->pcm.size()) return;
        view = mix.QuickLoad_RAW(converted->pcm.data() + offset,
                                 static_cast<Uint32>(converted->pcm.size() - offset));
        if (view == nullptr) return;
        chunk = view;
    }
    // The previous owner of the channel has finished; forget it.
    if (const int previous = s.owner[static_cast<std::size_t>(ch)]; previous != 0) s.Release(previous);
    // Volume belongs to the channel and outlasts the voice that set it, so it is set before
    // playing; the first samples would otherwise sound at the previous voice's level.
    mix.Volume(ch, ToMixerVolume(play.volume));
    // The loop count is the number of repeats: -1 goes on without end, 0 plays once. On failure no
    // voice owns the view yet, so it is freed here.
    if (mix.PlayChannel(ch, chunk, play.loop ? -1 : 0) != ch) {
        if (view) mix.FreeChunk(view);
        return;
    }
    s.owner[static_cast<std::size_t>(ch)] = play.voice;
    s.voices[play.voice] = Impl::Voice{ch, clip, view};
}

void SdlAudioSink::Stop(int voice) {
    impl_->Release(voice);
}

void SdlAudioSink::SetPaused(int voice, bool paused) {
    if (const Impl::Voice* v = impl_->Find(voice)) {
        if (paused) {
            impl_->mix.Pause(v->channel);
            // The mixer marks a paused channel with SDL's clock, which reads 0 for the first
            // millisecond after SDL starts: such a mark does not hold. The clock moves on within one.
            for (int tries = 0;
                 tries < 10 && impl_->mix.Paused(v->channel) == 0 && impl_->mix.Playing(v->channel) != 0;
                 ++tries) {
                // The wait is bounded at ten tries, about 10 ms on the calling thread, and ends
                // early if the voice finishes meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                impl_->mix.Pause(v->channel);
            }
        } else {
            impl_->mix.Resume(v->channel);
        }
    }
}

void SdlAudioSink::SetVolume(int voice, float volume) {
    if (const Impl::Voice* v = impl_->Find(voice)) {
        impl_->mix.Volume(v->channel, ToMixerVolume(volume));
    }
}

bool SdlAudioSink::IsSounding(int voice) const {
    return impl_->Find(voice) != nullptr;
}

bool SdlAudioSink::IsPaused(int voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    return v != nullptr && impl_->mix.Paused(v->channel) != 0;
}

int SdlAudioSink::MixerVolume(int voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    // A volume of -1 asks the mixer for the current value without changing it.
    return v == nullptr ? -1 : impl_->mix.Volume(v->channel, -1);
}

} // namespace Engine
