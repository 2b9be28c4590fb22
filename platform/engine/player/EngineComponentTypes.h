#pragma once

namespace Engine {

// Registers the engine's own component types (render, UI, animation, skeletal, audio) by their
// class names, so templates and game code can add them by name and instantiating a live object
// copies them. The Player calls it when a run starts; calling it again changes nothing.
void RegisterEngineComponentTypes();

} // namespace Engine
