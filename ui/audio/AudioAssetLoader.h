#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/audio/IAudioAssetLoader.h"

#include <memory>

namespace Client::Audio {

class AudioClipDatabase;

// Finds every clip of a sound by GUID in the one clip database, loaded on first use.
class AudioAssetLoader final : public BoardEngine::AudioCore::IAudioAssetLoader {
public:
    // Null when the resource is missing or unreadable; tried again on the next call.
    std::shared_ptr<AudioClipDatabase> Database();

    std::shared_ptr<BoardEngine::AudioCore::LoadedSoundData>
    LoadAudioClips(const BoardEngine::AudioCore::IClipEntryList& soundEffectAsset) override;
    // Clips stay loaded for the life of the process.
    void UnloadAudioClips(const BoardEngine::AudioCore::IClipEntryList&) override {}

private:
    std::shared_ptr<AudioClipDatabase> database_;
};

class ClientAudioSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ClientAudioSystem();
    std::shared_ptr<BoardEngine::AudioCore::IAudioAssetLoader> audioAssetLoader;
};

} // namespace Client::Audio
