// The game's container gives the touch console's builder the game's two do-nothing hooks: one
// shared camera fade and one shared input switch for every system that asks for them.

#include "app/composition/TouchConsoleAdapters.h"
#include "devtools/console/IRuntimeConsole.h"
#include "devtools/console/NullRuntimeConsole.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules;
using Code::BootStrapping::CameraFadeForTouchConsole;
using Code::BootStrapping::TouchConsoleInputImplementation;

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

TEST_F(TouchConsoleHooksCompositionTest, EverySystemGetsTheSameDoNothingFadeAndInput) {
    DI::DIContainer& container = Compose();
    using Builder = TouchConsolePro::TouchConsoleProSystemBuilder;
    using Other = RuntimeConsole::RuntimeConsoleSystemBuilder;

    const auto fade = InjectedInto<TouchConsolePro::ICameraFade, Builder>(container);
    const auto input = InjectedInto<TouchConsolePro::IInput, Builder>(container);
    ASSERT_NE(std::dynamic_pointer_cast<CameraFadeForTouchConsole>(fade), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<TouchConsoleInputImplementation>(input), nullptr);
    EXPECT_EQ((InjectedInto<TouchConsolePro::ICameraFade, Other>(container)), fade) << "one shared fade";
    EXPECT_EQ((InjectedInto<TouchConsolePro::IInput, Other>(container)), input) << "one shared input switch";

    // Doing nothing is all they do, and the console is built over them.
    fade->FadeOut();
    fade->FadeIn();
    input->DisableInput();
    input->EnableInput();
    // The builder's one product: the console, which needs the builder and so the two hooks.
    auto console = container.Resolver().Resolve<RuntimeConsole::IRuntimeConsole>();
    EXPECT_NE(std::dynamic_pointer_cast<RuntimeConsole::NullRuntimeConsole>(console), nullptr);
}

} // namespace
