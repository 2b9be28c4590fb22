#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <utility>
#include <vector>

namespace BoardEngine {

struct Spawner;
struct VisualPieceIndicatorsDatabase;
class TopSpawnerSystem;
class VisualSpawnIndicator;

// Above each spawn point, icons of the special pieces that only some spawn points let in: a
// spawner that is disabled somewhere, not here, and asks for its icon. Built once per attempt.
class VisualBlockedSpawnSystem final : public VisualSystem {
public:
    VisualBlockedSpawnSystem() = default;
    VisualBlockedSpawnSystem(const VisualBlockedSpawnSystem& other)
        : VisualSystem(other), CellSize(other.CellSize),
          spawnIndicatorTemplate(other.spawnIndicatorTemplate) {}

    // Only x is read: the width the icons of one spawn point are spread over.
    Engine::Vector2 CellSize{1.0f, 1.0f};
    // Carries a VisualSpawnIndicator.
    const Engine::GameObject* spawnIndicatorTemplate = nullptr;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;

    const std::vector<VisualSpawnIndicator*>& SpawnIndicators() const { return visualSpawnIndicators_; }

private:
    void BuildIndicators(GameBoard& gameBoard);
    void CreateVisualIndicator(GameBoard& gameBoard, Coord coord,
                               const std::vector<const Spawner*>& spawners);
    Engine::Vector2 GetVisualPosition(GameBoard& gameBoard, Coord coord) const;

    VisualBoard* visualBoard_ = nullptr;
    TopSpawnerSystem* topSpawnerSystem_ = nullptr;
    std::shared_ptr<const VisualPieceIndicatorsDatabase> visualPieceIndicatorsDatabase_;
    // In the order the spawn points were first listed.
    std::vector<std::pair<Coord, std::vector<const Spawner*>>> spawnersByLocation_;
    std::vector<VisualSpawnIndicator*> visualSpawnIndicators_;
    std::vector<Engine::Ref<Engine::GameObject>> groups_;
};

} // namespace BoardEngine
