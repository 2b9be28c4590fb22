#pragma once

#include "foundation/audio/ISoundAsset.h"

#include <memory>

namespace KorvaneModules::JSON {
class Value;
}

namespace BoardEngine::AudioCore {

// A sound as authored: its clip entries and how many sources it may hold at once.
class SoundAsset : public virtual ISoundAsset {
public:
    std::string name;
    std::vector<ClipEntry> audioData;
    std::int32_t maxPool = 2;
    bool ignoreAtMaxPoolSize = false;

    const std::vector<ClipEntry>& ClipEntries() const override { return audioData; }
    const std::vector<ClipEntry>& AudioData() const { return audioData; }
    bool IgnoreAtMaxPoolSize() const override { return ignoreAtMaxPoolSize; }
    std::int32_t MaxPool() const override { return maxPool; }
};

class SoundEffectAsset final : public SoundAsset, public ISoundEffectAsset {
public:
    float cooldown = 0.0f;
    float pitchVariance = 0.0f;
    float pitchForAllVariations = 1.0f;
    float sequentialPitch = 0.0f;
    BoardEngine::AudioCore::PitchMode pitchMode = PitchMode::Multiplier;
    float lowerVolumePerPlayingSound = 0.0f;
    bool loop = false;

    float Cooldown() const override { return cooldown; }
    float LowerVolumePerPlayingSound() const override { return lowerVolumePerPlayingSound; }
    float SequentialPitch() const override { return sequentialPitch; }
    float PitchVariance() const override { return pitchVariance; }
    float PitchForAllVariations() const override { return pitchForAllVariations; }
    BoardEngine::AudioCore::PitchMode PitchMode() const override { return pitchMode; }
    const std::string& EffectName() const override { return name; }
    bool Loop() const override { return loop; }

    // A sound effect authored in a data file: {"name", "audioData": [{"guid", "volume",
    // "randomWeight"}], "maxPool", "ignoreAtMaxPoolSize", "cooldown", "pitchVariance",
    // "pitchForAllVariations", "sequentialPitch", "pitchMode", "lowerVolumePerPlayingSound",
    // "loop"}. A member of the wrong kind keeps its default; null or a non-object gives null.
    static std::shared_ptr<SoundEffectAsset> FromJson(const KorvaneModules::JSON::Value& value);
};

class MusicAsset final : public SoundAsset, public IMusicAsset {
public:
    const std::string& Name() const override { return name; }
};

} // namespace BoardEngine::AudioCore
