// The booted game holds the asset-delivery client's handler factory over the composed automatic
// bundles; no URL is known for any automatic bundle, so asking for one is logged, not fatal.

#include "core/assets/AssetDelivery.h"
#include "core/assets/DownloadLimiter.h"
#include "core/di/DIContainer.h"
#include "core/fibers/Fiber.h"
#include "services/assets/AssetDeliveryClientSystemComposer.h"
#include "services/assets/AssetLoader.h"
#include "services/assets/AutomaticAssetBundlesAccess.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AutomaticAssetBundlesBootTest {

using namespace KorvaneModules;
using namespace KorvaneModules::AssetDelivery;

// Follows one load from the composed client down to its failure. The test takes the single handler
// factory out of the client's parameters, checks that it shares the container's bundle repository,
// and has it create a handler for a bundle that cannot be located. The load must end with a null
// result and a log line, leave no download active and let the game run on.
class AutomaticAssetBundlesBootTest : public BootedGameTesting::BootedGameTest {
protected:
    AutomaticAssetBundlesBootTest() : BootedGameTest("automatic-asset-bundles-boot-test") {}
};

TEST_F(AutomaticAssetBundlesBootTest, TheClientFactoryLoadsThroughTheComposedRepository) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto repository = resolver.Resolve<IAutomaticAssetBundlesAccessRepository>();
    ASSERT_NE(repository, nullptr);
    auto client = resolver.Resolve<Client::AssetDelivery::AssetDeliveryClientSystemComposer>();
    ASSERT_NE(client->assetDeliveryParameters, nullptr);
    const auto& factories = client->assetDeliveryParameters->AdditionalHandlerFactories();
    // Fatal, because the first element is read next.
    ASSERT_EQ(factories.size(), 1U);
    auto automatic = std::dynamic_pointer_cast<AutomaticAssetBundleHandlerFactory>(factories[0]);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->Repository(), repository);

    // Capturing starts before the load, since the message checked below is logged while the
    // handler runs.
    TestSupport::LogCapture logs;
    auto handler = automatic->Create();
    auto location = std::make_shared<AutomaticAssetBundleLocation>("OffersView.prefab", "OffersDefault",
                                                                   std::vector<std::string>{});
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::GameObject>>>();
    // The manual fiber is stepped to its end right here, so the box can be read on the next line
    // without running game frames.
    Fibers::Fiber(handler->LoadAsset<Engine::GameObject>(location, box), Fibers::FiberBucket::Manual)
        .StepUntilTerminated();
    EXPECT_EQ(box->value, nullptr);
    EXPECT_TRUE(logs.Contains("OffersDefault.bundle cannot be located: no URL is known for it"));
    EXPECT_FALSE(repository->Get(AssetIdentifier("OffersDefault"))->IsAssetBundleDownloaded());
    // A count above zero would mean that the failed load still holds a download.
    EXPECT_EQ(automatic->Limiter()->ActiveDownloads(), 0);
    // Gives work put off to later frames the chance to fail before the flag is read again.
    Frames(5);
    EXPECT_FALSE(failed);
}

} // namespace AutomaticAssetBundlesBootTest
