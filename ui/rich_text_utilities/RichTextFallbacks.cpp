/*
 * Searches the operating system's font paths for the families in FONT_FRAGMENTS and appends a font
 * asset for each hit to the default font asset's fallback table. Init runs the same work as a
 * routine.
 */
#include "ui/rich_text_utilities/RichTextFallbacks.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/ui/FontAsset.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace KorvaneModules::RichTextUtilities {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of a non-ASCII path can be.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

Fibers::Routine
RichTextFallbacks::Init(std::shared_ptr<Localization::ILocalizationRuntime> /*localizationRuntime*/) {
    AddDeviceFallbacks();
    co_return;
}

int RichTextFallbacks::AddDeviceFallbacks() {
    int added = 0;
    // The set lasts for one call, so calling again appends the same fonts once more.
    std::set<std::string> seen;
    for (const std::string& path : Engine::UI::Font::GetPathsToOSFonts()) {
        // A file name counts once, whichever folder holds it and whether or not it matches.
        if (!seen.insert(Lower(std::filesystem::path(path).stem().string())).second) continue;
        const std::string lowerPath = Lower(path);
        // Fragments must be lower case, since they are sought in the lowered path; folder names
        // count too.
        const bool match = std::ranges::any_of(FONT_FRAGMENTS, [&](std::string_view fragment) {
            return lowerPath.find(fragment) != std::string::npos;
        });
        if (!match) continue;
        auto font = Engine::UI::Font::CreateFromFile(path);
        Engine::Debug::Log("Adding Fallback font " + path);
        auto asset = Engine::UI::FontAsset::CreateFontAsset(std::move(font));
        if (!asset) continue;
        Engine::UI::FontAsset::defaultFontAsset()->fallbackFontAssetTable.push_back(std::move(asset));
        ++added;
    }
    return added;
}

} // namespace KorvaneModules::RichTextUtilities
