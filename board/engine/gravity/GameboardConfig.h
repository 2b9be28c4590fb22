#pragma once

#include <memory>
#include <string_view>

namespace BoardEngine {

// The board's motion tuning: fall parameters in cells and seconds, and the merge time in seconds.
class IGameboardConfig {
public:
    virtual ~IGameboardConfig() = default;
    virtual float Acceleration() const = 0;
    virtual float StartSpeed() const = 0;
    virtual float MaxSpeed() const = 0;
    virtual float NewPieceSpeedInheritance() const = 0;
    virtual float StackedPieceFallDelay() const = 0;
    virtual float MergeDuration() const = 0;
};

class GameboardConfig final : public IGameboardConfig {
public:
    static constexpr const char* RESOURCE_PATH = "GameBoard/GameboardConfig";
    static constexpr const char* ASSET_NAME = "GameboardConfig";

    float acceleration = 40.0f;
    float startSpeed = 6.0f;
    float maxSpeed = 20.0f;
    float newPieceSpeedInheritance = 1.0f;
    float stackedPieceFallDelay = 0.04f;
    float mergeDuration = 0.25f;

    float Acceleration() const override { return acceleration; }
    float StartSpeed() const override { return startSpeed; }
    float MaxSpeed() const override { return maxSpeed; }
    float NewPieceSpeedInheritance() const override { return newPieceSpeedInheritance; }
    float StackedPieceFallDelay() const override { return stackedPieceFallDelay; }
    float MergeDuration() const override { return mergeDuration; }

    // Keys missing, mistyped or not finite keep their defaults, with a logged error.
    static std::shared_ptr<GameboardConfig> FromJson(std::string_view json);
    // "GameBoard/GameboardConfig" from the resources; the defaults, with a logged error, when it is
    // missing or not an object.
    static std::shared_ptr<GameboardConfig> Load();
};

// The board's one source of motion tuning: the "GameBoard/GameboardConfig" asset.
class GameboardConfigGetter {
public:
    std::shared_ptr<IGameboardConfig> Get() const { return GameboardConfig::Load(); }
};

} // namespace BoardEngine
