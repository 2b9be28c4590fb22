/*
 * Turns a log category into display text for the engine console and picks a repeatable colour for
 * it. CategoryStyleApplier wraps the name in brackets, then in bold or italic tags, then in a
 * colour tag. The colour comes from a hash of the text, taken modulo the palette size, so no table
 * of assigned colours is kept.
 */
#include "base/logging/CategoryStyle.h"

#include "base/hashing/StableHash.h"

#include <cmath>

namespace KorvaneModules::KorvaneLogging {

// Position matters: a hash selects an entry by index, so reordering or resizing the list recolours
// existing categories.
const std::array<CategoryColor, 14> CategoryColorGenerator::ColorPalette = {{
    {0.2f, 0.6f, 0.9f, 1},
    {0.9f, 0.3f, 0.3f, 1},
    {0.3f, 0.8f, 0.4f, 1},
    {0.9f, 0.7f, 0.2f, 1},
    {0.7f, 0.4f, 0.9f, 1},
    {0.2f, 0.8f, 0.8f, 1},
    {0.9f, 0.5f, 0.7f, 1},
    {0.6f, 0.8f, 0.3f, 1},
    {0.7f, 0.3f, 0.9f, 1},
    {0.3f, 0.5f, 0.8f, 1},
    {0.8f, 0.2f, 0.3f, 1},
    {0.4f, 0.7f, 0.2f, 1},
    {0.5f, 0.3f, 0.7f, 1},
    {0.8f, 0.6f, 0.4f, 1},
}};

// Alpha is left out. The first palette entry, 0.2, 0.6, 0.9, becomes 51, 153, 229 and so "3399E5".
std::string CategoryColor::ToHtmlStringRGB() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {r, g, b}) {
        // The single-precision channel widened before scaling: 0.9f gives 229, not 230.
        const double clamped = channel < 0 ? 0.0 : (channel > 1 ? 1.0 : static_cast<double>(channel));
        const int v = static_cast<int>(std::lround(clamped * 255.0));
        // High nibble first: 229 is 0xE5, giving 'E' and then '5'.
        out += digits[(v >> 4) & 0xF];
        out += digits[v & 0xF];
    }
    return out;
}

std::uint32_t CategoryColorGenerator::Hash(const std::string& text) {
    return Hashing::Fnv1a32Of(text);
}

CategoryColor CategoryColorGenerator::GetColorForCategory(const std::string& categoryName) {
    if (categoryName.empty()) {
        return {0.5f, 0.5f, 0.5f, 1};
    }
    return ColorPalette[Hash(categoryName) % ColorPalette.size()];
}

std::string CategoryColorGenerator::GetColoredCategoryName(const std::string& categoryName) {
    return "<color=#" + GetColorForCategory(categoryName).ToHtmlStringRGB() + ">" + categoryName + "</color>";
}

std::string StringExtensions::ApplyFormat(const std::string& category, CategoryFormat categoryFormat) {
    switch (categoryFormat) {
    case CategoryFormat::SquareBrackets:
        return "[" + category + "]";
    case CategoryFormat::Braces:
        return "{" + category + "}";
    case CategoryFormat::Parentheses:
        return "(" + category + ")";
    case CategoryFormat::AngleBrackets:
        return "<" + category + ">";
    default:
        return category;
    }
}

std::string StringExtensions::ApplyStyle(const std::string& category, CategoryTextStyle categoryStyle) {
    switch (categoryStyle) {
    case CategoryTextStyle::Bold:
        return "<b>" + category + "</b>";
    case CategoryTextStyle::Italic:
        return "<i>" + category + "</i>";
    case CategoryTextStyle::BoldItalic:
        return "<b><i>" + category + "</i></b>";
    default:
        return category;
    }
}

std::string StringExtensions::ApplyColorStyle(const std::string& category, bool colorizeCategory) {
    return colorizeCategory ? CategoryColorGenerator::GetColoredCategoryName(category) : category;
}

// With square brackets, bold and colour on, "Net" becomes <b>[Net]</b> inside the colour tag.
// Changing the format or style can therefore change the colour too.
std::string CategoryStyleApplier::Apply(const std::string& category, const LoggingStyle* loggingStyle) {
    // An empty category stays empty, so no bare brackets or tags are produced and callers can
    // still test for it.
    if (loggingStyle == nullptr || category.empty()) {
        return category;
    }
    std::string text = StringExtensions::ApplyFormat(category, loggingStyle->CategoryFormat());
    text = StringExtensions::ApplyStyle(text, loggingStyle->CategoryTextStyle());
    return StringExtensions::ApplyColorStyle(text, loggingStyle->ColorizeCategory());
}

} // namespace KorvaneModules::KorvaneLogging
