#pragma once

#include "platform/engine/core/Forward.h"

#include <memory>

namespace BoardEngine::AudioCore {
class MusicAsset;
class SoundEffectAsset;
} // namespace BoardEngine::AudioCore

// The game's music and the sounds its screens play as they open, and the components that carry
// them on a view's template.
namespace Client::Audio::GameSounds {

const std::shared_ptr<const BoardEngine::AudioCore::MusicAsset>& HomeMusic();
const std::shared_ptr<const BoardEngine::AudioCore::MusicAsset>& LevelMusic();
const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& LevelWonJingle();
const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& LevelFailedSting();
const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& CurtainsClosing();
const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& CurtainsOpening();

// The view plays the music whenever it is shown.
void AddMusic(Engine::GameObject& view, std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> music);
// The view plays the sound on its first frame each time it is shown, with the music ducked under
// it; a scoped sound also ends when the view is destroyed.
void AddOpeningSound(Engine::GameObject& view,
                     std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> sound, bool scoped);

} // namespace Client::Audio::GameSounds
