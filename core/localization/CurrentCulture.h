#pragma once

#include "core/localization/StringFormatting.h"

#include <string>

namespace KorvaneModules::Localization {

// The culture-neutral conventions: no name, "," groups, MM/dd/yyyy dates.
CultureInfo InvariantCulture();

// The culture a POSIX locale name ("de_DE.UTF-8") stands for: a culture of the table, else the
// invariant one ("C", "POSIX", empty, or a culture the game does not know).
CultureInfo CultureFromLocaleName(const std::string& locale);

// The process's current culture, in which a new formatter starts: the last one set, else the
// environment's locale (the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty).
CultureInfo CurrentCulture();
void SetCurrentCulture(CultureInfo culture);

} // namespace KorvaneModules::Localization
