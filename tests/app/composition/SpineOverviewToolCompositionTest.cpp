// The game's container builds the skeleton preview tool in every build, over the level tester's
// event hub, and it stays inert: nothing in the game plays a tester flow.

#include "app/composition/GameBootPlugins.h"
#include "devtools/debuggers/SpineOverviewTool.h"
#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>

namespace SpineOverviewToolCompositionTest {

namespace {

class SpineOverviewToolCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    SpineOverviewToolCompositionTest()
        : GameContainerTest("spine-overview-secret",
                            Code::BootStrapping::BootPlugins{Code::BootStrapping::GameBootPlugins{}}) {}
};

TEST_F(SpineOverviewToolCompositionTest, TheToolIsComposedAndPreviewsNothing) {
    KorvaneModules::DI::DIContainer& container = Compose();
    auto tool = container.Resolver().Resolve<BoardEngine::SpineOverviewToolClientSystemComposer>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->OverviewObject(), nullptr);
}

} // namespace

} // namespace SpineOverviewToolCompositionTest
