#pragma once

#include <memory>

namespace BoardEngine::AudioCore {
class ISoundEffectAsset;
}

namespace BoardEngine {

// What board views play their sounds through.
class IGameBoardSoundPlayer {
public:
    virtual ~IGameBoardSoundPlayer() = default;
    virtual void Play(std::shared_ptr<const AudioCore::ISoundEffectAsset> sound) = 0;
};

// Stands in while a visual board has no sound-effect system.
class NullSoundPlayer final : public IGameBoardSoundPlayer {
public:
    void Play(std::shared_ptr<const AudioCore::ISoundEffectAsset> /*sound*/) override {}
};

} // namespace BoardEngine
