#pragma once

#include <optional>
#include <string_view>

namespace KorvaneModules::KorvaneLogging {

// Off is a threshold only: no line carries it.
enum class Level : int { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Fatal = 5, Off = 6 };

std::string_view LevelName(Level level);
// A level by its name, any case ("warning", "Info", "OFF"); nothing for any other text.
std::optional<Level> ParseLevel(std::string_view name);

} // namespace KorvaneModules::KorvaneLogging
