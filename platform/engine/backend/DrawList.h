#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

struct DrawVertex {
    Vector2 position; // screen pixels from the bottom-left
    Color color = Color::white;
    Vector2 uv;
};

// A stretch of a text line in one style, in screen pixels.
struct DrawTextRun {
    std::string text;
    Color color = Color::white;
    float fontSize = 0.0f;
    bool bold = false;
    bool italic = false;
};

// One thing to draw, already in screen pixels and in order. Geometry is triangles (textured or
// flat); text is lines laid out in a rectangle.
struct DrawCommand {
    enum class Kind { Clear, Geometry, Text };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Kind kind = Kind::Geometry;
    std::string source; // the game object it came from, for tests and debugging
    std::shared_ptr<Texture2D> texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<std::string> lines;
    std::vector<std::vector<DrawTextRun>> runs; // the lines again, styled by their rich-text tags
    float fontSize = 0.0f;
    float lineHeight = 0.0f;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    Color color = Color::white;
    Rect rect; // the clear area, or the text's rectangle
    std::optional<Rect> clip;
    // From a renderer or graphic of ambient motion: a change to it alone does not wake a resting
    // window.
    bool ambient = false;
    // A cover over the commands before it (a dialog's dimmer): what the window shows is a dialog.
    bool covers = false;
    // Commands drawn right after this one, with its clip unless they have their own.
    std::vector<DrawCommand> parts;
};

struct FrameRoom;

// The room a window's frames draw in: the commands a draw list gave back (with the room their
// vertices, indices, texts and names took) and every list a frame's drawing fills and empties
// again (draw order, cameras, masks, sort). Whoever draws frames owns one and hands it to each
// DrawList::Build, which starts by emptying the frame's lists; the room stays, so a frame like the
// one before allocates nothing. A scratch serves one thread at a time; lists built with it give
// their commands back to it while it lives and simply free them after.
class FrameScratch {
public:
    FrameScratch();
    ~FrameScratch();
    FrameScratch(const FrameScratch&) = delete;
    FrameScratch& operator=(const FrameScratch&) = delete;

    // An empty command, with the room of one a list gave back (drawing code starts each from here).
    DrawCommand NewCommand();
    // Gives a command that will not be drawn back to the next lists.
    void Recycle(DrawCommand&& command);

    // What the drawing code keeps there (its type is the drawing code's own).
    FrameRoom& room() { return *room_; }

private:
    friend struct DrawList;
    std::shared_ptr<FrameRoom> room_;
};

// What the scene looks like this frame, independent of any backend: for each base camera in
// depth order its clear, its renderers and then its overlay stack's (each culled by the
// camera's mask and sorted by sorting layer, order in layer, then distance), camera-space
// canvases with their camera, and screen overlays last.
struct DrawList {
    std::vector<DrawCommand> commands;

    DrawList() = default;
    DrawList(const DrawList&) = default;
    DrawList(DrawList&&) noexcept = default;
    DrawList& operator=(const DrawList&) = default;
    DrawList& operator=(DrawList&& other) noexcept;
    ~DrawList();

    // The frame drawn in `scratch`'s room; the list gives its commands back there when it goes.
    static DrawList Build(FrameScratch& scratch);
    // The same in a room of its own, made for this list and gone with the call: a one-off picture
    // (tests, a screenshot) that allocates as a window's first frame does.
    static DrawList Build();
    // The sources in order, for tests.
    std::vector<std::string> Sources() const;

private:
    // Where the commands go back to, while it lives.
    std::weak_ptr<FrameRoom> room_;
};

} // namespace Engine
