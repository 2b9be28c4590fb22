#pragma once

// The whole game booted over a test's own data folder, frame by frame, as the executable runs it;
// Stop() quits as the executable does, so a later Start() is a new process on the same folder.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ComposedGameTest {

using namespace KorvaneModules;

// The screen the game runs on: a phone-sized one by default; a safe area, when given, stands for
// a notch or rounded corners.
struct ScreenShape {
    int width = Engine::Screen::kDefaultWidth;
    int height = Engine::Screen::kDefaultHeight;
    std::optional<Engine::Rect> safeArea;
};

class ComposedGame : public ::testing::Test {
protected:
    explicit ComposedGame(std::string folderName, ScreenShape screenShape = {})
        : folder(std::move(folderName)), screen(screenShape) {}

    // The resources the next Start() boots on: the game's own unless a test damages a copy.
    std::string resourceRoot = BRISEVALE_RESOURCE_ROOT;
    // The command line every Start() launches with (a Stop() forgets the last run's).
    std::vector<std::string> commandLine;
    void TearDown() override { Stop(); }

    // Run in each new process before it boots: the device it plays on (each Stop() forgets it).
    std::function<void()> beforeEachStart;

    // Boots the game until the home screen has had a few frames.
    void Start() {
        if (beforeEachStart) beforeEachStart();
        logs.emplace();
        Engine::Application::SetCommandLineArgs(commandLine);
        Engine::Application::SetDataPath(resourceRoot);
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Resources::SetRoot(resourceRoot);
        Engine::PlayerPrefs::Open(folder.Path().string());
        player = std::make_unique<Engine::Player>(
            std::make_unique<Engine::HeadlessBackend>(screen.width, screen.height));
        if (screen.safeArea) Engine::Screen::SetSafeArea(*screen.safeArea);
        fiberHook =
            player->AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
        boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
        const auto readyToPlay = BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
        // The boot waits at most ten seconds of frame time (600 frames) for the first
        // synchronization, so allow beyond it. Frames here take no real time: a server that answers
        // late can outlast that wait, and its pass then goes on after the boot (see AfterBoot).
        int frame = 0;
        for (; frame < 900 && readyToPlay->GetState() != BootProfiler::BootMarker::State::Ended; ++frame)
            Step();
        ASSERT_EQ(readyToPlay->GetState(), BootProfiler::BootMarker::State::Ended)
            << "no BootCompleted within 900 frames";
        // Then the boot view goes and the main flow shows the home screen.
        for (int i = 0; i < 300 && Engine::GameObject::Find("MainView(Clone)") == nullptr; ++i)
            Step();
        ASSERT_NE(Engine::GameObject::Find("MainView(Clone)"), nullptr) << "no home screen after the boot";
        Step(5);
        // A player off the straight-to-level road gets the story's pending first chapter at the first
        // home-screen show: the tests begin once it has played and the home screen is back.
        auto story = Get<Client::Story::IStoryFacade>();
        for (int i = 0; i < 1800 && story && story->IsTaskRunning(); ++i)
            Step();
        Step(5);
        AfterBoot();
    }

    // A player placed further on has already seen the first-time tutorials and mastered every
    // element with a board tutorial card.
    void MarkFirstTimeTutorialsSeen() {
        for (const auto& tutorial : Get<ViewTutorials::ITutorialDatabase>()->RegisteredTutorials())
            Get<ViewTutorials::ITutorialPersistence>()->AddCompletedTutorial(tutorial->persistId);
        MarkBoardTutorialCardsMastered();
    }
    void MarkBoardTutorialCardsMastered() {
        namespace Cards = Client::SimplifiedGameboardTutorials;
        auto settings = Get<Korvane::IUserSettings>();
        auto record = settings->GetSettings<Cards::SimplifiedGameboardTutorialsPersistableState>();
        const auto catalogue = Cards::SimplifiedGameboardTutorialDatabase::Load();
        for (const auto& entry : catalogue->Entries())
            record->ExposedKeys->push_back(entry.CountKey());
        settings->SaveLocalSettings();
    }

    // A new player is sent straight into level 1 over the home screen; this starts where a player
    // past the first levels does, on the home screen.
    // Such a player met the story's first chapter at their first home-screen show, a session ago.
    void StartAtLevel(std::int32_t level) {
        Start();
        Get<MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(level);
        MarkFirstTimeTutorialsSeen();
        Step(2);
        Stop();
        Start();
        Stop();
        Start();
    }

    // Quits as the executable does: the stores are written, then everything is forgotten (the
    // run's own state, the prefs' secret among it, goes with the Player), and the engine restarts
    // as the next process would find it: a request still in flight can keep this run's feature
    // manager alive past it, and the next boot must not meet it, nor this run's fibers.
    void Stop() {
        if (!player) return;
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        boot = nullptr;
        Engine::PlayerPrefs::Close();
        logs.reset();
        TestSupport::RestartEngine();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            player->Step(1.0 / 60.0);
            AfterFrame();
        }
    }

    // Runs after every stepped frame, the boot's included: where a test watches each frame.
    virtual void AfterFrame() {}
    // Runs once the boot has completed and the home screen stands.
    virtual void AfterBoot() {}

    // The board tutorial cards a level opens with, tapped away as a player would once each takes
    // taps; true when at least one came and all are gone within the frames.
    bool CloseBoardTutorialCards(int frames = 600) {
        constexpr const char* cardName = "SimplifiedGameboardTutorialView(Clone)";
        bool seen = false;
        int quiet = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            Engine::GameObject* card = Engine::GameObject::Find(cardName);
            if (card == nullptr) {
                if (seen && ++quiet > 10) return true;
                continue;
            }
            seen = true;
            quiet = 0;
            if (auto* close = card->transform()->Find("CloseButton");
                close != nullptr && i % 20 == 0 &&
                close->gameObject()->GetComponent<Engine::UI::Button>()->IsInteractable())
                Engine::Input::QueueTap({static_cast<float>(Engine::Screen::width()) / 2,
                                         static_cast<float>(Engine::Screen::height()) / 2});
        }
        return false;
    }

    // Steps until the named object exists; null after `frames` frames without it.
    Engine::GameObject* StepUntilFound(const std::string& name, int frames) {
        Engine::GameObject* found = Engine::GameObject::Find(name);
        for (int i = 0; i < frames && found == nullptr; ++i) {
            Step();
            found = Engine::GameObject::Find(name);
        }
        return found;
    }

    // Where a view lies on the screen, through its root canvas; none for an object without a rect.
    static std::optional<Engine::Rect> ScreenRectOf(const Engine::GameObject& view) {
        auto* rect = Engine::UI::RectTransform::Of(const_cast<Engine::GameObject*>(&view));
        const auto* canvas = view.GetComponentInParent<Engine::UI::Canvas>();
        if (rect == nullptr || canvas == nullptr) return std::nullopt;
        // Headless, nothing draws: lay the canvas out as drawing and the event system do.
        canvas->rootCanvas()->UpdateRoot();
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector2 low = canvas->rootCanvas()->CanvasWorldToScreen(corners[0]);
        const Engine::Vector2 high = canvas->rootCanvas()->CanvasWorldToScreen(corners[2]);
        return Engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }

    // A player taps what has just opened once it has stood a moment: until then (a dialog's first
    // fraction of a second) what lies at that point takes no tap. At most a second.
    void StepUntilTheTapWouldBeTaken(Engine::Vector2 at) {
        for (int frame = 0; frame < 60; ++frame) {
            const auto hits = Engine::UI::EventSystem::RaycastAll(at);
            if (hits.empty() || Engine::UI::CanvasGroup::EffectOn(hits.front().gameObject).interactable)
                return;
            Step(1);
        }
    }

    // Taps the middle of the named view as a player would, then lets the tap land; false when the
    // view is not shown.
    bool TapView(const std::string& nameOrPath) {
        Engine::GameObject* view = Engine::GameObject::Find(nameOrPath);
        if (view == nullptr || !view->activeInHierarchy()) return false;
        if (const std::optional<Engine::Rect> rect = ScreenRectOf(*view))
            StepUntilTheTapWouldBeTaken(rect->center());
        view = Engine::GameObject::Find(nameOrPath);
        if (view == nullptr || !view->activeInHierarchy()) return false;
        const std::optional<Engine::Rect> rect = ScreenRectOf(*view);
        if (!rect) return false;
        Engine::Input::QueueTap(rect->center());
        Step(3);
        return true;
    }

    template <class T> std::shared_ptr<T> Get() { return boot->DIContainer()->Resolver().Resolve<T>(); }

    TestSupport::TempFolder folder;
    ScreenShape screen;
    std::optional<TestSupport::LogCapture> logs;
    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
    Code::BootStrapping::Boot* boot = nullptr;
};

} // namespace ComposedGameTest
