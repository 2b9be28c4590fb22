#pragma once

namespace Engine {

// Base of the markers that tell authoring tools how to show a serialised field; nothing reads
// them while the game runs.
class FieldDecoratorAttribute {
public:
    virtual ~FieldDecoratorAttribute() = default;
};

} // namespace Engine
