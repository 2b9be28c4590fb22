#pragma once

#include "board/engine/formations/BaseCoordFormation.h"
#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class HealthState;
class VisualPiece;
class WindowState;
class WindowSystem;

// Decides, inside an element of a window look, whether one object of it shows.
class BaseVisualWindowGroupElementExtension : public Engine::ScriptBehaviour {
public:
    virtual void Initialize(VisualPiece* visualPiece) { visualPiece_ = visualPiece; }
    virtual void UpdateVisuals() = 0;
    VisualPiece* GetVisualPiece() const { return visualPiece_; }

protected:
    BaseVisualWindowGroupElementExtension() = default;
    BaseVisualWindowGroupElementExtension(const BaseVisualWindowGroupElementExtension& other)
        : ScriptBehaviour(other) {}

private:
    VisualPiece* visualPiece_ = nullptr;
};

// Shows its object only when no listed offset, diagonals included, is a neighbour in the window.
class BlacklistVisualWindowGroupElementExtension final : public BaseVisualWindowGroupElementExtension {
public:
    BlacklistVisualWindowGroupElementExtension() = default;
    BlacklistVisualWindowGroupElementExtension(const BlacklistVisualWindowGroupElementExtension& other)
        : BaseVisualWindowGroupElementExtension(other), neighborBlacklist(other.neighborBlacklist) {}

    CoordFormation1x1 neighborBlacklist;

    void Initialize(VisualPiece* visualPiece) override;
    void UpdateVisuals() override;

private:
    WindowSystem* windowSystem_ = nullptr;
    WindowState* windowState_ = nullptr;
};

// Shows its object only when every listed neighbour exists with one of the allowed hit points.
class NeighborHPVisualWindowGroupElementExtension final : public BaseVisualWindowGroupElementExtension {
public:
    NeighborHPVisualWindowGroupElementExtension() = default;
    NeighborHPVisualWindowGroupElementExtension(const NeighborHPVisualWindowGroupElementExtension& other)
        : BaseVisualWindowGroupElementExtension(other), neighbors(other.neighbors),
          allowedNeighborHPs(other.allowedNeighborHPs) {}

    CoordFormation1x1 neighbors;
    std::vector<std::int32_t> allowedNeighborHPs;

    void Initialize(VisualPiece* visualPiece) override;
    void UpdateVisuals() override;

private:
    WindowSystem* windowSystem_ = nullptr;
    WindowState* windowState_ = nullptr;
};

// Plays one skeletal animation the first time its element shows.
class SpineVisualWindowGroupElementExtension final : public BaseVisualWindowGroupElementExtension {
public:
    SpineVisualWindowGroupElementExtension() = default;
    SpineVisualWindowGroupElementExtension(const SpineVisualWindowGroupElementExtension& other)
        : BaseVisualWindowGroupElementExtension(other), skeletonAnimation(other.skeletonAnimation),
          animation(other.animation) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    std::string animation;

    void Initialize(VisualPiece* visualPiece) override;
    void UpdateVisuals() override;
    bool HasPlayedAnimation() const { return hasPlayedAnimation_; }
    bool IsPlaying() const { return fiber_ != nullptr && !fiber_->IsTerminated(); }

protected:
    void OnDestroy() override {
        if (fiber_ != nullptr) fiber_->Terminate();
    }

private:
    Fibers::Routine PlayAnimation();

    bool hasPlayedAnimation_ = false;
    std::unique_ptr<Fibers::Fiber> fiber_;
};

// One object of a window look, shown at one hit-point value.
class VisualWindowGroupElement : public Engine::ScriptBehaviour {
public:
    VisualWindowGroupElement() = default;
    VisualWindowGroupElement(const VisualWindowGroupElement& other)
        : ScriptBehaviour(other), hp(other.hp), extensions(other.extensions) {}

    std::int32_t hp = 0;
    std::vector<Engine::Ref<BaseVisualWindowGroupElementExtension>> extensions;

    void Initialize(VisualPiece* visualPiece);
    void UpdateVisuals(std::int32_t currentHp);
};

// Carries extra objects for the editor's previews; at play it is a plain element.
class ExtraElementsVisualWindowGroupElement final : public VisualWindowGroupElement {
public:
    struct ExtraElement {
        CoordFormation1x1 NeighborBlacklist;
        Engine::Ref<Engine::GameObject> Obj;
    };

    ExtraElementsVisualWindowGroupElement() = default;
    ExtraElementsVisualWindowGroupElement(const ExtraElementsVisualWindowGroupElement& other)
        : VisualWindowGroupElement(other), extraElements(other.extraElements) {}

    std::vector<ExtraElement> extraElements;
};

// The look of a window piece with one shape of neighbourhood.
class VisualWindowGroup final : public Engine::ScriptBehaviour {
public:
    VisualWindowGroup() = default;
    VisualWindowGroup(const VisualWindowGroup& other)
        : ScriptBehaviour(other), neighbors(other.neighbors), elements(other.elements) {}

    CoordFormation1x1 neighbors;
    std::vector<Engine::Ref<VisualWindowGroupElement>> elements;

    bool MatchesFormation(const std::unordered_set<Coord>& formationNeighbors) const;
    void Initialize(VisualPiece* visualPiece);
    void SetToHP(std::int32_t hp);
};

// A window piece's view: the look made for its place in the window, showing its hit points, and
// the breaking of each layer it loses.
class VisualWindow final : public VisualComponent {
public:
    struct HPBreakEffect {
        std::int32_t HP = 0;
        std::vector<const Engine::GameObject*> Effects;
    };

    VisualWindow() = default;
    VisualWindow(const VisualWindow& other)
        : VisualComponent(other), windowGroups(other.windowGroups), hpBreakEffects(other.hpBreakEffects),
          middleDestroyEffect(other.middleDestroyEffect) {}

    std::vector<Engine::Ref<VisualWindowGroup>> windowGroups;
    std::vector<HPBreakEffect> hpBreakEffects;
    const Engine::GameObject* middleDestroyEffect = nullptr;

    void UpdateHitPoints(std::int32_t currentHitPoints);
    // A neighbour in the window changed its hit points.
    void NeighborUpdated();
    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
    void PlayBreakEffect(std::int32_t hp);
    const std::vector<const Engine::GameObject*>& GetBreakEffect(std::int32_t hp) const;
    void OnPieceRemoved();
    void PlayMiddleDestroyEffect();
    VisualWindowGroup* ActiveGroup() const { return activeGroup_; }

protected:
    void OnInitialized() override;

private:
    void Spawn(const Engine::GameObject& effect, float z);

    WindowState* windowState_ = nullptr;
    HealthState* healthState_ = nullptr;
    VisualWindowGroup* activeGroup_ = nullptr;
};

// A sound for each new hit-point value of a window piece.
class VisualWindowSFX final : public VisualComponent {
public:
    struct HitPointsSFX {
        std::int32_t NewHP = 0;
        std::shared_ptr<const AudioCore::SoundEffectAsset> SFX;
    };

    VisualWindowSFX() = default;
    VisualWindowSFX(const VisualWindowSFX& other)
        : VisualComponent(other), hitPointsSFX(other.hitPointsSFX) {}

    std::vector<HitPointsSFX> hitPointsSFX;

    std::shared_ptr<const AudioCore::SoundEffectAsset> GetSFX(std::int32_t newHitPoints) const;

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
