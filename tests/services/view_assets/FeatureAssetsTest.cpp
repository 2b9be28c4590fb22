#include "services/view_assets/FeatureAssets.h"

#include "core/fibers/FiberCtrl.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace FeatureAssetsTest {

using namespace KorvaneModules::ViewAssetBundles;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;
using KorvaneModules::AssetModels::ViewAssetBundle;

// Bundle gives out a plain pointer without ownership, used to check which bundle a model was built
// from.
class ISeasonModel {
public:
    virtual ~ISeasonModel() = default;
    virtual IViewAssetBundle* Bundle() const = 0;
};

// Shared by the tests in this file, so the fixture sets it back to 0 before each of its tests;
// otherwise the counts would depend on the order in which tests run.
int constructed = 0;

class SeasonModel final : public ISeasonModel {
public:
    SeasonModel(std::shared_ptr<IViewAssetBundle> bundle, PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {
        ++constructed;
    }
    IViewAssetBundle* Bundle() const override { return bundle_.get(); }

private:
    // Shared ownership keeps the bundle alive for as long as the model that loads from it.
    std::shared_ptr<IViewAssetBundle> bundle_;
    PrefabModifierCallback callback_;
};

class Bundles final : public IAutomaticAssetBundleProvider {
public:
    bool CanGetBundle(const AssetIdentifier& identifier) override {
        return bundles.contains(identifier.Id());
    }
    std::shared_ptr<IViewAssetBundle> Get(const AssetIdentifier& identifier) override {
        // at throws std::out_of_range for an unknown id, so a set that fetches a bundle without
        // one being there makes its test fail.
        return bundles.at(identifier.Id());
    }
    std::map<std::string, std::shared_ptr<IViewAssetBundle>> bundles{
        {"Spring", std::make_shared<ViewAssetBundle>()}, {"Summer", std::make_shared<ViewAssetBundle>()}};
};

class Theme final : public IAssetIdentifierProvider {
public:
    bool CanProvide() override { return true; }
    AssetIdentifier Get() override { return AssetIdentifier(id); }
    // Read again at each Get, so a test can switch the theme of a set that already exists.
    std::string id = "Spring";
};

class Unavailable final : public IViewAssetBundlesUnavailableBundlesProvider {
public:
    std::vector<std::string> UnavailableBundles() override { return ids; }
    std::vector<std::string> ids;
};

class FeatureAssets : public ::testing::Test {
protected:
    void SetUp() override { constructed = 0; }
    std::shared_ptr<AssetModelCacheClearing> clearing = std::make_shared<AssetModelCacheClearing>();
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    std::shared_ptr<Unavailable> unavailable = std::make_shared<Unavailable>();
    // Built from the three members above it. Default initialisers run in the order of declaration,
    // so placing the factory first would hand it pointers that are not yet constructed.
    AutomaticAssetBundlesFeatureAssetsFactory factory{clearing, bundles, unavailable};
    std::shared_ptr<Theme> theme = std::make_shared<Theme>();
};

TEST_F(FeatureAssets, ModelsAreCachedPerSetAndIdentifierUntilCleared) {
    auto assets = factory.Create<ISeasonModel, SeasonModel>(theme);
    auto other = factory.Create<ISeasonModel, SeasonModel>(theme);
    EXPECT_TRUE(assets->AreAssetsAvailable());
    auto spring = assets->GetAssetModel();
    EXPECT_EQ(spring, assets->GetAssetModel());
    EXPECT_EQ(spring->Bundle(), bundles->bundles["Spring"].get());
    EXPECT_EQ(constructed, 1);
    // The same factory and theme do not mean a shared model: this set builds its own, the second
    // one constructed.
    EXPECT_NE(other->GetAssetModel(), spring) << "each set has its own cache";
    theme->id = "Summer";
    auto summer = assets->GetAssetModel();
    EXPECT_EQ(summer->Bundle(), bundles->bundles["Summer"].get());
    theme->id = "Spring";
    EXPECT_EQ(assets->GetAssetModel(), spring) << "the earlier theme's model stays cached";
    clearing->ClearCaches();
    // The old model is still held by the test, so its address cannot be reused and a different
    // pointer proves that a new one was built.
    EXPECT_NE(assets->GetAssetModel(), spring);
    // The four are Spring in the first set, Spring in the other set, Summer, and Spring again
    // after clearing. Going back to Spring before the clearing added none.
    EXPECT_EQ(constructed, 4);
}

TEST_F(FeatureAssets, AvailabilityNeedsTheBundleAndNoUnavailableListing) {
    auto assets = factory.Create<ISeasonModel, SeasonModel>(theme);
    unavailable->ids = {"spring", "Spring"};
    EXPECT_FALSE(assets->AreAssetsAvailable());
    // With only the lower-case entry left, Spring is available again: the unavailable list is
    // compared by exact case.
    unavailable->ids = {"spring"};
    EXPECT_TRUE(assets->AreAssetsAvailable());
    // Nothing lists Winter as unavailable, but there is no bundle for it, and that alone makes the
    // answer false.
    theme->id = "Winter";
    EXPECT_FALSE(assets->AreAssetsAvailable());
}

TEST_F(FeatureAssets, TheFacadeForwardsSyncEventsOnceToEachListener) {
    auto syncEvents = std::make_shared<AssetSyncEventListener>();
    auto repository = std::make_shared<ResourcesFeatureAssetIdentifiersRepository>();
    // One event object fills both event parameters, so a notification sent through the facade
    // reaches those who subscribe through it. The new factory shares the fixture's clearing
    // object, which is how ClearAssetModelCaches reaches the sets it makes.
    ViewAssetBundlesFacade facade(
        nullptr, std::make_shared<AutomaticAssetBundlesFeatureAssetsFactory>(clearing, bundles, unavailable),
        clearing, syncEvents, syncEvents, repository);
    // An event without listeners is dropped and not stored: the later subscriber hears one event,
    // not two.
    facade.NotifyAssetsSynced(); // no listener yet
    int heard = 0;
    auto subscription = facade.AssetsSynced().Subscribe([&] { ++heard; });
    facade.NotifyAssetsSynced();
    EXPECT_EQ(heard, 1);
    auto assets = facade.CreateFeatureAssets<ISeasonModel, SeasonModel>(theme);
    auto model = assets->GetAssetModel();
    facade.ClearAssetModelCaches();
    EXPECT_NE(assets->GetAssetModel(), model);
}

// A download that takes one frame and succeeds or fails as told.
class Requests final : public KorvaneModules::AssetDelivery::IDownloadRequestFactory {
public:
    class Request final : public KorvaneModules::AssetDelivery::IDownloadRequest {
    public:
        // Keeps a reference to its factory, which must therefore outlive the request; the test
        // holds it until the end.
        explicit Request(Requests& owner) : owner_(owner) {}
        Fibers::Routine Download(
            std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::AssetDelivery::DownloadResult>> result,
            std::function<void(float)> onProgress) override {
            ++owner_.started;
            onProgress(0.0f);
            // Waits for the next frame. The code above runs as soon as the download starts, which
            // is why started is already 1 before the first ForceUpdate. The code below, including
            // the look at succeed, runs a frame later.
            co_yield nullptr;
            onProgress(0.5f);
            if (owner_.succeed) {
                result->value.Success = true;
                result->value.assetBundle = std::make_shared<ViewAssetBundle>();
            } else {
                result->value.error = "404";
            }
        }

    private:
        Requests& owner_;
    };
    std::shared_ptr<KorvaneModules::AssetDelivery::IDownloadRequest>
    CreateRequest(const AssetIdentifier&, KorvaneModules::AssetDelivery::BundleLoadStrategy strategy,
                  KorvaneModules::AssetDelivery::DownloadPriority priority) override {
        // Checked here because the downloader makes this call itself: it must ask for synchronous
        // loading at default priority.
        EXPECT_EQ(strategy, KorvaneModules::AssetDelivery::BundleLoadStrategy::Synchronous);
        EXPECT_EQ(priority, KorvaneModules::AssetDelivery::DownloadPriority::Default);
        return std::make_shared<Request>(*this);
    }
    int started = 0;
    bool succeed = false;
};

TEST(AssetsDownloaderTest, AFailureGoesBackToIdleAndASuccessIsFinal) {
    auto requests = std::make_shared<Requests>();
    AssetsDownloaderFactory factory(requests);
    auto downloader = factory.CreateAssetsDownloader(AssetIdentifier("Spring"));
    // The factory returns the interface, so a cast is needed to reach ToString. The log messages
    // checked below contain the same text.
    EXPECT_EQ(std::static_pointer_cast<AssetsDownloader>(downloader)->ToString(),
              "Assets Downloader for 'Spring'");
    int downloaded = 0;
    auto subscription = downloader->AssetsDownloaded().Subscribe([&] { ++downloaded; });
    TestSupport::LogCapture log;
    downloader->StartDownload();
    downloader->StartDownload();
    EXPECT_EQ(requests->started, 1) << "a running download is not started again";
    Fibers::FiberCtrl::ForceUpdate();
    // The request had reported 0.5 before it failed, so the downloader must have reset the
    // progress to 0.
    EXPECT_EQ(downloader->DownloadProgress(), 0.0f);
    EXPECT_FALSE(downloader->AreAllAssetsDownloaded());
    EXPECT_TRUE(
        log.Logged("ViewAssetBundles: Failed downloading Assets Downloader for 'Spring'! Error: 404"));
    requests->succeed = true;
    // The same downloader can be started again after a failure, and this makes the second request.
    downloader->StartDownload();
    Fibers::FiberCtrl::ForceUpdate();
    // The request itself reported no more than 0.5; the downloader sets the final 1 on success.
    EXPECT_EQ(downloader->DownloadProgress(), 1.0f);
    EXPECT_TRUE(downloader->AreAllAssetsDownloaded());
    EXPECT_NE(downloader->AssetBundle(), nullptr);
    // The event came once over both attempts, so the failure did not raise it.
    EXPECT_EQ(downloaded, 1);
    EXPECT_TRUE(log.Logged("ViewAssetBundles: Completed downloading Assets Downloader for 'Spring'"));
    downloader->StartDownload();
    // Starting after a success makes no new request, so the count stays at 2.
    EXPECT_EQ(requests->started, 2);
}

} // namespace FeatureAssetsTest
