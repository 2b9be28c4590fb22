#pragma once

#include "board/engine/board/IGameBoardSetupRepository.h"

#include <memory>
#include <string_view>

namespace BoardEngine {

struct PreGamePowerUpSpawnSettings;

// The board's built-in settings object ("EngineSettings"): the tuning records the board and its
// flows read by type. Besides its own records it holds the booster and lightning settings of their
// own files, so one object answers a board's booster questions.
class GameBoardSettings final : public IGameBoardSetupRepository {
public:
    static constexpr const char* ResourcePath = "EngineSettings";

    // Unusable values are logged and keep their defaults.
    static std::shared_ptr<GameBoardSettings> FromJson(std::string_view json);

    // When the pre-level power-ups drop, after the board has settled.
    const PreGamePowerUpSpawnSettings& PreGamePowerUpSpawn() const;
    const GameBoardSetupRepository& Records() const { return records_; }

protected:
    void* Find(std::type_index type) const override { return records_.FindByType(type); }

private:
    GameBoardSetupRepository records_;
};

} // namespace BoardEngine
