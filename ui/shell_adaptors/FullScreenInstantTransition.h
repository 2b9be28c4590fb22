#pragma once

#include "core/fullscreen/IFullScreenOwner.h"

namespace Client::ShellAdaptors {

// The game plays no visual transition around a change of full-screen owner: the change happens
// within the manager's step, with its hooks still run in order.
class FullScreenInstantTransition final
    : public KorvaneModules::PuzzleGames::GameCore::IFullScreenTransition {
public:
    Fibers::Routine TransitionOut() override { co_return; }
    Fibers::Routine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

} // namespace Client::ShellAdaptors
