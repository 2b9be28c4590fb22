#include "devtools/level_testing/views/TestingViews.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/GoalLogics.h"
#include "devtools/level_testing/front_end/BoostersBar.h"
#include "devtools/level_testing/front_end/TutorialVisuals.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <functional>

namespace BoardEngineLevelTesting {
namespace {

constexpr float kBoardFill = 0.9f;
// The message view's sizes are a portrait phone's at this resolution, scaled to the screen's width.
const Engine::Vector2 kMessageReferenceResolution{1080, 1920};

std::function<void(Engine::GameObject&)> SetLayerDeep(int layer) {
    return [layer](Engine::GameObject& object) {
        object.SetLayer(layer);
        Engine::Transform* t = object.transform();
        for (int i = 0; i < t->childCount(); ++i)
            SetLayerDeep(layer)(*t->GetChild(i)->gameObject());
    };
}

} // namespace

Engine::Vector2 BoardEngineLevelTestingGameView::BoardAreaSize(const Engine::Camera& camera) {
    // The top of the screen holds the moves and the bottom the boosters bar.
    return {2.0f * camera.orthographicSize() * camera.aspect() * kBoardFill,
            2.0f * camera.orthographicSize() * 0.62f};
}

void BoardEngineLevelTestingGameView::Init(BoardEngine::IGameboardSession& session,
                                           std::shared_ptr<BoardEngine::LevelAsset> levelAsset) {
    session_ = &session;
    BoardEngine::LevelDifficulty difficulty = BoardEngine::LevelDifficulty::Normal;
    if (levelAsset) {
        if (const auto data = levelAsset->LevelData()) {
            if (const auto* basic = data->FindBasicData()) difficulty = basic->Difficulty;
        }
    }
    if (auto* theme = GetComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>())
        theme->SetDifficulty(difficulty);
    Engine::Camera* camera = Engine::Camera::main();
    BoardEngine::IGameboardVisuals* visuals = session.CreateVisuals(this, nullptr, camera);
    if (visuals != nullptr) {
        if (Engine::Transform* root = visuals->RootTransform()) {
            if (auto* theme =
                    root->gameObject()->GetComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>())
                theme->SetDifficulty(difficulty);
        }
        if (boardArea && camera != nullptr)
            visuals->InsertIntoArea(*boardArea, BoardAreaSize(*camera),
                                    BoardEngine::FitAreaParameters{6, 6, 9, 13});
    }
    session.MovesChanged() = [this](std::int32_t movesLeft) { MovesAmountChanged(movesLeft); };
    // The message view's buttons need one, and the tester's scene may have none.
    if (Engine::UI::EventSystem::current() == nullptr) {
        Engine::GameObject* events = Engine::GameObject::Create("LevelTestingEventSystem");
        events->AddComponent<Engine::UI::EventSystem>();
        events->AddComponent<Engine::UI::StandaloneInputModule>();
        testingEventSystem_ = events;
    }
    MovesAmountChanged(session.GetMovesLeft());
    if (auto* boosters = GetComponent<BoardEngineLevelTestingIMGUIBoosters>())
        boosters->SetBoosterUtility(session.BoosterUtility());
    if (auto* tutorial = GetComponent<BoardEngineLevelTestingIMGUITutorialVisuals>())
        tutorial->SetDependencies(visuals, camera);
}

void BoardEngineLevelTestingGameView::DestroyView() {
    if (session_ != nullptr) {
        // The session may outlive the view for a moment: it must not call into a destroyed one.
        session_->MovesChanged() = [](std::int32_t) {};
        session_ = nullptr;
    }
    if (auto* boosters = GetComponent<BoardEngineLevelTestingIMGUIBoosters>())
        boosters->SetBoosterUtility(nullptr);
    if (testingEventSystem_) Engine::Object::Destroy(testingEventSystem_.get());
    Engine::Object::Destroy(gameObject());
}

void BoardEngineLevelTestingGameView::MovesAmountChanged(std::int32_t movesLeft) {
    if (movesLabel) movesLabel->SetText("Moves: " + std::to_string(movesLeft));
}

void BoardEngineLevelTestingGameView::TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                                                      BoardEngine::IGoalData&) {
    SetLayerDeep(gameObject()->layer())(flyingPiece);
    Engine::Transform* parent = goalPanel ? goalPanel.get() : transform();
    flyingPiece.transform()->SetParent(parent, /*worldPositionStays=*/true);
    Engine::Vector3 local = flyingPiece.transform()->localPosition();
    local.z = 0;
    flyingPiece.transform()->SetLocalPosition(local);
}

Engine::Vector3 BoardEngineLevelTestingGameView::GetFinalPosition(BoardEngine::IGoalData&) const {
    return goalPanel ? goalPanel->position() : transform()->position();
}

Engine::Vector3 BoardEngineLevelTestingGameView::GetGoalIconSize(BoardEngine::IGoalData&) const {
    return {1, 1, 1};
}

// The panel draws no slots: the moves label and the board show the progress.
void BoardEngineLevelTestingGameView::UpdateGoalNumber(BoardEngine::IGoalData&, std::int32_t) {}

void BoardEngineLevelTestingGoalSlot::Initialize(BoardEngine::IGoalData& goal) {
    amount = goal.GoalAmountLeft();
    DecreaseAmount(0);
}

void BoardEngineLevelTestingGoalSlot::DecreaseAmount(std::int32_t amountCollected) {
    amount = std::max(0, amount - amountCollected);
    if (amountLabel) amountLabel->SetText(std::to_string(amount));
}

void BoardEngineLevelTestingMessageView::DestroyView() {
    Engine::Object::Destroy(gameObject());
}

Fibers::Routine BoardEngineLevelTestingMessageView::ShowMessage(std::string message, bool wonLevel) {
    if (label) label->SetText(message);
    if (wonPivot) wonPivot->SetActive(wonLevel);
    if (lostPivot) lostPivot->SetActive(!wonLevel);
    while (!dismissed_)
        co_yield nullptr;
}

void BoardEngineLevelTestingMessageView::ContinueAttempt(std::int32_t moves) {
    addMovesToAttemptResult_ = moves;
    dismissed_ = true;
}

void RegisterLevelTestingViewTemplates() {
    using namespace Client::ViewTemplates;
    using Engine::Color;
    const Color white(1, 1, 1);
    Engine::ObjectTemplates::RegisterIfAbsent(ViewAssets::GameViewPath, [white](Engine::GameObject& root) {
        auto* view = root.AddComponent<BoardEngineLevelTestingGameView>();
        root.AddComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>();
        root.AddComponent<BoardEngineLevelTestingIMGUIBoosters>();
        root.AddComponent<BoardEngineLevelTestingIMGUITutorialVisuals>();
        // The board lives in the world, under the view; the moves on a canvas over it.
        Engine::GameObject* area = Engine::GameObject::Create("BoardArea", root.transform());
        view->boardArea = area->transform();
        Engine::GameObject* goals = Engine::GameObject::Create("GoalPanel", root.transform());
        goals->transform()->SetLocalPosition({0, 6, 0});
        view->goalPanel = goals->transform();
        Engine::GameObject* hud = Engine::GameObject::Create("Hud", root.transform());
        hud->AddComponent<Engine::UI::Canvas>();
        Place(*hud, {0, 0}, {1, 1});
        Engine::GameObject* top = Child(*hud, "MovesBar", {0.3f, 0.9f}, {0.7f, 0.96f});
        Panel(*top, Color(0.1f, 0.1f, 0.1f, 0.7f));
        view->movesLabel = Label(*top, "Moves", "", 40, white);
    });
    Engine::ObjectTemplates::RegisterIfAbsent(ViewAssets::MessageViewPath, [white](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Canvas>();
        auto* scaler = root.AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(kMessageReferenceResolution);
        scaler->SetMatchWidthOrHeight(0.0f);
        Place(root, {0, 0}, {1, 1});
        auto* view = root.AddComponent<BoardEngineLevelTestingMessageView>();
        Backdrop(root, Color(0, 0, 0, 0.6f));
        Engine::GameObject* panel = Child(root, "Panel", {0.1f, 0.38f}, {0.9f, 0.62f});
        Panel(*panel, Color(0.2f, 0.22f, 0.3f));
        Engine::GameObject* won = Child(*panel, "Won", {0, 0.85f}, {1, 1});
        Panel(*won, Color(0.2f, 0.7f, 0.3f));
        Label(*won, "Caption", "Level won", 56, white);
        Engine::GameObject* lost = Child(*panel, "Lost", {0, 0.85f}, {1, 1});
        Panel(*lost, Color(0.8f, 0.25f, 0.25f));
        Label(*lost, "Caption", "Level lost", 56, white);
        view->wonPivot = won;
        view->lostPivot = lost;
        view->label = Label(*Child(*panel, "Message", {0, 0.5f}, {1, 0.8f}), "Text", "", 72, white);
        auto* dismiss =
            Button(*panel, "OkButton", {380, 150}, {-210, 30}, 0.2f, Color(0.35f, 0.35f, 0.4f), "OK").button;
        auto* more =
            Button(*panel, "ContinueButton", {380, 150}, {210, 30}, 0.2f, Color(0.3f, 0.5f, 0.8f),
                   "+" + std::to_string(BoardEngineLevelTestingMessageView::ContinueMoves) + " moves")
                .button;
        Engine::Ref<BoardEngineLevelTestingMessageView> target(view);
        dismiss->onClick()
            .AddListener([target] {
                if (target) target->Dismissed();
            })
            .Detach();
        more->onClick()
            .AddListener([target] {
                if (target) target->ContinueAttempt(BoardEngineLevelTestingMessageView::ContinueMoves);
            })
            .Detach();
    });
}

} // namespace BoardEngineLevelTesting
