/*
 * Plays one main clip and overlapping one-shots, keeping their time itself so that playback runs
 * with or without an installed sink. Play and PlayDelayed go through Begin, which records the
 * request and takes a voice number; Sound then starts that voice, at once or when Advance has used
 * up the delay. Update feeds frame time to Advance, which moves the position, loops or stops the
 * main clip and retires finished one-shots. `playing_` covers a pending delay as well, while
 * `sounding_` is set only once the voice has started.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Copies the settings but no playback state: a voice number shared by two sources would let one
// stop the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ScriptBehaviour(other), playOnAwake(other.playOnAwake), ignoreListenerPause(other.ignoreListenerPause),
      clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      mute_(other.mute_) {}

// Setting the current clip again leaves playback undisturbed; a different one stops everything
// first, one-shots included.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushVolume();
}

// Negative values are allowed and make Advance run the position backwards. A non-finite pitch
// becomes normal speed.
void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushVolume();
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

// For example, source volume 0.5, scale 0.8 and listener volume 0.5 give 0.2.
float AudioSource::EffectiveVolume(float scale) const {
    return mute_ ? 0.0f : volume_ * scale * AudioListener::volume();
}

void AudioSource::PushVolume() {
    IAudioSink* sink = AudioOutput::Sink();
    if (sink == nullptr) return;
    // During a delay the sink has not been given the main voice yet. Sound reads the volume afresh
    // when it starts.
    if (sounding_) sink->SetVolume(voice_, EffectiveVolume(1.0f));
    for (const auto& shot : oneShots_)
        sink->SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
}

// Leaves `voice` for the caller to fill in. One-shots never loop and start at the beginning,
// whatever the main clip's loop flag and position are.
AudioPlayRecord AudioSource::MakeRecord(const AudioClip& clip, float delay, bool oneShot, float scale) const {
    AudioPlayRecord record;
    record.source = gameObject() ? gameObject()->name() : std::string();
    record.clip = clip.name();
    record.volume = EffectiveVolume(scale);
    record.pitch = pitch_;
    record.loop = oneShot ? false : loop_;
    record.oneShot = oneShot;
    record.delay = delay;
    record.startTime = oneShot ? 0.0f : time_;
    record.frame = Time::frameCount();
    return record;
}

void AudioSource::Play() {
    Begin(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    Begin(std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f);
}

void AudioSource::Begin(float delay) {
    if (!clip_) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogWarning("AudioSource on '" + owner + "' has no clip to play");
        return;
    }
    // Playing again restarts; a stopped source starts where its time was set.
    if (playing_) time_ = 0.0f;
    // Must come before the new number is taken, or the old voice could no longer be stopped.
    // One-shots keep their voices.
    StopVoice(voice_);
    sounding_ = false;
    voice_ = AudioOutput::NextVoice();
    playing_ = true;
    paused_ = false;
    delay_ = delay;
    AudioPlayRecord record = MakeRecord(*clip_, delay, false, 1.0f);
    record.voice = voice_;
    AudioOutput::Record(record);
    if (delay_ <= 0.0f) Sound();
}

// Builds a second record instead of reusing Begin's: the delay is now zero, and volume, position
// and frame are those of the real start. AudioOutput's history keeps just the one made by Begin.
void AudioSource::Sound() {
    sounding_ = true;
    if (IAudioSink* sink = AudioOutput::Sink()) {
        AudioPlayRecord record = MakeRecord(*clip_, 0.0f, false, 1.0f);
        record.voice = voice_;
        sink->Start(record, clip_);
    }
}

// Zero means no voice, and NextVoice never hands it out. Resetting the caller's variable makes a
// second stop harmless.
void AudioSource::StopVoice(int& voice) {
    if (voice != 0) {
        if (IAudioSink* sink = AudioOutput::Sink()) sink->Stop(voice);
    }
    voice = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource.PlayOneShot: no clip");
        return;
    }
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    // `clip` is moved into the shot, so later lines must use `shot.clip`. The scale has no upper
    // limit, but negative values become 0.
    OneShot shot{AudioOutput::NextVoice(), std::move(clip), std::max(volumeScale, 0.0f), 0.0f};
    shot.remaining = shot.clip->length();
    AudioPlayRecord record = MakeRecord(*shot.clip, 0.0f, true, shot.volumeScale);
    record.voice = shot.voice;
    AudioOutput::Record(record);
    if (IAudioSink* sink = AudioOutput::Sink()) sink->Start(record, shot.clip);
    oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
    StopVoice(voice_);
    sounding_ = false;
    for (auto& shot : oneShots_)
        StopVoice(shot.voice);
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    if (IAudioSink* sink = AudioOutput::Sink()) {
        // A voice still waiting out its delay is unknown to the sink. Advance does nothing while
        // `paused_` is set, which freezes the delay too.
        if (sounding_) sink->SetPaused(voice_, true);
        for (const auto& shot : oneShots_)
            sink->SetPaused(shot.voice, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (IAudioSink* sink = AudioOutput::Sink()) {
        if (sounding_) sink->SetPaused(voice_, false);
        for (const auto& shot : oneShots_)
            sink->SetPaused(shot.voice, false);
    }
}

void AudioSource::Advance(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f || paused_) return;
    if (AudioListener::pause() && !ignoreListenerPause) return;
    // One-shots run down by the size of the pitch, ignoring its sign: a 1 s shot at pitch 2 or -2
    // ends after 0.5 s.
    const float rate = std::fabs(pitch_);
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        it->remaining -= deltaTime * rate;
        if (it->remaining <= 0.0f) {
            StopVoice(it->voice);
            // erase returns the next element, so the iterator moves on only in the other branch.
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
    if (!playing_ || !clip_) return;
    if (delay_ > 0.0f) {
        if (deltaTime < delay_) {
            delay_ -= deltaTime;
            return;
        }
        // The part of the step left after the delay is played: a delay of 0.1 s and a step of 0.25
        // s advance the clip by 0.15 s at pitch 1. Sound runs before `time_` moves, so the sink
        // receives the true start position.
        deltaTime -= delay_;
        delay_ = 0.0f;
        Sound();
    }
    const float length = clip_->length();
    time_ += deltaTime * pitch_;
    if (time_ >= length || time_ < 0.0f) {
        if (loop_ && length > 0.0f) {
            // fmod keeps the sign of its first argument, hence the correction. In a 2 s clip, 2.5
            // wraps to 0.5, and -0.5 becomes 1.5. A zero length is excluded above because fmod
            // would give NaN.
            time_ = std::fmod(time_, length);
            if (time_ < 0.0f) time_ += length;
        } else {
            Stop(); // at the end of the clip (or its start, played backwards)
        }
    }
}

void AudioSource::OnEnable() {
    // The `playing_` test keeps a Play or PlayDelayed made before enabling from being restarted.
    if (playOnAwake && clip_ && !playing_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

} // namespace Engine
