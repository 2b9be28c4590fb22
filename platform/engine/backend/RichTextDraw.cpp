#include "platform/engine/backend/RichTextDraw.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

} // namespace

std::vector<DrawCommand> RichTextDrawCommands(const UI::RichTextLabel& label, Rect screenRect, float alpha) {
    std::vector<DrawCommand> commands;
    FrameScratch scratch;
    RichTextDrawCommands(label, screenRect, alpha, commands, scratch);
    return commands;
}

void RichTextDrawCommands(const UI::RichTextLabel& label, Rect screenRect, float alpha,
                          std::vector<DrawCommand>& commands, FrameScratch& scratch) {
    const auto* rt = UI::RectTransform::Of(label.gameObject());
    const Rect local = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    const float sx = local.width > 0.0f ? screenRect.width / local.width : 1.0f;
    const float sy = local.height > 0.0f ? screenRect.height / local.height : 1.0f;
    auto toScreen = [&](Vector3 v) {
        return Vector2{screenRect.xMin() + (v.x - local.xMin()) * sx,
                       screenRect.yMin() + (v.y - local.yMin()) * sy};
    };
    const auto& info = label.textInfo();
    // White space has no quad of its own: the spaces met since the last glyph, so a run that goes
    // on past them keeps them (drawn as two runs, "Your name" lost its space to the font's widths).
    // A glyph no font has breaks the run: it is left undrawn.
    std::size_t gap = 0;
    float gapEms = 0.0f;
    bool gapJoins = false;
    for (const auto& ch : info.characterInfo) {
        if (!ch.isVisible) {
            const bool space = ch.character == U' ' || ch.character == U'\t' || ch.character == 0xA0 ||
                               ch.character == 0x3000;
            gapJoins = gapJoins && space;
            ++gap;
            gapEms += UI::RichTextLabel::AdvancePerEm(ch.character);
            continue;
        }
        const std::string skipped = gapJoins ? std::string(gap, ' ') : std::string();
        const float skippedEms = gapEms;
        gap = 0;
        gapEms = 0.0f;
        gapJoins = true;
        const auto m = static_cast<std::size_t>(ch.materialReferenceIndex);
        if (m >= info.meshInfo.size()) continue;
        const auto& mesh = info.meshInfo[m];
        const auto first = static_cast<std::size_t>(ch.vertexIndex);
        if (first + 4 > mesh.vertices.size() || first + 4 > mesh.colors32.size()) continue;
        Vector2 p[4];
        for (std::size_t i = 0; i < 4; ++i)
            p[i] = toScreen(mesh.vertices[first + i]);
        Color color = mesh.colors32[first];
        color.a *= alpha;
        if (color.a <= 0.0f) continue;
        if (ch.isSprite) {
            const auto sprite = label.ResolveSprite(ch.spriteName);
            if (!sprite) continue;
            DrawCommand& cmd = commands.emplace_back(scratch.NewCommand());
            cmd.source = label.gameObject()->name();
            cmd.kind = DrawCommand::Kind::Geometry;
            cmd.texture = sprite->texture();
            const Vector4 uv = sprite->uvRect();
            const int base = 0;
            const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
            for (int i = 0; i < 4; ++i)
                cmd.vertices.push_back({p[i], color, uvs[i]});
            for (int i : {0, 1, 2, 0, 2, 3})
                cmd.indices.push_back(base + i);
            continue;
        }
        Vector2 lo = p[0];
        Vector2 hi = p[0];
        for (const Vector2& q : p) {
            lo = Vector2::Min(lo, q);
            hi = Vector2::Max(hi, q);
        }
        // The quad is one em high: its left edge's length on screen is the glyph's size, scale
        // included. Not the bounding box's height: a tilted quad's grows with its width, and
        // the letters of a bent word would each be drawn at a size of their own.
        const float size = (p[1] - p[0]).magnitude();
        if (size < 0.5f) continue;
        // Neighbouring glyphs of one line and look are drawn as one run, which the font spaces
        // (and kerns) itself; a glyph moved on its own (a bent title) is centred in its quad.
        if (!commands.empty()) {
            DrawCommand& run = commands.back();
            const bool sameLook = run.kind == DrawCommand::Kind::Text &&
                                  run.source == label.gameObject()->name() && run.color == color &&
                                  std::abs(run.fontSize - size) < 0.01f;
            // The skipped spaces took their own advances; `size` is one em high on screen.
            const float skippedWidth = skipped.empty() ? 0.0f : skippedEms * size * (sx / sy);
            if (sameLook && std::abs(run.rect.yMin() - lo.y) < 0.5f &&
                std::abs(run.rect.xMax() + skippedWidth - lo.x) < 0.5f) {
                run.lines[0] += skipped + Utf8(ch.character);
                run.runs[0][0].text = run.lines[0];
                run.rect = Rect::MinMaxRect(run.rect.xMin(), run.rect.yMin(), hi.x, run.rect.yMax());
                continue;
            }
        }
        DrawCommand& cmd = commands.emplace_back(scratch.NewCommand());
        cmd.source = label.gameObject()->name();
        cmd.kind = DrawCommand::Kind::Text;
        cmd.lines.push_back(Utf8(ch.character));
        cmd.runs.emplace_back().push_back({cmd.lines[0], color, size, false, false});
        cmd.fontSize = size;
        cmd.lineHeight = size * UI::RichTextLabel::kLineHeightPerEm;
        cmd.hAlign = DrawCommand::HAlign::Center;
        cmd.vAlign = DrawCommand::VAlign::Middle;
        cmd.color = color;
        cmd.rect = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
}

} // namespace Engine
