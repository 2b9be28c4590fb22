/*
 * Plays the consent flow step by step: show the view, wait for an answer, store it, hide and
 * destroy the view, and quit if the player declined. The fixture runs the flow on a manual fiber
 * over the real UI composer, so a test decides exactly when the flow looks at the buttons. Start
 * has to come first, since it creates the fiber and fills in `shown`, which the tests then click.
 * The remaining tests cover which web addresses may be opened, the composer's wiring, and a
 * template that lacks its view.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "ui/user_consent/LogCategory.h"
#include "ui/user_consent/UserConsentClient.h"
#include "ui/user_consent/WebLinks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace UserConsentFlowTest {

using namespace KorvaneModules;
using namespace Client::UserConsent;

// Counts the quits and runs a callback inside the call, so a test can see what state the UI was in
// at that very moment and not just afterwards.
class RecordingApplication final : public RuntimeTools::IEngineApplication {
public:
    explicit RecordingApplication(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    void Quit() override {
        ++quits;
        onQuit_();
    }
    std::string GetEngineVersion() override { return "test"; }
    RuntimeTools::NetworkReachability GetInternetReachability() override {
        return RuntimeTools::NetworkReachability::NotReachable;
    }
    int quits = 0;

private:
    std::function<void()> onQuit_;
};

// Hands out whatever `config` holds at the time of the call, null included, so a test can swap the
// configuration before or during a flow.
class ConfigGetter final : public Configuration::IConfigGetter<UserConsentConfig> {
public:
    std::shared_ptr<UserConsentConfig> Get() override { return config; }
    std::shared_ptr<UserConsentConfig> config;
};

// Plays for a number of frames as the view comes in and as it goes.
class FramesRevealAnimator final : public Engine::ScriptBehaviour,
                                   public CanvasViewPresentation::IViewRevealAnimator {
public:
    // Yields once per frame asked for; with zero frames it finishes without yielding, so the flow
    // goes on in the same step.
    Fibers::Routine AnimateIn() override {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
    Fibers::Routine AnimateOut() override {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
    int frames = 0;
};

// Gives the two addresses and leaves the rest of the configuration at its defaults.
std::shared_ptr<UserConsentConfig> Config(std::string terms, std::string privacy) {
    auto config = std::make_shared<UserConsentConfig>();
    config->TermsOfServiceURL = std::move(terms);
    config->PrivacyPolicyURL = std::move(privacy);
    return config;
}

// The player is declared first, so it is built before the UI, the fiber and the view and destroyed
// after them.
class UserConsentFlowTest : public ::testing::Test {
protected:
    UserConsentFlowTest() {
        RegisterUserConsentViewTemplate();
        // `configGetter` has its initializer in the class, so it exists by the time this body
        // runs.
        configGetter->config = Config("https://example.org/terms", "https://example.org/privacy");
        application = std::make_shared<RecordingApplication>([this] {
            // What the player sees when the quit is asked for.
            viewShownAtQuit = ui.topViewGetter->Get() != nullptr;
            // `shown` is still null if a quit comes before Start has found the view, hence the
            // check.
            viewDestroyedAtQuit = shown != nullptr && shown->ViewGameObject()->IsDestroyPending();
        });
        factory = std::make_shared<UserConsentFlowFactory>(
            ui.viewPresenter, std::make_shared<AssetModel>(),
            std::make_shared<UserConsentDataProvider>(configGetter), application);
    }

    // Starts the flow; the view it shows is `shown`.
    void Start(int revealFrames = 0) {
        // Registers under the path the constructor has already used, so it must happen before the
        // flow instantiates the template. The animator sits beside the view on the root.
        if (revealFrames > 0) {
            Engine::ObjectTemplates::Register(UserConsentViewPath, [revealFrames](Engine::GameObject& root) {
                root.AddComponent<UserConsentView>();
                root.AddComponent<FramesRevealAnimator>()->frames = revealFrames;
            });
        }
        fiber =
            std::make_unique<Fibers::Fiber>(factory->CreateConsentFlow(answer), Fibers::FiberBucket::Manual);
        // The first step runs the flow up to its first wait, by which time the view is the top
        // one. With an animator, this step is also the first frame of the show.
        ASSERT_TRUE(fiber->Step());
        shown = std::dynamic_pointer_cast<UserConsentView>(ui.topViewGetter->Get());
        ASSERT_NE(shown, nullptr);
    }
    // True while the flow is still waiting, false once it has run to its end.
    bool Step() { return fiber->Step(); }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<ConfigGetter> configGetter = std::make_shared<ConfigGetter>();
    std::shared_ptr<RecordingApplication> application;
    std::shared_ptr<UserConsentFlowFactory> factory;
    std::shared_ptr<Fibers::EnumeratorResult<bool>> answer =
        std::make_shared<Fibers::EnumeratorResult<bool>>();
    std::unique_ptr<Fibers::Fiber> fiber;
    std::shared_ptr<UserConsentView> shown;
    // Both flags start at the value the declining test rejects, so that test cannot pass if the
    // callback never runs.
    bool viewShownAtQuit = true;
    bool viewDestroyedAtQuit = false;
};

TEST_F(UserConsentFlowTest, AcceptingStoresTrueAndTakesTheViewAway) {
    Start();
    EXPECT_TRUE(Step()) << "waits with no time limit";
    shown->acceptButton->onClick().Invoke();
    // There is no animator here, so reading the answer, hiding and destroying all happen within
    // this one step.
    EXPECT_FALSE(Step());
    EXPECT_TRUE(answer->value);
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
    EXPECT_TRUE(shown->ViewGameObject()->IsDestroyPending());
    EXPECT_EQ(application->quits, 0);
}

TEST_F(UserConsentFlowTest, DecliningQuitsOnlyOnceTheViewIsHiddenAndDestroyed) {
    Start();
    // Set to true beforehand so that the false expected below must have been written by the flow
    // and is not just the default.
    answer->value = true;
    shown->cancelButton->onClick().Invoke();
    EXPECT_FALSE(Step());
    EXPECT_FALSE(answer->value);
    EXPECT_EQ(application->quits, 1);
    EXPECT_FALSE(viewShownAtQuit);
    EXPECT_TRUE(viewDestroyedAtQuit);
}

TEST_F(UserConsentFlowTest, BothButtonsBeforeTheCheckMeanAccepted) {
    Start();
    // Both clicks land between two steps, so the flow sees them together. Accepting wins although
    // declining came first, and no quit follows.
    shown->CancelButtonClicked();
    shown->AcceptButtonClicked();
    EXPECT_FALSE(Step());
    EXPECT_TRUE(answer->value);
    EXPECT_EQ(application->quits, 0);
}

TEST_F(UserConsentFlowTest, AnAnswerDuringTheShowIsTakenOnceTheShowHasFinished) {
    // Start uses up the first of the show's three yields and the next two steps use the others.
    // The fourth step ends the show, reads the answer and makes the first yield of the hide; two
    // more yields follow, and the seventh step finishes.
    Start(3);
    shown->AcceptButtonClicked();
    EXPECT_TRUE(Step());
    EXPECT_TRUE(Step());
    EXPECT_FALSE(answer->value) << "still showing";
    // The show ends; the answer is read, and the hide takes its own three frames.
    EXPECT_TRUE(Step());
    EXPECT_TRUE(answer->value);
    EXPECT_TRUE(Step());
    EXPECT_TRUE(Step());
    EXPECT_FALSE(Step());
}

TEST_F(UserConsentFlowTest, TheLinksOpenTheAddressesReadWhenTheFlowStarted) {
    Start();
    // Replaced after the flow has started, so the old addresses below show that the view keeps
    // what was read at the start.
    configGetter->config = Config("https://example.org/new-terms", "https://example.org/new-privacy");
    // The list of opened addresses is shared by the whole process, so the test counts from its
    // present length.
    const std::size_t before = Engine::Application::openedURLs().size();
    shown->termsOfServiceButton->onClick().Invoke();
    shown->privacyPolicyButton->onClick().Invoke();
    const auto& opened = Engine::Application::openedURLs();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://example.org/terms");
    EXPECT_EQ(opened[before + 1], "https://example.org/privacy");
}

TEST_F(UserConsentFlowTest, WithoutAConfigurationTheLinksOpenNothing) {
    configGetter->config = nullptr;
    Start();
    // Started after the flow, so the one error counted belongs to the link and not to the start
    // without a configuration.
    TestSupport::LogCapture log;
    const std::size_t before = Engine::Application::openedURLs().size();
    shown->OpenTermsOfService();
    EXPECT_EQ(Engine::Application::openedURLs().size(), before);
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
}

TEST(WebLinksTest, OnlyAbsoluteWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool open;
    };
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=c&d=e", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"ftp://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebAddress(c.address), c.open) << c.address;
        // Log and count are taken anew for each address, so every case must either open one
        // address and log no error, or open none and log exactly one.
        TestSupport::LogCapture log;
        const std::size_t before = Engine::Application::openedURLs().size();
        OpenWebAddress(std::string(c.address), Client::UserConsent::LogCategory::Instance());
        EXPECT_EQ(Engine::Application::openedURLs().size(), before + (c.open ? 1 : 0)) << c.address;
        EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), c.open ? 0 : 1) << c.address;
    }
}

TEST(UserConsentClientSystemComposerTest, ProvidesTheCurrentConfigurationAndAFlowPerQuestion) {
    class Repository final : public Configuration::IConfigurationRepositoryGetter {
    public:
        // Answers for the one configuration type and returns null for others. The pointer travels
        // as void, so the caller has to cast it back to the type it asked for.
        std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
            return type == typeid(UserConsentConfig) ? std::static_pointer_cast<void>(config) : nullptr;
        }
        std::shared_ptr<UserConsentConfig> config = Config("https://a.example", "https://b.example");
    };
    class Factory final : public Configuration::IConfigurationGetterFactory {
    public:
        std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
            return repository;
        }
        std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    };
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    auto configuration = std::make_shared<Factory>();
    // This test passes the engine's own application object, so it answers by accepting; declining
    // would ask that object to quit.
    UserConsentClientSystemComposer composer(ui.viewPresenter, configuration,
                                             std::make_shared<RuntimeTools::EngineApplication>());
    EXPECT_EQ(composer.dataProvider->Config(), configuration->repository->config);
    // Swaps the object itself. The comparison below is by pointer, so a provider that had kept the
    // first configuration would fail it.
    configuration->repository->config = Config("https://c.example", "https://d.example");
    EXPECT_EQ(composer.dataProvider->Config(), configuration->repository->config) << "read on each access";

    auto answer = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Created after the swap, so the view must carry the c.example address.
    Fibers::Fiber flow(composer.flowFactory->CreateConsentFlow(answer), Fibers::FiberBucket::Manual);
    ASSERT_TRUE(flow.Step());
    auto view = std::dynamic_pointer_cast<UserConsentView>(ui.topViewGetter->Get());
    ASSERT_NE(view, nullptr) << "the composer registers the template";
    EXPECT_EQ(view->Data().termsOfServiceURL, "https://c.example");
    view->AcceptButtonClicked();
    EXPECT_FALSE(flow.Step());
    EXPECT_TRUE(answer->value);
}

TEST_F(UserConsentFlowTest, ATemplateWithoutTheViewFailsWithTheTypeQuery) {
    // The expected message spells the view's type with dots, a name that comes from the type
    // registry, so the types are registered first.
    RegisterUserConsentClientTypes(ReflectionUtilities::TypeRegistry::Default());
    Engine::ObjectTemplates::Register(UserConsentViewPath, [](Engine::GameObject&) {});
    try {
        AssetModel().CreateUserConsentView();
        // FAIL returns from the test and does not throw, so the handler below sees only what
        // creating the view threw.
        FAIL() << "no view to find";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No component on prefab implements interface Client.UserConsent.UserConsentView");
    }
}

} // namespace UserConsentFlowTest
