/*
 * Holds three choices about a category tag, namely its enclosing marks, its text weight and
 * whether it is coloured, as a small constexpr value with no setters, so a style changes only by
 * assigning a whole new one.
 */
#pragma once

namespace KorvaneModules::KorvaneLogging {

enum class CategoryFormat : int {
    Plain = 0,
    SquareBrackets = 1,
    Braces = 2,
    Parentheses = 3,
    AngleBrackets = 4
};

enum class CategoryTextStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// How the console tag of a category is dressed. The default leaves the category unchanged.
class LoggingStyle {
public:
    constexpr LoggingStyle() = default;
    // The enums are written with their namespace because the accessors below have the same names
    // and hide them inside the class.
    constexpr LoggingStyle(KorvaneLogging::CategoryFormat format, KorvaneLogging::CategoryTextStyle textStyle,
                           bool colorize)
        : format_(format), textStyle_(textStyle), colorize_(colorize) {}

    constexpr KorvaneLogging::CategoryFormat CategoryFormat() const { return format_; }
    constexpr KorvaneLogging::CategoryTextStyle CategoryTextStyle() const { return textStyle_; }
    constexpr bool ColorizeCategory() const { return colorize_; }

private:
    KorvaneLogging::CategoryFormat format_ = KorvaneLogging::CategoryFormat::Plain;
    KorvaneLogging::CategoryTextStyle textStyle_ = KorvaneLogging::CategoryTextStyle::Normal;
    bool colorize_ = false;
};

} // namespace KorvaneModules::KorvaneLogging
