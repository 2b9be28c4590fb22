#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/ui/FontAsset.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace Engine {

struct DrawList;
class ShownPicture;
class Texture2D;

// Draws a DrawList with an SDL renderer: geometry with SDL_RenderGeometry (textures uploaded
// once per texture revision), text with SDL2_ttf in the DejaVu Sans font, and the characters it
// lacks in the fallback fonts. The renderer is borrowed; this object must not outlive it.
class SdlSceneRenderer {
public:
    static constexpr const char* kFontPath = UI::kDesktopFontChain[0];
    // The fonts a character is looked up in, in this order (the labels' layout asks the same).
    static constexpr const char* kFontChain[] = {UI::kDesktopFontChain[0], UI::kDesktopFontChain[1],
                                                 UI::kDesktopFontChain[2]};

    // The characters of the UTF-8 `text` that no font of the chain draws, in order (a character
    // that is not valid UTF-8 counts as U+FFFD).
    static std::u32string MissingGlyphs(const std::string& text);

    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    void Draw(const DrawList& list);
    // Draws `list` over the picture `shown` keeps, which the target shows: only the rectangles
    // where the two differ (each changed command as it was and as it is, and whatever else reaches
    // into them) when that is less than half the target, else the whole target cleared to `clear`
    // (as without a picture kept). True when it drew the whole.
    bool DrawOver(const ShownPicture& shown, const DrawList& list, Color clear);
    // The same with what differs already found (ShownPicture::Compare's `changed`).
    bool DrawOver(const ShownPicture& shown, const DrawList& list, Color clear,
                  const std::optional<std::vector<std::size_t>>& changed);

    // Renders `list` with SDL's software renderer into a new texture of the given size (the
    // offscreen path of tests and tools). Null, with `error` set, when SDL's video cannot start.
    static std::shared_ptr<Texture2D> RenderToTexture(const DrawList& list, int width, int height,
                                                      std::string& error);
    // The same, drawn over `before` as a window draws its next picture (DrawOver): `before` whole
    // on black, then `list` where it differs; `drewWhole`, when given, says whether `list` was
    // drawn whole.
    static std::shared_ptr<Texture2D> RenderToTexture(const DrawList& list, int width, int height,
                                                      std::string& error, const DrawList* before,
                                                      bool* drewWhole);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
