#pragma once

#include "base/reflection/Forward.h"
#include "board/engine/grid/Coord.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::Skeletal {
class SkeletonAnimation;
class SkeletonDataAsset;
} // namespace Engine::Skeletal
namespace BoardEngineLevelTesting {
class IRaviZezu;
class IRaviZezuEvents;
} // namespace BoardEngineLevelTesting

namespace BoardEngine {

class GameboardSession;
class IGameboardSession;
class IGameboardVisuals;
class IGravitySystem;
class ILevelAsset;
class VisualBoard;

// What the artist's editing side chose to preview; the tool re-applies it whenever
// ShouldUpdateVisuals is set. One set per process, as the editor has one.
class SpineOverviewToolProperties {
public:
    static inline bool ShouldUpdateVisuals = false;
    // The lower left cell of the cleared rectangle, and the skeleton's position in board units.
    static inline Coord CoordToPlace{};
    // Columns and rows of the cleared rectangle.
    static inline Engine::Vector2Int PieceSize{1, 1};
    static inline Engine::Vector2 PieceScale{1, 1};
    // The skeleton's offset from CoordToPlace; z is not used.
    static inline Engine::Vector3 PieceOffset{};
    static inline std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> SkeletonDataAsset;
    // The level the editing side plays; the running tool never reads it.
    static inline std::shared_ptr<ILevelAsset> LevelAsset;
    static inline std::optional<std::string> SelectedSkinName;
    static inline std::optional<std::string> SelectedAnimationName;
};

// Previews a skeleton on a real board in the level tester: it clears a rectangle of cells, keeps
// gravity from refilling it, and shows the chosen skeleton there with the chosen skin, animation,
// scale and offset. Built in every build and inert until the level tester hooks it up: it hands
// each new play flow to HandleRaviZezuCreated, calls StartTicking, and OnQuitting at the end.
class SpineOverviewToolClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit SpineOverviewToolClientSystemComposer(
        std::shared_ptr<BoardEngineLevelTesting::IRaviZezuEvents> raviZezuEvents);
    ~SpineOverviewToolClientSystemComposer() override;

    void HandleRaviZezuCreated(BoardEngineLevelTesting::IRaviZezu* raviZezu);
    // Follows the session of the play flow created last; the flow owns it.
    void Follow(const std::shared_ptr<IGameboardSession>& session);
    void HandleVisualsCreated(IGameboardVisuals& visuals);
    Fibers::Routine TickRoutine();
    void StartTicking() { tickFiber_.Start(TickRoutine()); }
    void OnQuitting() { tickFiber_.Terminate(); }

    Engine::GameObject* OverviewObject() const;
    Engine::Skeletal::SkeletonAnimation* OverviewSkeleton() const;

private:
    static Fibers::Routine Tick(SpineOverviewToolClientSystemComposer* self);
    void RemovePieces(Coord coord);
    void RemovePiece(Coord coord);
    void CreateOverviewObject();
    void UpdateOverviewG0();

    std::shared_ptr<BoardEngineLevelTesting::IRaviZezuEvents> raviZezuEvents_;
    std::weak_ptr<GameboardSession> gameboardSession_;
    IGravitySystem* gravitySystem_ = nullptr;
    Engine::Ref<VisualBoard> visualBoard_;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation_;
    Engine::Subscription raviZezuCreated_;
    Engine::Subscription visualsCreated_;
    Fibers::Fiber tickFiber_{Fibers::FiberBucket::Update};
};

void RegisterSpineOverviewToolTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
