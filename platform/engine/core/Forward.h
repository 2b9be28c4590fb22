#pragma once

// The engine core's types that other packages name without needing their definition (a pointer,
// a reference, a declared parameter): included instead of declaring them by hand in each file.

namespace Engine {
class Component;
class GameObject;
class Object;
class Scene;
class Transform;
} // namespace Engine
