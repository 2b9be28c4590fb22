/*
 * Decodes a level's JSON text on first request and keeps the outcome, and looks levels up by index
 * either with an exception or with a false return.
 */
#include "game/world_toolkit/BaseLevelAsset.h"

#include "core/json/JsonSerializer.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::GameWorldToolkit {

const std::shared_ptr<LevelData>& BaseLevelAsset::GetLevelData() {
    // Once set, the decoded level is returned even if the text changes, until OnAfterDeserialize
    // drops it.
    if (levelDataObjects_) return levelDataObjects_;
    if (!levelDataJSON || levelDataJSON->empty()) {
        levelDataObjects_ = std::make_shared<LevelData>();
        return levelDataObjects_;
    }
    // Stands when decoding gives null without throwing; an exception replaces it with its own
    // text.
    std::string problem = "not a level object";
    try {
        levelDataObjects_ = JsonSerializer::Decode<std::shared_ptr<LevelData>>(*levelDataJSON);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!levelDataObjects_) {
        Engine::Debug::LogError("Level '" + name_ + "' could not be read: " + problem);
        levelDataObjects_ = std::make_shared<LevelData>();
    }
    return levelDataObjects_;
}

const std::shared_ptr<BaseLevelAsset>& SimpleLevelDatabase::Get(int index) const {
    if (index < 0 || index >= Count()) {
        throw System::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the "
            "size of the collection.");
    }
    return levels[static_cast<std::size_t>(index)];
}

bool SimpleLevelDatabase::TryGet(int index, std::shared_ptr<BaseLevelAsset>& level) const {
    level = nullptr;
    if (index < 0 || index >= Count()) return false;
    level = levels[static_cast<std::size_t>(index)];
    // A slot within range may hold null, which counts as not found here, while Get returns it as
    // it is.
    return level != nullptr;
}

} // namespace KorvaneModules::GameWorldToolkit
