#pragma once

#include "board/engine/level_data/LevelIntro.h"
#include "board/engine/pieces/PieceComponent.h"
#include "platform/engine/core/Signal.h"

#include <string>

namespace BoardEngine {

// Lets a piece type announce a notable moment (spawned, became collectable) so the intro flow can
// present it then. The component belongs to the type, so every piece of the type shares the event.
class LevelIntroPieceTrigger final : public PieceComponent {
public:
    static constexpr const char* Description = "Fires a named level-intro trigger so the game can present "
                                               "this piece when it does something notable.";

    Engine::Signal<const std::string&>& OnTriggered() { return onTriggered_; }
    void Trigger(const std::string& id) { onTriggered_.Raise(LevelIntroDynamicId::Append(id)); }

private:
    Engine::Signal<const std::string&> onTriggered_;
};

} // namespace BoardEngine
