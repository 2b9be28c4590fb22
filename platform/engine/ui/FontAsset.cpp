/*
 * Answers which font, if any, can draw a character, and opens the font files this rests on. A path
 * becomes a Font through the SDL font library, the Font is wrapped in a FontAsset, and a lookup
 * walks from that asset down through its fallbacks. The default asset, the registered names and
 * the folder override live in the engine context, while the font library and the desktop chain are
 * function statics that last for the whole process. A font that cannot be opened comes back as
 * null, and the callers here pass that on or skip it.
 */
#include "platform/engine/ui/FontAsset.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SdlLibraries.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace Engine::UI {

namespace {

// Per engine context, as the default and the registered assets below: what a test sets goes with
// it. The font library itself, loaded once, is the process's.
struct FolderOverrideHeld {
    // Unset means the system's folders; a list that is set but empty means no folders at all, so
    // the two must stay distinct.
    std::optional<std::vector<std::string>> folders;
};
std::optional<std::vector<std::string>>& FolderOverride() {
    return System::Context::Get<FolderOverrideHeld>().folders;
}

std::vector<std::string> SystemFontFolders() {
    std::vector<std::string> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.push_back(std::string(home) + "/.fonts");
        folders.push_back(std::string(home) + "/.local/share/fonts");
    }
    return folders;
}

// Goes by the extension alone, in either case: "Sans.TTF" passes as ".ttf". Whether the content is
// a font shows only when it is opened.
bool IsFontFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::ranges::transform(ext, ext.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::shared_ptr<Material> FontMaterial(const std::string& name) {
    auto material = std::make_shared<Material>(Shader::Find("UI/RichText"));
    material->SetName(name);
    return material;
}

// Per engine context too: the game hangs the device's fallback fonts on the default one as it
// boots, so a restarted game (or the next test) starts from the bare default, not with the last
// run's fallbacks twice over.
struct DefaultHeld {
    std::shared_ptr<FontAsset> asset;
};
std::shared_ptr<FontAsset>& DefaultSlot() {
    return System::Context::Get<DefaultHeld>().asset;
}

struct RegisteredHeld {
    std::map<std::string, std::shared_ptr<FontAsset>> assets;
};
std::map<std::string, std::shared_ptr<FontAsset>>& Registered() {
    return System::Context::Get<RegisteredHeld>().assets;
}

// SDL2_ttf, opened with the first font file; null, said once, when it cannot be.
const TtfFunctions* FontLibrary() {
    // A function static, so a failed load is remembered as well: the warning comes once and later
    // calls get the same null.
    static const TtfFunctions* const ttf = [] {
        std::string error;
        const TtfFunctions* loaded = SdlLibraries::Ttf(error);
        if (loaded == nullptr) Debug::LogWarning("Font files cannot be read: " + error);
        return loaded;
    }();
    return ttf;
}

} // namespace

Font::~Font() {
    // A handle is set only after the library opened the font, so the library pointer cannot be
    // null here.
    if (handle_ != nullptr) FontLibrary()->CloseFont(static_cast<TTF_Font*>(handle_));
}

std::shared_ptr<Font> Font::CreateFromFile(const std::string& path) {
    const TtfFunctions* ttf = FontLibrary();
    // The library is started by the first font that needs it. A failed start is not remembered, so
    // the next call tries again.
    if (ttf == nullptr || (ttf->WasInit() == 0 && ttf->Init() != 0)) return nullptr;
    TTF_Font* font = ttf->OpenFont(path.c_str(), kOpenedSize);
    if (font == nullptr) return nullptr;
    // The constructor is private, which make_shared could not reach.
    std::shared_ptr<Font> result(new Font());
    result->path_ = path;
    result->name_ = std::filesystem::path(path).stem().string();
    result->handle_ = font;
    return result;
}

std::vector<std::string> Font::GetPathsToOSFonts() {
    const std::vector<std::string> folders = FolderOverride() ? *FolderOverride() : SystemFontFolders();
    std::vector<std::string> paths;
    for (const std::string& folder : folders) {
        // With an error code, a folder that does not exist is passed over instead of throwing. The
        // increment below sets the code afresh, so a failed file check in the body does not end
        // the walk.
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && IsFontFile(it->path())) paths.push_back(it->path().string());
        }
    }
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::ranges::sort(paths);
    return paths;
}

void Font::SetOSFontFolders(std::vector<std::string> folders) {
    FolderOverride() = std::move(folders);
}
void Font::ResetOSFontFolders() {
    FolderOverride().reset();
}

int Font::Advance(char32_t c) const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!HasCharacter(c) || FontLibrary()->GlyphMetrics32(static_cast<TTF_Font*>(handle_), c, &minX, &maxX,
                                                          &minY, &maxY, &advance) != 0)
        return 0;
    return advance;
}

bool Font::HasCharacter(char32_t c) const {
    return handle_ != nullptr && FontLibrary()->GlyphIsProvided32(static_cast<TTF_Font*>(handle_), c) != 0;
}

FontAsset::FontAsset(std::string name, std::u32string characters)
    : name_(std::move(name)), characters_(std::move(characters)) {}

std::shared_ptr<FontAsset> FontAsset::CreateFontAsset(std::shared_ptr<Font> font) {
    if (!font) return nullptr;
    // The character set stays empty because the font answers for it from here on. The name must be
    // read before the next line moves the font away.
    auto asset = std::make_shared<FontAsset>(font->name() + " Asset", std::u32string{});
    asset->font_ = std::move(font);
    asset->material_ = FontMaterial(asset->name_ + " Material");
    return asset;
}

// Built on first use and again after the slot was emptied, by a new context or by setting a null
// default. The reference is to the slot itself, so it shows whatever asset is set later.
const std::shared_ptr<FontAsset>& FontAsset::defaultFontAsset() {
    auto& slot = DefaultSlot();
    if (!slot) {
        std::u32string characters;
        // 0x20 to 0x7E gives 95 characters and 0xA0 to 0xFF another 96, 191 in all; the control
        // codes between them are left out.
        for (char32_t c = 0x20; c < 0x7F; ++c)
            characters.push_back(c);
        for (char32_t c = 0xA0; c <= 0xFF; ++c)
            characters.push_back(c);
        slot = std::make_shared<FontAsset>("Default", std::move(characters));
        slot->material_ = FontMaterial("Default Material");
    }
    return slot;
}

void FontAsset::SetDefaultFontAsset(std::shared_ptr<FontAsset> asset) {
    DefaultSlot() = std::move(asset);
}

std::shared_ptr<FontAsset> FontAsset::Named(const std::string& name) {
    if (name == "Default") return defaultFontAsset();
    auto& registered = Registered();
    // Registered names come before the path checks, so a name need not look like a font file. One
    // registered with null answers null and is not looked for on disk.
    if (auto it = registered.find(name); it != registered.end()) return it->second;
    const std::filesystem::path path(name);
    // Joining an absolute path to the root would replace the root, so such names are turned away
    // here.
    if (name.empty() || path.is_absolute() || !IsFontFile(path)) return nullptr;
    // Resource paths never leave the root.
    for (const auto& part : path) {
        if (part == "..") return nullptr;
    }
    auto asset = CreateFontAsset(Font::CreateFromFile((Resources::Root() / path).string()));
    // Only a success is kept: a file that appears later is found by the next call.
    if (asset) registered[name] = asset;
    return asset;
}

void FontAsset::Register(const std::string& name, std::shared_ptr<FontAsset> asset) {
    Registered()[name] = std::move(asset);
}

void FontAsset::ClearRegistered() {
    Registered().clear();
}

bool FontAsset::HasCharacter(char32_t c) const {
    if (font_) return font_->HasCharacter(c);
    return characters_.find(c) != std::u32string::npos;
}

const FontAsset* FontAsset::DesktopFontFor(char32_t c) {
    // Never freed: fonts closed while the process ends could outlive the font library.
    static const auto* const chain = [] {
        auto* assets = new std::vector<std::shared_ptr<FontAsset>>();
        for (const char* path : kDesktopFontChain) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            // A file that fails to open gives a null font, then a null asset, and is left out, so
            // the entries in the chain are never null.
            if (auto asset = CreateFontAsset(Font::CreateFromFile(path))) assets->push_back(std::move(asset));
        }
        return assets;
    }();
    for (const auto& asset : *chain)
        if (asset->HasCharacter(c)) return asset.get();
    return nullptr;
}

const FontAsset* FontAsset::FindFontForCharacter(char32_t c) const {
    std::vector<const FontAsset*> visited;
    return Find(c, visited);
}

const FontAsset* FontAsset::Find(char32_t c, std::vector<const FontAsset*>& visited) const {
    // Fallbacks may form a loop: if A lists B and B lists A, a character neither has visits A,
    // then B, then stops here on A. The list is shared by the whole search, so an asset reached by
    // two ways is also asked once.
    if (std::ranges::find(visited, this) != visited.end()) return nullptr;
    visited.push_back(this);
    if (HasCharacter(c)) return this;
    for (const auto& fallback : fallbackFontAssetTable) {
        if (fallback == nullptr) continue;
        if (const FontAsset* found = fallback->Find(c, visited)) return found;
    }
    return nullptr;
}

} // namespace Engine::UI
