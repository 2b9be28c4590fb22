#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Input.h"

namespace Engine::UI {

// The input an event system reads its touches from: the platform's Input unless a subclass
// filters it.
class BaseInput : public ScriptBehaviour {
public:
    BaseInput() = default;
    BaseInput(const BaseInput&) = default;

    virtual int touchCount() { return Input::touchCount(); }
    virtual Touch GetTouch(int index) { return Input::GetTouch(index); }
};

// The event system's pointer source. With an input override set, the event system reads touches
// through it instead of Input.
class StandaloneInputModule final : public Behaviour {
public:
    StandaloneInputModule() = default;
    StandaloneInputModule(const StandaloneInputModule&) = default;

    BaseInput* inputOverride() const { return inputOverride_.get(); }
    void SetInputOverride(BaseInput* input) { inputOverride_ = input; }

private:
    Ref<BaseInput> inputOverride_;
};

// Routes pointer input to the graphics of its canvas; switched off, the canvas takes no pointer
// input. A canvas without one takes input as before.
class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
};

} // namespace Engine::UI
