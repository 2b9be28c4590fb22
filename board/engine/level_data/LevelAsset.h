#pragma once

#include "board/engine/level_data/LevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class ILevelAsset {
public:
    virtual ~ILevelAsset() = default;
    virtual const std::string& ContentHash() const = 0;
    virtual const std::string& Name() const = 0;
    // Decoded on first read and shared by every reader; none for a text that cannot be read.
    virtual std::shared_ptr<BoardEngine::LevelData> LevelData() = 0;
    virtual bool HasTag(const std::string& tag) const = 0;
    virtual std::vector<std::string> Tags() const = 0;
};

// One level: its text, content hash and tags.
class LevelAsset : public ILevelAsset {
public:
    LevelAsset() = default;
    LevelAsset(std::string name, std::string levelDataJSON, std::string contentHash = "",
               std::vector<std::string> tags = {})
        : levelDataJSON(std::move(levelDataJSON)), contentHash(std::move(contentHash)), tags(std::move(tags)),
          name_(std::move(name)) {}
    ~LevelAsset() override = default;

    std::string levelDataJSON;
    std::string contentHash;
    std::vector<std::string> tags;

    const std::string& ContentHash() const override { return contentHash; }
    const std::string& Name() const override { return name_; }
    std::shared_ptr<BoardEngine::LevelData> LevelData() override;
    bool HasTag(const std::string& tag) const override;
    std::vector<std::string> Tags() const override;
    // The asset store reloaded the stored fields: the next read decodes the new text.
    void OnAfterDeserialize() { cache_.reset(); }

private:
    std::string name_;
    std::shared_ptr<BoardEngine::LevelData> cache_;
};

class IPieceDefinitionDatabase;

// Outside input is checked before a board is built from it: the records every level needs, the
// grid's size and the piece ids. Each problem is logged as an error.
struct LevelDataValidator {
    static bool Validate(const LevelData& levelData, const IPieceDefinitionDatabase* definitions);
};

} // namespace BoardEngine
