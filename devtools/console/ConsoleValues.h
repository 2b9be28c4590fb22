#pragma once

#include "base/reflection/Forward.h"
#include "base/reflection/ObjectRef.h"

#include <optional>
#include <string>
#include <vector>

// Between the text a developer types and the values a command method takes, for the types the
// commands are declared with: text, the integer kinds, float, double, bool and the enums that
// carry their console names (ConsoleEnumNames).
namespace KorvaneModules::RuntimeConsole::ConsoleValues {

// Whether a parameter of this type can be typed at all.
bool CanParse(const ReflectionUtilities::TypeInfo* type);
// The value, or nothing when the text is not one of the type (out of range, trailing letters,
// not finite). bool takes "true" and "false" in any case, and 1 and 0.
std::optional<ReflectionUtilities::ObjectRef> Parse(const ReflectionUtilities::TypeInfo* type,
                                                    const std::string& text);
// What typing suggests for a parameter of this type when it declares no options.
std::vector<std::string> DefaultOptions(const ReflectionUtilities::TypeInfo* type);
// The text form of a result: numbers in the invariant culture, booleans as "True" and "False",
// any other object by its type's full name.
std::string ToText(const ReflectionUtilities::ObjectRef& value);

} // namespace KorvaneModules::RuntimeConsole::ConsoleValues
