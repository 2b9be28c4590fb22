// The whole game booted against the development back end over loopback: the composers that are
// built only online (the cloud's, the features' over the feature lists) are built too, and none of
// the listed ones is left unbuilt by mistake.

#include "tests/app/composition/ListedComposerCensus.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace ListedComposersAgainstBackendTest {

using BackendTests::BackendProcess;
using ::testing::IsEmpty;

class ListedComposersAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    ListedComposersAgainstBackendTest() : ComposedGameAgainstBackend("listed-composers-against-backend") {}
    TestSupport::TempFolder serverFolder{"listed-composers-backend-data"};
};

TEST_F(ListedComposersAgainstBackendTest, EveryListedComposerIsBuiltOnline) {
    auto server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    PointTheGameAt(server->Url());
    Start();
    if (HasFatalFailure()) return;
    EXPECT_THAT(ListedComposerCensus::UnbuiltByMistake(*boot->DIContainer()), IsEmpty());
}

} // namespace ListedComposersAgainstBackendTest
