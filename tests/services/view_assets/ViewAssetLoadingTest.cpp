/*
 * Takes assets out of a bundle by file name and hands them back as the type the caller asks for: a
 * component on the template's root, the template object itself, a data asset, or whatever
 * implements an interface. The fixture fills one bundle with a template and a data asset. The
 * tests load from it directly or through a fiber, where a result box receives the value, and a
 * counter shows when the template callback runs.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/ViewAssetBundle.h"
#include "services/view_assets/AssetLoader.h"

#include <gtest/gtest.h>

namespace ViewAssetLoadingTest {

using namespace KorvaneModules::AssetModels;

// The virtual destructor makes the interface polymorphic, which dynamic_cast needs to get from it
// to a concrete component.
class IPanel {
public:
    virtual ~IPanel() = default;
};
class ISettings {
public:
    virtual ~ISettings() = default;
};
class PanelView final : public Engine::ScriptBehaviour, public IPanel {};
class OtherPanelView final : public Engine::ScriptBehaviour, public IPanel {};
class Missing final : public Engine::ScriptBehaviour {};
class SettingsAsset final : public DataAsset, public ISettings {};

// The parameters are taken by value so that they live in the coroutine's frame; references to the
// caller's temporaries could dangle once the routine is suspended.
Fibers::Routine LoadBoth(std::shared_ptr<ViewAssetBundle> bundle,
                         std::shared_ptr<Fibers::EnumeratorResult<PanelView*>> result,
                         std::shared_ptr<Fibers::EnumeratorResult<IPanel*>> implementing,
                         PrefabModifierCallback count) {
    co_yield AssetLoader::GetAssetAsync<PanelView>(bundle, "Panel.prefab", result, count);
    co_yield AssetLoader::GetAssetImplementingTypeAsync<IPanel>(bundle, "Panel.prefab", implementing, count);
}

class ViewAssetLoading : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ObjectTemplates::Register("ViewAssetLoadingTest/Panel", [](Engine::GameObject& root) {
            // OtherPanelView is added first and both views implement IPanel. A request for
            // PanelView must pass over it, while a request for IPanel must return it.
            root.AddComponent<OtherPanelView>();
            root.AddComponent<PanelView>();
        });
        bundle->AddTemplate("Panel", "ViewAssetLoadingTest/Panel");
        bundle->AddAsset("Settings", settings);
    }

    std::shared_ptr<ViewAssetBundle> bundle = std::make_shared<ViewAssetBundle>();
    std::shared_ptr<SettingsAsset> settings = std::make_shared<SettingsAsset>();
    int callbacks = 0;
    PrefabModifierCallback count = [this](Engine::GameObject*) { ++callbacks; };
};

TEST_F(ViewAssetLoading, TemplatesAndDataAssetsLoadByFileNameAlone) {
    // Folders and extension are dropped, so Views/Season/Panel.prefab is looked up as Panel, the
    // name given to AddTemplate.
    auto* view = AssetLoader::GetAsset<PanelView>(*bundle, "Views/Season/Panel.prefab", count);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject(), Engine::ObjectTemplates::Load("ViewAssetLoadingTest/Panel"));
    EXPECT_EQ(callbacks, 1);
    // A root without the component gives nothing and no error; the callback still ran.
    EXPECT_EQ(AssetLoader::GetAsset<Missing>(*bundle, "Panel.prefab", count), nullptr);
    EXPECT_EQ(callbacks, 2);
    // Asking for the GameObject returns the template's root itself, with no component lookup, and
    // the callback still runs.
    EXPECT_EQ(AssetLoader::GetAsset<Engine::GameObject>(*bundle, "Panel", count), view->gameObject());
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(AssetLoader::GetAsset<SettingsAsset>(*bundle, "Data/Settings.asset", count), settings.get());
    EXPECT_EQ(callbacks, 3) << "data assets skip the template callback";
}

TEST_F(ViewAssetLoading, MissingOrMistypedAssetsRaiseTheirMessages) {
    try {
        AssetLoader::GetAsset<PanelView>(*bundle, "A/B/Absent.prefab");
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "Null object loaded from asset bundle : Absent");
    }
    // The asset exists but is a data asset, not a template. That is an error, unlike a template
    // that merely lacks the component, which gives null.
    EXPECT_THROW(AssetLoader::GetAsset<PanelView>(*bundle, "Settings.asset"),
                 System::InvalidOperationException);
    try {
        // Through the interface call an absent asset is reported as not implementing the
        // interface, not as a null object.
        AssetLoader::GetAssetImplementingType<IPanel>(*bundle, "Absent.prefab");
        FAIL();
    } catch (const System::Exception& error) {
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the interface name after it open.
        EXPECT_EQ(std::string(error.what()).rfind("Asset does not implement interface ", 0), 0u)
            << error.what();
    }
    try {
        AssetLoader::GetAssetImplementingType<ISettings>(*bundle, "Panel.prefab");
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_EQ(std::string(error.what()).rfind("No component on prefab implements interface ", 0), 0u);
    }
}

TEST_F(ViewAssetLoading, ImplementingTypeTakesTheDataAssetOrTheFirstRootComponent) {
    // The cast to ISettings matters: it is the second base, so its address may differ from that of
    // the SettingsAsset object.
    EXPECT_EQ(AssetLoader::GetAssetImplementingType<ISettings>(*bundle, "Settings.asset", count),
              static_cast<ISettings*>(settings.get()));
    EXPECT_EQ(callbacks, 0);
    auto* panel = AssetLoader::GetAssetImplementingType<IPanel>(*bundle, "Panel.prefab", count);
    EXPECT_NE(dynamic_cast<OtherPanelView*>(panel), nullptr) << "component order decides";
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ViewAssetLoading, AsynchronousLoadsWaitForTheRequest) {
    auto result = std::make_shared<Fibers::EnumeratorResult<PanelView*>>();
    auto implementing = std::make_shared<Fibers::EnumeratorResult<IPanel*>>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(LoadBoth(bundle, result, implementing, count));
    // A fiber in the manual bucket is driven here by hand; Step returns false once the routine has
    // finished.
    while (fiber.Step()) {
    }
    EXPECT_NE(result->value, nullptr);
    EXPECT_NE(implementing->value, nullptr);
    // Once for each of the two loads.
    EXPECT_EQ(callbacks, 2);

    // A failing load leaves the box untouched and ends the routine with the error.
    auto untouched = std::make_shared<Fibers::EnumeratorResult<PanelView*>>();
    Fibers::Fiber failing(Fibers::FiberBucket::Manual);
    failing.Start(AssetLoader::GetAssetAsync<PanelView>(bundle, "Absent.prefab", untouched));
    // Start stands outside the check on purpose: the error is expected to come out of Step.
    EXPECT_THROW(
        {
            while (failing.Step()) {
            }
        },
        System::InvalidOperationException);
    EXPECT_EQ(untouched->value, nullptr);
}

} // namespace ViewAssetLoadingTest
