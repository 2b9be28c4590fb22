/*
 * Matches a level's spawners against its spawn points and places a row of icons for each point
 * that has matches. Initialize clears the previous groups and hands over to BuildIndicators, which
 * collects the qualifying spawners per coordinate and then calls CreateVisualIndicator for each
 * coordinate. That call copies the group template, sets up the icons from the spawners' piece
 * states and spreads them across the cell width. The groups are remembered so that CleanUp can
 * destroy them.
 */
#include "board/visuals/spawn_points/VisualBlockedSpawnSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/visuals/assets/GameBoardAssets.h"
#include "board/visuals/assets/VisualPieceIndicatorsDatabase.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/spawn_points/VisualPieceIndicators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Returns the first state of the wanted type, or null if the spawner has none. The pointer is
// borrowed from PieceStates.
template <class T> const T* FindState(const Spawner& spawner) {
    for (const auto& state : spawner.PieceStates)
        if (const auto* found = dynamic_cast<const T*>(state.get())) return found;
    return nullptr;
}

void LogMissing(const std::string& pieceId) {
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
        return "Visual Piece Indicator prefab for '" + pieceId + "' is missing";
    });
}

} // namespace

void VisualBlockedSpawnSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    CleanUp();
    visualBoard_ = &visualBoard;
    topSpawnerSystem_ = gameBoard.GetSystem<TopSpawnerSystem>();
    BuildIndicators(gameBoard);
}

// A group may already be gone when this runs, so each reference is checked first. The raw
// indicator pointers refer to components on those groups and have to be dropped along with them.
void VisualBlockedSpawnSystem::CleanUp() {
    for (const auto& group : groups_)
        if (Engine::GameObject* object = group.get()) Engine::Object::Destroy(object);
    groups_.clear();
    visualSpawnIndicators_.clear();
    spawnersByLocation_.clear();
}

// Without a spawner system or a configuration no icons are built. With spawn points in columns 2,
// 3 and 4 of one row, a spawner disabled only at the first is listed for the other two.
void VisualBlockedSpawnSystem::BuildIndicators(GameBoard& gameBoard) {
    spawnersByLocation_.clear();
    if (topSpawnerSystem_ == nullptr) return;
    const SpawningConfiguration* configuration = topSpawnerSystem_->GetSpawningConfiguration();
    if (configuration == nullptr) return;
    for (const ICell* point : topSpawnerSystem_->GetSpawnPoints().IterateSpawnPoints()) {
        const Coord at = point->coord();
        for (const auto& spawner : configuration->Spawners) {
            if (spawner == nullptr || spawner->DisabledSpawnLocations.empty() || !spawner->ShowIndicator)
                continue;
            const auto& disabled = spawner->DisabledSpawnLocations;
            if (std::find(disabled.begin(), disabled.end(), at) != disabled.end()) continue;
            auto listed = std::find_if(spawnersByLocation_.begin(), spawnersByLocation_.end(),
                                       [at](const auto& entry) { return entry.first == at; });
            if (listed == spawnersByLocation_.end()) {
                spawnersByLocation_.push_back({at, {}});
                // push_back can move the entries, so the iterator is taken again before it is
                // used.
                listed = std::prev(spawnersByLocation_.end());
            }
            // Borrowed from the configuration, which has to outlive these lists.
            listed->second.push_back(spawner.get());
        }
    }
    // Read only for a level that shows icons.
    if (!spawnersByLocation_.empty())
        visualPieceIndicatorsDatabase_ = GameBoardAssets().GetVisualPieceIndicatorsDatabase();
    for (const auto& [coord, spawners] : spawnersByLocation_)
        CreateVisualIndicator(gameBoard, coord, spawners);
}

void VisualBlockedSpawnSystem::CreateVisualIndicator(GameBoard& gameBoard, Coord coord,
                                                     const std::vector<const Spawner*>& spawners) {
    if (spawnIndicatorTemplate == nullptr) return;
    Engine::GameObject* group =
        Engine::Object::Instantiate(*spawnIndicatorTemplate, visualBoard_->transform());
    auto* indicator = group != nullptr ? group->GetComponent<VisualSpawnIndicator>() : nullptr;
    if (indicator == nullptr) {
        if (group != nullptr) Engine::Object::Destroy(group);
        return;
    }
    group->SetActive(true);
    const Engine::Vector2 position = GetVisualPosition(gameBoard, coord);
    indicator->transform()->SetPosition({position.x, position.y, 0.0f});
    visualSpawnIndicators_.push_back(indicator);
    groups_.emplace_back(group);

    const float width = CellSize.x;
    // Dividing by one more than the count leaves a gap at both ends. A width of 1 with three icons
    // gives a step of 0.25 and x at -0.25, 0 and 0.25; a single icon lands on 0.
    const float step = width / static_cast<float>(spawners.size() + 1);
    float x = -width / 2.0f;
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        const Spawner& spawner = *spawners[i];
        const auto* colour = FindState<ColorableState>(spawner);
        const auto* health = FindState<HealthState>(spawner);
        const auto* line = FindState<LineAttackFormationTypes::State>(spawner);
        const std::string pieceId = spawner.PieceId.value_or("");
        const VisualPieceIndicatorEntry* entry =
            visualPieceIndicatorsDatabase_ != nullptr
                ? visualPieceIndicatorsDatabase_->GetPieceIndicator(pieceId)
                : nullptr;
        const bool known = entry != nullptr && Engine::ObjectTemplates::Contains(entry->templatePath);
        Engine::GameObject* icon = known ? Engine::Object::Instantiate(entry->templatePath) : nullptr;
        auto* piece = icon != nullptr ? icon->GetComponent<VisualPieceIndicator>() : nullptr;
        // Covers a missing database, a missing entry, an unregistered template and a template
        // without the component. Skipping leaves x unmoved, so the next icon takes this place,
        // though step still counts the missing one.
        if (piece == nullptr) {
            if (icon != nullptr) Engine::Object::Destroy(icon);
            LogMissing(pieceId);
            continue;
        }
        // Colour goes before health because colouring a spine icon resets its slots, and the
        // health pose has to come after that.
        piece->InitializeColor(colour != nullptr ? colour->Colors : MatchColors::None);
        piece->InitializeHealth(health != nullptr ? health->HitPoints() : 0);
        piece->InitializeDirection(line != nullptr ? line->GetDirection()
                                                   : LineAttackFormationTypes::Direction::Horizontal);
        indicator->AddVisualPieceIndicator(*piece);
        x += step;
        // Each later spawner's icon lies 0.1 further along negative z, so no two icons of a group
        // share a depth.
        piece->transform()->SetLocalPosition({x, 0.0f, -0.1f * static_cast<float>(i)});
    }
}

// Only the column of the coordinate counts. With nine rows the search starts at y 8, and if the
// cells at 8 and 7 are not enabled it stops at 6.
Engine::Vector2 VisualBlockedSpawnSystem::GetVisualPosition(GameBoard& gameBoard, Coord coord) const {
    const ICells& cells = gameBoard.Cells();
    Coord at(coord.x, cells.Rows() - 1);
    // A column without an enabled cell leaves the group on the bottom row.
    while (at.y > 0 && cells.Get(at, CellsFilter::OnlyEnabledCells) == nullptr)
        at = at + Coord::Down;
    return visualBoard_->BoardPosToWorldPos({static_cast<float>(at.x), static_cast<float>(at.y)});
}

} // namespace BoardEngine
