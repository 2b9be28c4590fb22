/*
 * Records requests for sounds and effects instead of carrying them out, and finds effect instances
 * in the scene for tests that keep the real pool. The sound factory notes a name whenever a player
 * is made and hands back a player that does nothing. The pool notes the template, place and layer
 * of a request and returns no instance. Both logs only grow, in call order, and tests read them
 * straight from public vectors.
 */
#pragma once

// What element views ask of the board's sound player and effects pool, recorded for tests.

#include "board/visuals/board/BoardEffect.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace ElementViewsTesting {

// Behaves like a player that never starts: it has no clip and never reports that it is playing, so
// code that polls it sees silence straight after Play. Its signal can be subscribed to but is not
// raised here.
class SilentPlayer final : public BoardEngine::AudioCore::ISoundEffectPlayer {
public:
    Engine::Signal<const BoardEngine::AudioCore::ISoundEffectAsset&>& EffectPlayed() override {
        return played_;
    }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    void Play(float) override {}
    void PlaySequential() override {}
    void Stop() override {}
    void Unload() override {}

private:
    Engine::Signal<const BoardEngine::AudioCore::ISoundEffectAsset&> played_;
};

// The names of the sounds the board plays, in order; inject it into the board's sound system.
class SoundNames final : public BoardEngine::AudioCore::IAudioPlayerFactory {
public:
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const BoardEngine::AudioCore::ISoundEffectAsset> asset) override {
        // The name is taken when the player is created, not when it plays, so playing twice on one
        // player adds one entry. A null asset or one of another type is logged as "?", which keeps
        // one entry for each player made.
        const auto* named = dynamic_cast<const BoardEngine::AudioCore::SoundEffectAsset*>(asset.get());
        names.push_back(named != nullptr ? named->name : "?");
        return std::make_shared<SilentPlayer>();
    }
    std::shared_ptr<BoardEngine::AudioCore::IMusicPlayer>
    CreateMusicPlayer(std::shared_ptr<const BoardEngine::AudioCore::IMusicAsset>) override {
        return nullptr;
    }
    Engine::Signal<const std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>&>&
    PlayerCreated() override {
        return created_;
    }
    std::vector<std::string> names;

private:
    Engine::Signal<const std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>&> created_;
};

// A pool that keeps the spawn requests instead of spawning.
class SpawnLog final : public BoardEngine::IVisualBoardPool {
public:
    struct Spawned {
        // Points at the caller's template without owning it, and serves as its identity in Count.
        const Engine::GameObject* effect;
        Engine::Vector3 at;
        int layer;
    };
    BoardEngine::BoardEffect* SpawnEffectInstance(const Engine::GameObject& effect, Engine::Vector3 at,
                                                  int layer,
                                                  const std::function<void(BoardEngine::BoardEffect&)>&,
                                                  BoardEngine::EffectParameters) override {
        // The initialiser is not called and the parameters are dropped, since there is no instance
        // to apply them to. Callers get null and have to cope with it.
        spawned.push_back({&effect, at, layer});
        return nullptr;
    }
    BoardEngine::BoardEffect*
    SpawnEffectInstanceInWorldSpace(const Engine::GameObject& effect, Engine::Vector3 at, int layer,
                                    const std::function<void(BoardEngine::BoardEffect&)>& init,
                                    BoardEngine::EffectParameters parameters) override {
        // The position is logged as given, without conversion, so an entry does not tell whether
        // it was meant in world or local space.
        return SpawnEffectInstance(effect, at, layer, init, std::move(parameters));
    }
    void Destroy(Engine::GameObject*) override {}
    void Remove(Engine::GameObject*) override {}
    void ResetEffects() override {}
    void PrewarmEffect(const Engine::GameObject*, int) override {}
    // Compares templates by address, so two templates that share a name are counted apart.
    std::size_t Count(const Engine::GameObject* effect) const {
        std::size_t n = 0;
        for (const Spawned& s : spawned)
            n += s.effect == effect ? 1 : 0;
        return n;
    }
    std::vector<Spawned> spawned;
};

// The running instances of an effect template under the visual board, as the real pool spawned them.
inline std::vector<const BoardEngine::BoardEffect*> Running(const Engine::GameObject& boardRoot,
                                                            const Engine::GameObject* effect) {
    std::vector<const BoardEngine::BoardEffect*> found;
    // A view without an effect template yields an empty list rather than a null dereference on the
    // name below.
    if (effect == nullptr) return found;
    // The test is "starts with", which allows instances to carry a suffix after the template's
    // name. A template named "Hit" would also match instances of "HitBig".
    for (const BoardEngine::BoardEffect* e : boardRoot.GetComponentsInChildren<BoardEngine::BoardEffect>())
        if (e->gameObject()->name().rfind(effect->name(), 0) == 0) found.push_back(e);
    return found;
}

} // namespace ElementViewsTesting
