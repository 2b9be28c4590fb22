#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

// Plays a clip. Time runs on the unscaled frame clock (times the pitch), so sound is not slowed
// by the game's time scale; a source with a delay counts as playing while it waits. A non-looping
// source stops at the clip's end, a looping one wraps. Switching the component or its object off
// stops it. Every request to play is recorded in AudioOutput::History and, when a sink is
// installed, sent to it.
class AudioSource : public ScriptBehaviour {
public:
    AudioSource() = default;
    // A copy has the settings, not the playing sound.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch); // clamped to [-3, 3]
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    bool playOnAwake = true;
    bool ignoreListenerPause = false;

    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds still to wait before a delayed play starts sounding.
    float pendingDelay() const { return delay_; }

    void Play();
    void PlayDelayed(float delay);
    // Plays the clip over whatever plays, at `volumeScale` of the source volume; the source's
    // own clip, time and isPlaying are untouched. Stop and Pause apply to one-shots too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // Advances the virtual playback by `deltaTime` seconds of real time.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        int voice;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float remaining;
    };

    void Begin(float delay);
    void Sound();
    void StopVoice(int& voice);
    float EffectiveVolume(float scale) const;
    void PushVolume();
    AudioPlayRecord MakeRecord(const AudioClip& clip, float delay, bool oneShot, float scale) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    float delay_ = 0.0f;
    int voice_ = 0;
    bool sounding_ = false;
    std::vector<OneShot> oneShots_;
};

} // namespace Engine
