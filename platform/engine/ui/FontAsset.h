#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
}

namespace Engine::UI {

// The fonts the desktop draws text in, in the order a character is looked up in them: DejaVu Sans,
// then Chinese, Japanese and Korean (WenQuanYi Micro Hei), then Thai (Garuda). The scripts install
// their packages.
inline constexpr const char* kDesktopFontChain[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                    "/usr/share/fonts/truetype/tlwg/Garuda.ttf"};

// A font file, opened through SDL_ttf to learn which characters it draws. The file stays open
// while the font lives.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Nothing when the file cannot be read as a font.
    static std::shared_ptr<Font> CreateFromFile(const std::string& path);
    // Full paths of the fonts installed on this machine, sorted, under the font folders.
    static std::vector<std::string> GetPathsToOSFonts();
    // Where GetPathsToOSFonts looks; the system's font folders unless set (tests set their own).
    static void SetOSFontFolders(std::vector<std::string> folders);
    static void ResetOSFontFolders();

    const std::string& path() const { return path_; }
    // The file name without its extension.
    const std::string& name() const { return name_; }
    bool HasCharacter(char32_t c) const;
    // How far the character moves the pen, in pixels at kOpenedSize (hinted, as drawn); 0 for a
    // character the font lacks.
    static constexpr int kOpenedSize = 16;
    int Advance(char32_t c) const;

private:
    Font() = default;
    std::string path_;
    std::string name_;
    void* handle_ = nullptr; // TTF_Font
};

// What a rich-text label lays glyphs from: a set of characters, either fixed when authored or
// those of a font file, and a list of fallbacks searched, depth first, for characters it lacks.
class FontAsset {
public:
    // An authored asset that holds exactly `characters`.
    FontAsset(std::string name, std::u32string characters);

    // A dynamic asset over a font file; nothing without a font.
    static std::shared_ptr<FontAsset> CreateFontAsset(std::shared_ptr<Font> font);
    // The asset labels use when they name none, and the root of the global fallback search. It
    // holds printable ASCII and Latin-1, so layout never depends on the machine's fonts.
    static const std::shared_ptr<FontAsset>& defaultFontAsset();
    static void SetDefaultFontAsset(std::shared_ptr<FontAsset> asset);
    // Assets that data refers to by name: one registered under the name ("Default" is the default
    // asset), else a font file at that resource path, loaded once; nothing otherwise.
    static std::shared_ptr<FontAsset> Named(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<FontAsset> asset);
    static void ClearRegistered();

    const std::string& name() const { return name_; }
    const std::shared_ptr<Font>& sourceFont() const { return font_; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    bool HasCharacter(char32_t c) const;
    // This asset when it has the character, else the first fallback (depth first, each asset
    // visited once) that has it; nothing when none does.
    const FontAsset* FindFontForCharacter(char32_t c) const;

    std::vector<std::shared_ptr<FontAsset>> fallbackFontAssetTable;

    // The first font of the desktop's chain (kDesktopFontChain) that has the character; nothing when
    // none does. The last resort of a label, after its own fonts and the default asset's fallbacks:
    // the window draws every text in that chain, so a character only it has is still drawn, as the
    // plain text fields draw it. The fonts are opened once for the process.
    static const FontAsset* DesktopFontFor(char32_t c);

private:
    const FontAsset* Find(char32_t c, std::vector<const FontAsset*>& visited) const;

    std::string name_;
    std::u32string characters_;
    std::shared_ptr<Font> font_;
    std::shared_ptr<Material> material_;
};

} // namespace Engine::UI
