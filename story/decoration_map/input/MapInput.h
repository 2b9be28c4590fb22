#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <array>

namespace Engine {
class Camera;
}

namespace KorvaneModules::Map {

class MapCamera;
class MapCameraZoom;
class MapLimits;

// Suspends map input while any system holds a block. Calls must pair; a removal with no block
// left is logged and ignored, so one unpaired call cannot leave the map unblockable.
class MapInputBlocker : public Engine::ScriptBehaviour {
public:
    void AddBlock() { ++systemsBlocking_; }
    void RemoveBlock();
    bool IsBlocked() const { return systemsBlocking_ > 0; }
    int SystemsBlocking() const { return systemsBlocking_; }

private:
    int systemsBlocking_ = 0;
};

// This frame's map touch state. Touches that begin over the UI never reach the map. On a desktop
// a single touch (the mouse) that begins with Alt held stands for two fingers instead: they sit
// either side of where it began, `modifierPinchSpread` pixels apart, and dragging up spreads them
// (zooms in) while dragging down closes them.
class MapInput : public Engine::ScriptBehaviour {
public:
    Engine::Ref<MapInputBlocker> blocker;
    float modifierPinchSpread = 400.0f;

    bool IsClick = false;
    bool IsRelease = false;
    bool IsHolding = false;
    bool IsStartPinching = false;
    bool IsPinching = false;
    Engine::Vector3 Position;
    Engine::Vector3 PinchingMidpoint;
    std::array<Engine::Vector3, 2> PinchingTouchPositions{};

    // Runs one frame of input; also what the engine's Update calls.
    void Tick();
    static bool IsOverUi(Engine::Vector3 screenPoint);

protected:
    void Update() override { Tick(); }

private:
    void SingleTouch();
    void Pinch();
    // Whether the touch is the stand-in for a pinch.
    bool ModifierPinch();
    std::array<Engine::Vector3, 2> ModifierFingers(Engine::Vector3 point) const;

    bool modifierPinch_ = false;
    Engine::Vector3 modifierAnchor_;
};

// Drags the camera with the finger once past a threshold, then lets it glide.
class MapCameraInputMovement : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<MapLimits> mapLimits;
    };

    Engine::Ref<MapCamera> mapCamera;
    Engine::Ref<MapInput> mapInput;
    float inertiaDamping = 0;
    float initialThreshold = 0;

    void Initialize(Data data) { data_ = std::move(data); }
    void Tick(float deltaTime);
    Engine::Vector3 Velocity() const { return velocity_; }

protected:
    void Update() override;

private:
    void Snap() const;

    Data data_;
    Engine::Vector3 dragOrigin_;
    bool movementStarted_ = false;
    Engine::Vector3 velocity_;
    bool thresholdSurpassed_ = false;
};

// Zooms by the change of finger distance, about the pinch point. On a desktop the mouse wheel
// steps the same way about the mouse.
class MapCameraInputZoom : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<MapLimits> mapLimits;
    };

    Engine::Ref<MapInput> mapInput;
    Engine::Ref<MapCameraZoom> cameraZoom;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<MapInputBlocker> inputBlocker;
    // Finger-distance pixels one wheel notch stands for.
    float wheelPixelsPerNotch = 60.0f;

    void Initialize(Data data) { data_ = std::move(data); }
    void Tick(float deltaTime);
    // One pinch step of `delta` pixels about the screen point `pivot`.
    void Step(float delta, Engine::Vector3 pivot, float deltaTime);

protected:
    void Update() override;

private:
    float CurrentDistance() const;

    Data data_;
    float previousFrameDistance_ = 0;
};

} // namespace KorvaneModules::Map
