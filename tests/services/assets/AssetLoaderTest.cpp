/*
 * Loads assets by id through a delivery service and checks the counts that keep their bundles in
 * memory. The policy turns an id into a bundle location, the service's handler for that kind of
 * location opens the bundle, and the loader counts the uses of each asset until they are released.
 * Releasing only lowers the count; a bundle leaves memory when an unload routine then runs.
 * Routines run on manual fibers stepped to their end, so no frame loop is needed.
 */
#include "services/assets/AssetLoader.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AssetLoaderTest {

using namespace KorvaneModules::AssetDelivery;

// Every asset id "bundle/name" lies in an automatic bundle; "none/..." has no location.
class SlashPolicy : public IAssetDeliveryPolicy {
public:
    std::shared_ptr<IAssetLocation> GetLocationForAsset(const std::string& assetId) const override {
        // Splits at the first slash: "park/Bench" becomes asset "Bench" in bundle "park", while an
        // id without a slash gets no location.
        const auto slash = assetId.find('/');
        if (assetId.rfind("none/", 0) == 0 || slash == std::string::npos) return nullptr;
        return std::make_shared<AutomaticAssetBundleLocation>(
            assetId.substr(slash + 1), assetId.substr(0, slash), std::vector<std::string>{});
    }
};

class AssetLoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The template is named after bundle and asset together, just like the id the tests load.
        // Its object has a sprite renderer and no camera, which decides which typed requests can
        // succeed.
        Engine::ObjectTemplates::Register(
            "park/Bench", [](Engine::GameObject& root) { root.AddComponent<Engine::SpriteRenderer>(); });
    }

    // Returns whatever the routine left in the box, so a load that fails without throwing comes
    // back as null.
    std::shared_ptr<void> Load(AssetLoader& loader, const std::string& id, std::type_index type) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        Fibers::Fiber fiber(loader.LoadAsset(id, type, box), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        return box->value;
    }

    std::shared_ptr<ShippedBundleHandler> shipped =
        std::make_shared<ShippedBundleHandler>(std::set<std::string>{"park"});
    // Built from the handler above, so it has to be declared after it.
    AssetDeliveryService delivery{{shipped}};
};

TEST_F(AssetLoaderFixture, ShippedBundlesLoadCountedAndUnloadWhenReleased) {
    auto loader = delivery.CreateAssetLoader(std::make_shared<SlashPolicy>());
    EXPECT_TRUE(shipped->IsDownloaded("park"));
    auto renderer = Load(*loader, "park/Bench", typeid(Engine::SpriteRenderer));
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(Load(*loader, "park/Bench", typeid(Engine::GameObject)), nullptr);
    // The two loads ask for different types but share one id, so they add up on the same asset.
    EXPECT_EQ(loader->References("park/Bench"), 2);
    EXPECT_EQ(shipped->BundleReferences("park"), 2);
    loader->ReleaseAsset("park/Bench");
    Fibers::Fiber(loader->UnloadReleasedAssets(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_TRUE(shipped->IsLoadedIntoMemory("park")) << "one use is left";
    // Gives back the remaining use and unloads in one go, so the count drops from 1 to 0 and the
    // bundle can leave memory.
    Fibers::Fiber(loader->ReleaseAndUnloadAllAssets(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_EQ(loader->References("park/Bench"), 0);
    EXPECT_FALSE(shipped->IsLoadedIntoMemory("park"));
    loader->ReleaseAsset("park/Bench"); // nothing left to give back: no count goes below zero
    EXPECT_EQ(shipped->BundleReferences("park"), 0);
}

TEST_F(AssetLoaderFixture, MissingBundlesAndAssetsLeaveTheResultEmpty) {
    auto loader = delivery.CreateAssetLoader(std::make_shared<SlashPolicy>());
    TestSupport::LogCapture log;
    // Three ways to fail: a bundle the handler does not have, an asset missing from a bundle it
    // has, and an asset without the requested component.
    EXPECT_EQ(Load(*loader, "lake/Boat", typeid(Engine::GameObject)), nullptr);
    EXPECT_EQ(Load(*loader, "park/Swing", typeid(Engine::GameObject)), nullptr);
    EXPECT_EQ(Load(*loader, "park/Bench", typeid(Engine::Camera)), nullptr);
    EXPECT_TRUE(log.Logged("AssetDelivery: Asset bundle lake.bundle could not be opened: not on the device"));
    // A failed load must not count as a use, or the bundle would be held for an asset nobody
    // received.
    EXPECT_EQ(loader->References("park/Swing"), 0);
}

TEST_F(AssetLoaderFixture, ALocationNobodyHandlesIsAnError) {
    auto loader = delivery.CreateAssetLoader(std::make_shared<SlashPolicy>());
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    // A null location from the policy is raised as an exception out of the stepping call, not
    // reported as an empty result.
    EXPECT_THROW(Fibers::Fiber(loader->LoadAsset("none/x", typeid(Engine::GameObject), box),
                               Fibers::FiberBucket::Manual)
                     .StepUntilTerminated(),
                 System::Exception);
    // This service has no handlers, so the location is found but nobody can serve it.
    AssetDeliveryService bare{{}};
    auto unhandled = bare.CreateAssetLoader(std::make_shared<SlashPolicy>());
    try {
        Fibers::Fiber(unhandled->LoadAsset("park/Bench", typeid(Engine::GameObject), box),
                      Fibers::FiberBucket::Manual)
            .StepUntilTerminated();
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "No registered handler can handle asset location of type AutomaticAssetBundleLocation");
    }
}

} // namespace AssetLoaderTest
