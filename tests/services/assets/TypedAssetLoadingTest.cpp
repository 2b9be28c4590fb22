/*
 * Loads typed assets through the delivery service from bundles and resources, and checks what is
 * shared, counted and given back. TestPolicy turns an id into a location, the handler for that
 * kind of location finds the asset, and the loader casts it to the requested type and puts it in a
 * box. SlowBundle and CountingRequests spread opening and loading over several steps, so tests can
 * stop a load halfway or run two side by side. Uses are counted per asset and per bundle;
 * releasing only lowers a count, and a separate unload call drops what has none left.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundleHandler.h"
#include "services/assets/ResourcesHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace TypedAssetLoadingTest {

using namespace KorvaneModules::AssetDelivery;
using KorvaneModules::AssetModels::DataAsset;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::ViewAssetBundle;
using KorvaneModules::AssetModels::ViewAssetBundleRequest;

// Adds nothing to its base, but the type's name shows up in the cast errors and the type is
// neither a component nor a GameObject.
class SettingsAsset final : public DataAsset {};

// A bundle whose asynchronous loads finish on their second poll, as a real bundle's take frames.
class SlowBundle final : public IViewAssetBundle {
public:
    explicit SlowBundle(std::shared_ptr<ViewAssetBundle> inner) : inner_(std::move(inner)) {}
    Engine::Object* LoadAsset(const std::string& name) override { return inner_->LoadAsset(name); }
    std::shared_ptr<ViewAssetBundleRequest> LoadAssetAsync(const std::string& name) override {
        // The lookup happens at once and just the answer is delayed. A missing asset is therefore
        // a request that completes with null.
        return std::make_shared<Request>(inner_->LoadAsset(name));
    }

private:
    class Request final : public ViewAssetBundleRequest {
    public:
        explicit Request(Engine::Object* asset) : found_(asset) {}

    protected:
        void Advance() override {
            // The first call only counts and the second delivers. The asset is set before
            // Complete(), so whoever sees the request finished also sees its asset.
            if (polls_++ == 0) return;
            asset_ = found_;
            Complete();
        }

    private:
        // Not owned. The wrapped bundle keeps the object alive, so the bundle has to outlast the
        // request.
        Engine::Object* found_;
        int polls_ = 0;
    };
    std::shared_ptr<ViewAssetBundle> inner_;
};

template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>>;
// The box starts with a null pointer, so null after a failed load means nothing was put into it.
template <class T> Box<T> NewBox() {
    return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<T>>>();
}

// "res:<path>" lies in the resources, "<bundle>/<asset>" in an automatic bundle, "none" nowhere.
class TestPolicy final : public IAssetDeliveryPolicy {
public:
    std::shared_ptr<IAssetLocation> GetLocationForAsset(const std::string& assetId) const override {
        // Tested before the slash, because resource ids contain slashes too. "res:Texts/Greeting"
        // drops its first four characters and becomes the path "Texts/Greeting".
        if (assetId.starts_with("res:")) return std::make_shared<ResourcesLocation>(assetId.substr(4));
        const auto slash = assetId.find('/');
        if (slash == std::string::npos) return nullptr;
        // For "views/Panel.prefab" the slash is at 5, so the asset is "Panel.prefab" and the
        // bundle "views", with "summer" as its one variant.
        return std::make_shared<AutomaticAssetBundleLocation>(
            assetId.substr(slash + 1), assetId.substr(0, slash), std::vector<std::string>{"summer"});
    }
};

// Bundles by file name; each download takes `frames` steps and is counted.
class CountingRequests final : public IDownloadRequestFactory {
public:
    class Request final : public IDownloadRequest {
    public:
        Request(CountingRequests& owner, std::string file) : owner_(owner), file_(std::move(file)) {}
        Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<DownloadResult>> result,
                                 std::function<void(float)>) override {
            // With frames at 2, the first two steps yield and the third delivers the bundle or the
            // error.
            for (int frame = 0; frame < owner_.frames; ++frame)
                co_yield nullptr;
            const auto found = owner_.bundles.find(file_);
            if (found == owner_.bundles.end()) {
                // Only the error text is set; Success keeps its initial value.
                result->value.error = "404";
                co_return;
            }
            result->value.Success = true;
            result->value.assetBundle = found->second;
        }

    private:
        // Refers back to the factory, which must outlive its requests. Reading frames and bundles
        // through it lets a test change them after the request was made.
        CountingRequests& owner_;
        std::string file_;
    };

    std::shared_ptr<IDownloadRequest> CreateRequest(const AssetIdentifier& assetId, BundleLoadStrategy,
                                                    DownloadPriority) override {
        // Counted when the request is created, so a download that fails or is cut short counts as
        // well.
        ++requests;
        // Name and variant form the key: "views" with "summer" becomes "views_summer.bundle".
        return std::make_shared<Request>(*this, BundleFileName(assetId));
    }

    std::map<std::string, std::shared_ptr<IViewAssetBundle>> bundles;
    // Steps spent waiting before a download answers. The test that ends loads midway relies on
    // this number to know where each step lands.
    int frames = 2;
    int requests = 0;
};

class TypedAssetLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The template's root has a SpriteRenderer and no Camera, which gives one component type
        // that is found and one that is not.
        Engine::ObjectTemplates::Register("TypedAssetLoadingTest/Panel", [](Engine::GameObject& root) {
            root.AddComponent<Engine::SpriteRenderer>();
        });
        // Registered without extensions, while the tests ask for "Panel.prefab" and
        // "Settings.asset".
        bundle->AddTemplate("Panel", "TypedAssetLoadingTest/Panel");
        bundle->AddAsset("Settings", settings);
        // The key has to equal the name CreateRequest builds, or each load from this bundle would
        // end as a 404.
        requests->bundles["views_summer.bundle"] = std::make_shared<SlowBundle>(bundle);
        resources.Write("Texts/Greeting.txt", "hello");
    }

    // Runs the load to its end in one call and gives null when nothing was found. An exception
    // from the load passes through to the test.
    template <class T> std::shared_ptr<T> Load(const std::string& id) {
        auto box = NewBox<T>();
        Fibers::Fiber(loader->LoadAsset<T>(id, box), Fibers::FiberBucket::Manual).StepUntilTerminated();
        return box->value;
    }
    // Expects a load to fail with exactly this message and to leave the box null, so no
    // half-finished answer reaches the caller.
    template <class T> void ExpectThrows(const std::string& id, const std::string& message) {
        auto box = NewBox<T>();
        try {
            Fibers::Fiber(loader->LoadAsset<T>(id, box), Fibers::FiberBucket::Manual).StepUntilTerminated();
            ADD_FAILURE() << id << " loaded without an error";
        } catch (const System::Exception& error) {
            EXPECT_EQ(error.Message(), message);
        }
        EXPECT_EQ(box->value, nullptr);
    }

    TestSupport::ResourceRoot resources{"typed-assets"};
    std::shared_ptr<ViewAssetBundle> bundle = std::make_shared<ViewAssetBundle>();
    std::shared_ptr<SettingsAsset> settings = std::make_shared<SettingsAsset>();
    std::shared_ptr<CountingRequests> requests = std::make_shared<CountingRequests>();
    std::shared_ptr<AutomaticAssetBundleHandler> automatic =
        std::make_shared<AutomaticAssetBundleHandler>(requests);
    std::shared_ptr<ResourcesHandler> resourcesHandler = std::make_shared<ResourcesHandler>();
    // The handlers are shared with the fixture, so tests can ask them about counts and loads in
    // progress while the service uses them. They must be declared above it, and the loader below
    // it.
    AssetDeliveryService delivery{{resourcesHandler, automatic}};
    std::shared_ptr<AssetLoader> loader = delivery.CreateAssetLoader(std::make_shared<TestPolicy>());
    AssetIdentifier views{"views", {"summer"}};
};

// A component type is answered with the component on the prefab's root, so the renderer and the
// prefab are two uses of one asset.
TEST_F(TypedAssetLoading, ComponentTypesComeFromTheTemplateRootOtherTypesAsThemselves) {
    auto renderer = Load<Engine::SpriteRenderer>("views/Panel.prefab");
    ASSERT_NE(renderer, nullptr);
    auto prefab = Load<Engine::GameObject>("views/Panel.prefab");
    EXPECT_EQ(renderer->gameObject(), prefab.get());
    EXPECT_EQ(prefab.get(), Engine::ObjectTemplates::Load("TypedAssetLoadingTest/Panel"));
    // A root without the component is no error: nothing comes back and nothing is counted.
    EXPECT_EQ(Load<Engine::Camera>("views/Panel.prefab"), nullptr);
    EXPECT_EQ(Load<SettingsAsset>("views/Settings.asset"), settings);
    EXPECT_EQ(requests->requests, 1) << "the bundle is opened once";
    // The renderer and the GameObject count as two uses of the panel; the Camera that was not
    // found adds none. With the one use of the settings the bundle comes to three.
    EXPECT_EQ(loader->References("views/Panel.prefab"), 2);
    EXPECT_EQ(automatic->BundleReferences(views), 3);
}

TEST_F(TypedAssetLoading, ErrorsNameTheirCause) {
    ExpectThrows<SettingsAsset>("views/Panel.prefab",
                                "Unable to cast an asset of type GameObject to type SettingsAsset");
    ExpectThrows<Engine::GameObject>("views/Settings.asset",
                                     "Unable to cast an asset of type SettingsAsset to type GameObject");
    ExpectThrows<SettingsAsset>("none", "TestPolicy returned a null location for asset none");
    // A service without handlers can still create a loader. The failure comes when a location has
    // to be handled, and names the type of that location.
    AssetDeliveryService nobody{{}};
    loader = nobody.CreateAssetLoader(std::make_shared<TestPolicy>());
    ExpectThrows<SettingsAsset>(
        "views/Settings.asset",
        "No registered handler can handle asset location of type AutomaticAssetBundleLocation");
}

TEST_F(TypedAssetLoading, MissingBundlesAndAssetsLeaveTheResultEmptyAndLogged) {
    TestSupport::LogCapture log;
    // The policy accepts any bundle name, so this load gets as far as the download and fails
    // there. The next one opens its bundle and misses only the asset.
    EXPECT_EQ(Load<SettingsAsset>("lake/Boat.asset"), nullptr);
    EXPECT_EQ(Load<SettingsAsset>("views/Boat.asset"), nullptr);
    EXPECT_TRUE(log.Logged("AssetDelivery: Asset bundle lake_summer.bundle could not be opened: 404"));
    EXPECT_TRUE(log.Logged("AssetDelivery: Asset bundle views_summer.bundle has no asset Boat.asset"));
    EXPECT_FALSE(automatic->IsLoadedIntoMemory(AssetIdentifier("lake", {"summer"})));
    // A load that found nothing takes no use, so there is nothing for the caller to release.
    EXPECT_EQ(loader->References("views/Boat.asset"), 0);
}

TEST_F(TypedAssetLoading, TwoLoadsOfOneLocationRunOneAfterTheOther) {
    auto first = NewBox<SettingsAsset>();
    auto second = NewBox<SettingsAsset>();
    Fibers::Fiber a(loader->LoadAsset<SettingsAsset>("views/Settings.asset", first),
                    Fibers::FiberBucket::Manual);
    Fibers::Fiber b(loader->LoadAsset<SettingsAsset>("views/Settings.asset", second),
                    Fibers::FiberBucket::Manual);
    a.Step();
    b.Step();
    // Built afresh here, so the handler must recognise a location by its content and not by the
    // object.
    const AutomaticAssetBundleLocation location("Settings.asset", "views", {"summer"});
    EXPECT_TRUE(automatic->IsLoadInProgress(location));
    while (!a.IsTerminated()) {
        // The second load is stepped ahead of the first in each round. If it did not wait, it
        // would get the chance to finish first and be caught.
        b.Step();
        EXPECT_FALSE(b.IsTerminated()) << "the second waits while the first runs";
        a.Step();
    }
    EXPECT_EQ(first->value, settings);
    b.StepUntilTerminated();
    EXPECT_EQ(second->value, settings);
    // The second load is answered from what the first brought in, with no further download.
    EXPECT_EQ(requests->requests, 1);
    EXPECT_FALSE(automatic->IsLoadInProgress(location));
}

TEST_F(TypedAssetLoading, ALoadTerminatedMidWayLeavesNoLoadInProgress) {
    const AutomaticAssetBundleLocation location("Settings.asset", "views", {"summer"});
    // Step 1 stops in the download's first wait. By step 3 the two waits are over, the bundle is
    // open and its asset request has been polled once, so the asset is still pending.
    for (const int steps : {1, 3}) { // while the bundle opens, and while the asset loads
        requests->frames = 2;
        auto box = NewBox<SettingsAsset>();
        Fibers::Fiber fiber(loader->LoadAsset<SettingsAsset>("views/Settings.asset", box),
                            Fibers::FiberBucket::Manual);
        for (int step = 0; step < steps; ++step)
            fiber.Step();
        EXPECT_TRUE(automatic->IsLoadInProgress(location)) << steps;
        // Ends the routine where it stands, so the code after its current wait never runs. The
        // mark has to be cleared by the teardown itself, or later loads of this location would
        // wait forever.
        fiber.Terminate();
        EXPECT_FALSE(automatic->IsLoadInProgress(location)) << steps;
        EXPECT_EQ(box->value, nullptr);
    }
    // A complete load still works, so neither cut left the location or its bundle blocked.
    EXPECT_EQ(Load<SettingsAsset>("views/Settings.asset"), settings);
}

TEST_F(TypedAssetLoading, ABundleIsDroppedWithItsCacheOnceEveryUseIsGivenBack) {
    ASSERT_NE(Load<SettingsAsset>("views/Settings.asset"), nullptr);
    ASSERT_NE(Load<Engine::SpriteRenderer>("views/Panel.prefab"), nullptr);
    // Lowers the count of the settings to zero; the asset goes with the unload on the next line,
    // not here.
    loader->ReleaseAsset("views/Settings.asset");
    Fibers::Fiber(loader->UnloadReleasedAssets(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_TRUE(automatic->IsLoadedIntoMemory(views)) << "the panel is still in use";

    Fibers::Fiber unload(loader->ReleaseAndUnloadAllAssets(), Fibers::FiberBucket::Manual);
    // One step leaves the unload halfway, which is the state a new load has to cope with.
    unload.Step();
    EXPECT_TRUE(automatic->IsUnloadInProgress(views));
    auto box = NewBox<SettingsAsset>();
    Fibers::Fiber waiting(loader->LoadAsset<SettingsAsset>("views/Settings.asset", box),
                          Fibers::FiberBucket::Manual);
    // The load must neither take the panel's bundle while it is going away nor fail; it waits and
    // then opens the bundle again.
    waiting.Step();
    EXPECT_EQ(box->value, nullptr) << "a load waits for the unload";
    unload.StepUntilTerminated();
    EXPECT_FALSE(automatic->IsUnloadInProgress(views));
    // The cached asset goes together with its bundle, so a later load cannot be handed something
    // from a closed one.
    EXPECT_FALSE(
        automatic->GetCachedAsset(AutomaticAssetBundleLocation("Panel.prefab", "views", {"summer"})));
    waiting.StepUntilTerminated();
    EXPECT_EQ(box->value, settings);
    EXPECT_EQ(requests->requests, 2) << "the bundle was opened again";
}

TEST_F(TypedAssetLoading, ResourcesLoadOnceAndAnswerFromTheirCache) {
    auto greeting = Load<Engine::TextAsset>("res:Texts/Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), "hello");
    auto box = NewBox<Engine::TextAsset>();
    Fibers::Fiber again(loader->LoadAsset<Engine::TextAsset>("res:Texts/Greeting", box),
                        Fibers::FiberBucket::Manual);
    // This is also the second use of the greeting, which the releases at the end have to match.
    again.Step();
    EXPECT_TRUE(again.IsTerminated()) << "a cached asset answers in the same step";
    EXPECT_EQ(box->value, greeting);
    // The cached text asset is found but does not fit the type. The failed cast takes no use, as
    // the two releases below are enough to empty the cache.
    ExpectThrows<Engine::GameObject>("res:Texts/Greeting",
                                     "Unable to cast an asset of type TextAsset to type GameObject");

    TestSupport::LogCapture log;
    EXPECT_EQ(Load<Engine::TextAsset>("res:Texts/Missing"), nullptr);
    // A type the resources cannot load is logged and answered with null, not thrown as a failed
    // cast is.
    EXPECT_EQ(Load<SettingsAsset>("res:Texts/Other"), nullptr);
    EXPECT_TRUE(
        log.Logged("AssetDelivery: The resources cannot load an asset of type SettingsAsset at Texts/Other"));

    // Two loads mean two uses: the first release leaves one and the asset stays, the second leaves
    // none and the unload drops it.
    loader->ReleaseAsset("res:Texts/Greeting");
    Fibers::Fiber(loader->UnloadReleasedAssets(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_EQ(resourcesHandler->Cache().Count(), 1u) << "one use is left";
    loader->ReleaseAsset("res:Texts/Greeting");
    Fibers::Fiber(loader->UnloadReleasedAssets(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_EQ(resourcesHandler->Cache().Count(), 0u);
}

// A loaded asset shares ownership of its bundle, so callers may keep the asset after the wrapper
// is gone.
TEST(AssetBundleWrapperTest, LoadsTypedAndWhatItHandsOutKeepsTheBundleOpen) {
    auto bundle = std::make_shared<ViewAssetBundle>();
    bundle->AddAsset("Settings", std::make_shared<SettingsAsset>());
    // Watches the bundle without owning it. The move into the wrapper on the next line leaves the
    // test with no owning pointer of its own.
    const std::weak_ptr<ViewAssetBundle> opened = bundle;
    auto wrapper = std::make_unique<AssetBundleWrapper>(std::move(bundle));
    auto found = NewBox<SettingsAsset>();
    auto missing = NewBox<SettingsAsset>();
    auto prefab = NewBox<Engine::GameObject>();
    Fibers::Fiber(wrapper->LoadAssetAsync<SettingsAsset>("Settings", found), Fibers::FiberBucket::Manual)
        .StepUntilTerminated();
    Fibers::Fiber(wrapper->LoadAssetAsync<SettingsAsset>("Nothing", missing), Fibers::FiberBucket::Manual)
        .StepUntilTerminated();
    // An asset that exists under the name but has another type throws, while a name that is not
    // there just leaves the box null.
    EXPECT_THROW(Fibers::Fiber(wrapper->LoadAssetAsync<Engine::GameObject>("Settings", prefab),
                               Fibers::FiberBucket::Manual)
                     .StepUntilTerminated(),
                 System::InvalidCastException);
    ASSERT_NE(found->value, nullptr);
    EXPECT_EQ(missing->value, nullptr);
    // From here the bundle is held by the settings asset in the box alone; the two other boxes are
    // empty and hold nothing.
    wrapper.reset();
    EXPECT_FALSE(opened.expired());
    // Letting go of that last asset closes the bundle, which shows that neither the finished
    // fibers nor the wrapper left an owner behind.
    found->value.reset();
    EXPECT_TRUE(opened.expired());
}

} // namespace TypedAssetLoadingTest
