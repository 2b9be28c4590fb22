// The game's container gives the touch console's builder the game's two hooks: one shared camera
// fade and one shared input switch for every system that asks for them, both over one screen cover.

#include "app/composition/TouchConsoleAdapters.h"
#include "base/build/DevelopmentBuild.h"
#include "devtools/console/ConsoleOverlay.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/IRuntimeConsole.h"
#include "devtools/console/NullRuntimeConsole.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>

namespace TouchConsoleHooksCompositionTest {

namespace {

using namespace KorvaneModules;
using Code::BootStrapping::CameraFadeForTouchConsole;
using Code::BootStrapping::TouchConsoleInputImplementation;
using Code::BootStrapping::TouchConsoleScreenCover;

class TouchConsoleHooksCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    TouchConsoleHooksCompositionTest() : GameContainerTest("touch-console-hooks-secret") {}

    template <class Service, class Consumer>
    std::shared_ptr<Service> InjectedInto(DI::DIContainer& container) {
        return container.Resolver()
            .ResolveIntoDependantType(registry.TypeOf<Service>(), registry.TypeOf<Consumer>())
            .template As<Service>();
    }
};

TEST_F(TouchConsoleHooksCompositionTest, EverySystemGetsTheSameFadeAndInputOverOneCover) {
    DI::DIContainer& container = Compose();
    using Builder = TouchConsolePro::TouchConsoleProSystemBuilder;
    using Other = RuntimeConsole::RuntimeConsoleSystemBuilder;

    const auto fade = InjectedInto<TouchConsolePro::ICameraFade, Builder>(container);
    const auto input = InjectedInto<TouchConsolePro::IInput, Builder>(container);
    ASSERT_NE(std::dynamic_pointer_cast<CameraFadeForTouchConsole>(fade), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<TouchConsoleInputImplementation>(input), nullptr);
    EXPECT_EQ((InjectedInto<TouchConsolePro::ICameraFade, Other>(container)), fade) << "one shared fade";
    EXPECT_EQ((InjectedInto<TouchConsolePro::IInput, Other>(container)), input) << "one shared input switch";

    // The fade dims the cover, the input switch makes it take the taps; it goes when neither wants it.
    EXPECT_EQ(Engine::GameObject::Find(TouchConsoleScreenCover::ObjectName), nullptr) << "made on first use";
    fade->FadeOut();
    input->DisableInput();
    Engine::GameObject* cover = Engine::GameObject::Find(TouchConsoleScreenCover::ObjectName);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf());
    const auto* dim = cover->GetComponentInChildren<Engine::UI::RawImage>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->raycastTarget());
    EXPECT_FLOAT_EQ(dim->color().a, TouchConsoleScreenCover::DimAlpha);
    input->EnableInput();
    EXPECT_FALSE(dim->raycastTarget());
    EXPECT_TRUE(cover->activeSelf()) << "still dimmed";
    fade->FadeIn();
    EXPECT_FALSE(cover->activeSelf());
    Engine::Object::DestroyImmediate(cover);
    // The builder's one product: the console, which needs the builder and so the two hooks; a
    // development build's runs the commands, another build's is the null one.
    auto console = container.Resolver().Resolve<RuntimeConsole::IRuntimeConsole>();
    EXPECT_EQ(std::dynamic_pointer_cast<RuntimeConsole::NullRuntimeConsole>(console) != nullptr,
              !Brisevale::Build::IsDevelopmentBuild());
    EXPECT_EQ(std::dynamic_pointer_cast<TouchConsolePro::DevelopmentConsole>(console) != nullptr,
              Brisevale::Build::IsDevelopmentBuild());
    if (auto* overlay = Engine::GameObject::Find(TouchConsolePro::ConsoleOverlay::ObjectName))
        Engine::Object::DestroyImmediate(overlay);
}

} // namespace

} // namespace TouchConsoleHooksCompositionTest
