#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisualSprite;

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class HealthState;
class SoilBlockerSystem;

struct TileSetImage;

// The tile images of soil, one per pattern of same-group side neighbours.
class TileSet final : public Engine::ScriptBehaviour {
public:
    // Board Y grows upwards: Top is the cell at y + 1.
    enum Neighbours : std::int32_t { None = 0, Left = 1, Right = 2, Bottom = 4, Top = 8 };
    static constexpr std::array<std::int32_t, 16> NeighbourSetOptions{0, 1,  2,  4, 8,  3,  5,  9,
                                                                      6, 10, 12, 7, 11, 13, 14, 15};

    TileSet();
    TileSet(const TileSet& other);
    ~TileSet() override;

    std::vector<TileSetImage> images;

    static std::int32_t CalculateNeighbours(Coord coord, const std::vector<Coord>& group);
    const TileSetImage* GetTileSetImageBasedOnGroupOfCoords(Coord coord,
                                                            const std::vector<Coord>& group) const;
};

struct TileSetImage {
    std::int32_t requiredNeighbours = TileSet::None;
    std::string imageName;
    // 1 a square sprite, 0 a long one.
    std::int32_t imageTypeId = 0;
};

// An inner corner of a soil patch: shown where two sides continue but the diagonal cell does not.
struct VisualSoilCorner {
    std::int32_t requiredNeighbours = TileSet::None;
    Engine::Ref<Engine::GameObject> corner;
    Coord checkAdjcentDirection;
};

// One soil cell drawn as part of its patch, with its hit points, cracks and the group's explosion.
class VisualSoilBlocker final : public VisualComponent {
public:
    VisualSoilBlocker() = default;
    VisualSoilBlocker(const VisualSoilBlocker& other)
        : VisualComponent(other), tileSet(other.tileSet), spriteSquare(other.spriteSquare),
          spriteLong(other.spriteLong), pattern(other.pattern), corners(other.corners),
          patternTextureNames(other.patternTextureNames), healthSprites(other.healthSprites),
          effectPivot(other.effectPivot), smallCrackEffect(other.smallCrackEffect),
          crackEffect(other.crackEffect), explosionEffect(other.explosionEffect),
          explosionCrackEffect(other.explosionCrackEffect), explosionSound(other.explosionSound),
          breakSoundEffects(other.breakSoundEffects) {}

    Engine::Ref<TileSet> tileSet;
    Engine::Ref<VisualSprite> spriteSquare;
    Engine::Ref<VisualSprite> spriteLong;
    Engine::Ref<VisualSprite> pattern;
    std::vector<VisualSoilCorner> corners;
    std::vector<std::string> patternTextureNames;
    // Entry i shows at i + 1 hit points.
    std::vector<Engine::Ref<Engine::GameObject>> healthSprites;
    Engine::Ref<Engine::Transform> effectPivot;
    const Engine::GameObject* smallCrackEffect = nullptr;
    const Engine::GameObject* crackEffect = nullptr;
    const Engine::GameObject* explosionEffect = nullptr;
    const Engine::GameObject* explosionCrackEffect = nullptr;
    std::shared_ptr<const AudioCore::SoundEffectAsset> explosionSound;
    // Entry i plays on a hit that leaves i + 1 hit points.
    std::vector<std::shared_ptr<const AudioCore::SoundEffectAsset>> breakSoundEffects;

    void HandleHealthChange(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
    void Draw();
    Engine::Vector3 GetVfxPosition(float addToZ) const;
    void PieceIsBeingRemoved();

protected:
    void OnInitialized() override;

private:
    void Spawn(const Engine::GameObject* effect, Engine::Vector3 at);

    SoilBlockerSystem* soilBlockerSystem_ = nullptr;
    std::int32_t groupId_ = 0;
    bool ignoreInitialParticles_ = false;
    HealthState* healthState_ = nullptr;
};

} // namespace BoardEngine
