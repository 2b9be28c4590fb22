/*
 * Builds the game's music and sound-effect assets in code and attaches them to views. Each public
 * getter creates its asset on the first call and then returns the same object, so callers can
 * compare assets by pointer. The two Add functions put trigger components on a view and fill in
 * their fields; the triggers do the playing later.
 */
#include "ui/audio/GameSounds.h"

#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "ui/audio/AudioTriggers.h"

namespace Client::Audio::GameSounds {
namespace {

// GUIDs of the generated melodies of the clip database.
constexpr const char* HomeMusicGuid = "2eff0a9824f6e6520c1d893dc6fe24aa";
constexpr const char* LevelMusicGuid = "33b717fbbd2d2c626eb5856a5aa1c86a";
// The two level results are built as sound effects, so they play over the level music instead of
// replacing it.
constexpr const char* LevelWonGuid = "d9c7fda0006b5c162ecdb832082954c2";
constexpr const char* LevelFailedGuid = "0b0fd1452f1a4bbbd2d6bdeab4df36fb";
// The views' closing and opening tones.
constexpr const char* ViewCloseGuid = "44fe25813741c3c687e3f7cb6be0dc47";
constexpr const char* ViewOpenGuid = "ae39c3f938961d397d6b03b415aafa6c";

// Makes a new asset on each call, so the getters must keep the result in a static. It is returned
// as const because it is shared from then on.
std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> Music(const char* name, const char* guid) {
    auto music = std::make_shared<BoardEngine::AudioCore::MusicAsset>();
    music->name = name;
    music->audioData.push_back({guid, 1.0f, 1.0f});
    music->maxPool = 1;
    return music;
}

// Same shape as Music, but the asset type differs, which is what sends it to the effect player and
// not the music player.
std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> Effect(const char* name, const char* guid) {
    auto sound = std::make_shared<BoardEngine::AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->maxPool = 1;
    return sound;
}

} // namespace

// The assets live as long as the process: a track already playing is known by its asset.
const std::shared_ptr<const BoardEngine::AudioCore::MusicAsset>& HomeMusic() {
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together.
    static const auto music = Music("Music_Home", HomeMusicGuid);
    return music;
}

const std::shared_ptr<const BoardEngine::AudioCore::MusicAsset>& LevelMusic() {
    static const auto music = Music("Music_Level", LevelMusicGuid);
    return music;
}

const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& LevelWonJingle() {
    static const auto sound = Effect("Jingle_LevelWon", LevelWonGuid);
    return sound;
}

const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& LevelFailedSting() {
    static const auto sound = Effect("Sting_LevelFailed", LevelFailedGuid);
    return sound;
}

const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& CurtainsClosing() {
    static const auto sound = Effect("Curtains_Close", ViewCloseGuid);
    return sound;
}

const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& CurtainsOpening() {
    static const auto sound = Effect("Curtains_Open", ViewOpenGuid);
    return sound;
}

// A null music is a valid choice: the trigger then stops whatever is playing when the view is
// enabled.
void AddMusic(Engine::GameObject& view, std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> music) {
    view.AddComponent<MusicTrigger>()->music = std::move(music);
}

void AddOpeningSound(Engine::GameObject& view,
                     std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> sound, bool scoped) {
    // Both components must be on the same object, because the effect trigger finds this one with
    // GetComponent. Its delay stays at the default 0.
    auto* trigger = view.AddComponent<SoundEffectTrigger>();
    trigger->soundEffect = std::move(sound);
    trigger->duckMusicVolume = true;
    // The choice is made by component type: both play alike, but only the scoped one stops its
    // sound in OnDestroy.
    if (scoped)
        view.AddComponent<ScopedAudioEffectTrigger>();
    else
        view.AddComponent<AudioEffectTrigger>();
}

} // namespace Client::Audio::GameSounds
