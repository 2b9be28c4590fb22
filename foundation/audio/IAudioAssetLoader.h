#pragma once

#include "foundation/audio/ISoundAsset.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace BoardEngine::AudioCore {

struct LoadedClip {
    std::shared_ptr<Engine::AudioClip> audioClip; // null when the entry's GUID is unknown
    ClipEntry definition;
};

struct LoadedSoundData {
    std::vector<LoadedClip> clips;
    int Count() const { return static_cast<int>(clips.size()); }
};

// Resolves a sound's clip entries to clips; the client shell supplies it.
class IAudioAssetLoader {
public:
    virtual ~IAudioAssetLoader() = default;
    virtual std::shared_ptr<LoadedSoundData> LoadAudioClips(const IClipEntryList& soundEffectAsset) = 0;
    virtual void UnloadAudioClips(const IClipEntryList& soundEffectAsset) = 0;
};

} // namespace BoardEngine::AudioCore
