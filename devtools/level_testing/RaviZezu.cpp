/*
 * Plays one level from the first view to the last message and frees what it used however the flow
 * ends. The factory stores and announces a flow; Run then creates the game view, sets up the
 * cleanup and hands over to PlayLevel. PlayLevel shows the tutorial, then repeats attempt and
 * message until the level is won or no moves are asked for. The session is shared by both
 * routines, and the console command reads its goals through the factory's current flow.
 */
#include "devtools/level_testing/RaviZezu.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/system/Format.h"

#include <exception>
#include <utility>

namespace BoardEngineLevelTesting {
namespace {

using BoardEngine::BoardState;

const char* StateName(BoardState state) {
    switch (state) {
    case BoardState::Running:
        return "Running";
    case BoardState::CompletedGoals:
        return "CompletedGoals";
    case BoardState::OutOfMoves:
        return "OutOfMoves";
    case BoardState::Failed:
        return "Failed";
    }
    // Reached only by a value outside the four named states, which then reads as a running board.
    return "Running";
}

// Flag names joined as the board's tools print them ("Red, Blue"; "None" for no colour).
std::string ColorsText(BoardEngine::MatchColors colors) {
    static constexpr std::pair<BoardEngine::MatchColors, const char*> kNames[] = {
        {BoardEngine::MatchColors::Red, "Red"},   {BoardEngine::MatchColors::Purple, "Purple"},
        {BoardEngine::MatchColors::Blue, "Blue"}, {BoardEngine::MatchColors::Yellow, "Yellow"},
        {BoardEngine::MatchColors::Pink, "Pink"}, {BoardEngine::MatchColors::Orange, "Orange"}};
    const auto bits = static_cast<std::int32_t>(colors);
    if (bits == 0) return "None";
    std::string text;
    // Collects the bits that found a name. If one bit of the value has none, the names gathered so
    // far are dropped and the whole value is printed as a decimal number.
    std::int32_t named = 0;
    for (const auto& [flag, name] : kNames) {
        const auto f = static_cast<std::int32_t>(flag);
        if ((bits & f) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
        named |= f;
    }
    // Bits without a name print as the number, as flags with unknown bits do.
    return named == bits ? text : std::to_string(bits);
}

// A routine that sets up nothing: the tester plays no sounds of its own.
Fibers::Routine SetupSoundEffectSystem(Engine::GameObject* /*viewObject*/) {
    // The co_return is what makes this function a coroutine, giving setupFiber_ a routine to start
    // although there is no work in it.
    co_return;
}

} // namespace

ITestingGameView* ViewAssets::CreateGameView() {
    Engine::GameObject* object = Engine::Object::Instantiate(GameViewPath);
    auto* view = object->GetComponent<ITestingGameView>();
    if (view == nullptr)
        Engine::Debug::LogError(std::string("The level tester's game view template ") + GameViewPath +
                                " has no game view");
    return view;
}

// Called once per finished attempt; PlayLevel ends the flow on null, since without a message
// nobody can ask for a continue.
ITestingMessageView* ViewAssets::CreateMessageView() {
    Engine::GameObject* object = Engine::Object::Instantiate(MessageViewPath);
    auto* view = object->GetComponent<ITestingMessageView>();
    if (view == nullptr)
        Engine::Debug::LogError(std::string("The level tester's message view template ") + MessageViewPath +
                                " has no message view");
    return view;
}

// The name is read from the member levelAsset_, not the parameter, which has been moved from by
// then. This relies on levelAsset_ being declared before levelName_. A null asset gives an empty
// name.
RaviZezu::RaviZezu(std::shared_ptr<BoardEngine::IGameboardSession> session,
                   std::shared_ptr<IViewAssets> viewAssets,
                   std::shared_ptr<BoardEngine::LevelAsset> levelAsset, bool skipTutorials)
    : session_(std::move(session)), viewAssets_(std::move(viewAssets)), levelAsset_(std::move(levelAsset)),
      levelName_(levelAsset_ ? levelAsset_->Name() : std::string()), skipTutorials_(skipTutorials) {}

Fibers::Routine RaviZezu::Run() {
    ITestingGameView* gameView = viewAssets_->CreateGameView();
    Engine::Ref<Engine::GameObject> viewObject(gameView != nullptr ? gameView->gameObject() : nullptr);
    // Registered before the null check below, so that a missing view still gets the session
    // destroyed. The setup fiber stops first because it was given the view's object. The raw
    // gameView pointer is used only while the reference to its object still holds.
    co_yield Fibers::FiberOnExit{[this, gameView, viewObject] {
        setupFiber_.Terminate();
        if (auto* visuals = session_->Visuals()) visuals->CleanUp();
        session_->Destroy();
        if (gameView != nullptr && viewObject) {
            // A view half torn down elsewhere must not keep the session from going.
            try {
                gameView->DestroyView();
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(std::string("Destroying the level tester's game view threw: ") +
                                          e.what());
            } catch (...) {
                Engine::Debug::LogWarning("Destroying the level tester's game view threw");
            }
        }
    }};
    if (gameView == nullptr) co_return;
    setupFiber_.Start(SetupSoundEffectSystem(gameView->gameObject()));
    auto result = std::make_shared<BoardEngine::BoardStateResult>();
    co_yield PlayLevel(gameView, result);
}

Fibers::Routine RaviZezu::PlayLevel(ITestingGameView* gameView,
                                    std::shared_ptr<BoardEngine::BoardStateResult> attemptResult) {
    ITestingMessageView* messageView = nullptr;
    Engine::Ref<Engine::GameObject> messageObject;
    // Takes the two locals by reference, so it acts on whichever message is open when the routine
    // ends, for example when the fiber is terminated during ShowMessage. Run's exit action cleans
    // up the visuals again, so CleanUp has to bear a second call.
    co_yield Fibers::FiberOnExit{[this, &messageView, &messageObject] {
        if (auto* visuals = session_->Visuals()) visuals->CleanUp();
        if (messageView != nullptr && messageObject) messageView->DestroyView();
    }};
    gameView->Init(session_, levelAsset_);
    if (!skipTutorials_) {
        // Stays null when the view has no object or no such component; the tutorial is played all
        // the same.
        std::shared_ptr<BoardEngine::ITutorialVisuals> tutorialVisuals;
        if (Engine::GameObject* object = gameView->gameObject()) {
            if (auto* visuals = object->GetComponent<BoardEngine::ITutorialVisuals>()) {
                // The component belongs to the view's object; the session only borrows it.
                tutorialVisuals =
                    std::shared_ptr<BoardEngine::ITutorialVisuals>(std::shared_ptr<void>(), visuals);
            }
        }
        co_yield session_->PlayTutorial(tutorialVisuals);
        co_yield Fibers::FiberWait(0.1f);
    }
    while (true) {
        // Fetched again each round rather than kept across a continue.
        BoardEngine::ILevelAttempt* attempt = session_->LevelAttempt();
        if (attempt == nullptr) {
            Engine::Debug::LogError("The level under test has no level attempt");
            co_return;
        }
        co_yield attempt->RunAttempt(attemptResult);
        // Keeps the board from taking taps while the message is up; only a continue turns input
        // back on.
        if (auto* input = session_->BoardInput()) input->DisableInput();
        // Copied before the message is shown, so the text, the win flag and the loop's exit test
        // all judge the same result.
        const BoardState state = attemptResult->value;
        messageView = viewAssets_->CreateMessageView();
        if (messageView == nullptr) co_return;
        messageObject = Engine::Ref<Engine::GameObject>(messageView->gameObject());
        co_yield messageView->ShowMessage(StateName(state), state == BoardState::CompletedGoals);
        // Has to be read before the view is destroyed below.
        const std::int32_t moves = messageView->AddMovesToAttemptResult();
        if (moves > 0) {
            // With OutOfMoves and 5 moves asked for, the attempt's state goes back to Running, 5
            // moves are added, input returns and the loop runs another attempt. With 0, none of
            // this happens and the flow ends.
            attempt->EndAttempt(BoardState::Running);
            session_->AddMoves(moves, ContinueMovesSource);
            if (auto* input = session_->BoardInput()) input->EnableInput();
        }
        if (messageObject) messageView->DestroyView();
        // Cleared so that the exit action does not destroy the same view a second time.
        messageView = nullptr;
        messageObject = nullptr;
        if (state == BoardState::CompletedGoals || moves <= 0) co_return;
    }
}

std::shared_ptr<IRaviZezu> RaviZezuFactory::Create(std::shared_ptr<BoardEngine::IGameboardSession> session,
                                                   std::shared_ptr<IViewAssets> viewAssets,
                                                   std::shared_ptr<BoardEngine::LevelAsset> levelAsset,
                                                   bool skipTutorials) {
    auto flow = std::make_shared<RaviZezu>(std::move(session), std::move(viewAssets), std::move(levelAsset),
                                           skipTutorials);
    // Stored before the event is raised, so a listener asking for CurrentFlow already gets this
    // flow. The listeners receive a raw pointer and own nothing; the factory's reference lasts
    // until the next Create replaces it.
    current_ = flow;
    if (emitter_) emitter_->EmitRaviZezuCreated(flow.get());
    return flow;
}

void GameboardGoalsConsoleCommands::PrintInfo() {
    Engine::Debug::Log("Goals info:");
    // With no factory, flow or goals, the heading is all that gets logged.
    if (!raviZezuFactory) return;
    const auto flow = raviZezuFactory->CurrentFlow();
    if (!flow) return;
    const BoardEngine::GameboardGoals* goals = flow->GameboardSession()->Goals();
    if (goals == nullptr) return;
    // A goal for piece x in red and blue with 7 left logs "[x][Red, Blue]: 7"; without a colour
    // the middle part is "[None]".
    for (const auto& goal : goals->GetRemainingGoals()) {
        Engine::Debug::Log(System::Format("[{0}][{1}]: {2}", goal->PieceId(), ColorsText(goal->Colors()),
                                          goal->GoalDistanceLeft()));
    }
}

} // namespace BoardEngineLevelTesting
