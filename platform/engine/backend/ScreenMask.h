#pragma once

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/render/SpriteMaskInteraction.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

// The masks one camera draws, as triangles in screen pixels. There is no stencil in SDL's
// renderers, so masking cuts the masked geometry itself: a triangle is clipped to each mask
// triangle it meets (inside) or has each of them subtracted as a convex piece (outside). Colours
// and texture coordinates are interpolated along the cuts, so what is left looks as before.
class ScreenMask {
public:
    ScreenMask();
    ~ScreenMask();
    ScreenMask(ScreenMask&&) noexcept;
    ScreenMask& operator=(ScreenMask&&) noexcept;

    // Any winding; a triangle without area is left out.
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c);
    bool empty() const { return triangles_.empty(); }
    // No masks again; the room stays for the next camera's.
    void Clear() { triangles_.clear(); }

    // Cuts the command's triangles to what the interaction leaves visible. Text and commands that
    // are not geometry are left whole. The cutting works in room the mask keeps for the next.
    void Apply(DrawCommand& command, SpriteMaskInteraction interaction);

private:
    struct Triangle {
        std::array<Vector2, 3> points; // counter-clockwise
        Vector2 min;
        Vector2 max;
    };
    struct Room;
    std::vector<Triangle> triangles_;
    std::unique_ptr<Room> room_;
    Vector2 min_{0.0f, 0.0f};
    Vector2 max_{0.0f, 0.0f};
};

} // namespace Engine
