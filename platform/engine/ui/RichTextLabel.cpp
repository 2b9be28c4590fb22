/*
 * Turns a label's text into a mesh of quads, four vertices per visible character, and decides when
 * that mesh is rebuilt. Setters only mark the label; UpdatePendingMeshes later walks the shared
 * list of live labels and calls ForceMeshUpdate on those that need it. A rebuild preprocesses the
 * text, strips its tags, picks a font for each character, records lines, then places the quads.
 * Only after the new layout is stored do the pre-render handlers run, followed by the static
 * TextChanged signal, so listeners see a finished mesh they may edit until the next layout
 * replaces it.
 */
#include "platform/engine/ui/RichTextLabel.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/FontAsset.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SpriteAsset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace Engine::UI {

namespace {

// Never destroyed: labels of objects that outlive static destruction still unregister.
std::vector<RichTextLabel*>& Live() {
    static auto* labels = new std::vector<RichTextLabel*>();
    return *labels;
}

// Decodes one UTF-8 sequence at `i`, advancing it; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte, fewer as the sequence grows. For C3 A9,
    // extra is 1 and the mask 0x1F, so 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it by itself
        // and a following ASCII letter or '<' is not lost.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Characters listed here get no font and no quad, but apart from the line feed they still move the
// pen in Layout.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x200B || c == 0x3000;
}

// The sprite name of a tag's inside ("sprite name="X"" or "sprite name=X"), if it is one.
std::optional<std::string> SpriteTagName(std::string_view inside) {
    constexpr std::string_view prefix = "sprite name=";
    if (!inside.starts_with(prefix)) return std::nullopt;
    std::string_view name = inside.substr(prefix.size());
    // The length check keeps a lone quote from counting as both its opening and closing mark.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

// A sprite tag becomes one Glyph with `sprite` set and U+FFFC as its character; ordinary text
// leaves `sprite` empty.
struct Glyph {
    char32_t character;
    std::optional<std::string> sprite;
};

// Code points with tags taken out; a tag starts with '<' then a letter or '/', and ends at the
// next '>' on the same line.
std::vector<Glyph> Parse(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && i + 1 < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[i + 1])) != 0 || text[i + 1] == '/')) {
            // Stopping at '<' or a line feed as well as '>' keeps an unclosed '<' as plain text.
            // In "a<b<i>c" the search from the first '<' meets the second one, so "<b" stays and
            // only "<i>" is removed, giving a, <, b, c.
            const std::size_t close = text.find_first_of(">\n<", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                const std::string_view inside = text.substr(i + 1, close - i - 1);
                // Tags that do not name a sprite add no glyph; the index still moves past them, so
                // they vanish from the layout.
                if (auto sprite = SpriteTagName(inside)) glyphs.push_back({0xFFFC, std::move(sprite)});
                i = close + 1;
                continue;
            }
        }
        glyphs.push_back({NextCodePoint(text, i), std::nullopt});
    }
    return glyphs;
}

// DejaVu Sans's advances in its units (2048 an em): U+0020 to U+007E, then U+00A0 to U+00FF.
constexpr float kUnitsPerEm = 2048.0f;
constexpr std::uint16_t kAdvances[] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716, 651,
    821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024, 1024,
    1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087, 1401,
    1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,  1587,
    1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290, 1255,
    1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,  1253,
    1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
};
constexpr std::size_t kAsciiCount = 0x7F - 0x20;
// The two ranges lie back to back, 95 entries and then 96. A missing or extra entry would shift
// the widths after it, so the total of 191 is checked at compile time.
static_assert(std::size(kAdvances) == kAsciiCount + 0x100 - 0xA0);

} // namespace

// 'A' (0x41) reads entry 33, 1401 units, or about 0.684 em; U+00E9 reads entry 95 + 73 = 168. The
// control codes between the two ranges fall through to the default advance.
float RichTextLabel::AdvancePerEm(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return kAdvances[c - 0x20] / kUnitsPerEm;
    if (c >= 0xA0 && c <= 0xFF) return kAdvances[kAsciiCount + (c - 0xA0)] / kUnitsPerEm;
    return kAdvancePerEm;
}

RichTextLabel::RichTextLabel() {
    Live().push_back(this);
}

// A copy does not take over the preprocessor, the pre-render handlers, the finished mesh or the
// counters. It starts marked as changed, so it builds its own mesh, and it must register itself
// like a newly made label.
RichTextLabel::RichTextLabel(const RichTextLabel& other)
    : Graphic(other), text_(other.text_), fontSize_(other.fontSize_), alignment_(other.alignment_),
      font_(other.font_), material_(other.material_), spriteAsset_(other.spriteAsset_) {
    Live().push_back(this);
}

RichTextLabel::~RichTextLabel() {
    // UpdatePendingMeshes dereferences what this list holds, so a label has to leave it before its
    // memory goes.
    std::erase(Live(), this);
}

void RichTextLabel::SetText(std::string text) {
    // Setting the same text again costs no rebuild; the other setters mark the label even when the
    // value is unchanged.
    if (text == text_) return;
    text_ = std::move(text);
    MarkChanged();
}

void RichTextLabel::SetFontSize(float size) {
    // Zero, negative, infinite and NaN sizes become 1, which keeps the widths and heights in
    // Layout finite and positive.
    fontSize_ = std::isfinite(size) && size > 0.0f ? size : 1.0f;
    MarkChanged();
}

void RichTextLabel::SetAlignment(TextAnchor a) {
    alignment_ = a;
    MarkChanged();
}

const std::shared_ptr<FontAsset>& RichTextLabel::font() const {
    return font_ ? font_ : FontAsset::defaultFontAsset();
}

void RichTextLabel::SetFont(std::shared_ptr<FontAsset> font) {
    // A new font brings its own material.
    font_ = std::move(font);
    material_.reset();
    MarkChanged();
}

std::shared_ptr<Material> RichTextLabel::fontSharedMaterial() const {
    return material_ ? material_ : font()->material();
}

void RichTextLabel::SetFontSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    MarkChanged();
}

void RichTextLabel::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    spriteAsset_ = std::move(asset);
    MarkChanged();
}

void RichTextLabel::SetTextPreprocessor(ITextPreprocessor* preprocessor) {
    // The preprocessor runs only during a layout. If its output would change while the label's own
    // properties do not, the label has to be marked or rebuilt explicitly.
    preprocessor_ = preprocessor;
    MarkChanged();
}

void RichTextLabel::ForceMeshUpdate() {
    // Cleared before the layout and its handlers, so a handler that sets a property marks the
    // label again for a later rebuild instead of having the mark wiped.
    changed_ = false;
    ++rebuilds_;
    Layout();
    onPreRender_.Raise(info_);
    TextChanged().Raise(*this);
}

Signal<RichTextLabel&>& RichTextLabel::TextChanged() {
    // Never destroyed, as the list of live labels.
    static auto* changed = new Signal<RichTextLabel&>();
    return *changed;
}

void RichTextLabel::UpdateVertexData(VertexDataUpdateFlags flags) {
    // Only the call count and the latest flags are kept; flags from successive calls replace each
    // other and are not combined.
    ++uploads_;
    lastUpload_ = flags;
}

std::shared_ptr<Sprite> RichTextLabel::ResolveSprite(const std::string& name) const {
    if (spriteAsset_) {
        if (auto sprite = spriteAsset_->Find(name)) return sprite;
    }
    return SpriteAsset::defaultSpriteAsset()->Find(name);
}

bool RichTextLabel::NeedsLayout() const {
    // An inactive label keeps its mark, so a change made while it is hidden is laid out once it is
    // active again.
    if (gameObject() == nullptr || !isActiveAndEnabled()) return false;
    if (changed_) return true;
    const auto* rt = RectTransform::Of(gameObject());
    if (rt == nullptr) return false;
    const Rect now = rt->rect();
    // Compared with the rectangle the last layout used, so a resize triggers a rebuild without a
    // setter being called.
    return now.x != layoutRect_.x || now.y != layoutRect_.y || now.width != layoutRect_.width ||
           now.height != layoutRect_.height;
}

void RichTextLabel::UpdatePendingMeshes() {
    // A layout's handlers may create or destroy labels: gather first, then check each is still
    // live. The scratch list keeps its capacity, so a quiet frame allocates nothing.
    static auto* pending = new std::vector<RichTextLabel*>();
    pending->clear();
    for (RichTextLabel* label : Live()) {
        if (label->NeedsLayout()) pending->push_back(label);
    }
    for (RichTextLabel* label : *pending) {
        // The liveness test must come first, since the pointer may belong to a label destroyed by
        // an earlier handler. Asking NeedsLayout again skips labels that a handler has already
        // rebuilt or switched off. Labels created during this loop are not in the list and wait
        // for the next call.
        if (std::ranges::find(Live(), label) == Live().end() || !label->NeedsLayout()) continue;
        // Its rectangle must be where the canvas puts it before it is laid out in it.
        if (label->changed_) {
            if (Canvas* canvas = label->canvas()) canvas->UpdateRoot();
        }
        label->ForceMeshUpdate();
    }
}

// Builds everything in a local record and moves it into info_ at the end, discarding edits that
// handlers made to the previous mesh.
void RichTextLabel::Layout() {
    parsedText_ = preprocessor_ ? preprocessor_->PreprocessText(text_) : text_;
    const std::vector<Glyph> glyphs = Parse(parsedText_);
    const FontAsset& primary = *font();
    const FontAsset& global = *FontAsset::defaultFontAsset();

    RichTextInfo info;
    info.meshInfo.push_back({});
    // Sub-mesh 0 belongs to the label's font and exists even when the text is empty or drawn
    // wholly by fallbacks.
    info.meshInfo[0].fontAsset = &primary;
    // Finds or appends a sub-mesh and returns its index, not a reference, because appending may
    // move the vector's elements. Sprites share a single sub-mesh whatever their names.
    auto subMeshFor = [&info](const FontAsset* fontAsset, bool sprites) {
        for (std::size_t m = 0; m < info.meshInfo.size(); ++m) {
            const auto& mesh = info.meshInfo[m];
            if (mesh.isSprites == sprites && (sprites || mesh.fontAsset == fontAsset))
                return static_cast<int>(m);
        }
        auto& mesh = info.meshInfo.emplace_back();
        mesh.fontAsset = sprites ? nullptr : fontAsset;
        mesh.isSprites = sprites;
        return static_cast<int>(info.meshInfo.size()) - 1;
    };

    // Characters and lines first, then their quads once each line's width is known.
    info.lineInfo.push_back({});
    for (const Glyph& glyph : glyphs) {
        RichTextCharacterInfo ch;
        ch.character = glyph.character;
        ch.lineNumber = static_cast<int>(info.lineInfo.size()) - 1;
        if (glyph.sprite) {
            ch.isSprite = true;
            ch.isVisible = true;
            ch.spriteName = *glyph.sprite;
        } else if (!IsWhiteSpace(glyph.character)) {
            ch.fontAsset = primary.FindFontForCharacter(glyph.character);
            // The label's font chain is tried first, then the default font's, unless both are the
            // same asset.
            if (ch.fontAsset == nullptr && &global != &primary)
                ch.fontAsset = global.FindFontForCharacter(glyph.character);
            // The game's fallbacks are the phone's fonts by name; on the desktop, its own draw
            // what they lack ("하늘" was left out of a name field while plain fields drew it).
            if (ch.fontAsset == nullptr) ch.fontAsset = FontAsset::DesktopFontFor(glyph.character);
            ch.isVisible = ch.fontAsset != nullptr;
        }
        const int index = static_cast<int>(info.characterInfo.size());
        RichTextLineInfo& line = info.lineInfo.back();
        if (line.characterCount == 0) line.firstCharacterIndex = index;
        line.lastCharacterIndex = index;
        ++line.characterCount;
        if (ch.isVisible) ++line.visibleCharacterCount;
        info.characterInfo.push_back(std::move(ch));
        if (glyph.character == U'\n' && !glyph.sprite) info.lineInfo.push_back({index + 1, index, 0, 0});
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
    info.lineCount = static_cast<int>(info.lineInfo.size());

    const RectTransform* rt = gameObject() != nullptr ? RectTransform::Of(gameObject()) : nullptr;
    // A label without a game object can still be laid out through ForceMeshUpdate; it then uses an
    // empty rectangle at the origin.
    const Rect rect = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    layoutRect_ = rect;
    const float lineHeight = fontSize_ * kLineHeightPerEm;
    const float spriteAdvance = fontSize_;
    // Relies on the anchors being numbered row by row from the upper left: 5 gives h = 2 and v =
    // 1, the right edge at middle height.
    const int h = static_cast<int>(alignment_) % 3;
    const int v = static_cast<int>(alignment_) / 3;
    const float total = lineHeight * static_cast<float>(info.lineCount);
    // `top` is the upper edge of the first line, with y growing upwards. For a rectangle from -50
    // to 50 and two lines of 40, it is 50 for upper, 40 for middle and 30 for lower alignment.
    // Text taller than the rectangle runs past it.
    float top = rect.yMax();
    if (v == 1) top = rect.center().y + total / 2;
    if (v == 2) top = rect.yMin() + total;
    const Color32 color(this->color());

    for (int l = 0; l < info.lineCount; ++l) {
        const RichTextLineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
        float width = 0.0f;
        for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
            const auto& ch = info.characterInfo[static_cast<std::size_t>(c)];
            // Trailing spaces count towards the width and so shift centred and right-aligned
            // lines; the line feed does not.
            if (ch.character != U'\n' || ch.isSprite)
                width += ch.isSprite ? spriteAdvance : fontSize_ * AdvancePerEm(ch.character);
        }
        float x = rect.xMin();
        if (h == 1) x = rect.center().x - width / 2;
        if (h == 2) x = rect.xMax() - width;
        const float cellTop = top - lineHeight * static_cast<float>(l);
        const float cellMid = cellTop - lineHeight / 2;
        for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
            auto& ch = info.characterInfo[static_cast<std::size_t>(c)];
            if (ch.character == U'\n' && !ch.isSprite) continue;
            const float w = ch.isSprite ? spriteAdvance : fontSize_ * AdvancePerEm(ch.character);
            // Invisible characters keep materialReferenceIndex and vertexIndex at 0, which are
            // also valid positions, so readers must test isVisible before using them.
            if (ch.isVisible) {
                const float half = fontSize_ / 2;
                ch.materialReferenceIndex =
                    ch.isSprite ? subMeshFor(nullptr, true) : subMeshFor(ch.fontAsset, false);
                auto& mesh = info.meshInfo[static_cast<std::size_t>(ch.materialReferenceIndex)];
                // Taken before the four vertices are added, so it points at the bottom-left one.
                // Each quad adds four colours too, keeping both arrays the same length and usable
                // with one index.
                ch.vertexIndex = static_cast<int>(mesh.vertices.size());
                mesh.vertices.push_back({x, cellMid - half, 0});
                mesh.vertices.push_back({x, cellMid + half, 0});
                mesh.vertices.push_back({x + w, cellMid + half, 0});
                mesh.vertices.push_back({x + w, cellMid - half, 0});
                // Sprites ignore the label's colour but take its alpha, so they fade together with
                // the text.
                const Color32 c32 = ch.isSprite ? Color32(255, 255, 255, color.a) : color;
                mesh.colors32.insert(mesh.colors32.end(), 4, c32);
            }
            x += w;
        }
    }
    info_ = std::move(info);
}

} // namespace Engine::UI
