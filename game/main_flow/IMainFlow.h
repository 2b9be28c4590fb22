#pragma once

#include "core/fullscreen/IFullScreenOwner.h"

namespace Client::MainFlow {

// The game's root flow: the full-screen owner while the home screen is shown.
class IMainFlow : public virtual KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner {};

} // namespace Client::MainFlow
