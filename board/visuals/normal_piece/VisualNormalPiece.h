#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "platform/engine/core/BlockPool.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VisualSprite;

namespace BoardEngine {
class ColorableState;
class IGravitySystem;
class ClusterSystem;
class FormationSettings;
class IPiece;
class MatchableState;

struct ColorableColorInfoRemake {
    MatchColors colorType = MatchColors::None;
    std::string normalspriteName;
    Engine::Color hitEffectTint = Engine::Color::white;
};

// Which icon sprite each colour shows, in which theme.
class VisualNormalPieceSettings {
public:
    std::shared_ptr<SpriteCollection> normalPieceCollection = std::make_shared<SpriteCollection>();
    std::string activeTheme;
    std::vector<ColorableColorInfoRemake> colorableNames;

    std::optional<std::string> GetSpriteName(MatchColors colorType) const;
    Engine::Color GetHitEffectTint(MatchColors colorType) const;
};

} // namespace BoardEngine

// The icon of a normal piece: its colour, the level's theme and the power piece its group earns.
class VisualNormalPiece final : public BoardEngine::VisualComponent {
public:
    VisualNormalPiece() = default;
    VisualNormalPiece(const VisualNormalPiece& other)
        : VisualComponent(other), hitEffect(other.hitEffect), mainSprite_(nullptr),
          settings_(other.settings_) {}

    // Spawned in front of the piece, with its colours, whenever it is hit; may be unset.
    const Engine::GameObject* hitEffect = nullptr;

    void SetMainSprite(VisualSprite* sprite) { mainSprite_ = sprite; }
    void SetSettings(std::shared_ptr<const BoardEngine::VisualNormalPieceSettings> settings) {
        settings_ = std::move(settings);
    }
    const std::string& IconName() const { return iconName_; }
    void SetIconName(std::string name) { iconName_ = std::move(name); }
    BoardEngine::MatchColors Color() const;
    void MarkIconToBeUpdated() { mustUpdateIcon_ = true; }
    bool IconUpdatePending() const { return mustUpdateIcon_; }
    void ForceVisualColor(BoardEngine::MatchColors colors);
    void ForceVisualIconSprite(const std::string& spriteName, float delay);
    std::string GetColorableColorName() const;
    std::string GetSpriteName() const;
    std::string GetPowerPieceName() const;
    // The per-frame step: a pending forced icon counts down, a marked icon is recomputed.
    void Tick(float deltaTime);

protected:
    void OnInitialized() override;
    void Update() override;

private:
    void UpdateSprites();
    void OnHit();
    VisualSprite* MainSprite();

    VisualSprite* mainSprite_ = nullptr;
    std::shared_ptr<const BoardEngine::VisualNormalPieceSettings> settings_;
    BoardEngine::ColorableState* colorState_ = nullptr;
    BoardEngine::MatchableState* matchableState_ = nullptr;
    bool mustUpdateIcon_ = false;
    bool forceIcons_ = false;
    float forceIconDelay_ = 0.0f;
    std::string forceSpriteName_;
    std::string iconName_;
};

namespace BoardEngine {

// Every normal piece's icon part, by piece.
class VisualNormalPieceSystem final : public VisualSystem {
public:
    static constexpr const char* NormalPieceId = "n";
    VisualNormalPieceSystem() = default;
    VisualNormalPieceSystem(const VisualNormalPieceSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { subscriptions_.clear(); }
    VisualNormalPiece* Get(IPiece* piece) const;
    std::vector<VisualNormalPiece*> All() const;

private:
    void Added(IPiece* piece);

    VisualBoard* visualBoard_ = nullptr;
    std::map<IPiece*, VisualNormalPiece*> visualNormalPieces_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Refreshes the icons after the clusters change, holding back while pieces fall; with the
// board's formation settings asking for it, a cluster whose pieces fell a moment ago waits too.
class VisualClusteringSystem final : public VisualSystem {
public:
    VisualClusteringSystem() = default;
    VisualClusteringSystem(const VisualClusteringSystem& other)
        : VisualSystem(other), maxDirtyTime(other.maxDirtyTime),
          cooldownAfterGravityState(other.cooldownAfterGravityState) {}

    float maxDirtyTime = 0.15f;
    float cooldownAfterGravityState = 0.15f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { subscriptions_.clear(); }
    bool IsDirty() const { return isDirty_; }
    // One pass of the refresh at engine time `now`.
    void Refresh(float now);

protected:
    void Update() override;

private:
    VisualNormalPieceSystem* normalPieces_ = nullptr;
    ClusterSystem* clusterSystem_ = nullptr;
    IGravitySystem* gravitySystem_ = nullptr;
    const FormationSettings* formationSettings_ = nullptr;
    // A falling piece's entry comes and goes with it: its node comes from the block pool.
    std::map<IPiece*, float, std::less<IPiece*>, Engine::PoolAllocator<std::pair<IPiece* const, float>>>
        cooldowns_;
    bool isDirty_ = false;
    float dirtyTime_ = 0.0f;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
