#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace BoardEngine {

class HealthState;

// A piece that takes several hits shows how many it has left: the sprite for its hit points, set
// when the view is bound and each time they change.
class VisualHitPointsLook final : public VisualComponent {
public:
    VisualHitPointsLook() = default;
    VisualHitPointsLook(const VisualHitPointsLook& other)
        : VisualComponent(other), spriteRenderer(other.spriteRenderer),
          spritesByHitPoints(other.spritesByHitPoints) {}

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    // The first for one hit point left, the next for two, and so on; more than the list holds
    // shows the last.
    std::vector<std::shared_ptr<Engine::Sprite>> spritesByHitPoints;

protected:
    void OnInitialized() override;

private:
    void Show(std::int32_t hitPoints);
};

} // namespace BoardEngine
