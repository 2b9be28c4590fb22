#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Forward.h"

#include <deque>
#include <string>

namespace Client::SaveNotice {

// A short line across the top of whatever screen is up, for when the player's progress is at risk:
// a save failed, or a damaged save was replaced by its last good copy; and for a shipped file the
// game refused (Engine::PlayerNotices). Each frame it takes the prefs store's notices and shows them
// one after the other for a few seconds each; a failed save's line stays for as long as saves fail.
// It takes no input: play goes on under it. Words the player must read now (a tutorial's on the
// board, which lie in the same band low on the screen) go first: while they are up the line waits,
// hidden, and shows again for its full seconds once they are gone.
class SaveNoticeView final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ObjectName = "SaveNotice";
    static constexpr float ShowSeconds = 4.0f;
    // Over every view; only the system's own alert draws above it.
    static constexpr int SortingOrder = 32000;

    // The notice object, kept across scene loads. Creates it on the first call of a run.
    static SaveNoticeView* Create();
    static std::string TextOf(Engine::PlayerPrefs::Notice notice);

    // The text on screen, empty while nothing is shown.
    std::string ShownText() const;

    // Said each frame by what the line gives way to, while it is up; a frame without it ends the wait.
    static void GiveWayThisFrame();
    // Said by the board screen while it is up: the line's low band lies over the board's bottom
    // row there, so it stands in the free band under the board's top bar instead.
    static void KeepClearOfBoard(bool boardShown);
    // Said each frame by the won card while it is up: its header fills the band clear of the
    // board, so the line stands above it, over the board's dimmed top bar.
    static void KeepClearOfCardThisFrame();

protected:
    void Update() override;

private:
    void Build();
    void ShowNext();

    std::deque<std::string> waiting_;
    float shownFor_ = 0.0f;
    // The band the panel stands in: 0 low, 1 clear of the board, 2 above the won card.
    int placedIn_ = 0;
    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::UI::Text> label_;
};

} // namespace Client::SaveNotice
