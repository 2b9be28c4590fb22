#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Engine::UI {

class FontAsset;
class SpriteAsset;

// Rewrites a label's text before every layout; the label's stored text is left as set.
class ITextPreprocessor {
public:
    virtual ~ITextPreprocessor() = default;
    virtual std::string PreprocessText(const std::string& text) = 0;
};

struct RichTextCharacterInfo {
    char32_t character = 0;
    // Drawn: not white space, and a sprite or a glyph that some font has.
    bool isVisible = false;
    bool isSprite = false;
    std::string spriteName;
    int lineNumber = 0;
    // The sub-mesh that holds its quad, and the quad's first vertex there (4 per character:
    // bottom-left, top-left, top-right, bottom-right).
    int materialReferenceIndex = 0;
    int vertexIndex = 0;
    // The font that lays the glyph (the label's, or a fallback), or none for sprites and glyphs no
    // font has.
    const FontAsset* fontAsset = nullptr;
};

struct RichTextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
};

// One material's share of the mesh: the label's font first, then each fallback font and the
// sprite asset in the order they first occur.
struct RichTextMeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
    const FontAsset* fontAsset = nullptr; // none for the sprites' sub-mesh
    bool isSprites = false;
};

struct RichTextInfo {
    int characterCount = 0;
    std::vector<RichTextCharacterInfo> characterInfo;
    int lineCount = 0;
    std::vector<RichTextLineInfo> lineInfo;
    std::vector<RichTextMeshInfo> meshInfo;
};

enum class VertexDataUpdateFlags : std::uint8_t {
    None = 0,
    Vertices = 1,
    Uv0 = 2,
    Colors32 = 16,
    All = 0xFF
};
constexpr VertexDataUpdateFlags operator|(VertexDataUpdateFlags a, VertexDataUpdateFlags b) {
    return static_cast<VertexDataUpdateFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(VertexDataUpdateFlags set, VertexDataUpdateFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

// A label that lays its text out as a mesh: a quad per visible character, in sub-meshes by font
// and sprite asset, with character and line records that effects read and whose vertex positions
// and colours they may change before the mesh is drawn. Sprite tags ("<sprite name="X">" or
// "<sprite name=X>") become one character drawn from the label's sprite asset (then the default
// one); other tags are not drawn. Glyph metrics are fixed, so layout is the same headless and in a
// window: each character advances by the drawing font's own width (`AdvancePerEm`); lines break at
// line feeds only.
//
// Changing the text or a property marks the label; marked labels rebuild their mesh once a frame
// after the late updates (`UpdatePendingMeshes`), or at once through `ForceMeshUpdate`.
class RichTextLabel final : public Graphic {
public:
    // The advance of a character the width table does not hold.
    static constexpr float kAdvancePerEm = Text::kAdvancePerEm;
    static constexpr float kLineHeightPerEm = Text::kLineHeightPerEm;

    // How far a character moves the pen, in ems: the window's font's advances for printable ASCII
    // and Latin-1 (taken from its metrics once, so they hold without the font), else
    // kAdvancePerEm. A glyph drawn on its own is centred in its quad, so a quad as wide as the
    // font sets the glyph keeps bent or animated words evenly spaced.
    static float AdvancePerEm(char32_t c);

    RichTextLabel();
    RichTextLabel(const RichTextLabel& other);
    ~RichTextLabel() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // The label's font, or the default font asset when none is set.
    const std::shared_ptr<FontAsset>& font() const;
    // Also drops a material set before: the label then uses the new font's.
    void SetFont(std::shared_ptr<FontAsset> font);
    // The font's material unless one was set.
    std::shared_ptr<Material> fontSharedMaterial() const;
    void SetFontSharedMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<SpriteAsset>& spriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::shared_ptr<SpriteAsset> asset);
    ITextPreprocessor* textPreprocessor() const { return preprocessor_; }
    // Not owned: the preprocessor must outlive the label or be removed first.
    void SetTextPreprocessor(ITextPreprocessor* preprocessor);

    // A change waits for the next rebuild.
    bool havePropertiesChanged() const { return changed_; }
    // The text the last layout used (after the preprocessor).
    const std::string& parsedText() const { return parsedText_; }

    // Lays the text out now and raises the pre-render event.
    void ForceMeshUpdate();
    const RichTextInfo& textInfo() const { return info_; }
    RichTextInfo& textInfo() { return info_; }
    // After layout, before the mesh is drawn; handlers may change vertices in place.
    Signal<RichTextInfo&>& onPreRenderText() { return onPreRender_; }
    // Raised for any label after its mesh was laid out (and its pre-render handlers ran), so an
    // effect on another object, or one that must see the finished layout, can react.
    static Signal<RichTextLabel&>& TextChanged();

    // Sends the changed vertex data to the renderer (the drawn mesh is `textInfo`'s).
    void UpdateVertexData(VertexDataUpdateFlags flags);
    int vertexUploads() const { return uploads_; }
    VertexDataUpdateFlags lastUploadedData() const { return lastUpload_; }
    int meshRebuilds() const { return rebuilds_; }

    // The sprite a sprite character draws: the label's asset, then the default asset.
    std::shared_ptr<Sprite> ResolveSprite(const std::string& name) const;

    // Rebuilds every active label that is marked or whose rectangle changed since its layout; the
    // player calls it after the late updates.
    static void UpdatePendingMeshes();

private:
    void MarkChanged() { changed_ = true; }
    bool NeedsLayout() const;
    void Layout();

    std::string text_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::shared_ptr<FontAsset> font_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<SpriteAsset> spriteAsset_;
    ITextPreprocessor* preprocessor_ = nullptr;
    bool changed_ = true;
    std::string parsedText_;
    RichTextInfo info_;
    Rect layoutRect_;
    Signal<RichTextInfo&> onPreRender_;
    int uploads_ = 0;
    int rebuilds_ = 0;
    VertexDataUpdateFlags lastUpload_ = VertexDataUpdateFlags::None;
};

} // namespace Engine::UI
