#pragma once

#include "platform/engine/core/Forward.h"

namespace KorvaneModules::Teams {

// The templates of these screens and of the tab contents with controls; false for other rows.
bool BuildTeamScreenRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
