/*
 * Checks that the context given to a failed view's Initialize reaches a difficulty label placed
 * under its embedded pre-level view.
 */
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "game/level_session/pre_level/PreLevelView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <gtest/gtest.h>

namespace FailedViewThemeTest {

using namespace Client::LevelPlayingContext;

// The failed view themes its embedded pre-level view with the session's context, hidden parts too.
TEST(FailedViewThemeTest, ThePreLevelViewsThemesTakeTheGivenContext) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Client::LevelEndFlow::FailedViewAssetModel assets;
    std::shared_ptr<Client::LevelEndFlow::IFailedView> view = assets.CreateFailedView();
    auto* failed = dynamic_cast<Client::LevelEndFlow::FailedView*>(view.get());
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(failed->PreLevelView(), nullptr);
    Engine::GameObject* preLevel = failed->PreLevelView()->gameObject();
    preLevel->AddComponent<LevelPlayingContextTheme>();
    Engine::GameObject* label = Engine::GameObject::Create("Difficulty");
    label->transform()->SetParent(preLevel->transform(), false);
    // An inactive label shows that theming does not stop at visible children: it stays inactive
    // throughout, and its text must still change.
    label->SetActive(false);
    auto* text = label->AddComponent<Engine::UI::RichTextLabel>();
    label->AddComponent<LevelPlayingDifficultyTextVisuals>();

    // The theme and the label are in place before this call, so the context has something to
    // dress; "superhard" comes out on the label as "Super Hard".
    view->Initialize({}, nullptr, nullptr, nullptr,
                     LevelPlayingContext("brisevalegameboard", "regular", "superhard"));
    EXPECT_EQ(text->text(), "Super Hard");
    Engine::Object::Destroy(view->ViewGameObject());
    // One frame follows the Destroy so that the removal is carried out while the player and the UI
    // still exist.
    player.Step(1.0 / 60);
}

} // namespace FailedViewThemeTest
