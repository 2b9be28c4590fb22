#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace KorvaneModules::Tweening {
class Tweener;
}

namespace BoardEngine {

class VisualFireworksSystem;

// The fireworks box: closed while more than one hit point is left; the hit down to the last one
// bursts it open, within the board's budget of box bursts.
class VisualFireworksBox final : public VisualComponent {
public:
    VisualFireworksBox() = default;
    VisualFireworksBox(const VisualFireworksBox& other)
        : VisualComponent(other), hitEffects(other.hitEffects), boxObject(other.boxObject) {}

    std::vector<const Engine::GameObject*> hitEffects;
    Engine::Ref<Engine::GameObject> boxObject;

    void UpdateView();
    // A seed for the burst's particles, from the engine's random source.
    static std::uint32_t GetSeed();

protected:
    void OnInitialized() override;

private:
    void OnWasHit();

    VisualFireworksSystem* visualFireworksSystem_ = nullptr;
};

// The opened box's look: shown at exactly one hit point, popping in as the view is bound.
class VisualFireworksSpawner final : public VisualComponent {
public:
    VisualFireworksSpawner() = default;
    VisualFireworksSpawner(const VisualFireworksSpawner& other)
        : VisualComponent(other), sprite(other.sprite), tweener(other.tweener) {}

    Engine::Ref<Engine::GameObject> sprite;
    Engine::Ref<KorvaneModules::Tweening::Tweener> tweener;

    void UpdateView();

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
