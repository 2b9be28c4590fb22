/*
 * Turns recorded GUI calls into draw commands, appended to the caller's list in call order. Each
 * rectangle is first flipped from top-left to bottom-left coordinates, then each control becomes
 * flat or textured quads, a text command, or a frame with text after it. Order is what layers the
 * result: an edge quad comes before its face and the face before its text, so commands must not be
 * reordered. Nothing is kept between calls.
 */
#include "platform/engine/backend/GuiDraw.h"

#include "platform/engine/imgui/GUI.h"
#include "platform/engine/render/Texture2D.h"

#include <sstream>

namespace Engine {
namespace {

const Color kButtonFace{0.32f, 0.32f, 0.34f, 0.95f};
const Color kButtonEdge{0.55f, 0.55f, 0.58f, 1.0f};
const Color kFieldFace{0.08f, 0.08f, 0.09f, 0.95f};
const Color kFieldEdge{0.45f, 0.45f, 0.48f, 1.0f};
const Color kFocusEdge{0.45f, 0.65f, 1.0f, 1.0f};
constexpr float kEdge = 1.0f;

// Multiplies channel by channel, so a white base yields the call's own colour. With a call alpha
// of 1, a disabled button face goes from 0.95 to 0.475.
Color Tint(Color c, const GUICall& call) {
    Color t(c.r * call.color.r, c.g * call.color.g, c.b * call.color.b, c.a * call.color.a);
    // A disabled control is drawn faded, as the player cannot use it.
    if (!call.enabled) t.a *= 0.5f;
    return t;
}

// A GUI rectangle (top left, y down) in the draw list's screen space (bottom left, y up).
Rect ToScreen(const Rect& r, float screenHeight) {
    // The rectangle's height is subtracted too, because its origin moves from the top edge to the
    // bottom one: on a 1080 high screen, y 10 with height 30 becomes 1040.
    return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

DrawCommand Quad(const Rect& screenRect, const std::shared_ptr<Texture2D>& texture, Color color) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Geometry;
    cmd.source = "GUI";
    cmd.texture = texture;
    const Rect& r = screenRect;
    const Vector2 p[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int base = static_cast<int>(cmd.vertices.size());
    for (int i = 0; i < 4; ++i)
        cmd.vertices.push_back({p[i], color, uv[i]});
    // Two triangles share the diagonal from bottom left to top right; the indices follow the
    // corner order of p and uv, so all three must change together.
    for (int i : {0, 1, 2, 0, 2, 3})
        cmd.indices.push_back(base + i);
    return cmd;
}

void Frame(const Rect& r, Color face, Color edge, std::vector<DrawCommand>& out) {
    const auto white = Texture2D::whiteTexture();
    out.push_back(Quad(r, white, edge));
    // The face is inset by the edge on each side, so 100 by 20 gets a 98 by 18 face. At two pixels
    // or less either way no face would remain, and the edge quad stands alone.
    if (r.width > 2 * kEdge && r.height > 2 * kEdge)
        out.push_back(
            Quad({r.x + kEdge, r.y + kEdge, r.width - 2 * kEdge, r.height - 2 * kEdge}, white, face));
}

// Breaks the text into lines that fit the width by the style's metric (words longer than a line
// stay whole).
std::vector<std::string> Lines(const std::string& text, const GUIStyle& style, float width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (!style.wordWrap) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line takes its word unmeasured; otherwise an overlong first word would push
            // a blank line ahead of itself.
            if (!line.empty() && style.CalcSize(candidate).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for a blank paragraph, which keeps its empty line when wrapping.
        lines.push_back(line);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

void AddText(const Rect& screenRect, const std::string& text, const GUIStyle& style, Color color,
             std::vector<DrawCommand>& out) {
    if (text.empty() || color.a <= 0.0f) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.source = "GUI";
    cmd.lines = Lines(text, style, screenRect.width);
    cmd.fontSize = static_cast<float>(style.EffectiveFontSize());
    cmd.lineHeight = cmd.fontSize * UI::Text::kLineHeightPerEm;
    const bool bold =
        style.fontStyle == UI::FontStyle::Bold || style.fontStyle == UI::FontStyle::BoldAndItalic;
    const bool italic =
        style.fontStyle == UI::FontStyle::Italic || style.fontStyle == UI::FontStyle::BoldAndItalic;
    for (const auto& line : cmd.lines)
        cmd.runs.push_back({{line, color, cmd.fontSize, bold, italic}});
    // Relies on alignment values running row by row, three to a row, in HAlign and VAlign order: 5
    // gives column 2 (Right) and row 1 (Middle).
    const int a = static_cast<int>(style.alignment);
    cmd.hAlign = static_cast<DrawCommand::HAlign>(a % 3);
    cmd.vAlign = static_cast<DrawCommand::VAlign>(a / 3);
    cmd.color = color;
    cmd.rect = screenRect;
    // Cuts off words too long to wrap and lines beyond the rectangle's height.
    cmd.clip = screenRect;
    out.push_back(std::move(cmd));
}

} // namespace

void AppendGuiCommands(const std::vector<GUICall>& calls, float screenHeight, std::vector<DrawCommand>& out) {
    for (const GUICall& call : calls) {
        const Rect r = ToScreen(call.rect, screenHeight);
        switch (call.kind) {
        case GUICall::Kind::Texture:
            out.push_back(Quad(r, call.texture, Tint(Color::white, call)));
            break;
        case GUICall::Kind::Label:
            AddText(r, call.text, call.style, Tint(Color::white, call), out);
            break;
        case GUICall::Kind::Button:
            Frame(r, Tint(kButtonFace, call), Tint(kButtonEdge, call), out);
            AddText({r.x + 2, r.y, r.width - 4, r.height}, call.text, call.style, Tint(Color::white, call),
                    out);
            break;
        case GUICall::Kind::TextField:
            Frame(r, Tint(kFieldFace, call), Tint(call.focused ? kFocusEdge : kFieldEdge, call), out);
            // The caret is joined on before wrapping, so it counts towards the width, and it gets
            // an empty focused field past AddText's early return.
            AddText({r.x + 4, r.y, r.width - 8, r.height}, call.focused ? call.text + "|" : call.text,
                    call.style, Tint(Color::white, call), out);
            break;
        }
    }
}

} // namespace Engine
