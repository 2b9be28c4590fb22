#pragma once

#include "base/logging/LoggingStyle.h"

#include <array>
#include <cstdint>
#include <string>

namespace KorvaneModules::KorvaneLogging {

struct CategoryColor {
    float r = 0, g = 0, b = 0, a = 1;
    // Six upper-case hex digits RRGGBB, each channel times 255 rounded.
    std::string ToHtmlStringRGB() const;
};

class CategoryColorGenerator {
public:
    static const std::array<CategoryColor, 14> ColorPalette;
    static CategoryColor GetColorForCategory(const std::string& categoryName);
    static std::string GetColoredCategoryName(const std::string& categoryName);
    // Stable for equal texts (FNV-1a over the UTF-8 bytes).
    static std::uint32_t Hash(const std::string& text);
};

class StringExtensions {
public:
    static std::string ApplyFormat(const std::string& category, CategoryFormat categoryFormat);
    static std::string ApplyStyle(const std::string& category, CategoryTextStyle categoryStyle);
    static std::string ApplyColorStyle(const std::string& category, bool colorizeCategory);
};

class CategoryStyleApplier {
public:
    // Format, then text style, then colour; the colour is picked from the text dressed so far.
    static std::string Apply(const std::string& category, const LoggingStyle* loggingStyle);
};

} // namespace KorvaneModules::KorvaneLogging
