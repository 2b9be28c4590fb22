#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A stretch of a laid-out line in one style: what the rich-text tags "<b>", "<i>",
// "<color=#rrggbb[aa]>" (or a colour name) and "<size=N>" make of it. Without a colour tag the
// run has no colour of its own and takes the label's.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
};

// A text label. The text is kept exactly as set, rich-text tags included; with supportRichText
// the tags are not drawn or measured ("<sprite ...>" measures as one character). Sizes come from
// a fixed metric (each character 0.55 em wide, lines 1.15 em high), so layout is the same
// headless and in a window.
class Text final : public Graphic {
public:
    static constexpr float kAdvancePerEm = 0.55f;
    static constexpr float kLineHeightPerEm = 1.15f;

    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        NoteMeasureChange();
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Measured(fontSize_, size > 0 ? size : 1); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { Measured(richText_, v); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { Measured(lineSpacing_, v); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { bestFit_ = v; }

    // The text as drawn: tags removed under rich text, sprite tags as one placeholder glyph.
    std::string VisibleText() const;
    // Width of the longest line, and height of all lines, unwrapped.
    float preferredWidth() const;
    float preferredHeight() const;
    // The lines as wrapped into the rectangle's width (no wrap with horizontal overflow).
    std::vector<std::string> WrappedLines() const;
    // The same lines as styled runs (one plain run per line without rich text).
    // Kept until the text, its size, style, rich-text setting or the rectangle's width changes.
    const std::vector<std::vector<TextRun>>& WrappedRuns() const;

    // Removes rich-text tags ("<b>", "</color>", "<size=40>", ...); "<sprite ...>" becomes
    // `spriteGlyph`. Text that only looks like a tag ("a < b") stays.
    static std::string StripTags(const std::string& text, const std::string& spriteGlyph = "\xE2\x96\xA1");
    static int CodePointCount(const std::string& text);

private:
    // A setting the preferred size depends on: a change tells the layout.
    template <typename T> void Measured(T& field, T value) {
        if (field == value) return;
        field = value;
        NoteMeasureChange();
    }

    struct LayoutKey {
        std::string text;
        int fontSize;
        FontStyle fontStyle;
        bool richText;
        float width; // -1 without wrapping
    };
    std::vector<std::vector<TextRun>> LayOut(const RectTransform* rect) const;
    // LayOut's answer for a text of one run, made in the room of the layout before; false, with
    // nothing changed, for a text that needs LayOut.
    bool LayOutOneRun(const RectTransform* rect) const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    mutable std::optional<LayoutKey> layoutKey_;
    mutable std::vector<std::vector<TextRun>> layout_;
};

} // namespace Engine::UI
