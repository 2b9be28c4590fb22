#pragma once

#include "game/world_toolkit/LevelData.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::GameWorldToolkit {

// A level stored as JSON, decoded on first use; empty text is an empty level.
class BaseLevelAsset {
public:
    explicit BaseLevelAsset(std::string name = "Level") : name_(std::move(name)) {}
    virtual ~BaseLevelAsset() = default;

    // Authored.
    std::optional<std::string> levelDataJSON;
    bool needSerialization = false;

    const std::string& Name() const { return name_; }
    const std::string& ContentHash() const { return contentHash_; }
    void SetContentHash(std::string hash) { contentHash_ = std::move(hash); }
    // Text that is not a level is logged and read as an empty level.
    const std::shared_ptr<LevelData>& GetLevelData();

    // Authoring hooks; never raised in the game.
    [[nodiscard]] Engine::Subscription SubscribeOnAssetWillSerialize(std::function<void()> h) {
        return OnAssetWillSerialize.Subscribe(std::move(h));
    }
    [[nodiscard]] Engine::Subscription SubscribeOnAssetDeserialized(std::function<void()> h) {
        return OnAssetDeserialized.Subscribe(std::move(h));
    }
    // The engine's serialization callbacks: after loading, the decoded level is forgotten.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { levelDataObjects_.reset(); }

private:
    std::string name_;
    std::string contentHash_;
    std::shared_ptr<LevelData> levelDataObjects_;
    Engine::Signal<> OnAssetWillSerialize;
    Engine::Signal<> OnAssetDeserialized;
};

// The levels of a game in level order.
class SimpleLevelDatabase {
public:
    std::vector<std::shared_ptr<BaseLevelAsset>> levels;

    int Count() const { return static_cast<int>(levels.size()); }
    const std::vector<std::shared_ptr<BaseLevelAsset>>& All() const { return levels; }
    // An argument-out-of-range error outside 0..Count-1.
    const std::shared_ptr<BaseLevelAsset>& Get(int index) const;
    bool TryGet(int index, std::shared_ptr<BaseLevelAsset>& level) const;
};

} // namespace KorvaneModules::GameWorldToolkit
