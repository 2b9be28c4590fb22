/*
 * Declares the difficulty half of a level variant; Undefined is the zero value.
 */
#pragma once

#include "core/json/Record.h"

namespace Client::MapElementsVisuals {

enum class MapLevelDifficulty { Undefined = 0, Normal = 1, Hard = 2, SuperHard = 3 };

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLevelDifficulty>& e);

} // namespace Client::MapElementsVisuals
