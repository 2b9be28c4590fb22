#pragma once

#include "core/fibers/Routine.h"

#include <array>
#include <memory>
#include <string_view>

namespace KorvaneModules::Localization {
class ILocalizationRuntime;
}

namespace KorvaneModules::RichTextUtilities {

// Start-up task: the device's fonts of a few known families become fallbacks of the default font
// asset, so glyphs the game's fonts lack (CJK, Korean, ...) still draw. The same for every
// language.
class RichTextFallbacks {
public:
    static constexpr std::array<std::string_view, 5> FONT_FRAGMENTS{"roboto-reg", "applesd", "sfui",
                                                                    "applesdgothicneo", "notosanscjk"};

    // Ends in its first step.
    static Fibers::Routine Init(std::shared_ptr<Localization::ILocalizationRuntime> localizationRuntime);
    // The work of Init, for callers outside a fiber: how many fallbacks it added.
    static int AddDeviceFallbacks();
};

} // namespace KorvaneModules::RichTextUtilities
