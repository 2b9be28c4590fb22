/*
 * Describes sounds as read-only data, so players, pool and loader work without knowing how an
 * asset is stored. The interfaces widen step by step: clip entries for the loader, pool limits for
 * the pool, then effect or music details for the players.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BoardEngine::AudioCore {

// One clip of a sound: only the clip's GUID, so a sound asset never loads its clips itself.
struct ClipEntry {
    std::string audioClipGuid;
    float volume = 1.0f;
    // Weight of this clip in the effect player's random draw, relative to the other clips of the
    // sound.
    float randomWeight = 1.0f;

    const std::string& AudioClipGuid() const { return audioClipGuid; }
    float Volume() const { return volume; }
    float RandomWeight() const { return randomWeight; }
};

enum class PitchMode : std::int32_t { Multiplier = 0, Tonal = 1 };

class IClipEntryList {
public:
    virtual ~IClipEntryList() = default;
    virtual const std::vector<ClipEntry>& ClipEntries() const = 0;
};

// Inheritance is virtual so that a concrete asset deriving from both SoundAsset and an effect or
// music interface has one shared base, which SoundAsset's overrides then implement.
class ISoundAsset : public virtual IClipEntryList {
public:
    virtual bool IgnoreAtMaxPoolSize() const = 0;
    virtual std::int32_t MaxPool() const = 0;
};

class ISoundEffectAsset : public virtual ISoundAsset {
public:
    virtual float Cooldown() const = 0;
    virtual float LowerVolumePerPlayingSound() const = 0;
    virtual float SequentialPitch() const = 0;
    virtual float PitchVariance() const = 0;
    virtual float PitchForAllVariations() const = 0;
    virtual BoardEngine::AudioCore::PitchMode PitchMode() const = 0;
    virtual const std::string& EffectName() const = 0;
    virtual bool Loop() const = 0;
};

class IMusicAsset : public virtual ISoundAsset {
public:
    virtual const std::string& Name() const = 0;
};

} // namespace BoardEngine::AudioCore
