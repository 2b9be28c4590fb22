/*
 * Draws a DrawList through an SDL renderer, turning window units that run upwards into SDL's
 * top-down pixels. Every command goes through DrawCommandIn, which sets the clip and then fills,
 * draws triangles or lays out and renders text, with uploaded textures and opened fonts cached in
 * Impl. Draw paints the whole list. DrawOver instead measures what the changed commands covered
 * before and cover now, merges that into a few rectangles and repaints only those from the clear
 * colour up, or falls back to a full repaint when they are too large. The measuring and the
 * drawing share their layout and clip code, so a repainted rectangle matches what a full pass
 * would leave there. RenderToTexture runs the same drawing into a memory surface and copies the
 * result out.
 */
#include "platform/engine/backend/SdlSceneRenderer.h"

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/ShownPicture.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SdlLibraries.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Rounds a 0..1 channel to a byte: 0.5 gives 127.5 + 0.5 = 128. The negated test also sends NaN to
// 0, and both early returns keep the cast inside the range of Uint8.
Uint8 ColourChannel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ColourChannel(c.r), ColourChannel(c.g), ColourChannel(c.b), ColourChannel(c.a)};
}

constexpr int kChainLength = static_cast<int>(std::size(SdlSceneRenderer::kFontChain));

// The next code point of `text` at `at`, moving `at` past it; U+FFFD for a byte that starts no
// valid sequence (one byte is skipped then).
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    // Plain char may be signed; unsigned bytes keep the shifts below from seeing negative values.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A length of 0 means a stray continuation byte or an impossible lead. The second test stops a
    // sequence cut off by the end of the text before its missing bytes are read.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. The bytes C3 A9 give 3 from the lead, then (3 << 6) | 0x29 = U+00E9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + static_cast<std::size_t>(k));
        // Only the lead is skipped here, so the byte that broke the sequence is read afresh and
        // may start a character of its own.
        if ((next >> 6) != 0x2) {
            ++at;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return c;
}

// The fallback fonts opened once, at one size, to ask which characters they draw.
class GlyphChain {
public:
    // When the library can't be loaded or started, fonts_ stays empty and FontOf answers -1 for
    // every character. A font that fails to open is kept as null, so an index in fonts_ is still
    // its place in the chain.
    GlyphChain() {
        std::string error;
        ttf_ = SdlLibraries::Ttf(error);
        // Counted: paired with the TTF_Quit below, it leaves other users of the library be.
        if (ttf_ == nullptr || ttf_->Init() != 0) return;
        started_ = true;
        for (const char* path : SdlSceneRenderer::kFontChain)
            fonts_.push_back(ttf_->OpenFont(path, 16));
    }
    // The fonts must be closed before Quit, which may shut the library down. fonts_ is only filled
    // once ttf_ is set, so the loop never calls through a null table.
    ~GlyphChain() {
        for (TTF_Font* font : fonts_)
            if (font) ttf_->CloseFont(font);
        if (started_) ttf_->Quit();
    }
    // A copy would close the same fonts and call Quit a second time.
    GlyphChain(const GlyphChain&) = delete;
    GlyphChain& operator=(const GlyphChain&) = delete;

    // The first font of the chain that draws `c`; -1 when none does.
    int FontOf(char32_t c) const {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] && ttf_->GlyphIsProvided32(fonts_[i], static_cast<Uint32>(c)))
                return static_cast<int>(i);
        return -1;
    }

private:
    const TtfFunctions* ttf_ = nullptr;
    bool started_ = false;
    std::vector<TTF_Font*> fonts_;
};

} // namespace

// Lists the characters no font of the chain draws, in text order and with repeats. Malformed bytes
// are looked up as U+FFFD. Each call opens and closes the whole chain, so it is too costly to run
// per frame.
std::u32string SdlSceneRenderer::MissingGlyphs(const std::string& text) {
    const GlyphChain chain;
    std::u32string missing;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (chain.FontOf(c) < 0) missing.push_back(c);
    }
    return missing;
}

namespace {

// The top-down pixels of bounds in window units, with a pixel to spare on every side.
SDL_Rect SparePixelBounds(float x0, float x1, float y0, float y1, int outH) {
    // The clamp keeps the cast and the sums below within int. NaN passes through std::clamp, so
    // callers must check for finite values first.
    const auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // With outH 100, x 10.2..20.5 and y 30.5..40.2 give left 10 - 1 = 9, top 100 - 41 - 1 = 58,
    // and a width and height of 13.
    const int left = px(std::floor(x0)) - 1;
    const int top = outH - px(std::ceil(y1)) - 1;
    return {left, top, px(std::ceil(x1)) + 1 - left, outH - px(std::floor(y0)) + 1 - top};
}

// Flips a rectangle whose y runs up into SDL's: with outH 960, one with yMax 950 and height 100
// starts at pixel row 10. Negative sizes become 0, which IntersectRect then treats as no overlap.
// Clips and extents both use this rounding, so they agree with each other.
SDL_Rect ToPixels(const Rect& rect, int outH) {
    SDL_Rect r{static_cast<int>(std::floor(rect.xMin())), outH - static_cast<int>(std::ceil(rect.yMax())),
               static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
    r.w = std::max(0, r.w);
    r.h = std::max(0, r.h);
    return r;
}

// Rectangles that only share an edge do not overlap. On false `out` is left as it was; on true it
// is written last, so it may be one of the inputs.
bool IntersectRect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// `out` may be one of the inputs, as in Extent, since it is written after all four edges are
// known. An empty rectangle still counts as a point here and would stretch the result to its
// corner.
void UnionRect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    out = {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// The caches belong to one renderer, so this must be destroyed before that renderer is: SDL frees
// a renderer's textures along with it. Whenever `renderer` is set, `sdl` is set too.
struct SdlSceneRenderer::Impl {
    // A renderer comes from SDL, so SDL is open whenever there is one to draw with.
    const SdlFunctions* sdl = nullptr;
    SDL_Renderer* renderer = nullptr;
    const TtfFunctions* ttf = nullptr;
    bool ttfStarted = false;
    struct CachedTexture {
        // Watches the texture without keeping it alive. Once it expires, the entry is known to be
        // stale even if a new texture has the same address.
        std::weak_ptr<Texture2D> owner;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
    };
    std::map<const Texture2D*, CachedTexture> textures;
    // Keyed as FontFor computes it. A null entry records a failed open, so the same size, style
    // and place is not tried again.
    std::map<int, TTF_Font*> fonts;
    // One flag per place in the chain, so a missing font is logged once and not again for each
    // size.
    bool fontWarned[kChainLength] = {};

    // Fonts go before Quit for the same reason as in GlyphChain, and Quit is called only if this
    // object's own Init succeeded.
    ~Impl() {
        for (auto& [key, cached] : textures)
            sdl->DestroyTexture(cached.texture);
        for (auto& [size, font] : fonts) {
            if (font) ttf->CloseFont(font);
        }
        if (ttfStarted) ttf->Quit();
    }

    int OutputHeight() const {
        int w = 0;
        int h = 0;
        sdl->GetRendererOutputSize(renderer, &w, &h);
        return h;
    }

    // Returns the upload of a texture, making it again when the texture's revision has moved on.
    // Null, for no texture or a failed upload, makes DrawGeometry draw with the vertex colours
    // alone.
    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& texture) {
        if (!texture || !texture->IsAlive()) return nullptr;
        // Drop uploads of textures that are gone (their address may be reused).
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                sdl->DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        // Creates an empty entry on first use. If the creation below fails, the entry keeps a null
        // texture, and the next call tries again whatever the revision.
        CachedTexture& cached = textures[texture.get()];
        if (cached.texture != nullptr && cached.revision == texture->revision()) return cached.texture;
        if (cached.texture != nullptr) sdl->DestroyTexture(cached.texture);
        const int w = texture->width();
        const int h = texture->height();
        // On a little-endian machine this packed format lies in memory as the bytes R, G, B, A,
        // the order in which they are written below.
        cached.texture =
            sdl->CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        cached.owner = texture;
        cached.revision = texture->revision();
        if (cached.texture == nullptr) return nullptr;
        // Our rows run bottom-up; SDL's top-down.
        const auto& pixels = texture->texels();
        std::vector<Uint8> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color32 c = pixels[static_cast<std::size_t>(y * w + x)];
                // For a texture 8 wide and 4 high, source row 0 goes to row 3, which starts at
                // byte 3 * 8 * 4 = 96.
                Uint8* p = &rgba[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x)) *
                                 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        sdl->UpdateTexture(cached.texture, nullptr, rgba.data(), w * 4);
        sdl->SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        sdl->SetTextureScaleMode(cached.texture, texture->filterMode() == FilterMode::Point
                                                     ? SDL_ScaleModeNearest
                                                     : SDL_ScaleModeLinear);
        return cached.texture;
    }

    // One open font per size, style (TTF styles are per font object) and place in the chain.
    TTF_Font* FontFor(float size, bool bold = false, bool italic = false, int chainIndex = 0) {
        // Sizes are rounded to whole pixels and held to 1..512, so the cache key stays small; an
        // infinite or NaN size becomes 1.
        const int px = std::isfinite(size) ? std::clamp(static_cast<int>(std::lround(size)), 1, 512) : 1;
        const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        // The two style bits are 1 and 2, so four styles fit per size, and the place in the chain
        // fills the rest. Bold at 16 pixels in a chain of three, place 2, would be (64 + 1) * 3 +
        // 2 = 197. Another style bit would need a larger factor than 4 to keep keys distinct.
        const int key = (px * 4 + style) * kChainLength + chainIndex;
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        std::string error;
        // The font library is started by the first text that needs it. After a failure, each key
        // not yet cached tries again.
        if (!ttfStarted) {
            ttf = SdlLibraries::Ttf(error);
            ttfStarted = ttf != nullptr && ttf->Init() == 0;
        }
        const char* path = kFontChain[chainIndex];
        TTF_Font* font = ttfStarted ? ttf->OpenFont(path, px) : nullptr;
        if (font == nullptr && !fontWarned[chainIndex]) {
            fontWarned[chainIndex] = true;
            const std::string reason = ttf != nullptr ? ttf->GetError() : error;
            if (chainIndex == 0)
                Debug::LogWarning(std::string("Text is not drawn: font ") + path + " unavailable (" + reason +
                                  ")");
            else
                Debug::LogWarning(std::string("Characters of some scripts are drawn as boxes: font ") + path +
                                  " unavailable (" + reason + ")");
        }
        // The style can be set once, here, because each style has a font object of its own.
        if (font != nullptr) ttf->SetFontStyle(font, style);
        fonts[key] = font;
        return font;
    }

    // The run's text cut where the font that draws it changes: each piece with the first font of
    // the chain that has its characters (the first font for a character none has).
    std::vector<std::pair<std::string, TTF_Font*>> Segments(const DrawTextRun& run) {
        std::vector<std::pair<std::string, TTF_Font*>> segments;
        TTF_Font* primary = FontFor(run.fontSize, run.bold, run.italic);
        // Without the first font nothing of the run is drawn, even where a fallback has the
        // characters.
        if (primary == nullptr) return segments;
        for (std::size_t at = 0; at < run.text.size();) {
            const std::size_t start = at;
            const char32_t c = NextCodePoint(run.text, at);
            TTF_Font* font = primary;
            // Fallbacks are opened only when a character needs them, so text the first font covers
            // never loads the rest of the chain.
            if (!ttf->GlyphIsProvided32(primary, static_cast<Uint32>(c))) {
                for (int i = 1; i < kChainLength; ++i) {
                    TTF_Font* fallback = FontFor(run.fontSize, run.bold, run.italic, i);
                    if (fallback && ttf->GlyphIsProvided32(fallback, static_cast<Uint32>(c))) {
                        font = fallback;
                        break;
                    }
                }
            }
            // Neighbours with the same font share a piece: two characters in the first font, one
            // in a fallback and one more in the first font give three pieces.
            if (segments.empty() || segments.back().second != font) segments.push_back({{}, font});
            // Copies the original bytes, malformed ones included, so the pieces joined together
            // are the run's text again.
            segments.back().first.append(run.text, start, at - start);
        }
        return segments;
    }

    void SetClip(const std::optional<Rect>& clip, int outH) {
        if (!clip) {
            sdl->RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_Rect r = ToPixels(*clip, outH);
        sdl->RenderSetClipRect(renderer, &r);
    }

    void DrawGeometry(const DrawCommand& cmd, int outH) {
        if (cmd.vertices.empty() || cmd.indices.empty()) return;
        std::vector<SDL_Vertex> verts;
        verts.reserve(cmd.vertices.size());
        for (const auto& v : cmd.vertices) {
            // Both flips belong together: positions turn because SDL counts rows from the top, and
            // v turns because TextureFor uploads the rows in reverse order.
            verts.push_back({{v.position.x, static_cast<float>(outH) - v.position.y},
                             ToSdl(v.color),
                             {v.uv.x, 1.0f - v.uv.y}});
        }
        sdl->RenderGeometry(renderer, TextureFor(cmd.texture), verts.data(), static_cast<int>(verts.size()),
                            cmd.indices.data(), static_cast<int>(cmd.indices.size()));
    }

    // The font is borrowed from the cache in Impl, which closes it.
    struct TextPiece {
        std::string text;
        TTF_Font* font;
        SDL_Color color;
        SDL_Rect at; // top-down pixels
    };

    // Where each piece of the label's text goes, as drawn: measured, not rendered.
    void LayoutText(const DrawCommand& cmd, int outH, std::vector<TextPiece>& out) {
        // Cleared before the font check, so a missing font yields no pieces and not those of the
        // previous label.
        out.clear();
        TTF_Font* base = FontFor(cmd.fontSize);
        if (base == nullptr) return;
        // Heights here still run upwards. In a rectangle from y 0 to 100, two lines of 20 set to
        // Middle start at 50 + 20 = 70, and the second starts at 50.
        const float total = cmd.lineHeight * static_cast<float>(cmd.lines.size());
        float top = cmd.rect.yMax();
        if (cmd.vAlign == DrawCommand::VAlign::Middle) top = cmd.rect.center().y + total / 2;
        if (cmd.vAlign == DrawCommand::VAlign::Bottom) top = cmd.rect.yMin() + total;
        for (std::size_t i = 0; i < cmd.lines.size(); ++i) {
            // Commands made without runs draw each line in the command's own style.
            std::vector<DrawTextRun> plain;
            const std::vector<DrawTextRun>* runs = &plain;
            if (i < cmd.runs.size()) {
                runs = &cmd.runs[i];
            } else {
                plain.push_back({cmd.lines[i], cmd.color, cmd.fontSize, false, false});
            }
            // A line's pieces can't be placed until its full width is known, so their index is
            // kept and they are positioned in a second loop.
            const std::size_t first = out.size();
            int width = 0;
            for (const DrawTextRun& run : *runs) {
                if (run.text.empty()) continue;
                for (auto& [text, font] : Segments(run)) {
                    int w = 0;
                    int h = 0;
                    // A piece that can't be measured is left out and takes no width.
                    if (ttf->SizeUTF8(font, text.c_str(), &w, &h) != 0) continue;
                    // Until the second loop places the piece, at.y holds its font's ascent.
                    out.push_back(
                        {std::move(text), font, ToSdl(run.color), {0, ttf->FontAscent(font), w, h}});
                    width += w;
                }
            }
            float x = cmd.rect.xMin();
            if (cmd.hAlign == DrawCommand::HAlign::Center)
                x = cmd.rect.center().x - static_cast<float>(width) / 2;
            if (cmd.hAlign == DrawCommand::HAlign::Right) x = cmd.rect.xMax() - static_cast<float>(width);
            // Runs of other sizes share the line's baseline, placed as for the label's own size.
            const float lineTop = top - cmd.lineHeight * static_cast<float>(i);
            // The label's own font is centred in the line. With outH 100, lineTop 70, lineHeight
            // 20, font height 16 and ascent 12, the baseline is 30 + 2 + 12 = 44; a larger run
            // with ascent 20 then starts at row 24.
            const float baseline = static_cast<float>(outH) - lineTop +
                                   (cmd.lineHeight - static_cast<float>(ttf->FontHeight(base))) / 2 +
                                   static_cast<float>(ttf->FontAscent(base));
            for (std::size_t k = first; k < out.size(); ++k) {
                SDL_Rect& at = out[k].at;
                const int ascent = at.y;
                at.x = static_cast<int>(std::round(x));
                at.y = static_cast<int>(std::round(baseline - static_cast<float>(ascent)));
                // x itself stays unrounded, so rounding errors do not add up along the line.
                x += static_cast<float>(at.w);
            }
        }
    }

    void DrawText(const DrawCommand& cmd, int outH) {
        LayoutText(cmd, outH, pieces);
        for (const TextPiece& piece : pieces) {
            // Rendered in white, since the colour and alpha set on the texture multiply it: white
            // times a colour is that colour, and the glyph's soft edges keep their share of the
            // alpha.
            SDL_Surface* surface =
                ttf->RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface == nullptr) continue;
            SDL_Texture* texture = sdl->CreateTextureFromSurface(renderer, surface);
            // Takes the size from the surface, so it has to come before FreeSurface.
            const SDL_FRect dst{static_cast<float>(piece.at.x), static_cast<float>(piece.at.y),
                                static_cast<float>(surface->w), static_cast<float>(surface->h)};
            sdl->FreeSurface(surface);
            if (texture == nullptr) continue;
            sdl->SetTextureColorMod(texture, piece.color.r, piece.color.g, piece.color.b);
            sdl->SetTextureAlphaMod(texture, piece.color.a);
            sdl->RenderCopyF(renderer, texture, nullptr, &dst);
            sdl->DestroyTexture(texture);
        }
    }
    // Scratch space shared by DrawText and Extent, kept to reuse its memory. Each call overwrites
    // it, so nothing may hold on to its contents across another.
    std::vector<TextPiece> pieces;

    // The pixels `cmd` may touch, top-down, with a pixel to spare around geometry for its edges'
    // filtering; empty when it draws nothing.
    SDL_Rect Extent(const DrawCommand& cmd, int outH) {
        SDL_Rect r{0, 0, 0, 0};
        // Limits an extent to the command's clip with the same rounding the drawing uses; no
        // overlap gives an empty rectangle.
        const auto clipped = [&](SDL_Rect drawn, const std::optional<Rect>& clip) {
            if (clip) {
                const SDL_Rect c = ToPixels(*clip, outH);
                SDL_Rect both;
                return IntersectRect(drawn, c, both) ? both : SDL_Rect{0, 0, 0, 0};
            }
            return drawn;
        };
        switch (cmd.kind) {
        case DrawCommand::Kind::Clear:
            // The rectangle alone limits a Clear; its `clip` is ignored here and in DrawCommandIn
            // alike.
            return ToPixels(cmd.rect, outH);
        case DrawCommand::Kind::Geometry: {
            if (cmd.vertices.empty() || cmd.indices.empty()) return r;
            float x0 = cmd.vertices[0].position.x, x1 = x0;
            float y0 = cmd.vertices[0].position.y, y1 = y0;
            // One non-finite vertex ends the scan with a square from -1048576 to 1048576, whose
            // edges still fit in an int, cut down only by the command's clip.
            for (const DrawVertex& v : cmd.vertices) {
                // A point beyond any screen (NaN included) could be drawn anywhere.
                if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y))
                    return clipped({-(1 << 20), -(1 << 20), 1 << 21, 1 << 21}, cmd.clip);
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            r = SparePixelBounds(x0, x1, y0, y1, outH);
            return clipped(r, cmd.clip);
        }
        case DrawCommand::Kind::Text: {
            LayoutText(cmd, outH, pieces);
            bool any = false;
            for (const TextPiece& piece : pieces) {
                // Italic and bold glyphs may reach a little past their advance.
                const SDL_Rect at{piece.at.x - 4, piece.at.y - 2, piece.at.w + 8, piece.at.h + 4};
                // The first piece replaces r, because joining with the empty r at 0, 0 would
                // stretch the extent to the window's corner.
                if (!any)
                    r = at;
                else
                    UnionRect(r, at, r);
                any = true;
            }
            return any ? clipped(r, cmd.clip) : SDL_Rect{0, 0, 0, 0};
        }
        }
        return r;
    }

    // The damage of a changed mesh of few triangles, triangle by triangle (each with a pixel to
    // spare, clipped as the command is): false for other commands, which count whole.
    bool AddTriangleDamage(const DrawCommand& cmd, int outH, const SDL_Rect& target,
                           std::vector<SDL_Rect>& damage);

    // Draws one command, clipped to its own clip and, when given, to `within` (top-down pixels).
    void DrawCommandIn(const DrawCommand& cmd, int outH, const SDL_Rect* within) {
        // A Clear fills without a rectangle of its own, so its area has to become the clip. The
        // clip set here stays on the renderer afterwards; Draw and DrawOver remove it once their
        // commands are done.
        const std::optional<Rect>& own =
            cmd.kind == DrawCommand::Kind::Clear ? std::optional<Rect>(cmd.rect) : cmd.clip;
        if (within == nullptr) {
            SetClip(own, outH);
        } else {
            SDL_Rect clip = *within;
            // When the two clips do not meet, nothing is drawn and the renderer's clip is left
            // alone.
            if (own && !IntersectRect(ToPixels(*own, outH), *within, clip)) return;
            sdl->RenderSetClipRect(renderer, &clip);
        }
        switch (cmd.kind) {
        case DrawCommand::Kind::Clear: {
            const SDL_Color c = ToSdl(cmd.color);
            // The colour's alpha is not used: a Clear is opaque and covers what lies under it.
            sdl->SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
            sdl->RenderFillRect(renderer, nullptr);
            break;
        }
        case DrawCommand::Kind::Geometry:
            DrawGeometry(cmd, outH);
            break;
        case DrawCommand::Kind::Text:
            DrawText(cmd, outH);
            break;
        }
    }
};

// The renderer is borrowed and never destroyed here. It is stored only once SDL's functions are
// found, so a null `renderer` is the single test for being unable to draw.
SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    std::string error;
    if (renderer != nullptr) impl_->sdl = SdlLibraries::Sdl(error);
    if (impl_->sdl != nullptr) impl_->renderer = renderer;
}

SdlSceneRenderer::~SdlSceneRenderer() = default;

// Paints the commands in list order, later ones on top. It neither clears the target first nor
// presents it.
void SdlSceneRenderer::Draw(const DrawList& list) {
    Impl& s = *impl_;
    if (s.renderer == nullptr) return;
    const int outH = s.OutputHeight();
    // Applies to shapes without a texture; textured ones blend by the mode set on their texture.
    s.sdl->SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& cmd : list.commands)
        s.DrawCommandIn(cmd, outH, nullptr);
    s.sdl->RenderSetClipRect(s.renderer, nullptr);
}

namespace {

// Widened before multiplying: the largest extent is 2^21 pixels a side, and its area of 2^42 would
// overflow an int.
long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// Adds `r` to the rectangles to draw again, merged with those it overlaps or nearly touches: a
// few larger rectangles cost less than many passes over the list.
void AddDamage(std::vector<SDL_Rect>& damage, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    constexpr long long kSlack = 48 * 48;
    // Starts over after each merge, since the grown rectangle may now be near one that was passed
    // over before. Each merge removes an entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            const SDL_Rect& d = damage[i];
            SDL_Rect both;
            UnionRect(d, r, both);
            // Two 10x10 squares with a gap of 30 join into 50x10 = 500, under 200 + 2304. Two
            // 100x100 squares with a gap of 100 would join into 30000, over 20000 + 2304, and stay
            // apart.
            if (Area(both) > Area(d) + Area(r) + kSlack) continue;
            r = both;
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    damage.push_back(r);
}

} // namespace

// True means the command is dealt with, even if it added nothing; false tells DrawOver to use the
// command's whole Extent.
bool SdlSceneRenderer::Impl::AddTriangleDamage(const DrawCommand& cmd, int outH, const SDL_Rect& target,
                                               std::vector<SDL_Rect>& damage) {
    constexpr std::size_t kMostTriangles = 256;
    // Up to two triangles, such as a plain quad, gain nothing from being split, and above 256 the
    // merging would cost too much.
    if (cmd.kind != DrawCommand::Kind::Geometry || cmd.indices.size() <= 6 ||
        cmd.indices.size() > 3 * kMostTriangles)
        return false;
    SDL_Rect bounds = target;
    if (cmd.clip && !IntersectRect(ToPixels(*cmd.clip, outH), target, bounds)) return true;
    for (std::size_t t = 0; t + 2 < cmd.indices.size(); t += 3) {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int index = cmd.indices[t + k];
            // Triangles already added stay in `damage` when this gives up. That only means some
            // more is repainted, as the caller then adds the whole extent.
            if (index < 0 || static_cast<std::size_t>(index) >= cmd.vertices.size()) return false;
            const Vector2 p = cmd.vertices[static_cast<std::size_t>(index)].position;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            x0 = k == 0 ? p.x : std::min(x0, p.x);
            x1 = k == 0 ? p.x : std::max(x1, p.x);
            y0 = k == 0 ? p.y : std::min(y0, p.y);
            y1 = k == 0 ? p.y : std::max(y1, p.y);
        }
        const SDL_Rect r = SparePixelBounds(x0, x1, y0, y1, outH);
        SDL_Rect drawn;
        if (IntersectRect(r, bounds, drawn)) AddDamage(damage, drawn);
    }
    return true;
}

bool SdlSceneRenderer::DrawOver(const ShownPicture& shown, const DrawList& list, Color clear) {
    return DrawOver(shown, list, clear, shown.Changed(list));
}

// Returns true when the whole picture was painted, or when there is no renderer, and false when
// only parts or nothing were. Without `changed` everything is painted. Otherwise its indices must
// be valid in both the kept list and `list`, and the target must still show the kept picture.
// `shown` is not updated; the caller does that with Keep.
bool SdlSceneRenderer::DrawOver(const ShownPicture& shown, const DrawList& list, Color clear,
                                const std::optional<std::vector<std::size_t>>& changed) {
    Impl& s = *impl_;
    if (s.renderer == nullptr) return true;
    int outW = 0;
    int outH = 0;
    s.sdl->GetRendererOutputSize(s.renderer, &outW, &outH);
    const SDL_Rect target{0, 0, outW, outH};
    const SDL_Color background = ToSdl(clear);
    const auto whole = [&] {
        s.sdl->RenderSetClipRect(s.renderer, nullptr);
        s.sdl->SetRenderDrawColor(s.renderer, background.r, background.g, background.b, 255);
        s.sdl->RenderClear(s.renderer);
        Draw(list);
        return true;
    };
    if (!changed) return whole();
    std::vector<SDL_Rect> damage;
    const DrawList& kept = shown.kept();
    for (const std::size_t i : *changed) {
        // The old command's area has to be repainted to remove what it left, and the new one's to
        // show it where it is now.
        for (const DrawCommand* command : {&kept.commands[i], &list.commands[i]}) {
            // A mesh of many small parts (a particle system's petals) moves each part apart.
            if (s.AddTriangleDamage(*command, outH, target, damage)) continue;
            SDL_Rect r;
            if (IntersectRect(s.Extent(*command, outH), target, r)) AddDamage(damage, r);
        }
    }
    long long area = 0;
    for (const SDL_Rect& r : damage)
        area += Area(r);
    // Most of the window changed: one pass over the list costs less than a pass per rectangle.
    if (2 * area > Area(target)) return whole();
    // The changes all fell outside the target or drew nothing, so the picture already shown is
    // still right.
    if (damage.empty()) return false;
    // Measured once for all rectangles, since laying out text for each of them would repeat the
    // work.
    std::vector<SDL_Rect> extents;
    extents.reserve(list.commands.size());
    for (const DrawCommand& cmd : list.commands)
        extents.push_back(s.Extent(cmd, outH));
    // Rectangles may still overlap where joining them would have cost too much. Each starts again
    // from the clear, so a pixel painted twice ends up the same.
    for (const SDL_Rect& r : damage) {
        // What the window shows there starts again from the clear, as a whole picture does.
        s.sdl->RenderSetClipRect(s.renderer, &r);
        s.sdl->SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        s.sdl->SetRenderDrawColor(s.renderer, background.r, background.g, background.b, 255);
        s.sdl->RenderFillRect(s.renderer, nullptr);
        s.sdl->SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        // The fill wiped everything in the rectangle, so unchanged commands that reach into it are
        // drawn again too, in list order to keep what lies on top.
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            SDL_Rect unused;
            if (IntersectRect(extents[i], r, unused)) s.DrawCommandIn(list.commands[i], outH, &r);
        }
    }
    s.sdl->RenderSetClipRect(s.renderer, nullptr);
    return false;
}

std::shared_ptr<Texture2D> SdlSceneRenderer::RenderToTexture(const DrawList& list, int width, int height,
                                                             std::string& error) {
    return RenderToTexture(list, width, height, error, nullptr, nullptr);
}

// With `before`, paints that list first and then `list` over it by way of DrawOver, and reports
// through drewWhole whether the second step was a full repaint. Without it, drewWhole is not
// written. Failure returns null with `error` set.
std::shared_ptr<Texture2D> SdlSceneRenderer::RenderToTexture(const DrawList& list, int width, int height,
                                                             std::string& error, const DrawList* before,
                                                             bool* drewWhole) {
    if (width < 1 || height < 1) {
        error = "invalid size";
        return nullptr;
    }
    const SdlFunctions* loaded = SdlLibraries::Sdl(error);
    if (loaded == nullptr) return nullptr;
    const SdlFunctions& sdl = *loaded;
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = sdl.GetError();
        return nullptr;
    }
    // Gives the video subsystem back on every return below. Being declared before the surface and
    // renderer are made, it does so after they are freed.
    struct VideoScope {
        const SdlFunctions& sdl;
        ~VideoScope() { sdl.QuitSubSystem(SDL_INIT_VIDEO); }
    } video{sdl};
    SDL_Surface* surface = sdl.CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        error = sdl.GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = sdl.CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = sdl.GetError();
        sdl.FreeSurface(surface);
        return nullptr;
    }
    {
        // The inner block ends the drawer, and with it the cached textures, before DestroyRenderer
        // runs.
        SdlSceneRenderer drawer(renderer);
        if (before == nullptr) {
            drawer.Draw(list);
        } else {
            // As a window draws its next picture over the one it shows.
            ShownPicture shown;
            drawer.DrawOver(shown, *before, Color::black);
            // Keep has to come between the two calls, so that the second one compares `list` with
            // what the surface now shows. It is given a copy because `before` belongs to the
            // caller.
            shown.Keep(DrawList(*before));
            const bool whole = drawer.DrawOver(shown, list, Color::black);
            if (drewWhole != nullptr) *drewWhole = whole;
        }
    }
    // SDL may queue drawing; presenting carries it out, so the surface is complete before its
    // pixels are read.
    sdl.RenderPresent(renderer);
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    sdl.LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        // Turns the rows back to bottom-up: for height 4, y 0 reads surface row 3. The step is the
        // pitch, since a surface's rows may be padded beyond width * 4.
        const auto* row = static_cast<const Uint8*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(height - 1 - y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            // The alpha is set to full, so the texture is opaque whatever blending left in the
            // surface.
            pixels[static_cast<std::size_t>(y * width + x)] = Color32(p[0], p[1], p[2], 255);
        }
    }
    sdl.UnlockSurface(surface);
    // The renderer draws into the surface, so it goes first. The pixels were copied out above and
    // outlive both.
    sdl.DestroyRenderer(renderer);
    sdl.FreeSurface(surface);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

} // namespace Engine
