#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Vector2.h"

namespace BoardEngine {

// Shows and hides one part of a view; showing again whenever the component is enabled.
class VisualPieceHider final : public Engine::ScriptBehaviour {
public:
    VisualPieceHider() = default;
    VisualPieceHider(const VisualPieceHider& other) : ScriptBehaviour(other) {}
    Engine::GameObject* pivot = nullptr;
    void Hide();
    void Show();

protected:
    void OnEnable() override { Show(); }
};

// Hides its object (or its own) as soon as the piece's death sequence starts.
class VisualHideOnDeathSequence final : public VisualComponent {
public:
    VisualHideOnDeathSequence() = default;
    VisualHideOnDeathSequence(const VisualHideOnDeathSequence& other)
        : VisualComponent(other), enableOnInit(other.enableOnInit) {}
    Engine::GameObject* objectToHide = nullptr;
    bool enableOnInit = false;
    void HideNow();

protected:
    void OnInitialized() override;

private:
    Engine::GameObject* Target() const;
};

// A rectangle for laying out piece graphics, scaled and turned around its pivot.
class VisualLayoutElement final : public Engine::Component {
public:
    static constexpr float HalvedPi = 1.5707964f;
    VisualLayoutElement() = default;
    VisualLayoutElement(const VisualLayoutElement&) = default;

    Engine::Vector2 Size() const { return size_; }
    void SetSize(Engine::Vector2 size) { size_ = size; }
    Engine::Vector2 Pivot() const { return pivot_; }
    void SetPivot(Engine::Vector2 pivot) { pivot_ = pivot; }
    void ScaleAroundPivot(Engine::Vector2 newSize);
    void ScaleAroundPivot(Engine::Vector2 newSize, Engine::Vector2 customPivot);
    void RotateAroundPivot(float rotationInDegrees);
    void RotateAroundPivot(float rotationInDegrees, Engine::Vector2 customPivot);
    Engine::Vector2 PivotPosition() const;

private:
    void PlacePivotAt(Engine::Vector2 q);

    Engine::Vector2 size_{1.0f, 1.0f};
    Engine::Vector2 pivot_{0.5f, 0.5f};
};

} // namespace BoardEngine
