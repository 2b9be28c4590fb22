/*
 * Runs the terms and privacy screen from a button click to its teardown, with a real view system
 * and a fake configuration source. A click starts a routine on the composer's button controller;
 * the next player frame steps it and the view appears on top of the stack. Closing hides the view
 * at once, and a further frame destroys its object. The tests therefore alternate between invoking
 * buttons and stepping single frames, and check the state on both sides of each step.
 */
#include "ui/terms_and_privacy/TermsAndPrivacy.h"

#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace TermsAndPrivacyTest {

using namespace KorvaneModules;
using namespace Client::TermsAndPrivacy;

// Names the template both when it is registered and when it is instantiated, so the two uses must
// agree.
constexpr const char* ScreenPath = "Tests/ScreenWithTermsButton";

// Answers for UserConsentConfig alone and returns null for every other type. The pointer is public
// so that a test can swap the whole configuration while the screen is open.
class Repository final : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(UserConsentConfig) ? std::static_pointer_cast<void>(config) : nullptr;
    }
    std::shared_ptr<UserConsentConfig> config = std::make_shared<UserConsentConfig>();
};

// Hands out the same repository on each call, so a change made through the fixture reaches whoever
// asked for it earlier.
class ConfigurationFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

class TermsAndPrivacyTest : public ::testing::Test {
protected:
    // The order matters: the fiber controller joins the player's frames first, the template and
    // URLs are ready before use, and the composer exists before the first screen with a button is
    // instantiated.
    TermsAndPrivacyTest() {
        Fibers::FiberCtrl::AttachTo(player);
        Engine::ObjectTemplates::Register(ScreenPath, [](Engine::GameObject& root) {
            auto* button = root.AddComponent<Engine::UI::Button>();
            root.AddComponent<TermsAndPrivacyButton>()->button = button;
        });
        configuration->repository->config->TermsOfServiceURL = "https://example.org/terms";
        configuration->repository->config->PrivacyPolicyURL = "https://example.org/privacy";
        composer = std::make_unique<TermsAndPrivacyViewSystemComposer>(ui.viewPresenter, configuration);
        screen = Engine::Object::Instantiate(ScreenPath);
    }
    ~TermsAndPrivacyTest() override {
        // Released by hand so that the composer goes while the fiber controller is still attached.
        // Left to member destruction, it would outlive the Detach below.
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }

    Engine::UI::Button& ScreenButton() { return *screen->GetComponent<Engine::UI::Button>(); }
    // Gives null both when no view is on top and when the top view is of another type.
    std::shared_ptr<TermsAndPrivacyView> Shown() {
        return std::dynamic_pointer_cast<TermsAndPrivacyView>(ui.topViewGetter->Get());
    }
    std::size_t Layers() const { return ui.cameraStack->Layers().size(); }
    void Frame() { player.Step(1.0 / 60); }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<ConfigurationFactory> configuration = std::make_shared<ConfigurationFactory>();
    std::unique_ptr<TermsAndPrivacyViewSystemComposer> composer;
    Engine::GameObject* screen = nullptr;
};

TEST_F(TermsAndPrivacyTest, AClickOpensOneScreenAndFurtherClicksWaitForItToClose) {
    ScreenButton().onClick().Invoke();
    EXPECT_FALSE(composer->ButtonController()->Fiber().IsTerminated()) << "the load began with the click";
    EXPECT_EQ(Shown(), nullptr);
    // This click lands while the first load is still running, and the one after the frame lands
    // while the screen is up. Neither may add a layer.
    ScreenButton().onClick().Invoke();
    Frame();
    std::shared_ptr<TermsAndPrivacyView> first = Shown();
    ASSERT_NE(first, nullptr);
    ScreenButton().onClick().Invoke();
    Frame();
    EXPECT_EQ(Layers(), 1u) << "one screen at a time";

    // A Ref reads as null once its object has been destroyed, which is how the teardown is
    // observed two steps further down.
    const Engine::Ref<Engine::GameObject> firstObject = first->ViewGameObject();
    first->closeButton->onClick().Invoke();
    EXPECT_EQ(Shown(), nullptr) << "hidden at once";
    EXPECT_FALSE(firstObject->IsDestroyPending()) << "torn down on the routine's next step";
    // The close button still has its listener, so hiding the view and cleaning it up are separate
    // steps.
    EXPECT_EQ(first->closeButton->onClick().listenerCount(), 1);
    Frame();
    EXPECT_EQ(firstObject.get(), nullptr);

    ScreenButton().onClick().Invoke();
    Frame();
    std::shared_ptr<TermsAndPrivacyView> second = Shown();
    ASSERT_NE(second, nullptr);
    // The first view is still held by its shared pointer, so a new one cannot reuse its address
    // and the comparison is meaningful.
    EXPECT_NE(second, first) << "a fresh instance";
}

TEST_F(TermsAndPrivacyTest, EachLinkReadsTheConfigurationInForce) {
    ScreenButton().onClick().Invoke();
    Frame();
    std::shared_ptr<TermsAndPrivacyView> view = Shown();
    ASSERT_NE(view, nullptr);
    // The list of opened URLs is static and may already hold entries, so the checks count from its
    // present size.
    const std::size_t before = Engine::Application::openedURLs().size();
    view->termsOfServiceButton->onClick().Invoke();
    // Replaces the configuration object itself and not just its strings. A view that had kept the
    // old pointer or copied the URLs on opening would still open the first address.
    configuration->repository->config = std::make_shared<UserConsentConfig>();
    configuration->repository->config->TermsOfServiceURL = "https://example.org/terms-2";
    configuration->repository->config->PrivacyPolicyURL = "https://example.org/privacy-2";
    view->termsOfServiceButton->onClick().Invoke();
    view->privacyPolicyButton->onClick().Invoke();
    const auto& opened = Engine::Application::openedURLs();
    ASSERT_EQ(opened.size(), before + 3);
    EXPECT_EQ(opened[before], "https://example.org/terms");
    EXPECT_EQ(opened[before + 1], "https://example.org/terms-2");
    EXPECT_EQ(opened[before + 2], "https://example.org/privacy-2");
    EXPECT_EQ(Shown(), view) << "links leave the screen open";
}

TEST_F(TermsAndPrivacyTest, AButtonAboutToBeDestroyedLetsGoOfItsListeners) {
    Engine::UI::Button& button = ScreenButton();
    ASSERT_EQ(button.onClick().listenerCount(), 1);
    // Removes just the component and leaves the engine button alive, so its listener count can
    // still be read and it can still be clicked.
    Engine::Object::DestroyImmediate(screen->GetComponent<TermsAndPrivacyButton>());
    EXPECT_EQ(button.onClick().listenerCount(), 0);
    button.onClick().Invoke();
    EXPECT_TRUE(composer->ButtonController()->Fiber().IsTerminated());
    // Destroy is deferred, so one more frame lets it finish inside the test.
    Engine::Object::Destroy(screen);
    Frame();
}

TEST_F(TermsAndPrivacyTest, EveryButtonCreatedLaterOpensTheSameSingleScreen) {
    // This screen is instantiated after the composer was set up and is not known to the fixture.
    // Both buttons are clicked before any frame runs, and they must still share one load and one
    // layer.
    Engine::GameObject* other = Engine::Object::Instantiate(ScreenPath);
    other->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    ScreenButton().onClick().Invoke();
    Frame();
    EXPECT_NE(Shown(), nullptr);
    EXPECT_EQ(Layers(), 1u);
}

} // namespace TermsAndPrivacyTest
