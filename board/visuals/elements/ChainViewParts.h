#pragma once

#include "board/rules/elements/RetractableBlocker.h"

#include <optional>
#include <string>

namespace BoardEngine {

class VisualComponent;

// What the awning and the metal tube share of drawing a retractable chain from its start point.
namespace ChainViewParts {

const char* DirectionName(RetractableBlockerDirection direction);
void LogError(std::string message);
// Chains running down or right draw the start point at the depth of their far end; for the
// others there is nothing to change.
std::optional<float> FarEndDepthOffset(const VisualComponent& view, const RetractableBlockerState& state);

} // namespace ChainViewParts
} // namespace BoardEngine
