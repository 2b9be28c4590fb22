#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisualSprite;

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class VisualNormalPieceSettings;

// A small icon standing for a piece type, set up with the colour, hit points and line of the
// pieces a spawner makes. The base shows its template's look unchanged.
class VisualPieceIndicator : public Engine::ScriptBehaviour {
public:
    VisualPieceIndicator() = default;
    VisualPieceIndicator(const VisualPieceIndicator& other)
        : ScriptBehaviour(other), pieceId(other.pieceId) {}

    // The piece type the icon stands for.
    std::string pieceId;
    const std::string& Definition() const { return pieceId; }

    virtual void InitializeColor(MatchColors /*colors*/) {}
    virtual void InitializeHealth(std::int32_t /*hitPoints*/) {}
    virtual void InitializeDirection(LineAttackFormationTypes::Direction /*direction*/) {}
};

class VisualNormalPieceIndicator final : public VisualPieceIndicator {
public:
    VisualNormalPieceIndicator() = default;
    VisualNormalPieceIndicator(const VisualNormalPieceIndicator& other)
        : VisualPieceIndicator(other), mainSprite(other.mainSprite), settings(other.settings) {}

    Engine::Ref<VisualSprite> mainSprite;
    std::shared_ptr<const VisualNormalPieceSettings> settings;

    void InitializeColor(MatchColors colors) override;
};

class VisualRocketIndicator final : public VisualPieceIndicator {
public:
    VisualRocketIndicator() = default;
    VisualRocketIndicator(const VisualRocketIndicator& other)
        : VisualPieceIndicator(other), horizontalSprite(other.horizontalSprite),
          verticalSprite(other.verticalSprite) {}

    Engine::Ref<Engine::GameObject> horizontalSprite;
    Engine::Ref<Engine::GameObject> verticalSprite;

    void InitializeDirection(LineAttackFormationTypes::Direction direction) override;
};

// One collection of objects per hit-point count, the first for one hit point.
class VisualHealthObjectIndicator final : public VisualPieceIndicator {
public:
    struct ObjectCollection {
        std::vector<Engine::Ref<Engine::GameObject>> objectsToEnable;
        const std::vector<Engine::Ref<Engine::GameObject>>& ObjectsToEnable() const {
            return objectsToEnable;
        }
    };

    VisualHealthObjectIndicator() = default;
    VisualHealthObjectIndicator(const VisualHealthObjectIndicator& other)
        : VisualPieceIndicator(other), healthObjects(other.healthObjects) {}

    std::vector<ObjectCollection> healthObjects;

    // Outside 1 to the number of collections every object stays hidden.
    void InitializeHealth(std::int32_t hitPoints) override;
};

class VisualSpineIndicator final : public VisualPieceIndicator {
public:
    VisualSpineIndicator() = default;
    VisualSpineIndicator(const VisualSpineIndicator& other)
        : VisualPieceIndicator(other), spine(other.spine), skinsData(other.skinsData),
          healthAnimations(other.healthAnimations) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    ColorableSpineHelper skinsData;
    // The pose for each hit-point count, the first for one hit point.
    std::vector<std::string> healthAnimations;

    void InitializeColor(MatchColors colors) override;
    void InitializeHealth(std::int32_t hitPoints) override;
};

class VisualSpriteIndicator final : public VisualPieceIndicator {
public:
    struct ColoredSpriteData {
        MatchColors colors = MatchColors::None;
        std::string spriteName;
    };

    VisualSpriteIndicator() = default;
    VisualSpriteIndicator(const VisualSpriteIndicator& other)
        : VisualPieceIndicator(other), healthPivots(other.healthPivots), colorSprites(other.colorSprites),
          mainColoredSprite(other.mainColoredSprite) {}

    // One pivot per hit-point count, the first for one hit point.
    std::vector<Engine::Ref<VisualSprite>> healthPivots;
    std::vector<ColoredSpriteData> colorSprites;
    Engine::Ref<VisualSprite> mainColoredSprite;

    void InitializeColor(MatchColors colors) override;
    void InitializeHealth(std::int32_t hitPoints) override;
};

// The icons of one spawn point, side by side under one container, their skeletons held still.
class VisualSpawnIndicator final : public Engine::ScriptBehaviour {
public:
    VisualSpawnIndicator() = default;
    VisualSpawnIndicator(const VisualSpawnIndicator& other)
        : ScriptBehaviour(other), piecesContainer(other.piecesContainer), pieceScale(other.pieceScale) {}

    Engine::Ref<Engine::Transform> piecesContainer;
    Engine::Vector3 pieceScale{0.4f, 0.4f, 1.0f};

    void AddVisualPieceIndicator(VisualPieceIndicator& indicator);
    // Lets the icons' skeletons play again.
    void ResetGoalPieces();
    const std::vector<VisualPieceIndicator*>& VisualPieceIndicators() const { return visualPieceIndicators_; }

private:
    static void ApplyAnimationSetup(VisualPieceIndicator& indicator, float timeScale);

    std::vector<VisualPieceIndicator*> visualPieceIndicators_;
};

} // namespace BoardEngine
