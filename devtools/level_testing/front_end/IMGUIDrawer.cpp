#include "devtools/level_testing/front_end/IMGUIDrawer.h"

#include "platform/engine/imgui/GUI.h"

namespace BoardEngineLevelTesting {

void IMGUIDrawer::OnGUI() {
    Engine::GUI::SetEnabled(enabled_);
    DrawGUI();
    Engine::GUI::SetEnabled(true);
}

void IMGUIDrawer::OnEnable() {
    drawer_ = Engine::GUI::AddDrawer([this] { OnGUI(); });
}

void IMGUIDrawer::OnDisable() {
    drawer_.Reset();
}

} // namespace BoardEngineLevelTesting
