/*
 * Works out what UI graphics draw and what a pointer hits, and lays out label text as styled runs.
 * For drawing, a graphic's material and its mesh each pass through the enabled modifiers on its
 * object, and the material may end as a cached copy that tests the stencil of the masks above.
 * Text is parsed into styled code points, wrapped into lines by counted characters and merged into
 * runs, which stay cached until something the layout reads changes. Measuring strips the same
 * tags, but neither wraps nor looks at size tags.
 */
#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Engine::UI {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}
RectTransform* Mask::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go != nullptr;) {
        for (const auto& component : go->components()) {
            // A disabled canvas does not end the search; the walk goes on to the ones above it.
            if (auto* c = ComponentCasts::As<Canvas>(component.get()); c != nullptr && c->enabled()) return c;
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool Graphic::Raycast(Vector3 canvasWorldPoint) const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || !rect->ContainsWorldPoint(canvasWorldPoint)) return false;
    // A graphic that is not maskable ignores the masks above it for hits, as it does for the
    // stencil in GetModifiedMaterial.
    if (!maskable_) return true;
    // Every mask above (and a mask on this object itself) must contain the point too.
    for (const GameObject* go = gameObject(); go != nullptr;) {
        const auto* mask = go->GetComponent<Mask>();
        const auto* rectMask = go->GetComponent<RectMask2D>();
        if ((mask != nullptr && mask->enabled()) || (rectMask != nullptr && rectMask->enabled())) {
            const auto* maskRect = go->GetComponent<RectTransform>();
            if (maskRect != nullptr && !maskRect->ContainsWorldPoint(canvasWorldPoint)) return false;
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return true;
}

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    // One material shared by all graphics without their own. GetModifiedMaterial puts its stencil
    // state on a copy, since writing it here would change every one of them.
    static const auto material = [] {
        auto m = std::make_shared<Material>(Shader::Find("UI/Default"));
        m->SetName("Default UI Material");
        m->SetInt(kStencil, 0);
        m->SetInt(kStencilComp, 8); // always
        m->SetInt(kStencilOp, 0);
        m->SetInt(kStencilWriteMask, 255);
        m->SetInt(kStencilReadMask, 255);
        m->SetInt(kColorMask, 15);
        return m;
    }();
    return material;
}

std::shared_ptr<Material> Graphic::materialForRendering() {
    std::shared_ptr<Material> m = material_ ? material_ : defaultGraphicMaterial();
    // Without an object there is no component list to walk, so the graphic applies its own step
    // directly. Otherwise it is found in the loop below as one of the components.
    if (gameObject() == nullptr) return GetModifiedMaterial(m);
    // The modifiers in the object's order, found where they stand: every drawn frame asks.
    const auto& components = gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* modifier = ComponentCasts::As<IMaterialModifier>(components[i].get());
        if (modifier == nullptr) continue;
        // Modifiers are found by interface, so whether one can be disabled has to be asked by a
        // cast. One that is not a Behaviour has no enabled state and always runs.
        if (auto* behaviour = dynamic_cast<Behaviour*>(modifier); behaviour && !behaviour->enabled())
            continue;
        m = modifier->GetModifiedMaterial(m);
    }
    return m;
}

int Graphic::StencilDepth() const {
    int depth = 0;
    if (gameObject() == nullptr) return 0;
    // Starts at the parent: a Mask on the graphic's own object does not count, so the graphic that
    // goes with a mask is tested only against the masks further up. RectMask2D takes no stencil
    // bit and is not counted.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        const auto* mask = t->GetComponent<Mask>();
        if (mask != nullptr && mask->enabled()) ++depth;
    }
    return depth;
}

std::shared_ptr<Material> Graphic::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    // Held to 8 because each mask takes one bit of the stencil: 8 masks give the bits 255, and
    // deeper nesting is drawn as depth 8.
    const int depth = maskable_ ? std::min(StencilDepth(), 8) : 0;
    if (depth == 0 || !baseMaterial) {
        maskMaterial_.reset();
        maskSource_.reset();
        return baseMaterial;
    }
    // The copy is kept from frame to frame and made again only for another base material or depth.
    // Holding the base in maskSource_ keeps it alive, so a new material cannot turn up at the same
    // address and be taken for the old one.
    if (!maskMaterial_ || maskSource_ != baseMaterial || maskDepth_ != depth) {
        maskMaterial_ = std::make_shared<Material>(*baseMaterial);
        maskMaterial_->SetName(baseMaterial->name() + " (stencil)");
        maskMaterial_->SetDontSave(true);
        maskSource_ = baseMaterial;
        maskDepth_ = depth;
    }
    // Inside every mask above: the stencil holds all their bits; the graphic only tests it.
    const int bits = (1 << depth) - 1;
    maskMaterial_->SetInt(kStencil, bits);
    maskMaterial_->SetInt(kStencilComp, 3); // equal
    maskMaterial_->SetInt(kStencilOp, 0);   // keep
    maskMaterial_->SetInt(kStencilReadMask, bits);
    maskMaterial_->SetInt(kStencilWriteMask, 0);
    maskMaterial_->SetInt(kColorMask, 15);
    return maskMaterial_;
}

bool Graphic::HasCustomMesh() const {
    return gameObject() != nullptr && gameObject()->GetComponent<IMeshModifier>() != nullptr;
}

// Corners run from bottom left by way of top left to bottom right, with UVs from 0 to 1 alongside,
// and the two triangles share the diagonal from vertex 0 to 2. The colour goes in without the
// canvas groups' alpha, which DrawnColor applies.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Color32 c(color_);
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {0, 0, 0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {0, 1, 0, 0});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {1, 1, 0, 0});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {1, 0, 0, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::FillMesh(VertexHelper& vh) {
    // Cleared here as well, so that an override of OnPopulateMesh that only adds vertices still
    // starts from an empty mesh.
    vh.Clear();
    OnPopulateMesh(vh);
    if (gameObject() == nullptr) return;
    for (auto* modifier : gameObject()->GetComponents<IMeshModifier>()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(modifier); behaviour && !behaviour->enabled())
            continue;
        modifier->ModifyMesh(vh);
    }
}

Color Graphic::DrawnColor() const {
    Color c = color_;
    // Multiplies, so a colour at alpha 0.5 in a group at 0.5 is drawn at 0.25. The stored colour
    // is left as it was.
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

void Graphic::NoteMeasureChange() {
    if (GameObject* go = gameObject()) go->NoteLayoutChange();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const auto& s = overrideSprite();
    auto* rect = rectTransform();
    if (!s || rect == nullptr) return;
    // Both anchors are brought to one point first, so that the size delta is the whole size and
    // not an addition to a stretched span. A sprite 128 wide with a multiplier of 2 becomes 64
    // wide.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(
        {s->rect().width / pixelsPerUnitMultiplier_, s->rect().height / pixelsPerUnitMultiplier_});
}

float Image::preferredWidth() const {
    const auto& s = overrideSprite();
    return s ? s->rect().width / pixelsPerUnitMultiplier_ : 0.0f;
}
float Image::preferredHeight() const {
    const auto& s = overrideSprite();
    return s ? s->rect().height / pixelsPerUnitMultiplier_ : 0.0f;
}

void RawImage::SetNativeSize() {
    auto* rect = rectTransform();
    if (!texture_ || rect == nullptr) return;
    rect->SetAnchorMax(rect->anchorMin());
    // Only the part of the texture that is shown counts: 256 pixels with a UV width of 0.5 make
    // the rectangle 128 wide.
    rect->SetSizeDelta({static_cast<float>(texture_->width()) * uvRect_.width,
                        static_cast<float>(texture_->height()) * uvRect_.height});
}

namespace {

bool IsTagName(const std::string& tag) {
    static const char* const kTags[] = {
        "b",    "i",       "u",         "s",         "color",       "size",   "material",
        "quad", "sprite",  "font",      "align",     "alpha",       "mark",   "sub",
        "sup",  "link",    "style",     "voffset",   "line-height", "cspace", "mspace",
        "nobr", "noparse", "lowercase", "uppercase", "smallcaps",   "indent", "margin",
        "pos",  "space",   "width",     "rotate",    "gradient"};
    // Reduces the tag to its bare name before comparing: "/color" and "color=#ff0000" both become
    // "color". The comparison is case-sensitive, so "B" is not a tag.
    std::string name = tag;
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    name = name.substr(0, name.find_first_of("= "));
    return std::ranges::any_of(kTags, [&](const char* t) { return name == t; });
}

} // namespace

std::string Text::StripTags(const std::string& text, const std::string& spriteGlyph) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // A '<' with no '>' after it, or with an unknown name between them, is copied as
            // ordinary text, one byte at a time.
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                if (IsTagName(tag)) {
                    // Only the opening form leaves a glyph: "/sprite" does not begin with "sprite"
                    // and vanishes like the other tags.
                    if (tag.rfind("sprite", 0) == 0 || tag.rfind("quad", 0) == 0) out += spriteGlyph;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

int Text::CodePointCount(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte
    // letter such as C3 A9 counts once.
    return static_cast<int>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Text::VisibleText() const {
    return richText_ ? StripTags(text_) : text_;
}

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    // getline gives nothing for the empty line after a final break, so it is added here: "a\n"
    // makes two lines, and an empty text makes one.
    if (lines.empty() || (!text.empty() && text.back() == '\n')) lines.emplace_back();
    return lines;
}

} // namespace

// An estimate by character count: the longest line in code points times a fixed advance at the
// label's own size. Wrapping and size tags do not enter into it.
float Text::preferredWidth() const {
    int longest = 0;
    for (const auto& line : SplitLines(VisibleText()))
        longest = std::max(longest, CodePointCount(line));
    return static_cast<float>(longest) * kAdvancePerEm * static_cast<float>(fontSize_);
}

float Text::preferredHeight() const {
    // An empty text takes no height, although SplitLines would report one line for it.
    if (text_.empty()) return 0.0f;
    const auto lines = static_cast<float>(SplitLines(VisibleText()).size());
    return lines * kLineHeightPerEm * static_cast<float>(fontSize_) * lineSpacing_;
}

namespace {

struct Style {
    // Empty while no colour tag applies, which leaves the colour to whoever draws the run.
    std::optional<Color> color;
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const Style&) const = default;
};

// One code point of the visible text with the style it is drawn in.
struct StyledChar {
    // One UTF-8 sequence, or the whole placeholder of a sprite, which therefore counts as a single
    // character when lines are wrapped.
    std::string bytes;
    Style style;
};
using StyledLine = std::vector<StyledChar>;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    // The two lengths allowed are '#' with three or four pairs of digits, so the loop can read two
    // at a time without running past the end. "#ff8000" gives 1, 128/255 (about 0.5) and 0, with
    // alpha left at 1.
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
            const int hi = HexDigit(value[i]);
            const int lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"black", Color::black},
        {"blue", Color::blue},
        {"green", Color::green},
        {"red", Color::red},
        {"white", Color::white},
        {"yellow", Color(1.0f, 0.92f, 0.016f, 1.0f)},
        {"orange", Color(1.0f, 0.5f, 0.0f, 1.0f)},
        {"purple", Color(0.63f, 0.13f, 0.94f, 1.0f)},
    };
    for (const auto& [name, color] : kNames) {
        if (value == name) return color;
    }
    return std::nullopt;
}

std::optional<int> ParseSize(const std::string& value, int base) {
    if (value.empty()) return std::nullopt;
    const bool percent = value.back() == '%';
    const std::string digits = percent ? value.substr(0, value.size() - 1) : value;
    // Digits only, so signs and fractions are refused; at most six of them keeps stol from going
    // out of range.
    if (digits.empty() || digits.size() > 6 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const long n = std::stol(digits);
    // A percentage is of the label's own size, not of an enclosing size tag: "150%" on a base of
    // 14 gives 21. The result is held to 1 to 512, so "0" becomes 1.
    const long size = percent ? static_cast<long>(base) * n / 100 : n;
    return static_cast<int>(std::clamp(size, 1L, 512L));
}

// The text as styled code points, split into its lines. Tags that are not understood are
// dropped without changing the style, as a closing tag without its opening one is.
std::vector<StyledLine> StyledLines(const std::string& text, bool rich, Style base) {
    std::vector<StyledLine> lines(1);
    // Colours and sizes are stacks, so a closing tag brings back the enclosing value: in
    // "<color=red>a<color=blue>b</color>c</color>" the c is red again. Bold and italic need only a
    // count of open tags.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
    auto current = [&] {
        Style s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        // The label's own style is a floor: a closing tag cannot make a bold label's text plain.
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    auto put = [&](std::string bytes) {
        // A line break is not stored as a character; it only opens the next line. Open tags carry
        // over, since the stacks are not touched.
        if (bytes == "\n") {
            lines.emplace_back();
        } else {
            lines.back().push_back({std::move(bytes), current()});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                // StripTags decides what counts as a tag, so layout and measuring agree on it:
                // what comes back unchanged is no tag and falls through to be put as text.
                const std::string plain = Text::StripTags("<" + tag + ">");
                if (plain.empty() || plain != "<" + tag + ">") {
                    const bool closing = !tag.empty() && tag[0] == '/';
                    const std::string body = closing ? tag.substr(1) : tag;
                    const std::size_t eq = body.find('=');
                    // The name ends at the first '=' or space, whichever comes first; npos is the
                    // largest value, so min also works when one is absent. "size=20" gives "size"
                    // and "20".
                    const std::string name = body.substr(0, std::min(eq, body.find(' ')));
                    const std::string value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
                    if (name == "b") {
                        bold = std::max(0, bold + (closing ? -1 : 1));
                    } else if (name == "i") {
                        italic = std::max(0, italic + (closing ? -1 : 1));
                    } else if (name == "color") {
                        if (closing) {
                            if (!colors.empty()) colors.pop_back();
                        } else if (auto c = ParseColor(value)) {
                            colors.push_back(*c);
                        }
                    } else if (name == "size") {
                        if (closing) {
                            if (!sizes.empty()) sizes.pop_back();
                        } else if (auto n = ParseSize(value, base.size)) {
                            sizes.push_back(*n);
                        }
                    } else if (!plain.empty()) {
                        put(plain); // a sprite: its placeholder glyph
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // Takes the lead byte and its continuation bytes together, so a character is never split
        // between two entries.
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        put(text.substr(i, n));
        i += n;
    }
    return lines;
}

bool IsSpace(const StyledChar& c) {
    // Only single-byte white space breaks a line; a no-break space takes two bytes in UTF-8 and
    // stays inside its word. The cast matters because isspace is undefined for negative values.
    return c.bytes.size() == 1 && std::isspace(static_cast<unsigned char>(c.bytes[0])) != 0;
}

// Neighbours in the same style join into one run, so the drawing side gets as few pieces as the
// styles allow. An empty line gives no runs.
std::vector<TextRun> ToRuns(const StyledLine& line) {
    std::vector<TextRun> runs;
    for (const auto& c : line) {
        if (runs.empty() || runs.back().color != c.style.color || runs.back().fontSize != c.style.size ||
            runs.back().bold != c.style.bold || runs.back().italic != c.style.italic) {
            runs.push_back({"", c.style.color, c.style.size, c.style.bold, c.style.italic});
        }
        runs.back().text += c.bytes;
    }
    return runs;
}

} // namespace

// The result refers to the cached layout, so it holds only until a later call lays the text out
// again.
const std::vector<std::vector<TextRun>>& Text::WrappedRuns() const {
    const RectTransform* rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    const bool wraps = horizontalOverflow_ != HorizontalWrapMode::Overflow && rect != nullptr;
    // -1 stands for not wrapping, so that switching the overflow mode also shows up as a changed
    // width in the key below.
    const float width = wraps ? rect->rect().width : -1.0f;
    // Laid out again only when what the layout reads changed: a still label costs a comparison.
    if (layoutKey_ && layoutKey_->text == text_ && layoutKey_->fontSize == fontSize_ &&
        layoutKey_->fontStyle == fontStyle_ && layoutKey_->richText == richText_ &&
        layoutKey_->width == width)
        return layout_;
    // LayOutOneRun writes into layout_ itself when it answers true. On false it has not touched
    // it, and the full layout replaces it.
    if (!LayOutOneRun(rect)) layout_ = LayOut(rect);
    // In place: a counter that changes every frame keeps the room of its key's text.
    if (!layoutKey_) layoutKey_.emplace();
    layoutKey_->text = text_;
    layoutKey_->fontSize = fontSize_;
    layoutKey_->fontStyle = fontStyle_;
    layoutKey_->richText = richText_;
    layoutKey_->width = width;
    return layout_;
}

bool Text::LayOutOneRun(const RectTransform* rect) const {
    // One line of the label's own style: no line break, no tag, and, where it wraps, words one
    // space apart that fit the width together. LayOut gives such a text back whole as one run; here
    // it goes into the room of the layout before, so that a counter's new number allocates nothing.
    if (text_.find('\n') != std::string::npos || (richText_ && text_.find('<') != std::string::npos))
        return false;
    if (horizontalOverflow_ != HorizontalWrapMode::Overflow && rect != nullptr && !text_.empty()) {
        const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
        // LayOut drops white space at the ends of a line and joins words with single spaces, so a
        // text that has more would not come back whole. Since the last character is now known not
        // to be a space, reading text_[i + 1] below stays inside the text.
        if (space(text_.front()) || space(text_.back())) return false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (space(text_[i]) && (text_[i] != ' ' || space(text_[i + 1]))) return false;
        }
        // The same sum as in LayOut, and the two must stay alike: otherwise a label would break
        // differently depending on which path laid it out.
        const float advance = kAdvancePerEm * static_cast<float>(fontSize_);
        const auto perLine =
            static_cast<std::size_t>(std::max(1, static_cast<int>(rect->rect().width / advance)));
        // Counted as LayOut splits it: a stray continuation byte at the start is a character too.
        const bool strayStart = (static_cast<unsigned char>(text_.front()) & 0xC0) == 0x80;
        if (static_cast<std::size_t>(CodePointCount(text_)) + (strayStart ? 1 : 0) > perLine) return false;
    }
    layout_.resize(1);
    std::vector<TextRun>& runs = layout_.front();
    // An empty text is one line without runs, as LayOut gives it.
    if (text_.empty()) {
        runs.clear();
        return true;
    }
    runs.resize(1);
    TextRun& run = runs.front();
    run.text.assign(text_);
    // The run may still hold values from the layout before, so each field is written, the colour
    // included.
    run.color.reset();
    run.fontSize = fontSize_;
    run.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    run.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    return true;
}

std::vector<std::vector<TextRun>> Text::LayOut(const RectTransform* rect) const {
    const Style base{std::nullopt, fontSize_,
                     fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic,
                     fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic};
    const auto lines = StyledLines(text_, richText_, base);
    std::vector<std::vector<TextRun>> out;
    if (horizontalOverflow_ == HorizontalWrapMode::Overflow || rect == nullptr) {
        for (const auto& line : lines)
            out.push_back(ToRuns(line));
        return out;
    }
    // Words split at white space and joined by one space, a line holding as many characters as
    // fit the width at the label's own size.
    const float advance = kAdvancePerEm * static_cast<float>(fontSize_);
    const auto perLine =
        static_cast<std::size_t>(std::max(1, static_cast<int>(rect->rect().width / advance)));
    for (const auto& line : lines) {
        StyledLine current;
        std::size_t i = 0;
        while (true) {
            while (i < line.size() && IsSpace(line[i]))
                ++i;
            if (i >= line.size()) break;
            StyledLine word;
            while (i < line.size() && !IsSpace(line[i]))
                word.push_back(line[i++]);
            // The first word on a line is taken whatever its length: a word longer than the width
            // overflows and is not broken.
            if (current.empty()) {
                // With room for 11, "hello brave" fits exactly (5 + 1 + 5) and "world" goes to the
                // next line; with room for 10, each word gets its own.
                current = std::move(word);
            } else if (current.size() + 1 + word.size() <= perLine) {
                // The space takes the style of the character before it, so it extends that run
                // instead of starting one of its own.
                current.push_back({" ", current.back().style});
                current.insert(current.end(), word.begin(), word.end());
            } else {
                out.push_back(ToRuns(current));
                current = std::move(word);
            }
        }
        // Puts out the last line, and for a blank source line an empty one, so that blank lines
        // keep their place.
        out.push_back(ToRuns(current));
    }
    return out;
}

// The same lines with the styles dropped; it goes through WrappedRuns and so shares its cache.
std::vector<std::string> Text::WrappedLines() const {
    std::vector<std::string> out;
    for (const auto& runs : WrappedRuns()) {
        std::string line;
        for (const auto& run : runs)
            line += run.text;
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace Engine::UI
