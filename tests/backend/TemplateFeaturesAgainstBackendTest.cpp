// The composed game against the development server over loopback, on a fresh data folder, once
// the seeded templates have started: one feature-list update puts their three side buttons in the
// home screen's left column, and a level won on the board counts for each of them.

#include "board/assembly/GameboardSession.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"
#include "tests/support/board/PlayerMove.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace TemplateFeaturesAgainstBackendTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

Engine::GameObject* FindShown(const std::string& name) {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>(false))
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy())
                return t->gameObject();
    }
    return nullptr;
}

class TemplateFeaturesAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    TemplateFeaturesAgainstBackendTest() : ComposedGameAgainstBackend("template-features-against-backend") {}

    // The template buttons standing in the left column, by feature.
    std::set<std::string> TemplateButtons() {
        std::set<std::string> found;
        Engine::GameObject* column = FindShown("FeaturesLeft");
        if (column == nullptr) return found;
        for (int i = 0; i < column->transform()->childCount(); ++i) {
            Engine::GameObject* child = column->transform()->GetChild(i)->gameObject();
            if (!child->activeInHierarchy()) continue;
            if (child->GetComponent<Client::TemplateFeature::TemplateFeatureSideButton>())
                found.insert("template");
            if (child->GetComponent<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSideButton>())
                found.insert("mini-game");
            if (child->GetComponent<Client::TemplateProgressionFeature::TemplateProgressionFeatureButton>())
                found.insert("progression");
        }
        return found;
    }

    // Every button standing in the left column.
    int StandingButtons() {
        Engine::GameObject* column = FindShown("FeaturesLeft");
        if (column == nullptr) return 0;
        int standing = 0;
        for (int i = 0; i < column->transform()->childCount(); ++i)
            standing += column->transform()->GetChild(i)->gameObject()->activeInHierarchy() ? 1 : 0;
        return standing;
    }

    // The season pass's button in the left column, standing.
    bool SeasonPassButtonStands() {
        Engine::GameObject* column = FindShown("FeaturesLeft");
        if (column == nullptr) return false;
        for (int i = 0; i < column->transform()->childCount(); ++i) {
            Engine::GameObject* child = column->transform()->GetChild(i)->gameObject();
            if (child->activeInHierarchy() &&
                child->GetComponent<Client::SeasonPass2::SeasonPassFeatureButton>())
                return true;
        }
        return false;
    }

    // The server, asked for the templates, started once to seed its schedule and again with its
    // clock two minutes on, so that every seeded template has started; the game points at it.
    void StartTheServerPastTheTemplatesStart() {
        server = std::make_unique<BackendProcess>(serverFolder / "data",
                                                  std::vector<std::string>{"--template-features"});
        ASSERT_FALSE(server->Url().empty()) << "the server did not start";
        ASSERT_EQ(server->Stop(), std::optional<int>(0));
        server = std::make_unique<BackendProcess>(
            serverFolder / "data", std::vector<std::string>{"--template-features", "--time-shift", "120"});
        ASSERT_FALSE(server->Url().empty()) << "the server did not restart";
        PointTheGameAt(server->Url());
    }
    void StopAll() {
        Stop();
        if (server) EXPECT_EQ(server->Stop(), std::optional<int>(0));
        server.reset();
    }

    TestSupport::TempFolder serverFolder{"template-features-backend-data"};
    std::unique_ptr<BackendProcess> server;
};

TEST_F(TemplateFeaturesAgainstBackendTest, OneListUpdateAfterTheirStartShowsTheThreeTemplateButtons) {
    StartTheServerPastTheTemplatesStart();
    if (HasFatalFailure()) return;
    // Past level 1, which a new player is sent into straight away, and below the wheel's level.
    StartAtLevel(2);
    if (HasFatalFailure()) return;
    auto manager = Get<FM::IFeatureManager>();
    ASSERT_NE(manager, nullptr);

    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    std::set<std::string> buttons;
    for (int frame = 0; frame < 120 && buttons.size() < 3; ++frame) {
        Step();
        buttons = TemplateButtons();
    }
    // The templates rank below every player's feature, in this order: the ones standing are the
    // first of them, and one is left out only of a full column (five buttons, six once the day's
    // tiered offer stands among them).
    const std::vector<std::set<std::string>> prefixes = {
        {"progression"}, {"progression", "template"}, {"mini-game", "progression", "template"}};
    EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), buttons), prefixes.end())
        << "the templates standing are not the first by priority";
    if (buttons.size() < 3)
        EXPECT_GE(StandingButtons(), 5) << "a template was left out of a column with room";
    manager.reset();
    StopAll();
}

// The seeded season (its first minute is past) activates at the first list update and its side
// button stands beside the templates', at stage 1.
TEST_F(TemplateFeaturesAgainstBackendTest, OneListUpdateAfterItsStartShowsTheSeasonPassButton) {
    StartTheServerPastTheTemplatesStart();
    if (HasFatalFailure()) return;
    StartAtLevel(2);
    if (HasFatalFailure()) return;
    auto manager = Get<FM::IFeatureManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    bool stands = false;
    for (int frame = 0; frame < 120 && !stands; ++frame) {
        Step();
        stands = SeasonPassButtonStands();
    }
    EXPECT_TRUE(stands);
    manager.reset();
    StopAll();
}

// Without the Default theme's bundle the progression template is not started and its button stays
// hidden, which its activator logs; the other two templates are unaffected.
TEST_F(TemplateFeaturesAgainstBackendTest, WithoutItsThemesBundleTheProgressionButtonStaysHidden) {
    TestSupport::TempFolder copy("template-features-resources");
    std::filesystem::copy(BRISEVALE_RESOURCE_ROOT, copy.Path() / "res",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.Path() / "res/Bundles/Default.assetbundle");
    std::filesystem::remove(copy.Path() / "res/ViewAssetBundles/Shipped/Default.bundle");
    resourceRoot = (copy.Path() / "res").string();
    StartTheServerPastTheTemplatesStart();
    if (HasFatalFailure()) return;
    StartAtLevel(2);
    if (HasFatalFailure()) return;
    auto manager = Get<FM::IFeatureManager>();
    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    std::set<std::string> buttons;
    for (int frame = 0; frame < 120 && buttons.size() < 2; ++frame) {
        Step();
        buttons = TemplateButtons();
    }
    Step(30);
    EXPECT_EQ(TemplateButtons(), (std::set<std::string>{"mini-game", "template"}));
    const auto warnings = logs->Console(Engine::LogType::Warning);
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(),
                  "ProgressionFeatureActivator for TemplateProgressionFeature skipping assets not available"),
        warnings.end());
    EXPECT_FALSE(Get<Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer>()
                     ->Feature()
                     ->ProgressionFeatureActivator->IsActive())
        << "not started without its views";
    manager.reset();
    StopAll();
}

// Level 1 won by taps on the board, as the level road plays it: the session's result reaches the
// template feature's and the progression template's counts, and the level rewards pay the
// mini-game's energy.
TEST_F(TemplateFeaturesAgainstBackendTest, ALevelWonOnTheBoardCountsForEachTemplate) {
    using namespace BoardEngine;
    StartTheServerPastTheTemplatesStart();
    if (HasFatalFailure()) return;
    Start();
    if (HasFatalFailure()) return;
    auto progression = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>();
    auto templateCount = Get<Client::TemplateFeature::ITemplateFeatureProgression>();
    auto energy = Get<Client::TemplateMiniGameFeature::ITemplateMiniGameModel>();
    auto progressionCount = Get<Client::TemplateProgressionFeature::ITemplateProgressionFeatureProgression>();
    auto templateActivation = Get<Client::TemplateFeature::ITemplateFeatureActivation>();
    auto miniGameActivation = Get<Client::TemplateMiniGameFeature::ITemplateMiniGameFeatureActivation>();
    auto progressionFeature =
        Get<Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer>();
    ASSERT_TRUE(progression && templateCount && energy && progressionCount && templateActivation &&
                miniGameActivation && progressionFeature);
    ASSERT_EQ(progression->CurrentLevelNumber(), 1);
    ASSERT_NE(StepUntilFound("GameboardCoreView(Clone)", 600), nullptr)
        << "a new player is not sent into level 1";
    ASSERT_TRUE(CloseBoardTutorialCards()) << "level 1 opens with its board tutorial card";

    std::shared_ptr<GameboardSession> session;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    for (int i = 0; i < 300 && input == nullptr; ++i) {
        Step();
        auto reader = std::dynamic_pointer_cast<BrisevaleGameboardGameCore::GameboardSessionBoardStateReader>(
            Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>());
        session = reader ? std::dynamic_pointer_cast<GameboardSession>(reader->TrackedSession()) : nullptr;
        if (!session) continue;
        clusters = session->Board().GetSystem<ClusterSystem>();
        stability = session->Board().GetSystem<StabilityMonitoringSystem>();
        gravity = session->Board().GetSystemFromInterfaceType<IGravitySystem>();
        if (clusters && stability && gravity) input = dynamic_cast<BoardInput*>(session->BoardInput());
    }
    ASSERT_NE(input, nullptr) << "no board session behind the board screen";
    // The boot's synchronization starts the self-activating templates; its answers come over
    // loopback in real time, which bare frames can outrun.
    for (int i = 0;
         i < 3000 && !(templateActivation->HasActiveFeature() && miniGameActivation->HasActiveFeature());
         ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(templateActivation->HasActiveFeature());
    ASSERT_TRUE(miniGameActivation->HasActiveFeature());
    EXPECT_EQ(templateCount->LevelsWon(), 0);
    EXPECT_EQ(energy->Energy(), 0);

    int taps = 0;
    for (int frame = 0; frame < 20000 && progression->CurrentLevelNumber() == 1 && taps < 60; ++frame) {
        Step();
        if (!(stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable())) continue;
        if (auto move = TestSupport::ChoosePlayerMove(session->Board(), *input, *clusters)) {
            input->HandleInput(DetectedInput(*move), false);
            ++taps;
        }
    }
    ASSERT_EQ(progression->CurrentLevelNumber(), 2) << "level 1 was not won with " << taps << " taps";
    for (int frame = 0; frame < 600 && energy->Energy() == 0; ++frame)
        Step();
    EXPECT_EQ(templateCount->LevelsWon(), 1);
    EXPECT_EQ(energy->Energy(), 1) << "one energy per won level";
    ASSERT_TRUE(progressionFeature->Feature()->ProgressionFeatureActivator->IsActive())
        << "the progression template unlocks at level 1";
    EXPECT_EQ(progressionCount->LevelsWon(), 1);

    session.reset();
    progression.reset();
    templateCount.reset();
    energy.reset();
    progressionCount.reset();
    templateActivation.reset();
    miniGameActivation.reset();
    progressionFeature.reset();
    StopAll();
}

} // namespace

} // namespace TemplateFeaturesAgainstBackendTest
