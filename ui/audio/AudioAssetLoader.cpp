/*
 * Turns a sound's clip entries into loaded clips by looking up each GUID in a shared database.
 */
#include "ui/audio/AudioAssetLoader.h"

#include "platform/engine/storage/Resources.h"
#include "ui/audio/AudioClipDatabase.h"

namespace Client::Audio {

std::shared_ptr<AudioClipDatabase> AudioAssetLoader::Database() {
    if (database_ == nullptr)
        database_ = Engine::Resources::Load<AudioClipDatabase>(AudioClipDatabase::ResourcePath);
    return database_;
}

std::shared_ptr<BoardEngine::AudioCore::LoadedSoundData>
AudioAssetLoader::LoadAudioClips(const BoardEngine::AudioCore::IClipEntryList& soundEffectAsset) {
    auto loaded = std::make_shared<BoardEngine::AudioCore::LoadedSoundData>();
    auto database = Database();
    // Without a database the caller still gets a result, just with no clips.
    if (database == nullptr) return loaded;
    // Keeps entry order and adds one item per entry, even when the GUID has no clip and the
    // pointer is null.
    for (const BoardEngine::AudioCore::ClipEntry& entry : soundEffectAsset.ClipEntries())
        loaded->clips.push_back({database->GetClipByGuid(entry.AudioClipGuid()), entry});
    return loaded;
}

ClientAudioSystem::ClientAudioSystem() : audioAssetLoader(std::make_shared<AudioAssetLoader>()) {}

} // namespace Client::Audio
