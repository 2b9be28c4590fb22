#pragma once

#include "board/visuals/board/VisualSystem.h"

namespace BoardEngine {

// What the dynamic tutorials show on the board.
class IDynamicTutorialVisuals {
public:
    virtual ~IDynamicTutorialVisuals() = default;
};

// Keeps the dynamic-tutorial visuals of the board's session for the tutorials that use them.
class VisualDynamicTutorialSystem final : public VisualSystem {
public:
    VisualDynamicTutorialSystem() = default;
    VisualDynamicTutorialSystem(const VisualDynamicTutorialSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& /*gameBoard*/, VisualBoard& /*visualBoard*/) override {}
    void InjectVisuals(IDynamicTutorialVisuals* dynamicTutorialVisuals) { visuals_ = dynamicTutorialVisuals; }
    IDynamicTutorialVisuals* Visuals() const { return visuals_; }

private:
    IDynamicTutorialVisuals* visuals_ = nullptr;
};

} // namespace BoardEngine
