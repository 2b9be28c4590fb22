/*
 * Switches the map's input off and on from three events: a view loaded, a session started and a
 * session ended. Each handler only records its part of the state and leaves the decision to
 * Refresh, so the events may come in either order.
 */
#include "story/decoration_map/game/LevelSessionMapInput.h"

#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "story/decoration_map/facade/MapFacade.h"

namespace Client::MapClient {

using namespace KorvaneModules;

LevelSessionMapInput::LevelSessionMapInput(
    std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : mapFacade_(std::move(mapFacade)) {
    subscriptions_.push_back(
        mapFacade_->SubscribeMapViewLoaded([this](Map::IView* view) { OnMapViewLoaded(view); }));
    // Without session events the running flag stays false and input is never blocked.
    if (!levelSessionEvents) return;
    subscriptions_.push_back(levelSessionEvents->AddSessionStarted([this](const auto&) {
        isSessionRunning_ = true;
        Refresh();
    }));
    subscriptions_.push_back(levelSessionEvents->AddSessionEnded([this](const auto&) {
        isSessionRunning_ = false;
        Refresh();
    }));
}

void LevelSessionMapInput::OnMapViewLoaded(Map::IView* view) {
    view_ = view ? view->GetGameObject() : nullptr;
    Refresh();
}

// Calls the facade only on a change. If view B replaces blocked view A during a session, B is
// blocked in turn; if the session has ended, input is restored only to the view still on screen.
void LevelSessionMapInput::Refresh() {
    // The facade's toggle acts on the view on screen, the one last loaded.
    Engine::GameObject* onScreen = view_.get();
    if (isSessionRunning_ && onScreen) {
        if (blockedView_.get() == onScreen) return;
        mapFacade_->ToggleInput(false);
        blockedView_ = onScreen;
    } else if (blockedView_.get()) {
        if (blockedView_.get() == onScreen) mapFacade_->ToggleInput(true);
        blockedView_ = nullptr;
    }
}

} // namespace Client::MapClient
