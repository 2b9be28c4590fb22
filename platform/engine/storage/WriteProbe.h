#pragma once

#include <filesystem>

namespace Engine::WriteProbe {

// Whether `folder` (the player prefs' open folder when none is given) refuses a new file now: a
// probe file is made there the way the prefs make their temp file (through the same seam), and
// removed. A run on a folder that refuses it keeps nothing it does, so what it would charge for an
// earlier run is better left to a start that can keep it. A store with no folder refuses nothing:
// it never meant to keep anything.
bool Refused();
bool Refused(const std::filesystem::path& folder);

// Made and removed at once by the probe.
inline constexpr const char* FileName = "PlayerPrefs.dat.probe";

} // namespace Engine::WriteProbe
