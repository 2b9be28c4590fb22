/*
 * Fills the "{0}" placeholder of booster texts with a string or a whole number.
 */
#pragma once

#include <string>
#include <string_view>

namespace KorvaneModules::Boosters {

// `format` with every "{0}" replaced by `value`.
inline std::string FormatFirst(std::string_view format, std::string_view value) {
    std::string out;
    out.reserve(format.size() + value.size());
    for (std::size_t i = 0; i < format.size();) {
        // Inserted text is not scanned again, so a value containing "{0}" stays as it is.
        // "{0}/{0}" with 5 gives "5/5".
        if (format.substr(i, 3) == "{0}") {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

inline std::string FormatFirst(std::string_view format, int value) {
    return FormatFirst(format, std::to_string(value));
}

} // namespace KorvaneModules::Boosters
