#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace KorvaneModules::Map {

class MapCameraZoom;

// The story task's button on the map: owned stars over the task's cost, a pulse while the task is
// affordable, a pop when it reappears, a size that follows the zoom.
class MapTaskButton : public Engine::ScriptBehaviour {
public:
    struct Data {
        bool shouldHide = false;
        bool shouldAnimate = false;
        int cost = 0;
        int currentCurrency = 0;
        std::function<void()> click;
    };

    MapTaskButton() = default;
    MapTaskButton(const MapTaskButton& other);

    Engine::Ref<Engine::GameObject> pivot;
    Engine::Ref<Engine::UI::Text> text;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;
    Engine::Color normalColor{1, 1, 1, 1};
    Engine::Ref<Engine::GameObject> notification;
    float wobbleIntensity = 1.1f;
    Engine::AnimationCurve wobbleCurve;
    float wobbleDuration = 0.5f;
    Engine::Ref<MapCameraZoom> cameraZoom;
    Engine::Ref<Engine::GameObject> zoomPivot;
    float minZoomScale = 1.0f;
    float maxZoomScale = 1.0f;
    Engine::AnimationCurve appearCurve;
    float appearDuration = 0.25f;

    void Initialize(Data data);
    void Toggle(bool on);
    void RefreshPosition(Engine::Vector3 position);
    void Click();

    // "min(owned, cost)/cost".
    static std::string CostText(int currentCurrency, int cost);
    bool IsPulsing() const { return !fiber_->IsTerminated(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void ResizeForZoom();
    Fibers::Routine Pulse();
    // The ready pulse plays while the screen waits for the player: the button's pictures and its
    // cost are ambient motion for as long as it pulses.
    void MarkPulsing(bool pulsing);
    Fibers::Routine Appear();

    std::optional<Data> data_;
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> appearFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Vector3 startPivotScale_{1, 1, 1};
    Engine::Subscription zoomed_;
    bool subscribed_ = false;
};

} // namespace KorvaneModules::Map
