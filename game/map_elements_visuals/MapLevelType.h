/*
 * Declares the type half of a level variant; Undefined is the zero value.
 */
#pragma once

#include "core/json/Record.h"

namespace Client::MapElementsVisuals {

enum class MapLevelType { Undefined = 0, Regular = 1, Bonus = 2, Challenge = 3 };

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLevelType>& e);

} // namespace Client::MapElementsVisuals
