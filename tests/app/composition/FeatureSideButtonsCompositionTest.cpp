// The composed game's side buttons, countdowns and update prompt: the embedded configuration they
// read, the bindings they are composed with, and the home screen's left column with two buttons of
// a test's own, one counting down, left as a screenshot in "screenshots/home".

#include "ComposedGame.h"
#include "app/composition/GameModules.h"
#include "game/new_app_version/NewAppVersion.h"
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/live_version/LiveVersionSystem.h"
#include "liveops/offers/canvas/OffersSideButton.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/journeys/QuickPng.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace FeatureSideButtonsCompositionTest {

using namespace ComposedGameTest;
namespace SB = KorvaneModules::FeatureSideButtons;
namespace FT = Client::FeatureTimer;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

Engine::GameObject* FindShown(const std::string& name) {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>(false))
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy())
                return t->gameObject();
    }
    return nullptr;
}

template <class T> T* FindShownComponent() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (root->activeInHierarchy())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

class TestSideButton final : public SB::FeatureSideButtonInstance {};

// The shipped placeholder button, under a name of the test's, optionally counting down a feature.
class TestButtonFactory final : public SB::IFeatureSideButtonFactory,
                                public SB::IFeatureSideButtonAllowUnconfigured {
public:
    TestButtonFactory(std::string id, std::string countdownFeature)
        : id_(std::move(id)), countdownFeature_(std::move(countdownFeature)) {}
    std::string Id() override { return id_; }
    std::string ContainerId() override { return "FeaturesLeft"; }
    bool CanBeShown() override { return true; }
    SB::FeatureSideButtonInstance* CreateInstance() override {
        Client::CanvasElements::RegisterFeatureSideButtonTemplate();
        Engine::GameObject* root =
            Engine::Object::Instantiate(Client::CanvasElements::FeatureSideButtonTemplatePath);
        root->SetName(id_);
        // As large as the features' own buttons are made.
        Engine::UI::RectTransform::Of(root)->SetSizeDelta({200, 200});
        // Filled in before the new parts wake, as a view template's are.
        root->SetActive(false);
        auto* button = root->AddComponent<TestSideButton>();
        // The placeholder's caption is hidden until a feature writes one.
        root->transform()->Find("Label")->gameObject()->SetActive(true);
        Engine::GameObject* label = root->transform()->Find("Label/Text")->gameObject();
        if (countdownFeature_.empty()) {
            label->GetComponent<Engine::UI::Text>()->SetText(id_);
        } else {
            auto* timer = label->AddComponent<FT::FeatureTimerWidget>();
            timer->timerText = label->GetComponent<Engine::UI::Text>();
            timer->featureType.featureType = countdownFeature_;
        }
        root->SetActive(true);
        return button;
    }
    void DestroyInstance(SB::FeatureSideButtonInstance* instance) override {
        if (instance != nullptr) Engine::Object::Destroy(instance->gameObject());
    }

private:
    std::string id_;
    std::string countdownFeature_;
};

// A feature's button, by its id only, always showable.
class NamedFactory final : public SB::IFeatureSideButtonFactory {
public:
    explicit NamedFactory(std::string id) : id_(std::move(id)) {}
    std::string Id() override { return id_; }
    bool CanBeShown() override { return true; }
    SB::FeatureSideButtonInstance* CreateInstance() override { return nullptr; }
    void DestroyInstance(SB::FeatureSideButtonInstance*) override {}

private:
    std::string id_;
};

class FixedTimer final : public FT::IFeatureTimer {
public:
    std::string CustomLabel() override { return "Ended"; }
    std::string FeatureType() override { return "test-countdown"; }
    std::int32_t GetSecondsLeft() override { return 2 * 3600 + 5 * 60; }
};

class FeatureSideButtonsCompositionTest : public ComposedGame {
protected:
    FeatureSideButtonsCompositionTest()
        : ComposedGame("feature-side-buttons-composition-test", ScreenShape{kWidth, kHeight, std::nullopt}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }

    std::vector<std::string> Column() {
        std::vector<std::string> names;
        Engine::GameObject* column = FindShown("FeaturesLeft");
        if (column == nullptr) return names;
        for (int i = 0; i < column->transform()->childCount(); ++i)
            names.push_back(column->transform()->GetChild(i)->gameObject()->name());
        return names;
    }

    void Shot(const std::string& name) {
        const Engine::DrawList list = Engine::DrawList::Build();
        std::string error;
        auto picture = Engine::SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
        if (!picture) return; // no offscreen renderer here: the view tree is what the test checks
        const auto folder = std::filesystem::current_path() / "screenshots" / "home";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << TestSupport::Journeys::QuickPng(*picture);
    }
};

TEST_F(FeatureSideButtonsCompositionTest,
       TheGameShipsItsPriorityListAndTheUpdatePromptOffAndBindsTheLevelGate) {
    Start();
    auto configuration = Get<KorvaneModules::Configuration::IConfigurationGetterFactory>();
    auto priority = configuration->GetConfiguration<SB::FeatureSideButtonsPriorityConfig>()->Get();
    ASSERT_NE(priority, nullptr);
    ASSERT_TRUE(priority->Containers);
    ASSERT_EQ(priority->Containers->size(), 2u);
    EXPECT_EQ(priority->Containers->front().Id, "FeaturesLeft");
    EXPECT_EQ(priority->Containers->back().Id, "FeaturesRight");
    // What the columns hold when features run side by side, as the shipped priorities order them:
    // six events at most down the left, the developer's templates last; the sales down the right,
    // so the day's offer keeps its button however many events run.
    struct Case {
        const char* what;
        std::vector<std::string> running, left, right;
    };
    const std::vector<Case> cases{
        {"the offer beside four events, a template where they leave room",
         {"TemplateProgressionFeature", "TemplateFeature", "TemplateMiniGameFeature", "Offer",
          "TeamCollection", "DailySpinWheel", "SeasonPass2", "LevelClimb"},
         {"DailySpinWheel", "SeasonPass2", "LevelClimb", "TeamCollection", "TemplateProgressionFeature",
          "TemplateFeature"},
         {"Offer"}},
        {"the templates only where the features leave room",
         {"TemplateFeature", "NoAds", "Offer", "BattleRoyale"},
         {"BattleRoyale", "TemplateFeature"},
         {"Offer", "NoAds"}},
        // As played at level 20: the wheel's button came to six running events, and the day's
        // offer left the home screen.
        {"the wheel, five events and both sales",
         {"Offer", "LevelRush", "BattleRoyale", "DailySpinWheel", "SeasonPass2", "LevelClimb",
          "TeamCollection", "NoAds"},
         {"DailySpinWheel", "SeasonPass2", "LevelClimb", "TeamCollection", "BattleRoyale", "LevelRush"},
         {"Offer", "NoAds"}},
        {"four offers leave no room for the no-ads offer",
         {"NoAds", "Offer", "Offer", "Offer", "Offer"},
         {},
         {"Offer", "Offer", "Offer", "Offer"}},
    };
    for (const Case& c : cases) {
        auto registry = std::make_shared<SB::FeatureSideButtonsRegistry>();
        for (const std::string& id : c.running)
            registry->Register(std::make_shared<NamedFactory>(id));
        SB::FeatureSideButtonPriority order(priority, registry);
        const auto shown = [&](const char* column) {
            std::vector<std::string> ids;
            for (const SB::FactoryPtr& factory : order.GetFactoriesForContainer(column))
                ids.push_back(factory->Id());
            return ids;
        };
        EXPECT_EQ(shown("FeaturesLeft"), c.left) << c.what;
        EXPECT_EQ(shown("FeaturesRight"), c.right) << c.what;
    }

    auto liveVersion =
        configuration->GetConfiguration<KorvaneModules::LiveVersionManager::LiveVersionConfig>()->Get();
    ASSERT_NE(liveVersion, nullptr);
    EXPECT_FALSE(liveVersion->Enabled);
    auto manager = Get<KorvaneModules::LiveVersionManager::ILiveVersionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->DoesVersionNeedUpdating());
    EXPECT_FALSE(manager->IsMandatoryUpdateAvailable());

    auto gate = Get<KorvaneModules::LiveVersionManager::IUpdateNotificationGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate,
              Get<Client::NewAppVersion::LiveVersionGateClientSystemComposer>()->updateNotificationGate);
    EXPECT_NE(Get<FT::IFeatureTimerRegistry>(), nullptr);
}

// A button the priority list leaves out is never shown, however active its feature: the team event's
// went missing from the home screen that way.
TEST_F(FeatureSideButtonsCompositionTest, EveryRegisteredSideButtonHasAPlaceInTheShippedPriorityList) {
    Start();
    auto priority = Get<KorvaneModules::Configuration::IConfigurationGetterFactory>()
                        ->GetConfiguration<SB::FeatureSideButtonsPriorityConfig>()
                        ->Get();
    ASSERT_NE(priority, nullptr);
    ASSERT_TRUE(priority->Containers);
    std::vector<std::string> listed;
    for (const auto& container : *priority->Containers)
        listed.insert(listed.end(), container.Priorities.begin(), container.Priorities.end());
    const auto factories = Get<SB::IFeatureSideButtonsRegistry>()->Factories();
    ASSERT_FALSE(factories.empty());
    std::vector<std::string> registered;
    for (const auto& factory : factories) {
        registered.push_back(factory->Id());
        if (dynamic_cast<SB::IFeatureSideButtonAllowUnconfigured*>(factory.get()) != nullptr) continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), factory->Id()), listed.end())
            << "side button '" << factory->Id() << "' is in no container's priority list";
    }
    EXPECT_NE(std::find(registered.begin(), registered.end(), "TeamCollection"), registered.end());
}

// The side-button ids the modules declare (and the shipped priorities are held to) are the ids the
// composed game's factories answer: a module naming its button apart from its factory would leave
// the button without a place in the priorities.
TEST_F(FeatureSideButtonsCompositionTest, TheModulesSideButtonsAreTheComposedFactoriesIds) {
    Start();
    std::set<std::string> declared;
    for (const auto* module : Code::BootStrapping::GameModules())
        for (auto id : module->SideButtons)
            declared.emplace(id);
    std::set<std::string> answered;
    for (const auto& factory : Get<SB::IFeatureSideButtonsRegistry>()->Factories())
        answered.insert(factory->Id());
    // The offers register one factory per running offer, none before the first, all with one id.
    answered.insert(KorvaneModules::OffersForCanvas::OffersSideButtonConstants::BUTTON_ID);
    EXPECT_EQ(answered, declared);
}

TEST_F(FeatureSideButtonsCompositionTest, FromLevelThreeTheWheelsButtonStandsInTheLeftColumn) {
    StartAtLevel(3);
    // The wheel opens itself once on the home screen; closed, it leaves its button behind.
    for (int frame = 0;
         frame < 240 && FindShownComponent<Client::DailySpinWheel::DailySpinWheelView>() == nullptr; ++frame)
        Step();
    auto* wheel = FindShownComponent<Client::DailySpinWheel::DailySpinWheelView>();
    ASSERT_NE(wheel, nullptr);
    wheel->SimulateCloseClick();
    Step(60);
    ASSERT_EQ(Column().size(), 1u);
    EXPECT_NE(
        FindShown("FeaturesLeft")->GetComponentInChildren<Client::DailySpinWheel::DailySpinWheelSideButton>(),
        nullptr);
}

TEST_F(FeatureSideButtonsCompositionTest, TheLeftColumnShowsTwoButtonsOneCountingDown) {
    StartAtLevel(2);
    // Past the transition onto the home screen.
    Step(120);
    ASSERT_NE(FindShown("FeaturesLeft"), nullptr);
    EXPECT_TRUE(Column().empty()) << "below the wheel's level the column is empty";

    Get<FT::IFeatureTimerRegistry>()->Register(std::make_shared<FixedTimer>());
    auto registry = Get<SB::IFeatureSideButtonsRegistry>();
    registry->Register(std::make_shared<TestButtonFactory>("TestOffer", ""));
    registry->Register(std::make_shared<TestButtonFactory>("TestEvent", "test-countdown"));
    Get<SB::IFeatureSideButtonsRefresher>()->RefreshActiveContainers();
    Step(3);
    EXPECT_EQ(Column(), (std::vector<std::string>{"TestOffer", "TestEvent"}));
    EXPECT_EQ(
        std::ranges::count(logs->Console(Engine::LogType::Warning),
                           "[FeatureSideButtons] Running unconfigured side button 'TestEvent' in container "
                           "'FeaturesLeft'. Add it to the FeatureSideButtonsPriority config before release."),
        1);
    Engine::GameObject* countdown = FindShown("TestEvent")->transform()->Find("Label/Text")->gameObject();
    ASSERT_NE(countdown->GetComponent<FT::FeatureTimerWidget>(), nullptr);
    EXPECT_NE(countdown->GetComponent<FT::FeatureTimerWidget>()->Timer(), nullptr);
    EXPECT_EQ(countdown->GetComponent<Engine::UI::Text>()->text(), "2h 5m");
    Shot("side_buttons_with_countdown.png");
}

// Captions hang under their buttons: with the column full none may be covered by the next button,
// and the last must stay clear of the level button.
TEST_F(FeatureSideButtonsCompositionTest, AFullColumnKeepsEveryCaptionClearAndStaysAboveTheLevelButton) {
    StartAtLevel(2);
    Step(120);
    Get<FT::IFeatureTimerRegistry>()->Register(std::make_shared<FixedTimer>());
    auto registry = Get<SB::IFeatureSideButtonsRegistry>();
    const std::vector<std::string> ids = {"TestA", "TestB", "TestC", "TestD", "TestE", "TestF"};
    for (const std::string& id : ids)
        registry->Register(std::make_shared<TestButtonFactory>(id, id == "TestC" ? "test-countdown" : ""));
    Get<SB::IFeatureSideButtonsRefresher>()->RefreshActiveContainers();
    Step(3);
    ASSERT_EQ(Column(), ids);
    // Edges in the column's own units, measured down from its top: a part's rectangle moved by
    // its position in each parent up to the column.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Engine::Transform* column = FindShown("FeaturesLeft")->transform();
    const float columnTop = Engine::UI::RectTransform::Of(column->gameObject())->rect().yMax();
    auto span = [&](Engine::Transform* part) {
        Engine::Rect r = Engine::UI::RectTransform::Of(part->gameObject())->rect();
        for (Engine::Transform* t = part; t != column; t = t->parent())
            r.SetPosition(r.position() + Engine::Vector2(t->localPosition().x, t->localPosition().y));
        return std::pair{r.yMin() - columnTop, r.yMax() - columnTop};
    };
    float lowest = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Engine::Transform* button = FindShown(ids[i])->transform();
        const auto caption = span(button->Find("Label"));
        EXPECT_LT(caption.first, span(button).first) << ids[i] << "'s caption hangs under it";
        if (i + 1 < ids.size())
            EXPECT_LE(span(FindShown(ids[i + 1])->transform()).second, caption.first)
                << ids[i + 1] << " covers " << ids[i] << "'s caption";
        lowest = std::min(lowest, caption.first);
    }
    // In the safe area's units: the column's top edge less its drawn height against the level
    // button's top edge.
    auto* safe = Engine::UI::RectTransform::Of(column->parent()->gameObject());
    const float height = safe->rect().height;
    const float top = Engine::UI::RectTransform::Of(column->gameObject())->anchorMax().y * height;
    const float bottom = top + lowest * column->localScale().y;
    const float levelTop = Engine::UI::RectTransform::Of(FindShown("LevelButton"))->anchorMax().y * height;
    EXPECT_GT(bottom, levelTop) << "the column runs into the level button";
    Shot("side_buttons_full_column.png");
}

} // namespace FeatureSideButtonsCompositionTest
