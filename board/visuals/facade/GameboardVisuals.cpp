/*
 * Stands between a board session and its view: it instantiates the visual board template, wires it
 * to the game board, and passes calls and events between the two. Initialize has to run first;
 * until then the queries answer with null, a default or their own input. Events travel outwards,
 * from the visual board and the shuffle system through subscriptions to the callback and signal
 * offered here, while placement, conversions and clean-up travel inwards to the visual board. The
 * factory makes a facade and initialises it in one step.
 */
#include "board/visuals/facade/GameboardVisuals.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/dynamic_tutorial/VisualDynamicTutorialSystem.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Shared by every facade: raising it needs no test.
const IGameboardVisuals::VisualPieceCreatedCallback& DoNothing() {
    static const IGameboardVisuals::VisualPieceCreatedCallback callback = [](IPiece*, VisualPiece*) {};
    return callback;
}

// With limits 7 and 9, a span of 5 gives 7, 8 stays 8 and 11 gives 9.
std::int32_t Clamped(std::int32_t span, std::int32_t minimum, std::int32_t maximum) {
    if (span < minimum) return minimum;
    return span <= maximum ? span : maximum;
}

} // namespace

GameboardVisuals::GameboardVisuals() : visualPieceCreated_(DoNothing()) {}
GameboardVisuals::~GameboardVisuals() = default;

void GameboardVisuals::SetVisualPieceCreated(VisualPieceCreatedCallback callback) {
    // An empty callback becomes the no-op, so a caller can unset its handler and
    // OnVisualPieceCreated can still call the member without a test.
    visualPieceCreated_ = callback ? std::move(callback) : DoNothing();
}

void GameboardVisuals::Initialize(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache,
                                  Engine::Camera* camera, ICollectGoalPanel* panel,
                                  IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                  std::shared_ptr<DeviceTier> deviceTier) {
    // Kept as a plain pointer for Pause and Unpause, so the game board has to outlive their use.
    gameBoard_ = &gameBoard;
    Engine::GameObject* root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
    VisualBoard* visualBoard = root != nullptr ? root->GetComponent<VisualBoard>() : nullptr;
    // A root without the component fails just as a missing root does. visualBoard_ is set only
    // after this test, so a new facade that throws here still reports itself as not initialised.
    if (visualBoard == nullptr) throw std::runtime_error("The \"VisualBoard\" template has no visual board");
    visualBoard_ = visualBoard;
    visualBoard->Initialize(gameBoard, std::move(poolsCache), std::move(deviceTier));
    visualCollectGoalsSystem_ = root->GetComponent<VisualCollectGoalsSystem>();
    // Subscribed after the visual board's own Initialize, so only views announced from here on are
    // forwarded. The handler reads visualPieceCreated_ at each event, so a callback set later
    // takes effect without subscribing again. It captures this; subscriptions_ is the last member
    // and is therefore destroyed before the callback and signal its handlers use.
    subscriptions_.push_back(visualBoard->VisualPieceCreated.Subscribe(
        [this](IPiece* piece, VisualPiece* view) { OnVisualPieceCreated(piece, view); }));
    visualBoard->SetCamera(camera);
    // The goals system, the tutorial system and the shuffle system are all optional: a template or
    // board without one just leaves that link out.
    if (visualCollectGoalsSystem_ != nullptr) visualCollectGoalsSystem_->InjectCollectGoalPanel(panel);
    if (auto* tutorial = root->GetComponent<VisualDynamicTutorialSystem>())
        tutorial->InjectVisuals(dynamicTutorialVisuals);
    if (auto* shuffle = gameBoard.GetSystem<BlastShuffleSystem>())
        subscriptions_.push_back(
            shuffle->ShuffleStarted.Subscribe([this](ShuffleType type) { shuffleStarted_.Raise(type); }));
}

Engine::Transform* GameboardVisuals::RootTransform() const {
    VisualBoard* board = visualBoard_.get();
    return board != nullptr ? board->transform() : nullptr;
}

Engine::Camera* GameboardVisuals::BoardCamera() const {
    VisualBoard* board = visualBoard_.get();
    return board != nullptr ? board->BoardCamera() : nullptr;
}

bool GameboardVisuals::IsGoalsAnimating() const {
    // The board reference is tested before the plain goals pointer is followed, so without a board
    // the answer is false.
    return IsInitialized() && visualCollectGoalsSystem_ != nullptr &&
           visualCollectGoalsSystem_->AnyGoalsAnimating();
}

IVisualCollectGoalsSystem* GameboardVisuals::CollectGoalsSystem() const {
    return visualCollectGoalsSystem_;
}

GameboardVisuals::AreaFit GameboardVisuals::FitIntoArea(const std::array<std::int32_t, 4>& rect,
                                                        Engine::Vector2 areaSize,
                                                        FitAreaParameters parameters) {
    // The rect's width and height run from the first cell to the last, so nine columns are stored
    // as 8 and need the + 1. The clamped counts feed the scale alone: a board below the minimum is
    // drawn as small as one with the minimum count, yet is still centred on its own cells.
    const std::int32_t columns = Clamped(rect[2] + 1, parameters.minColumns, parameters.maxColumns);
    const std::int32_t rows = Clamped(rect[3] + 1, parameters.minRows, parameters.maxRows);
    // An area of no height gets aspect 0 instead of a division by zero, which leads to the fit by
    // width.
    const float aspect = areaSize.y != 0.0f ? areaSize.x / areaSize.y : 0.0f;
    // The tighter side sets the scale, so the whole clamped grid fits. For 9 by 9 cells, an area
    // of 1800 by 900 has aspect 2, above 1, and the height gives 900 / 9 = 100; an area of 900 by
    // 1800 has aspect 0.5 and the width gives 100.
    const float scale = aspect > static_cast<float>(columns) / static_cast<float>(rows)
                            ? areaSize.y / static_cast<float>(rows)
                            : areaSize.x / static_cast<float>(columns);
    // Moves the middle of the rect to the parent's origin. With rect (0, 0, 8, 8) and scale 100, x
    // is -(0 + 4) * 100 = -400 and y is -100 / 8.4 - 400, about -411.9.
    const float x = -(static_cast<float>(rect[0]) + static_cast<float>(rect[2]) * 0.5f) * scale;
    const float y = -scale / BOARD_Y_OFFSET_SCALE_DIVIDER -
                    (static_cast<float>(rect[1]) + static_cast<float>(rect[3]) * 0.5f) * scale;
    return {scale, {x, y, 0.0f}};
}

void GameboardVisuals::InsertIntoArea(Engine::Transform& parentArea, Engine::Vector2 areaSize,
                                      FitAreaParameters parameters) {
    VisualBoard* board = visualBoard_.get();
    if (board == nullptr) return;
    const AreaFit fit = FitIntoArea(board->GetBoardRect(), areaSize, parameters);
    Engine::Transform* node = board->transform();
    // The parent is set first because the scale and position that follow are local to it; they
    // replace whatever the change of parent left there.
    node->SetParent(&parentArea, true);
    node->SetLocalScale({fit.scale, fit.scale, 1.0f});
    node->SetLocalPosition(fit.localPosition);
}

void GameboardVisuals::CleanUp() {
    // Only the visual board cleans up here; the facade drops none of its own pointers or
    // subscriptions until it is destroyed.
    if (VisualBoard* board = visualBoard_.get()) board->CleanUp();
}

Coord GameboardVisuals::ScreenPosToCoord(Engine::Vector2 screenPos) const {
    // Without a board a coordinate query gives a default Coord, while the position conversions
    // below hand their input back unchanged.
    return visualBoard_ ? visualBoard_->ScreenPosToCoord(screenPos) : Coord();
}
Engine::Vector2 GameboardVisuals::ScreenPosToBoardPos(Engine::Vector2 screenPos) const {
    return visualBoard_ ? visualBoard_->ScreenPosToBoardPos(screenPos) : screenPos;
}
Engine::Vector2 GameboardVisuals::BoardPosToScreenPos(Engine::Vector2 boardPos) const {
    return visualBoard_ ? visualBoard_->BoardPosToScreenPos(boardPos) : boardPos;
}
Engine::Vector2 GameboardVisuals::WorldPosToBoardPos(Engine::Vector2 worldPos) const {
    return visualBoard_ ? visualBoard_->WorldPosToBoardPos(worldPos) : worldPos;
}
Engine::Vector2 GameboardVisuals::BoardPosToWorldPos(Engine::Vector2 boardPos) const {
    return visualBoard_ ? visualBoard_->BoardPosToWorldPos(boardPos) : boardPos;
}

void GameboardVisuals::Pause() {
    if (gameBoard_ != nullptr) {
        // Input goes off before OnPause is raised, so its listeners run with the board already
        // told to stop listening. The signal is raised even without a board or an input system.
        if (auto* input = gameBoard_->GetSystem<BoardInput>()) input->DisableInput();
    }
    OnPause.Raise();
}

void GameboardVisuals::Unpause() {
    if (gameBoard_ != nullptr) {
        // Mirrors Pause, with input switched on before the listeners run. No count of pauses is
        // kept here, so one call answers any number of them.
        if (auto* input = gameBoard_->GetSystem<BoardInput>()) input->EnableInput();
    }
    OnUnpause.Raise();
}

VisualPiece* GameboardVisuals::CreateVisualPieceInstance(const std::string& pieceId) {
    return visualBoard_ ? visualBoard_->CreateVisualPieceInstance(pieceId, false) : nullptr;
}

VisualGoalPiece* GameboardVisuals::CreateVisualGoalPiece(const std::string& pieceId) {
    return visualCollectGoalsSystem_ != nullptr ? visualCollectGoalsSystem_->CreateGoalPiece(pieceId)
                                                : nullptr;
}

Engine::Vector3 GameboardVisuals::GetVisualPieceWorldPosition(IPiece* piece) const {
    const VisualPiece* view = visualBoard_ ? visualBoard_->GetVisualPiece(piece) : nullptr;
    // The zero vector is also a valid place, so a caller that must tell the two apart has to check
    // for a view itself.
    return view != nullptr ? view->transform()->position() : Engine::Vector3();
}

std::shared_ptr<IGameboardVisuals>
GameboardVisualsFactory::Create(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache,
                                Engine::Camera* camera, ICollectGoalPanel* panel,
                                IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                std::shared_ptr<DeviceTier> deviceTier) {
    auto visuals = std::make_shared<GameboardVisuals>();
    // If this throws, the shared pointer frees the half-built facade and the caller gets the
    // exception instead of an object.
    visuals->Initialize(gameBoard, std::move(poolsCache), camera, panel, dynamicTutorialVisuals,
                        std::move(deviceTier));
    return visuals;
}

} // namespace BoardEngine
