#pragma once

#include "platform/engine/core/Forward.h"

namespace BoardEngine::GoalTemplates {

// Below the goal templates' resource folder.
constexpr const char* StaticFolder = "Static/";
constexpr const char* FlyingFolder = "Flying/";
// An element's own flying piece, registered by its views' templates; it wins over the plain one.
constexpr const char* ElementFlyingFolder = "FlyingElement/";
constexpr const char* SlotPath = "VisualGoals/Slot";
// A vertical goal panel on a camera canvas; its host sets the canvas's camera.
constexpr const char* WidgetPath = "VisualGoals/GoalWidget";
constexpr const char* SafeFrameMaskPath = "VisualBoard/SafeFrameMask";

// The goal, camera, reveal and darkening systems' component types, and the goal templates (one
// static and one flying per catalogued piece id, the slot and the panel). Safe to call again.
void Register();
// The board-wide systems of goals, camera, reveal and darkening on the "VisualBoard" template.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);

} // namespace BoardEngine::GoalTemplates
