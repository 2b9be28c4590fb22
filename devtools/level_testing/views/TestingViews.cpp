/*
 * Builds the tester's views from code and runs the game view for one level. The templates
 * registered at the end create the object trees and fill in the fields that the view classes use.
 * Init then connects a session to them: it picks the panel that receives collected goals, creates
 * the board visuals with it, and sets up the HUD, the booster row and the tutorial. After that,
 * clicks and session events arrive through subscriptions, and Update steps a booster's run.
 * DestroyView undoes these connections before it destroys the object.
 */
#include "devtools/level_testing/views/TestingViews.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/visuals/quads/TextureQuad.h"
#include "devtools/level_testing/front_end/BoostersBar.h"
#include "devtools/level_testing/front_end/TutorialVisuals.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/BoosterSelection.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/level_flow/PauseView.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <functional>

namespace BoardEngineLevelTesting {
namespace {

// Share of the camera's visible width that the board may fill.
constexpr float kBoardFill = 0.9f;
// The board takes the band between the HUD's top bar and the two booster rows at the bottom.
constexpr float kBoardHeightShare = 0.56f;
// How far the board area's origin sits above the centre, as a share of the visible height: 24 *
// 0.06 = 1.44 units at orthographic size 12.
constexpr float kBoardRaise = 0.06f;
// The game's screens are laid out at a tall phone's resolution, scaled to the screen's width.
const Engine::Vector2 kGameReferenceResolution{1284, 2778};
// Above the immediate-mode boosters bar, which takes the bottom eighth of the screen.
const Engine::Vector2 kBoosterRowMin{0.02f, 0.165f};
const Engine::Vector2 kBoosterRowMax{0.98f, 0.255f};
// Wide enough that a selected button's checkmark clears its neighbour's badge.
constexpr float kBoosterRowSpacing = 48.0f;
constexpr float kGoalSlotSize = 180.0f;
// Measured from centre to centre, so slots 180 wide stand 20 apart.
constexpr float kGoalSlotSpacing = 200.0f;
// The message view's sizes are a portrait phone's at this resolution, scaled to the screen's width.
const Engine::Vector2 kMessageReferenceResolution{1080, 1920};

// Returns a function that sets the layer on an object and then on its whole subtree. Setting it on
// the root alone would leave the children on their old layers, and cameras choose what they draw
// by layer.
std::function<void(Engine::GameObject&)> SetLayerDeep(int layer) {
    return [layer](Engine::GameObject& object) {
        object.SetLayer(layer);
        Engine::Transform* t = object.transform();
        for (int i = 0; i < t->childCount(); ++i)
            SetLayerDeep(layer)(*t->GetChild(i)->gameObject());
    };
}

} // namespace

// In world units, from the camera's visible extent. An orthographic size of 12 and an aspect of
// 0.5 give 24 * 0.5 * 0.9 = 10.8 wide and 24 * 0.56 = 13.44 high.
Engine::Vector2 BoardEngineLevelTestingGameView::BoardAreaSize(const Engine::Camera& camera) {
    return {2.0f * camera.orthographicSize() * camera.aspect() * kBoardFill,
            2.0f * camera.orthographicSize() * kBoardHeightShare};
}

// The selector and the events are made once and then shared with the row's button controllers, so
// this view and the buttons see the same selection.
BoardEngineLevelTestingGameView::BoardEngineLevelTestingGameView()
    : testingBoosterSelector_(std::make_shared<KorvaneModules::Boosters::BoosterSelector>()),
      testingBoosterEvents_(std::make_shared<KorvaneModules::Boosters::BoosterEvents>()) {}

BoardEngineLevelTestingGameView::~BoardEngineLevelTestingGameView() = default;

// Connects the view to one session. The order matters: the goal panel is chosen before the visuals
// are created because they receive it, and the visuals exist before the tutorial gets them.
// Without a session only the background, the difficulty theme, the panel choice and the HUD switch
// are done.
void BoardEngineLevelTestingGameView::Init(std::shared_ptr<BoardEngine::IGameboardSession> session,
                                           std::shared_ptr<BoardEngine::LevelAsset> levelAsset) {
    session_ = session;
    if (background) background->SetColor(Engine::Color(1, 1, 1, 1));
    // Null when there is no HUD or when it does not implement the interface; the fallback row and
    // moves label then serve.
    productionHud_ = dynamic_cast<BrisevaleGameboardGameCore::IGameboardHud*>(gameHud.get());
    // Stays Normal when the asset, its data or its basic data is missing.
    BoardEngine::LevelDifficulty difficulty = BoardEngine::LevelDifficulty::Normal;
    if (levelAsset) {
        if (const auto data = levelAsset->LevelData()) {
            if (const auto* basic = data->FindBasicData()) difficulty = basic->Difficulty;
        }
    }
    if (auto* theme = GetComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>())
        theme->SetDifficulty(difficulty);
    BoardEngine::ICollectGoalPanel* hudPanel = productionHud_ ? productionHud_->CollectGoalPanel() : nullptr;
    // From here on the panel is either the HUD's or this view. The goal methods below compare it
    // with `this` to decide whether to forward the call.
    collectGoalPanel_ = hudPanel != nullptr ? hudPanel : this;
    // The fallback row and the moves label belong to the view without a HUD.
    if (productionHud_ != nullptr && fallbackHud) fallbackHud->SetActive(false);
    if (!session) return;

    Engine::Camera* camera = Engine::Camera::main();
    BoardEngine::IGameboardVisuals* visuals = session->CreateVisuals(collectGoalPanel_, nullptr, camera);
    if (visuals != nullptr) {
        if (Engine::Transform* root = visuals->RootTransform()) {
            if (auto* theme =
                    root->gameObject()->GetComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>())
                theme->SetDifficulty(difficulty);
        }
        if (boardArea && camera != nullptr) {
            boardArea->SetLocalPosition({0.0f, 2.0f * camera->orthographicSize() * kBoardRaise, 0.0f});
            visuals->InsertIntoArea(*boardArea, BoardAreaSize(*camera),
                                    BoardEngine::FitAreaParameters{6, 6, 9, 13});
        }
    }
    if (productionHud_ != nullptr) {
        productionHud_->Setup(session, camera);
    } else {
        CreateFallbackGoalSlots(*session);
        // The subscription reports changes only, so the label is also filled once by hand with the
        // current count.
        movesChanged_ = session->MovesChanged().Subscribe(
            [this](std::int32_t movesLeft) { MovesAmountChanged(movesLeft); });
        MovesAmountChanged(session->GetMovesLeft());
    }
    if (auto* canvas = GetComponentInChildren<Engine::UI::Canvas>(true);
        canvas != nullptr && camera != nullptr) {
        canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(0.0f);
    }
    // The buttons need one, and the tester's scene may have none.
    if (Engine::UI::EventSystem::current() == nullptr) {
        Engine::GameObject* events = Engine::GameObject::Create("LevelTestingEventSystem");
        events->AddComponent<Engine::UI::EventSystem>();
        events->AddComponent<Engine::UI::StandaloneInputModule>();
        // Remembered only when made here, so that DestroyView removes this one and leaves a
        // scene's own event system alone.
        testingEventSystem_ = events;
    }
    if (auto* boosters = GetComponent<BoardEngineLevelTestingIMGUIBoosters>())
        boosters->SetBoosterUtility(session->BoosterUtility());
    SetUpTestingBoosters(session->BoosterUtility());
    RefreshLevelPlayingContextVisuals(difficulty);
    // The wired component comes first, then one on the same object; the view also works with
    // neither.
    BoardEngineLevelTestingIMGUITutorialVisuals* tutorial = tutorialVisuals.get();
    if (tutorial == nullptr) tutorial = GetComponent<BoardEngineLevelTestingIMGUITutorialVisuals>();
    // The visuals can be null here; the tutorial then draws its dialog without the cell highlight.
    if (tutorial != nullptr) tutorial->SetDependencies(visuals, camera);
}

void BoardEngineLevelTestingGameView::CreateFallbackGoalSlots(BoardEngine::IGameboardSession& session) {
    BoardEngine::GameboardGoals* goals = session.Goals();
    if (goals == nullptr) return;
    for (const std::shared_ptr<BoardEngine::IGoalData>& goal : goals->GetRemainingGoals())
        if (goal != nullptr) AddGoalSlot(*goal, goals->CreateVisualGoalPiece(*goal));
}

// Returns the new slot, or null after logging when the template is unset, cannot be instantiated
// or lacks the slot component.
BoardEngineLevelTestingGoalSlot*
BoardEngineLevelTestingGameView::AddGoalSlot(BoardEngine::IGoalData& goal,
                                             BoardEngine::VisualGoalPiece* visualGoalPiece) {
    Engine::Transform* parent = goalPanel ? goalPanel.get() : transform();
    Engine::GameObject* copy =
        goalSlotTemplate.empty() ? nullptr : Engine::Object::Instantiate(goalSlotTemplate, parent);
    auto* slot = copy != nullptr ? copy->GetComponent<BoardEngineLevelTestingGoalSlot>() : nullptr;
    if (slot == nullptr) {
        Engine::Debug::LogError("The testing game view has no goal slot template: goal '" + goal.PieceId() +
                                "' is not shown");
        // A copy without the slot component would otherwise stay in the panel with nothing to
        // update it.
        if (copy != nullptr) Engine::Object::Destroy(copy);
        return nullptr;
    }
    SetLayerDeep(gameObject()->layer())(*copy);
    if (auto* rect = Engine::UI::RectTransform::Of(copy))
        rect->SetAnchoredPosition({kGoalSlotSpacing * static_cast<float>(goalSlots_.size()), 0.0f});
    slot->Initialize(goal, visualGoalPiece);
    // The goal's address is the key by which SlotOf finds the slot later, so the goal object must
    // stay the same one for as long as the slot is used.
    goalSlots_.emplace_back(&goal, slot);
    // The row stays centred on the panel as it grows.
    const float shift = -kGoalSlotSpacing * static_cast<float>(goalSlots_.size() - 1) * 0.5f;
    // Three slots give a shift of -200 * 2 * 0.5 = -200 and so positions -200, 0 and 200; a single
    // slot stays at 0. A slot that has been destroyed is skipped but keeps its place.
    for (std::size_t i = 0; i < goalSlots_.size(); ++i) {
        if (auto* placed = goalSlots_[i].second.get())
            if (auto* rect = Engine::UI::RectTransform::Of(placed->gameObject()))
                rect->SetAnchoredPosition({shift + kGoalSlotSpacing * static_cast<float>(i), 0.0f});
    }
    return slot;
}

// Compares addresses, not contents: another goal object with the same piece id is not found.
// Returns null for an unknown goal.
BoardEngineLevelTestingGoalSlot*
BoardEngineLevelTestingGameView::SlotOf(const BoardEngine::IGoalData& goal) const {
    for (const auto& [data, slot] : goalSlots_)
        if (data == &goal) return slot.get();
    return nullptr;
}

// Fills the booster row with the boosters that are used during a level. It does nothing when the
// view has no row, and it first clears the old selection, clicks and buttons, so it can run again
// on the same view.
void BoardEngineLevelTestingGameView::SetUpTestingBoosters(BoardEngine::IBoosterUtility* utility) {
    if (!boostersContainer)
        boostersContainer =
            GetComponentInChildren<KorvaneModules::Boosters::GameCore::BoostersContainerWidget>(true);
    auto* row = boostersContainer.get();
    if (row == nullptr) return;
    boosterUtility_ = utility;
    testingBoosterSelector_->Clear();
    TearDownBoosterRow();
    boosterClicks_ = row->BoosterButtonClicked().Subscribe(
        [this](const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster) {
            OnBoosterButtonClicked(booster);
        });
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> boosters;
    // A missing database is logged by the loader and leaves the row empty.
    const auto database = KorvaneModules::Boosters::BoostersDatabase::Load(BoostersDatabasePath);
    // Boosters with another activation mode are left out, since this row acts on a running board.
    for (const auto& metaData : database->GetAllBoosters())
        if (metaData && metaData->ActivationMode() == KorvaneModules::Boosters::BoosterActivationMode::InGame)
            boosters.push_back(std::make_shared<TestingBooster>(metaData));
    // The controllers get the same events object that RunBooster notifies and the same selector
    // that Update reads. Separate instances would leave the buttons unaware of how a run ended.
    row->Setup(boosters, std::make_shared<KorvaneModules::Boosters::BoosterButtonControllerFactory>(
                             testingBoosterEvents_, testingBoosterSelector_));
}

// Unsubscribes before the row is taken down, so a click raised during the teardown cannot reach
// this view.
void BoardEngineLevelTestingGameView::TearDownBoosterRow() {
    boosterClicks_.Reset();
    if (auto* row = boostersContainer.get()) row->TearDown();
}

// Gives the themes and visuals below this object one context made from the tester's flow name and
// the level's difficulty. The getter is fixed, so the controllers made here read that same
// context.
void BoardEngineLevelTestingGameView::RefreshLevelPlayingContextVisuals(
    BoardEngine::LevelDifficulty difficulty) {
    using namespace Client::LevelPlayingContext;
    const KorvaneModules::LevelAbstractions::LevelPlayingContext context(
        std::string(FlowContext), std::string(),
        std::string(BrisevaleGameboardGameCore::LevelDatabase::
                        BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(difficulty)));
    auto factory = std::make_shared<LevelPlayingContextControllerFactory>(
        std::make_shared<FixedLevelPlayingContextGetter>(context));
    // The themes receive the context before any controller runs, so a visual that reads its theme
    // finds it already set.
    for (LevelPlayingContextTheme* theme :
         gameObject()->GetComponentsInChildren<LevelPlayingContextTheme>(true))
        theme->Set(context);
    for (LevelPlayingContextVisuals* visuals :
         gameObject()->GetComponentsInChildren<LevelPlayingContextVisuals>(true)) {
        // A themed element wired to the wrong kind of data must not take the tester down.
        try {
            // The try block is inside the loop: one failing element is logged and the rest are
            // still themed.
            factory->Create(*visuals)->Run();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The tester could not theme ") + visuals->TypeName() + ": " +
                                    error.what());
        }
    }
}

// Only records the click; Update acts on it. A second click before the next Update replaces the
// first.
void BoardEngineLevelTestingGameView::OnBoosterButtonClicked(
    const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster) {
    pendingBooster_ = booster;
}

// Handles a pending click, steps the running booster, then holds or frees the immediate-mode bar.
// A click starts a run if its booster is selected and nothing else runs, or cancels the run if the
// same booster is no longer selected.
void BoardEngineLevelTestingGameView::Update() {
    if (auto booster = std::move(pendingBooster_)) {
        pendingBooster_.reset();
        // The immediate-mode bar's run and this one would both wait for the tester's tap.
        const auto* bar = GetComponent<BoardEngineLevelTestingIMGUIBoosters>();
        const bool barRunning = bar != nullptr && bar->IsBoosterRunning();
        // Read here and not in the click handler, so the choice between start and cancel rests on
        // the selection as it stands when the click is handled.
        const bool selected = testingBoosterSelector_->IsSelected(booster->Id());
        if (selected && boosterFiber_.IsTerminated() && !barRunning) {
            // Copied before the next line moves `booster` into the routine; the id is needed later
            // to recognise a tap on the same button.
            runningBooster_ = booster;
            boosterFiber_.Start(RunBooster(std::move(booster)));
        } else if (!selected && !boosterFiber_.IsTerminated() && runningBooster_ &&
                   runningBooster_->Id() == booster->Id()) {
            // Its own button, tapped again while it waits for a cell: the tester changed their mind,
            // as in the game.
            boosterFiber_.Terminate();
            // Terminating the fiber skips the end of RunBooster, so the reset and the cancel
            // notice that it would have done are done here.
            runningBooster_.reset();
            testingBoosterEvents_->NotifyBoosterRunCancelled(booster);
        }
    }
    // Comes after the click handling, so a run started above gets its first step in the same
    // frame.
    if (!boosterFiber_.IsTerminated()) boosterFiber_.Step();
    // Nor does the bar start one while a booster of the row waits for its cell.
    const bool running = !boosterFiber_.IsTerminated();
    if (auto* bar = GetComponent<BoardEngineLevelTestingIMGUIBoosters>();
        bar != nullptr && running != barHeld_) {
        bar->SetIsDisabled(running);
        // Remembers what the bar was last told. It is called only when the state changes, not on
        // every frame.
        barHeld_ = running;
    }
}

// Runs one booster to its end and reports the outcome to the buttons. The result object is shared
// with the utility's routine, which fills it while this one is suspended.
Fibers::Routine
BoardEngineLevelTestingGameView::RunBooster(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster) {
    auto result = std::make_shared<Fibers::EnumeratorResult<BoardEngine::BoosterActivationResult>>();
    if (boosterUtility_ != nullptr)
        co_yield boosterUtility_->TryPlaceAndRunBooster(booster->Id(), /*handleInput=*/true, result);
    // Cleared before the notices go out, so a listener does not find the finished booster still
    // marked as running.
    runningBooster_.reset();
    // Any result code other than Success counts as cancelled.
    if (result->value.resultCode == BoardEngine::BoosterActivationResult::ResultCode::Success)
        testingBoosterEvents_->NotifyBoosterActivated(booster);
    else
        testingBoosterEvents_->NotifyBoosterRunCancelled(booster);
}

void BoardEngineLevelTestingGameView::OnDestroy() {
    // The run refers to the board's utility, which goes with the board.
    boosterFiber_.Terminate();
    boosterClicks_.Reset();
    movesChanged_.Reset();
}

// Takes the view apart while its object still exists. The run ends first because it uses the
// board's utility; then the clicks and the moves subscription go, and the bar loses its utility
// before the object is destroyed.
void BoardEngineLevelTestingGameView::DestroyView() {
    boosterFiber_.Terminate();
    pendingBooster_.reset();
    TearDownBoosterRow();
    if (session_ != nullptr) {
        // The session may outlive the view for a moment: it must not call into a destroyed one.
        movesChanged_.Reset();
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

// Moves a collected piece from the board to the panel that shows its goal. The HUD's panel does
// this itself when there is one.
void BoardEngineLevelTestingGameView::TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                                                      BoardEngine::IGoalData& goalData) {
    if (collectGoalPanel_ != this) {
        collectGoalPanel_->TransferFlyingPieceToPanelLayer(flyingPiece, goalData);
        return;
    }
    SetLayerDeep(gameObject()->layer())(flyingPiece);
    Engine::Transform* parent = goalPanel ? goalPanel.get() : transform();
    // Keeping the world position stops the piece from jumping on screen when its parent changes.
    flyingPiece.transform()->SetParent(parent, /*worldPositionStays=*/true);
    Engine::Vector3 local = flyingPiece.transform()->localPosition();
    // Only the depth is dropped, which brings the piece into the plane of its new parent while its
    // local x and y stay.
    local.z = 0;
    flyingPiece.transform()->SetLocalPosition(local);
}

// Where a flying piece should land: the goal's slot if it has one, otherwise the goal panel,
// otherwise the view itself.
Engine::Vector3 BoardEngineLevelTestingGameView::GetFinalPosition(BoardEngine::IGoalData& goalData) const {
    if (collectGoalPanel_ != this) return collectGoalPanel_->GetFinalPosition(goalData);
    if (const auto* slot = SlotOf(goalData)) return slot->transform()->position();
    return goalPanel ? goalPanel->position() : transform()->position();
}

// The slot's icon was scaled to its pivot in Initialize, so its local scale serves as the size. A
// goal without a slot or icon gets a scale of one.
Engine::Vector3 BoardEngineLevelTestingGameView::GetGoalIconSize(BoardEngine::IGoalData& goalData) const {
    if (collectGoalPanel_ != this) return collectGoalPanel_->GetGoalIconSize(goalData);
    if (const auto* slot = SlotOf(goalData))
        if (const auto* piece = slot->VisualGoalPiece()) return piece->transform()->localScale();
    return {1, 1, 1};
}

void BoardEngineLevelTestingGameView::UpdateGoalNumber(BoardEngine::IGoalData& goalData,
                                                       std::int32_t amountCollected) {
    if (collectGoalPanel_ != this) {
        collectGoalPanel_->UpdateGoalNumber(goalData, amountCollected);
        return;
    }
    auto* slot = SlotOf(goalData);
    if (slot == nullptr) return;
    // Collected items count up, one per update, whatever the amount.
    if (goalData.IsCollectItemGoal())
        slot->DecreaseAmount(-1);
    else
        slot->DecreaseAmount(amountCollected);
}

// Takes the goal's visual as the slot's icon and shows the amount left. A slot without a visual
// still shows its number.
void BoardEngineLevelTestingGoalSlot::Initialize(BoardEngine::IGoalData& goal,
                                                 BoardEngine::VisualGoalPiece* visualGoalPiece) {
    visualGoalPiece_ = visualGoalPiece;
    if (visualGoalPiece != nullptr) {
        auto* pivot = iconPivot ? iconPivot.get() : transform();
        Engine::Transform* piece = visualGoalPiece->transform();
        piece->SetParent(pivot, /*worldPositionStays=*/true);
        SetLayerDeep(gameObject()->layer())(*visualGoalPiece->gameObject());
        // Set after the new parent, because local zero means the pivot's centre only once the
        // piece hangs below it.
        piece->SetLocalPosition({0, 0, 0});
        Engine::Vector2 size{1, 1};
        if (auto* rect = Engine::UI::RectTransform::Of(pivot->gameObject()))
            size = {rect->rect().width, rect->rect().height};
        // Scales the piece by the pivot's size: a pivot of 126 by 117 gives a scale of (126, 117,
        // 1). Without a rect transform the scale stays one.
        piece->SetLocalScale({size.x, size.y, 1});
    }
    amount = goal.GoalAmountLeft();
    // Subtracting nothing writes the starting number through the same clamp and label code as
    // later updates.
    DecreaseAmount(0);
}

// Never goes below zero: 5 less 2 gives 3, and 1 less 3 gives 0. A negative argument counts up, so
// -1 turns 3 into 4.
void BoardEngineLevelTestingGoalSlot::DecreaseAmount(std::int32_t amountCollected) {
    amount = std::max(0, amount - amountCollected);
    if (amountLabel) amountLabel->SetText(std::to_string(amount));
}

// Both references are optional: the texture is set only with a renderer, and the scale follows the
// rect's size delta only with a scaler.
void LevelTestingLoadSprite::Start() {
    if (auto* quad = spriteRenderer.get()) quad->SetTextureResource(resourcesPath);
    if (auto* rect = scaler.get()) {
        const Engine::Vector2 size = rect->sizeDelta();
        transform()->SetLocalScale({size.x, size.y, 1});
    }
}

WorldCameraLayer::WorldCameraLayer(Engine::Camera* camera) : camera_(camera) {}

// Appends to the caller's list without clearing it, and adds nothing once the camera is gone.
void WorldCameraLayer::Cameras(std::vector<Engine::Camera*>& cameras) const {
    if (Engine::Camera* camera = camera_.get()) cameras.push_back(camera);
}

void WorldCameraLayer::SetCameraEnabled(bool enabled) {
    if (Engine::Camera* camera = camera_.get()) camera->SetEnabled(enabled);
}

void BoardEngineLevelTestingMessageView::DestroyView() {
    Engine::Object::Destroy(gameObject());
}

// Shows the text with either the won or the lost banner and then waits until a button sets the
// flag. If the flag is already set, the routine ends without waiting.
Fibers::Routine BoardEngineLevelTestingMessageView::ShowMessage(std::string message, bool wonLevel) {
    if (label) label->SetText(message);
    if (wonPivot) wonPivot->SetActive(wonLevel);
    if (lostPivot) lostPivot->SetActive(!wonLevel);
    while (!dismissed_)
        co_yield nullptr;
}

void BoardEngineLevelTestingMessageView::ContinueAttempt(std::int32_t moves) {
    // Stored before the flag, so whoever resumes after ShowMessage finds the number of moves in
    // place.
    addMovesToAttemptResult_ = moves;
    dismissed_ = true;
}

// Builds the object tree of the game view and wires its fields. It connects no session; Init does
// that later and copes with the parts that are absent.
void BuildTestingGameView(Engine::GameObject& root, bool withGameHud) {
    using namespace Client::ViewTemplates;
    using Engine::Color;
    const Color white(1, 1, 1);
    // The HUD and the booster buttons are instantiated from templates by path, so those templates
    // are registered before anything asks for them.
    BrisevaleGameboardGameCore::RegisterGameHudTemplate();
    BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreBoosterTemplates::Register();
    auto* view = root.AddComponent<BoardEngineLevelTestingGameView>();
    root.AddComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>();
    root.AddComponent<BoardEngineLevelTestingIMGUIBoosters>();
    view->tutorialVisuals = root.AddComponent<BoardEngineLevelTestingIMGUITutorialVisuals>();
    view->goalSlotTemplate = GoalSlotPath;
    // The board lives in the world, under the view; the HUD and the booster row on a canvas over it.
    Engine::GameObject* area = Engine::GameObject::Create("BoardArea", root.transform());
    view->boardArea = area->transform();
    Engine::GameObject* hud = Engine::GameObject::Create("Hud", root.transform());
    hud->AddComponent<Engine::UI::Canvas>();
    auto* scaler = hud->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kGameReferenceResolution);
    // Zero matches the width alone, so a screen of other proportions gains or loses height and the
    // horizontal layout stays the same.
    scaler->SetMatchWidthOrHeight(0.0f);
    Place(*hud, {0, 0}, {1, 1});

    // Built even when the game HUD is wanted: Init hides it if the HUD is there, and it remains
    // the display if the HUD could not be made.
    Engine::GameObject* fallback = Child(*hud, "Fallback", {0, 0}, {1, 1});
    view->fallbackHud = fallback;
    Engine::GameObject* top = Child(*fallback, "MovesBar", {0.3f, 0.93f}, {0.7f, 0.985f});
    Panel(*top, Color(0.1f, 0.1f, 0.1f, 0.7f));
    view->movesLabel = Label(*top, "Moves", "", 80, white);
    // Both anchors are the same point, so the slots spread evenly to either side of it.
    Engine::GameObject* goals = Child(*fallback, "GoalPanel", {0.5f, 0.87f}, {0.5f, 0.87f});
    view->goalPanel = goals->transform();
    if (withGameHud) {
        Engine::GameObject* hudArea = Child(*hud, "GameHud", {0, 0}, {1, 1});
        // A failed instantiation leaves `gameHud` unset, which makes Init use the fallback.
        if (Engine::GameObject* gameHud =
                Engine::Object::Instantiate(BrisevaleGameboardGameCore::GameHudPath, hudArea->transform())) {
            view->gameHud =
                gameHud->GetComponent<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreHud>();
            // The tester has no pause menu: its own front end ends a level.
            if (auto* pause = gameHud->GetComponentInChildren<Client::LevelFlow::PauseButton>(true))
                pause->gameObject()->SetActive(false);
        }
    }
    Engine::GameObject* boosters = Child(*hud, "BoostersContainer", kBoosterRowMin, kBoosterRowMax);
    auto* row = boosters->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = kBoosterRowSpacing;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // With the expansion off, the buttons stay together in the middle instead of spreading over
    // the whole row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* container = boosters->AddComponent<KorvaneModules::Boosters::GameCore::BoostersContainerWidget>();
    container->buttonPrefab =
        BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreBoosterTemplates::InGameButtonPath;
    view->boostersContainer = container;
}

// Makes the tester's views available by path. Templates that are already registered are kept, so
// calling this for another main view does not replace them.
void RegisterLevelTestingViewTemplates() {
    using namespace Client::ViewTemplates;
    using Engine::Color;
    const Color white(1, 1, 1);
    Engine::ComponentTypes::Register<BoardEngineLevelTestingGoalSlot>("BoardEngineLevelTestingGoalSlot");
    Engine::ObjectTemplates::RegisterIfAbsent(ViewAssets::GameViewPath, [](Engine::GameObject& root) {
        BuildTestingGameView(root, /*withGameHud=*/true);
    });
    // The builder runs after this function has returned, so it captures the colour by copy.
    Engine::ObjectTemplates::RegisterIfAbsent(GoalSlotPath, [white](Engine::GameObject& root) {
        Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {kGoalSlotSize, kGoalSlotSize});
        auto* slot = root.AddComponent<BoardEngineLevelTestingGoalSlot>();
        Panel(root, Color(0.1f, 0.1f, 0.1f, 0.7f));
        slot->iconPivot = Child(root, "Icon", {0.15f, 0.3f}, {0.85f, 0.95f})->transform();
        slot->amountLabel = Label(*Child(root, "Amount", {0, 0}, {1, 0.3f}), "Label", "", 44, white);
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
        // Won and Lost fill the same strip at the top of the panel; ShowMessage activates one and
        // hides the other.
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
        // The caption and the listener below use the same constant, so the number shown is the
        // number granted.
        auto* more =
            Button(*panel, "ContinueButton", {380, 150}, {210, 30}, 0.2f, Color(0.3f, 0.5f, 0.8f),
                   "+" + std::to_string(BoardEngineLevelTestingMessageView::ContinueMoves) + " moves")
                .button;
        // The listeners are detached and no handle is kept to remove them. They hold a Ref and
        // test it, so a click after the view is gone does nothing.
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
