/*
 * Shows a chosen skeleton on the board of a running level. Following a session stores its gravity
 * system and waits for its visuals; once they exist, the target cells are cleared and blocked, the
 * preview object is created and the settings are applied. From then on a per-frame routine watches
 * ShouldUpdateVisuals and applies the settings again to the same object. The static properties are
 * the shared state between the editing side and this code.
 */
#include "devtools/debuggers/SpineOverviewTool.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/VisualBoard.h"
#include "devtools/level_testing/IRaviZezu.h"
#include "devtools/level_testing/IRaviZezuEvents.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"

#include <limits>

namespace BoardEngine {

namespace {

constexpr const char* OverviewObjectName = "SpineOverviewGO";

// Searches the scene's root objects in order, inactive children included, and returns the first
// board found, or null when there is none.
VisualBoard* FindVisualBoard() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (auto* board = root->GetComponentInChildren<VisualBoard>(/*includeInactive=*/true)) return board;
    return nullptr;
}

} // namespace

SpineOverviewToolClientSystemComposer::SpineOverviewToolClientSystemComposer(
    std::shared_ptr<BoardEngineLevelTesting::IRaviZezuEvents> raviZezuEvents)
    : raviZezuEvents_(std::move(raviZezuEvents)) {}

// The tick routine holds a raw pointer to this object, so it must end before the members it reads
// are destroyed.
SpineOverviewToolClientSystemComposer::~SpineOverviewToolClientSystemComposer() {
    tickFiber_.Terminate();
}

void SpineOverviewToolClientSystemComposer::HandleRaviZezuCreated(
    BoardEngineLevelTesting::IRaviZezu* raviZezu) {
    // A null flow changes nothing: the session followed before stays followed.
    if (raviZezu != nullptr) Follow(raviZezu->GameboardSession());
}

void SpineOverviewToolClientSystemComposer::Follow(const std::shared_ptr<IGameboardSession>& session) {
    // The old subscription and gravity pointer go before the new session is examined. A null
    // session, or one that is not a GameboardSession, therefore leaves nothing followed instead of
    // a mix of old and new state.
    visualsCreated_.Reset();
    gravitySystem_ = nullptr;
    auto concrete = std::dynamic_pointer_cast<GameboardSession>(session);
    // Held weakly, so the preview never keeps a finished session alive.
    gameboardSession_ = concrete;
    if (!concrete) return;
    gravitySystem_ = concrete->Board().GetSystem<IGravitySystem>();
    visualsCreated_ = concrete->VisualsCreated.Subscribe(
        [this](IGameboardVisuals& visuals) { HandleVisualsCreated(visuals); });
}

void SpineOverviewToolClientSystemComposer::HandleVisualsCreated(IGameboardVisuals& /*visuals*/) {
    // The board is looked up first because CreateOverviewObject uses it as the parent, and the
    // object must exist before UpdateOverviewG0 can apply any settings.
    visualBoard_ = FindVisualBoard();
    RemovePieces(SpineOverviewToolProperties::CoordToPlace);
    CreateOverviewObject();
    UpdateOverviewG0();
}

// Both upper bounds are exclusive: with coord (2, 3) and PieceSize (2, 1) the cells (2, 3) and (3,
// 3) are cleared. A size of zero or less in either direction clears nothing.
void SpineOverviewToolClientSystemComposer::RemovePieces(Coord coord) {
    const Engine::Vector2Int size = SpineOverviewToolProperties::PieceSize;
    for (std::int32_t x = coord.x; x < coord.x + size.x; ++x)
        for (std::int32_t y = coord.y; y < coord.y + size.y; ++y)
            RemovePiece(Coord(x, y));
}

void SpineOverviewToolClientSystemComposer::RemovePiece(Coord coord) {
    // The lock comes before any use of gravitySystem_, a raw pointer obtained from this session's
    // board. If the session has gone, the cell is left alone.
    std::shared_ptr<GameboardSession> session = gameboardSession_.lock();
    if (!session) return;
    IPieces& pieces = session->Board().Pieces();
    // An empty cell has no piece to remove but is still blocked below, since a piece could fall
    // into it later.
    if (IPiece* piece = pieces.GetMainPieceAt(coord)) pieces.Remove(piece);
    // For the rest of the level: nothing may fall into the preview.
    if (gravitySystem_ != nullptr)
        gravitySystem_->BlockCellForSeconds(coord, std::numeric_limits<float>::max());
}

// Parenting to the board makes the position set in UpdateOverviewG0 relative to it; without a
// board the parent is null.
void SpineOverviewToolClientSystemComposer::CreateOverviewObject() {
    VisualBoard* board = visualBoard_.get();
    Engine::GameObject* overview =
        Engine::GameObject::Create(OverviewObjectName, board != nullptr ? board->transform() : nullptr);
    auto* skeleton = overview->AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The data asset is assigned before UpdateOverviewG0 calls Initialize on the component.
    skeleton->SetSkeletonDataAsset(SpineOverviewToolProperties::SkeletonDataAsset);
    skeletonAnimation_ = skeleton;
}

void SpineOverviewToolClientSystemComposer::UpdateOverviewG0() {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation_.get();
    if (skeleton == nullptr) return;
    const Engine::Vector2 scale = SpineOverviewToolProperties::PieceScale;
    const Engine::Vector3 offset = SpineOverviewToolProperties::PieceOffset;
    const Coord at = SpineOverviewToolProperties::CoordToPlace;
    Engine::Transform* transform = skeleton->transform();
    transform->SetLocalScale(Engine::Vector3(scale.x, scale.y, 0));
    // The cell and the offset are added in board units: CoordToPlace (2, 3) with offset (0.5, 0)
    // gives the local position (2.5, 3, 0).
    transform->SetLocalPosition(
        Engine::Vector3(offset.x + static_cast<float>(at.x), offset.y + static_cast<float>(at.y), 0));
    // Initialize runs before the skin and the animation, which both act on the component's
    // skeleton.
    skeleton->Initialize();
    if (const auto& skin = SpineOverviewToolProperties::SelectedSkinName) {
        skeleton->Skeleton().SetSkin(*skin);
        // Setting a skin alone can leave slots with their previous attachments; returning them to
        // the setup pose makes them take those of the new skin.
        skeleton->Skeleton().SetSlotsToSetupPose();
    }
    if (const auto& animation = SpineOverviewToolProperties::SelectedAnimationName)
        SpineExtensions::PlayAnimation(*skeleton, 0, *animation, /*loop=*/true, /*forceUpdate=*/false);
}

Fibers::Routine SpineOverviewToolClientSystemComposer::TickRoutine() {
    return Tick(this);
}

// Runs until its fiber is terminated. Outside play mode it only waits, leaving a raised flag to be
// handled once play starts.
Fibers::Routine SpineOverviewToolClientSystemComposer::Tick(SpineOverviewToolClientSystemComposer* self) {
    for (;;) {
        if (!Engine::Application::isPlaying()) {
            co_yield nullptr;
            continue;
        }
        if (SpineOverviewToolProperties::ShouldUpdateVisuals) {
            // Lowered before the wait and the update, so a change made while waiting raises the
            // flag again and gets another pass. UpdateOverviewG0 reads the properties when it
            // runs, so the values applied are the latest, not those from when the flag was seen.
            SpineOverviewToolProperties::ShouldUpdateVisuals = false;
            // Settings changed before the preview exists are applied once it does.
            while (self->skeletonAnimation_.get() == nullptr)
                co_yield nullptr;
            self->UpdateOverviewG0();
        }
        // Without this yield the loop would never hand control back while playing.
        co_yield nullptr;
    }
}

// Null until the visuals of a session have been created.
Engine::GameObject* SpineOverviewToolClientSystemComposer::OverviewObject() const {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation_.get();
    return skeleton != nullptr ? skeleton->gameObject() : nullptr;
}

Engine::Skeletal::SkeletonAnimation* SpineOverviewToolClientSystemComposer::OverviewSkeleton() const {
    return skeletonAnimation_.get();
}

void RegisterSpineOverviewToolTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<BoardEngineLevelTesting::IRaviZezuEvents>("BoardEngineLevelTesting.IRaviZezuEvents");
    game.Class<SpineOverviewToolClientSystemComposer>("BoardEngine.SpineOverviewToolClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngineLevelTesting::IRaviZezuEvents>>(
            {.Parameters = {"raviZezuEvents"}});
}

} // namespace BoardEngine
