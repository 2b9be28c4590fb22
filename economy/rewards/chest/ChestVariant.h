#pragma once

#include "core/json/Record.h"

namespace Client::Chest {

// The look of a reward chest.
enum class ChestVariant { Regular = 0, Bronze = 1, Silver = 2, Gold = 3 };

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<ChestVariant>& e);

} // namespace Client::Chest
