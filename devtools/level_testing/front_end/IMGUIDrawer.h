#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/imgui/GUI.h"

#include <string>

namespace BoardEngineLevelTesting {

// The base of the tester's immediate-mode drawers: a switch of its own that greys out and
// disables the drawer's controls, apart from the engine's enabling of the component.
class IMGUIDrawer : public Engine::ScriptBehaviour {
public:
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool IsEnabledForInput() const { return enabled_; }

    // One GUI pass: the GUI's enabled state follows the switch while DrawGUI runs.
    void OnGUI();

protected:
    virtual void DrawGUI() = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool enabled_ = true;
    Engine::Subscription drawer_;
};

// `style` with its font shrunk, when needed, so that one line of `text` fits inside `rect` with a
// small margin by the GUI's text metric: a screen-sized font is too big for a long label on a
// narrow button. Never below `minimumSize`, nor above the style's own size.
Engine::GUIStyle FitToRect(Engine::GUIStyle style, const std::string& text, const Engine::Rect& rect,
                           int minimumSize = 8);

} // namespace BoardEngineLevelTesting
