#include "board/rules/window/WindowTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/window/Window.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterWindowComponents(PieceComponentFactories& components) {
    components.Register("Window", [](const Hashtable&) { return std::make_shared<Window>(); });
}

namespace LevelJson {

void RegisterWindowStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<WindowState>(
        "WindowState",
        {FieldsOf<WindowState>::Member("gi", &WindowState::GroupId),
         FieldsOf<WindowState>::Property("m", &WindowState::IsMiddlePiece, &WindowState::SetIsMiddlePiece)});
}

} // namespace LevelJson

} // namespace BoardEngine
