/*
 * Checks two ways of getting at bundles: the asynchronous load that a handler inherits from its
 * interface, and the wrapper around an engine bundle. The first test drives one fiber per id by
 * hand and reads the shared result object afterwards. The second writes a bundle to memory, loads
 * it back and follows it through unload. In both, a missing bundle or asset is an ordinary answer,
 * null or a false flag, not an exception.
 */
#include "core/assets/ManualAssetBundles.h"

#include "core/assets/EngineAssetBundle.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/TextAsset.h"

#include <gtest/gtest.h>

namespace ManualAssetBundlesTest {

using namespace KorvaneModules::AssetDelivery;

// Only the cache: the asynchronous load is the interface's own.
class CacheOnly final : public IManualAssetBundlesHandler {
public:
    void RegisterForAutomaticDownload(const std::string&, std::function<void(const std::string&)>) override {}
    std::optional<AssetBundleInfo> GetCachedAssetBundleInfo(const std::string&) override {
        return std::nullopt;
    }
    std::shared_ptr<IManualAssetBundle> GetAssetBundle(const std::string& id) override {
        // The null for an unknown id is what the inherited load has to turn into IsSuccess false
        // with a null bundle.
        return id == "cached" ? bundle : nullptr;
    }
    std::shared_ptr<IManualAssetBundle> bundle = std::make_shared<ManualAssetBundle>(
        std::make_shared<MemoryAssetBundle>(), AssetBundleInfo{"", "cached.bundle", "", ""});
};

TEST(ManualAssetBundlesTest, TheAsynchronousLoadAnswersFromTheCacheInOneStep) {
    CacheOnly handler;
    for (const auto& [id, expected] : {std::pair{"cached", true}, std::pair{"absent", false}}) {
        auto result = std::make_shared<Fibers::EnumeratorResult<ManualAssetBundleResult>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(handler.GetAssetBundleAsync(id, result));
        // False means the fiber has nothing left to run, so the result is already filled in when
        // the next lines read it.
        EXPECT_FALSE(fiber.Step()) << id;
        EXPECT_EQ(result->value.IsSuccess, expected) << id;
        EXPECT_EQ(result->value.ManualAssetBundle, expected ? handler.bundle : nullptr) << id;
    }
}

TEST(ManualAssetBundlesTest, AnEngineBundleServesItsAssetsUntilUnloaded) {
    const auto bytes = Engine::AssetBundle::Write({{"a.json", "{\"a\":1}"}});
    EngineAssetBundle bundle(Engine::AssetBundle::LoadFromMemory(bytes, "a.bundle"));
    ASSERT_TRUE(bundle.IsLoaded());
    EXPECT_TRUE(bundle.Contains("a.json"));
    EXPECT_EQ(bundle.LoadTextAsset("a.json")->text(), "{\"a\":1}");
    EXPECT_EQ(bundle.LoadTextAsset("b.json"), nullptr);
    auto request = bundle.LoadAssetAsync("a.json");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset()->name(), "a.json");
    // The wrapper outlives the engine bundle, so a name that was found before must now give null.
    bundle.Unload(true);
    EXPECT_FALSE(bundle.IsLoaded());
    EXPECT_EQ(bundle.LoadTextAsset("a.json"), nullptr);
    // A bundle that failed to load answers nothing rather than crashing.
    EngineAssetBundle failed(nullptr);
    EXPECT_FALSE(failed.Contains("a.json"));
    EXPECT_EQ(failed.LoadTextAsset("a.json"), nullptr);
}

} // namespace ManualAssetBundlesTest
