#pragma once

#include <string>
#include <vector>

namespace Engine {

// Lines for the player about a fault the game carried on through (a shipped file it had to refuse),
// shown by the notice line across the top of the screen. Raised from any layer, taken on the main
// thread; a text already waiting is not queued again.
class PlayerNotices {
public:
    static void Post(const std::string& text);
    // A line that reads on from another raised at the same moment ("... also ..."): it is taken
    // after the lines waiting with it, whichever system spoke first.
    static void PostFollowUp(const std::string& text);
    static std::vector<std::string> Take();
};

} // namespace Engine
