#pragma once

#include "board/rules/element_support/ElementModule.h"

#include <span>
#include <string_view>

namespace BoardEngine {

// Every package of the board's rules, in the order their components are registered: a module
// whose component reads another's settings comes after that one. A new element adds one line, the
// `<Element>Module` its types header declares.
std::span<const BoardElementModule> BoardElementModules();

} // namespace BoardEngine
