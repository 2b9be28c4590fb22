#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/spawns/ObjectPool.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class DropCollectorSystem;
class ICell;
class IPiece;
class PortalSystem;
struct Coord;

// The animated mark on a collecting cell.
class VisualDropCollectIndicator final : public Engine::ScriptBehaviour {
public:
    VisualDropCollectIndicator() = default;
    VisualDropCollectIndicator(const VisualDropCollectIndicator& other) : ScriptBehaviour(other) {}

    // Its template animation plays on track 0.
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;

    // Seconds into track 0's current entry; 0 with none.
    float AnimationTime() const;
    // Poses the current animation from its start, then moves track 0 to `time`.
    void SetAnimationTime(float time);
};

// One mark per column on the collecting cell that the drop collectables on the board head for,
// through portals where their own column has none. All marks animate in step.
class VisualDropCollectorSystem final : public VisualSystem {
public:
    VisualDropCollectorSystem() = default;
    VisualDropCollectorSystem(const VisualDropCollectorSystem& other)
        : VisualSystem(other), dropIndicatorTemplate(other.dropIndicatorTemplate) {}

    // Carries a VisualDropCollectIndicator.
    const Engine::GameObject* dropIndicatorTemplate = nullptr;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;

    // The mark shown under a collecting cell's column, or null.
    VisualDropCollectIndicator* IndicatorInColumn(std::int32_t column) const;
    std::size_t IndicatorCount() const { return indicatorsByColumn_.size(); }

protected:
    void OnDestroy() override;

private:
    void OnDropCollectableCreated(IPiece* piece);
    void OnDropCollectableRemoved(IPiece* piece);
    ICell* FindCollectingCell(std::int32_t column, std::int32_t row) const;

    VisualBoard* visualBoard_ = nullptr;
    DropCollectorSystem* dropCollectorSystem_ = nullptr;
    PortalSystem* portalSystem_ = nullptr;
    std::unique_ptr<ObjectPool<VisualDropCollectIndicator>> indicatorsPool_;
    std::map<IPiece*, std::int32_t> columnByPiece_;
    std::map<std::int32_t, VisualDropCollectIndicator*> indicatorsByColumn_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
