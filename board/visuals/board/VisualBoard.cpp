/*
 * Keeps one pooled view for each piece of a logic board and turns taps into board input.
 * Initialize binds the board: it fetches the pools, subscribes to the board's signals, creates
 * views for the pieces already present and then starts the visual systems. After that, added and
 * removed pieces change the visualPieces_ map through signal handlers, and each board tick
 * validates and updates the views in that map. Taps run the other way, from a screen position
 * through the board's transform to a cell and on to BoardInput. CleanUp ends the binding, and the
 * pools it refills can serve the next board.
 */
#include "board/visuals/board/VisualBoard.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoardPool.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualSystem.h"
#include "foundation/device_tier/DeviceTier.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace BoardEngine {

namespace {

using KorvaneModules::PersistentObjectPooling::PersistentGameObjectFactory;

// A pooled view unused for this many level attempts is dropped from its pool.
constexpr std::int32_t RemovedIfUnusedForSessions = 5;

std::string CoordText(Coord c) {
    return "[" + std::to_string(c.x) + "," + std::to_string(c.y) + "]";
}

std::int32_t RoundHalfToEven(float value) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(value)));
}

} // namespace

// Two or more touches give no tap at all, and the mouse is not asked either. The returned
// coordinate may lie outside the board; DetectTap asks the board input whether it is allowed.
std::optional<DetectedInput> InputDetector::Detect() const {
    const int touches = Engine::Input::touchCount();
    std::optional<Engine::Vector2> position;
    if (touches >= 2) return std::nullopt;
    for (int i = 0; i < touches; ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        if (touch.phase == Engine::TouchPhase::Began) {
            position = touch.position;
            break;
        }
    }
    // Reached when no touch is down, and also when the single touch is in a later phase than
    // Began.
    if (!position && Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        position = Engine::Vector2(mouse.x, mouse.y);
    }
    if (!position) return std::nullopt;
    return DetectedInput(visualBoard_->ScreenPosToCoord(*position));
}

VisualBoard::VisualBoard() : settings_(std::make_shared<VisualBoardSettings>()) {}
// A copy shares the settings object and continues from the same random state, but starts without
// board, pools, views, camera or subscriptions. It needs its own Initialize before it shows
// anything.
VisualBoard::VisualBoard(const VisualBoard& other)
    : ScriptBehaviour(other), settings_(other.settings_), viewSeed_(other.viewSeed_),
      viewRandom_(other.viewRandom_) {}
VisualBoard::~VisualBoard() = default;

void VisualBoard::SetViewSeed(std::int32_t seed) {
    viewSeed_ = seed;
    viewRandom_.Seed(seed);
}

IRandom& ViewRandomOf(VisualBoard* board) {
    if (board != nullptr) return board->ViewRandom();
    // Holds no state of its own: the engine's stream is what a boardless view drew from before.
    static KorvaneModules::Random::EngineRandom engine;
    return engine;
}

// The board is kept as a plain pointer, so it must stay alive until CleanUp. Run CleanUp before
// binding again: boardSubscriptions_ is only appended to here, and handlers of an earlier binding
// would stay in it. poolsCache must not be null, while deviceTier may be.
void VisualBoard::Initialize(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache,
                             std::shared_ptr<DeviceTier> deviceTier) {
    deviceTier_ = std::move(deviceTier);
    // Seeded before any view exists, so draws made while views are created already come from the
    // fresh stream. A seed given through SetViewSeed wins over the board's.
    viewRandom_.Seed(viewSeed_.value_or(gameBoard.Seed()));
    ClearBoard();
    const auto factory = std::make_shared<PersistentGameObjectFactory>(RemovedIfUnusedForSessions);
    piecesPool_ = poolsCache->GetOrCreate(GameBoardPoolIds::VISUAL_PIECES_ID, factory);
    effectPool_ = poolsCache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID, factory);
    goalsPool_ = poolsCache->GetOrCreate(GameBoardPoolIds::GOAL_OBJECTS_ID, factory);
    allPools_ = {piecesPool_, effectPool_, goalsPool_};
    // The dummy is optional. With a null dummy, the effect pool returns null for an effect that
    // the device tier rules out.
    const Engine::GameObject* dummy = Engine::ObjectTemplates::Contains(DummyBoardEffectPath)
                                          ? Engine::ObjectTemplates::Load(DummyBoardEffectPath)
                                          : nullptr;
    // This object's transform becomes the parent of the effects, so an effect's local position is
    // a position in board cells.
    pool_ = std::make_unique<VisualBoardPool>(effectPool_, transform(), deviceTier_, dummy);
    if (auto* goals = gameObject()->GetComponent<IGoalObjectsPoolUser>()) goals->InjectPool(goalsPool_);

    gameBoard_ = &gameBoard;
    boardInput_ = gameBoard.GetSystem<BoardInput>();
    tickedSubscription_ = gameBoard.OnTicked().Subscribe([this](IGameBoard*) { OnGameBoardTicked(); });
    boardSubscriptions_.push_back(
        SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) { HandlePieceRemoved(piece); }));
    boardSubscriptions_.push_back(
        SubscribePieceAdded(gameBoard.Pieces(), [this](IPiece* piece) { HandlePieceAdded(piece); }));
    if (boardInput_ != nullptr) {
        boardSubscriptions_.push_back(boardInput_->Events().MergeCompleted().Subscribe(
            [this](IPiece* piece, Coord pos) { HandleMergeCompleted(piece, pos); }));
    }

    // Needs gameBoard_ and the pools set above, because creating a view looks up overrides on the
    // board and takes an instance from piecesPool_. The true also prewarms effects, which pieces
    // added later skip.
    for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::AllCells))
        CreateVisualPiece(piece, true);

    // Systems start after the initial views are registered, so their Initialize can already look
    // views up on this object.
    for (VisualSystem* system : gameObject()->GetComponents<VisualSystem>()) {
        try {
            system->Initialize(gameBoard, *this);
        } catch (const std::exception& e) {
            // The exception alone may not tell which system failed, so the type is logged first;
            // the bare throw then passes the same exception on.
            Engine::Debug::LogError("VisualSystem '" + std::string(typeid(*system).name()) +
                                    "' threw during Initialize: " + e.what());
            throw;
        }
    }
    // Set after the systems are up. DetectTap returns while movesTracker_ is null, so a freshly
    // bound board takes no tap before this point.
    movesTracker_ = boardInput_ != nullptr ? boardInput_->MovesTracker() : nullptr;
    inputDetector_ = std::make_unique<InputDetector>(*this);
}

// Does nothing before the first Initialize, when there is no pieces pool yet.
void VisualBoard::SetBlockAsPooledObjectState(Engine::GameObject* instance, bool blockUsage) {
    if (piecesPool_) piecesPool_->SetBlockUsageState(instance, blockUsage);
}

// The field is set before the signal, so listeners can read the new camera from BoardCamera().
// Null is allowed: the coordinate conversions then use world positions in place of screen
// positions. CleanUp leaves the camera set.
void VisualBoard::SetCamera(Engine::Camera* boardCam) {
    boardCam_ = boardCam;
    BoardCameraChanged.Raise();
}

// Destroys the views outright and raises no VisualPieceDestroyed, unlike CleanUp, which gives them
// back to their pools. After a CleanUp the map is empty and this does nothing.
void VisualBoard::ClearBoard() {
    for (auto& [piece, view] : visualPieces_)
        Engine::Object::DestroyImmediate(view->gameObject());
    visualPieces_.clear();
}

namespace {

// A piece on the board is hidden where the board's masks cover (the spawn mask over the gaps that
// new pieces drop through), parts switched off for now included. A walk, without lists of the
// renderers and skeletons: every piece that drops in passes here.
void HideUnderMasks(Engine::GameObject& view) {
    for (const auto& component : view.components()) {
        if (auto* renderer = Engine::ComponentCasts::As<Engine::Renderer>(component.get()))
            renderer->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
        if (auto* skeleton = Engine::ComponentCasts::As<Engine::Skeletal::SkeletonAnimation>(component.get()))
            skeleton->maskInteraction = Engine::SpriteMaskInteraction::VisibleOutsideMask;
    }
    for (const auto& child : view.children())
        HideUnderMasks(*child);
}

} // namespace

// Returns null when no instance could be made. The piece then has no entry in visualPieces_, so
// its later removal ends in the error log of HandlePieceRemoved.
VisualPiece* VisualBoard::CreateVisualPiece(IPiece* piece, bool isInitialPiece) {
    VisualPiece* view = CreateVisualPieceInstance(piece->Definition().Id(), isInitialPiece);
    if (view == nullptr) return nullptr;
    view->transform()->SetParent(transform(), false);
    HideUnderMasks(*view->gameObject());
    // One cell is one local unit, so a piece at cell (3,5) goes to (3,5,0), and AlignDepth then
    // replaces the 0. A piece without a cell gets no position here.
    if (const ICell* cell = piece->Cell()) {
        const Coord at = cell->coord();
        view->transform()->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y), 0.0f});
    }
    view->Created(piece, this);
    // Comes after Created because AlignDepth takes the layer from the view's piece and falls back
    // to layer 0 without one.
    AlignDepth(*view);
    // emplace leaves an existing entry alone, so a second view for the same piece is reported by
    // the throw and does not silently replace the first.
    if (!visualPieces_.emplace(piece, view).second)
        throw std::logic_error("A view is already registered for piece " + piece->Definition().Id());
    // Raised once the view is in the map, so listeners can already find it through GetVisualPiece.
    VisualPieceCreated.Raise(piece, view);
    // Only the new view: the others were checked when they came and are checked every tick, so a
    // refill stays linear in the views it creates.
    if (view->gameObject() == nullptr)
        throw std::runtime_error("VisualPiece invalid for " +
                                 CoordText(piece->Cell() ? piece->Cell()->coord() : Coord{}));
    return view;
}

// Only picks the template and takes an instance; binding and registering are left to
// CreateVisualPiece. The result is null when the settings have no template, the pool gives no
// instance or the instance carries no VisualPiece. The pools must exist, so Initialize has to come
// first.
VisualPiece* VisualBoard::CreateVisualPieceInstance(const std::string& id, bool isInitialPiece) {
    // The board's snapshot of the view overrides, taken when it was built.
    const auto* overriding =
        gameBoard_ != nullptr ? dynamic_cast<const IVisualPieceOverridingSystem*>(
                                    gameBoard_->FindSystemByInterface(typeid(IVisualPieceOverridingSystem)))
                              : nullptr;
    // Filled by TryGetOverride in the condition below, which is evaluated before the branch that
    // reads it.
    std::string overrideId;
    const Engine::GameObject* objectTemplate =
        overriding != nullptr && overriding->TryGetOverride(id, overrideId)
            ? settings_->GetVisualPrefab(id, overrideId)
            : settings_->GetVisualPrefab(id);
    if (objectTemplate == nullptr) {
        Engine::Debug::LogError("Visual Piece settings is missing prefab for " + id);
        return nullptr;
    }
    // Only initial pieces prewarm, which puts that work into board set-up and not into a refill
    // during play.
    if (isInitialPiece) {
        if (const auto* prewarm = objectTemplate->GetComponent<PrewarmPoolInstances>())
            prewarm->PrewarmRequiredEffects(*effectPool_, *goalsPool_, *piecesPool_);
    }
    Engine::GameObject* instance =
        piecesPool_->GetInstance(objectTemplate, gameObject()->layer(), transform());
    if (instance == nullptr) return nullptr;
    auto* view = instance->GetComponent<VisualPiece>();
    if (view == nullptr) {
        Engine::Debug::LogError("Visual Piece settings is missing prefab for " + id);
        // The caller receives null and has no handle to the instance, so it must go back to the
        // pool here.
        piecesPool_->Release(instance);
    }
    return view;
}

Engine::GameObject*
VisualBoard::CreateVisualPieceInstanceWithoutPool(const Engine::GameObject& objectTemplate) {
    // The copy enters neither visualPieces_ nor a pool. CleanUp therefore does not touch it, and
    // its lifetime is the caller's concern.
    Engine::GameObject* copy = Engine::Object::Instantiate(objectTemplate, transform());
    copy->SetName(objectTemplate.name() + "_visual");
    // Walks the whole hierarchy with an explicit stack, so nested children get the board's layer
    // as well as the root.
    std::vector<Engine::GameObject*> pending{copy};
    while (!pending.empty()) {
        Engine::GameObject* next = pending.back();
        pending.pop_back();
        next->SetLayer(gameObject()->layer());
        for (int i = 0; i < next->transform()->childCount(); ++i)
            pending.push_back(next->transform()->GetChild(i)->gameObject());
    }
    return copy;
}

VisualPiece* VisualBoard::GetVisualPiece(IPiece* piece) const {
    const auto found = visualPieces_.find(piece);
    return found == visualPieces_.end() ? nullptr : found->second;
}

// Scans the views one by one, so the cost grows with their number. Pieces without a cell are
// passed over. If several pieces share the cell, the first in map order wins, and that order
// follows piece addresses, not layers.
VisualPiece* VisualBoard::TryGetVisualPiece(Coord location) const {
    for (const auto& [piece, view] : visualPieces_) {
        if (const ICell* cell = piece->Cell(); cell != nullptr && cell->coord() == location) return view;
    }
    return nullptr;
}

// The list is a snapshot, so the caller may add or remove views while walking it. A view removed
// meanwhile is still in the list although it is no longer bound.
std::vector<VisualPiece*> VisualBoard::IterateVisualPieces() const {
    std::vector<VisualPiece*> out;
    out.reserve(visualPieces_.size());
    for (const auto& entry : visualPieces_)
        out.push_back(entry.second);
    return out;
}

// A sum of independent offsets. With 0.1 per tile in y, -1 per layer, 0.01 per tile in x and no
// alignment offset, position (2,3) on layer 1 gives 0.3 - 1 + 0.02 = -0.68.
float VisualBoard::GetDepth(Engine::Vector2 pos, std::int32_t boardLayer, float horAlignmentOffset) const {
    return pos.y * settings_->zOffsetPerTile + static_cast<float>(boardLayer) * settings_->zOffsetPerLayer +
           pos.x * settings_->xOffsetPerTile + horAlignmentOffset;
}

// Replaces only z, and computes it from x and y without the old z, so repeated calls do not add
// up. A view that moves needs a new call to keep its depth in line.
void VisualBoard::AlignDepth(VisualPiece& visualPiece) const {
    Engine::Transform* t = visualPiece.transform();
    const Engine::Vector3 p = t->localPosition();
    const std::int32_t layer = visualPiece.Piece() ? visualPiece.Piece()->Definition().BoardLayer() : 0;
    t->SetLocalPosition({p.x, p.y, GetDepth({p.x, p.y}, layer, visualPiece.HorizontalAlignmentOffset())});
}

// Throws at the first entry whose view or game object is null, naming the piece's cell if it has
// one.
void VisualBoard::ValidateVisualPieces() const {
    for (const auto& [piece, view] : visualPieces_) {
        if (view == nullptr || view->gameObject() == nullptr) {
            const ICell* cell = piece->Cell();
            throw std::runtime_error("VisualPiece invalid for " + CoordText(cell ? cell->coord() : Coord{}));
        }
    }
}

void VisualBoard::OnGameBoardTicked() {
    // The tick walks every view anyway: the whole table is checked once here, not on each change.
    ValidateVisualPieces();
    // Runs directly over the map, so UpdateVisuals must not cause the visited piece to be removed:
    // erasing its entry would invalidate the loop's iterator.
    for (auto& [piece, view] : visualPieces_)
        view->UpdateVisuals();
}

void VisualBoard::HandlePieceAdded(IPiece* piece) {
    CreateVisualPiece(piece, false);
}

// Listeners are told first, while the view is still bound and registered. Then the view is
// unbound, handed on and erased. The iterator found at the top is used again at the end, so
// nothing called in between may erase this entry.
void VisualBoard::HandlePieceRemoved(IPiece* piece) {
    const auto found = visualPieces_.find(piece);
    if (found == visualPieces_.end()) {
        Engine::Debug::LogError("Does not contain key: " + piece->Definition().Id());
        return;
    }
    VisualPiece* view = found->second;
    VisualPieceDestroyed.Raise(piece, view);
    view->Unbind();
    // The first handler attached takes over; it releases the view itself when it is done.
    if (auto* handler = view->gameObject()->GetComponent<IVisualPieceDestructionHandler>())
        handler->DoDestroy(*piecesPool_);
    else
        piecesPool_->Release(view->gameObject());
    // A destruction handler may still be animating the view at this point. Without its entry the
    // view gets no more tick updates, and GetVisualPiece returns null for the piece.
    visualPieces_.erase(found);
}

// The effect is optional. It appears at the merge cell with a fixed local z of -1, not a GetDepth
// value: a merge at (2,4) spawns at (2,4,-1).
void VisualBoard::HandleMergeCompleted(IPiece* piece, Coord pos) {
    if (piecesMergedEffect_ == nullptr || pool_ == nullptr) return;
    pool_->SpawnEffectInstance(*piecesMergedEffect_,
                               {static_cast<float>(pos.x), static_cast<float>(pos.y), -1.0f},
                               gameObject()->layer(), nullptr, {piece->Definition().Id(), 0.0f});
}

void VisualBoard::CleanUp() {
    if (gameObject() == nullptr) return;
    // Clears the particle flags so that effects used again are fitted to the scale of the next
    // board.
    if (pool_ != nullptr) pool_->ResetEffects();
    // The views go back to their pools unbound: a view taken again for the next board must not
    // reach the pieces of this one, which die with it, when it is enabled before its new binding.
    for (auto& [piece, view] : visualPieces_)
        view->Unbind();
    visualPieces_.clear();
    // Also takes back instances that the map does not know, such as running effects. The pools
    // stay referenced afterwards, so the list is still valid if CleanUp runs again.
    for (const auto& pool : allPools_)
        pool->ReturnAllInstancesToPersistedLocation();
    tickedSubscription_.Reset();
    // The systems clean up while gameBoard_ is still set, so they can reach the board through
    // Board() one last time.
    for (VisualSystem* system : gameObject()->GetComponents<VisualSystem>())
        system->CleanUp();
    // The board may go before this object does: nothing here reads it from now on.
    boardSubscriptions_.clear();
    gameBoard_ = nullptr;
    boardInput_ = nullptr;
    movesTracker_ = nullptr;
}

// Undoes the board's position, rotation and scale. For an unrotated board at (10,0) with scale 2,
// world (14,6) becomes board (2,3).
Engine::Vector2 VisualBoard::WorldPosToBoardPos(Engine::Vector2 worldPos) const {
    const Engine::Vector3 local = transform()->InverseTransformPoint({worldPos.x, worldPos.y, 0.0f});
    return {local.x, local.y};
}

// Without a camera the screen position is taken as a world position.
Engine::Vector2 VisualBoard::ScreenPosToBoardPos(Engine::Vector2 screenPos) const {
    if (boardCam_ == nullptr) return WorldPosToBoardPos(screenPos);
    const Engine::Vector3 world = boardCam_->ScreenToWorldPoint({screenPos.x, screenPos.y, 0.0f});
    return WorldPosToBoardPos({world.x, world.y});
}

Engine::Vector2 VisualBoard::BoardPosToWorldPos(Engine::Vector2 boardPos) const {
    const Engine::Vector3 world = transform()->TransformPoint({boardPos.x, boardPos.y, 0.0f});
    return {world.x, world.y};
}

Engine::Vector2 VisualBoard::BoardPosToScreenPos(Engine::Vector2 boardPos) const {
    const Engine::Vector2 world = BoardPosToWorldPos(boardPos);
    if (boardCam_ == nullptr) return world;
    const Engine::Vector3 screen = boardCam_->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

// Cells are centred on whole numbers, so 2.7 falls in column 3. On a border the even cell wins:
// 2.5 gives 2 and 3.5 gives 4. Nothing is clamped to the board's cells.
Coord VisualBoard::ScreenPosToCoord(Engine::Vector2 screenPos) const {
    const Engine::Vector2 b = ScreenPosToBoardPos(screenPos);
    return Coord(RoundHalfToEven(b.x), RoundHalfToEven(b.y));
}

// Without a camera the result is a world position and not a viewport fraction, so callers that
// need fractions must have set one.
Engine::Vector2 VisualBoard::CoordToViewportPoint(Coord coord) const {
    const Engine::Vector3 world =
        transform()->TransformPoint({static_cast<float>(coord.x), static_cast<float>(coord.y), 0.0f});
    if (boardCam_ == nullptr) return {world.x, world.y};
    const Engine::Vector3 viewport = boardCam_->WorldToViewportPoint(world);
    return {viewport.x, viewport.y};
}

// Finds the board-local y at the top edge of the camera's view. A ray starts at the middle of that
// edge, runs along the camera's forward axis and is cut with the board's plane. With origin
// (0,8,-10), direction (0,0,1) and an unscaled board at (0,2,0), the distance is 10, the hit is
// (0,8,0) and top is 6. On false, top is 0.
bool VisualBoard::TryGetViewportTop(float& top) const {
    top = 0.0f;
    if (boardCam_ == nullptr) return false;
    Engine::Vector3 normal = transform()->TransformDirection({0.0f, 0.0f, 1.0f});
    normal = normal.magnitude() > 1e-5f ? normal.normalized() : Engine::Vector3();
    const Engine::Vector3 origin = boardCam_->ViewportToWorldPoint({0.5f, 1.0f, 0.0f});
    const Engine::Vector3 direction = boardCam_->transform()->TransformDirection({0.0f, 0.0f, 1.0f});
    const float denominator = Engine::Vector3::Dot(direction, normal);
    // The ray runs parallel to the board's plane, or the normal collapsed to zero above; dividing
    // would give no usable distance.
    if (Engine::Mathf::Approximately(denominator, 0.0f)) return false;
    const float distance = Engine::Vector3::Dot(transform()->position() - origin, normal) / denominator;
    // The plane lies behind the starting point or passes through it.
    if (distance <= 0.0f) return false;
    const Engine::Vector3 hit = origin + direction * distance;
    top = transform()->InverseTransformPoint(hit).y;
    return true;
}

// The last two values are the spans between the outermost cells: columns 0 to 8 give 8. With no
// board or no cells the start values remain, and the result is {999, 999, -1998, -1998}.
std::array<std::int32_t, 4> VisualBoard::GetBoardRect() const {
    std::int32_t minX = 999, minY = 999, maxX = -999, maxY = -999;
    if (gameBoard_ != nullptr) {
        for (const Coord c : gameBoard_->Cells().IterateLocations(CellsFilter::AllCells)) {
            minX = std::min(minX, c.x);
            minY = std::min(minY, c.y);
            maxX = std::max(maxX, c.x);
            maxY = std::max(maxY, c.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

IVisualHapticFeedbackSystem* VisualBoard::VisualHapticFeedbackSystem() const {
    return gameObject()->GetComponentInChildren<IVisualHapticFeedbackSystem>(true);
}

IGameBoardSoundPlayer& VisualBoard::SoundPlayer() {
    if (soundPlayer_ == nullptr) {
        soundPlayer_ = gameObject()->GetComponentInChildren<IGameBoardSoundPlayer>(true);
        if (soundPlayer_ == nullptr) {
            nullSoundPlayer_ = std::make_unique<NullSoundPlayer>();
            soundPlayer_ = nullSoundPlayer_.get();
        }
    }
    return *soundPlayer_;
}

// Without a tier service the device does not count as low, in line with the effect pool, which
// then plays every effect.
bool VisualBoard::IsLowTierDevice() const {
    return deviceTier_ != nullptr &&
           deviceTier_->GetTier().CurrentTier == KorvaneModules::TieredPerformance::Tier::TierType::Low;
}

bool VisualBoard::ShouldDisablePieceIdleAnimations() const {
    return IsLowTierDevice() && settings_->disablePieceIdleAnimationsInLowTieredDevices;
}

// Nothing reads it; a bound board whose input is interactable is the honest answer.
bool VisualBoard::CanAcceptInput() const {
    return boardInput_ != nullptr && boardInput_->IsBoardInteractable();
}

// Makes no checks of its own beyond a bound input. DetectTap tests IsInputAllowed first; other
// callers have to decide that themselves.
void VisualBoard::RegisterInput(const DetectedInput& info) {
    if (boardInput_ != nullptr) boardInput_->HandleInput(info, false);
}

// The cheap gates come before detection, so a tap made while the board is not interactable or has
// no moves left is dropped, not queued. A non-null movesTracker_ also implies that Initialize got
// as far as creating inputDetector_.
void VisualBoard::DetectTap() {
    if (gameBoard_ == nullptr || movesTracker_ == nullptr || boardInput_ == nullptr) return;
    if (!boardInput_->IsBoardInteractable() || movesTracker_->CurrentMoves() <= 0) return;
    const std::optional<DetectedInput> tap = inputDetector_->Detect();
    if (tap && boardInput_->IsInputAllowed(*tap)) RegisterInput(*tap);
}

} // namespace BoardEngine
