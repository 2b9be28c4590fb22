/*
 * Lays one glass mesh over each window group of the board and keeps it in step with the pieces.
 * Initialize walks the groups once: it collects their cells, registers a depth offset on the
 * pieces under them, stores each window view by its coordinate, and subscribes to hit-point
 * changes and removals. From then on the board's signals drive the work, through handlers that
 * find views by cell and glasses by group id. Initialize begins with CleanUp, so a second board
 * starts from empty containers.
 */
#include "board/visuals/window/VisualWindowSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CoordExtensions.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/window/Window.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/window/VisualWindow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace BoardEngine {

std::shared_ptr<Engine::Mesh>
VisualWindowGlassMeshGenerator::Generate(const std::vector<Engine::Vector3>& points) {
    for (const Engine::Vector3& point : points)
        AddPoint(point);
    GenerateUVs();
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("VisualWindowGlass");
    mesh->SetVertices(vertices_);
    mesh->SetUVs(0, uvs_);
    mesh->SetNormals(normals_);
    mesh->SetTriangles(triangles_);
    // One generator serves all groups in Initialize, so the buffers are emptied here; otherwise
    // the next mesh would also contain this group's cells. Vertices() is therefore empty after a
    // call.
    vertices_.clear();
    uvs_.clear();
    normals_.clear();
    triangles_.clear();
    return mesh;
}

void VisualWindowGlassMeshGenerator::AddPoint(Engine::Vector3 point) {
    const std::int32_t a = GetVertexIndex({point.x - 0.5f, point.y - 0.5f, point.z});
    const std::int32_t b = GetVertexIndex({point.x + 0.5f, point.y - 0.5f, point.z});
    const std::int32_t c = GetVertexIndex({point.x - 0.5f, point.y + 0.5f, point.z});
    const std::int32_t d = GetVertexIndex({point.x + 0.5f, point.y + 0.5f, point.z});
    // Two triangles, wound clockwise as seen from negative z, the side the normals face. A cell at
    // (2, 3) has corners from (1.5, 2.5) to (2.5, 3.5); its neighbour at (3, 3) finds b and d
    // again as its own a and c, so the two cells need 6 vertices and 12 indices.
    triangles_.insert(triangles_.end(), {a, c, b, c, d, b});
}

std::int32_t VisualWindowGlassMeshGenerator::GetVertexIndex(Engine::Vector3 point) {
    // Exact equality: corners of neighbouring cells are computed from the same integers.
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        if (vertices_[i].x == point.x && vertices_[i].y == point.y && vertices_[i].z == point.z)
            return static_cast<std::int32_t>(i);
    vertices_.push_back(point);
    // Added together with the vertex, so both lists keep the same length and order.
    normals_.push_back({0.0f, 0.0f, -1.0f});
    return static_cast<std::int32_t>(vertices_.size() - 1);
}

void VisualWindowGlassMeshGenerator::GenerateUVs() {
    Engine::Vector2 min{100000.0f, 100000.0f};
    Engine::Vector2 max{-100000.0f, -100000.0f};
    for (const Engine::Vector3& v : vertices_) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    // Dividing both axes by the longer side keeps the texture's proportions: 3 by 2 cells give u
    // from 0 to 1 and v from 0 to 2/3. One cell already makes the scale 1, and without vertices
    // the loop below does not run.
    const float scale = std::max(max.x - min.x, max.y - min.y);
    for (const Engine::Vector3& v : vertices_)
        uvs_.push_back({(v.x - min.x) / scale, (v.y - min.y) / scale});
}

void VisualWindowSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    CleanUp();
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    windowSystem_ = gameBoard.GetSystem<WindowSystem>();
    if (windowSystem_ == nullptr) return;
    VisualWindowGlassMeshGenerator generator;
    for (const WindowGroup* group : windowSystem_->WindowGroups()) {
        std::vector<Engine::Vector3> points;
        for (IPiece* piece : group->Pieces()) {
            if (piece == nullptr || piece->Cell() == nullptr) continue;
            const Coord at = piece->Cell()->coord();
            points.push_back(CoordExtensions::ToVector3(at));
            IterateLowerPiecesOnCell(*piece, [this](VisualPiece* view) {
                // CleanUp leaves the provider registered, so a view met again by a later
                // Initialize must not get it twice.
                PositionDirect* positioning = view->PositioningStrategy();
                if (positioning != nullptr &&
                    !positioning->HasRegisteredDepthOffsetProvider(&depthOffsetProvider_))
                    positioning->RegisterDepthOffsetProvider(&depthOffsetProvider_);
            });
            // The entry can hold null, which the hit-point handler checks before using it.
            if (VisualPiece* view = visualBoard.GetVisualPiece(piece))
                visualWindows_[at] = view->gameObject()->GetComponent<VisualWindow>();
            if (auto* health = piece->GetState<HealthState>())
                subscriptions_.push_back(health->HitPointsChanged().Subscribe(
                    [this, piece](std::int32_t, std::int32_t) { OnWindowPieceHitPointsChanged(piece); }));
            subscriptions_.push_back(
                piece->Removed().Subscribe([this, piece] { OnWindowPieceRemoved(piece); }));
        }
        CreateGlassMesh(generator, points, group->GroupId);
    }
    subscriptions_.push_back(windowSystem_->GroupRemoved().Subscribe(
        [this](IPiece* piece, std::int32_t groupId) { OnGroupRemoved(piece, groupId); }));
}

void VisualWindowSystem::CleanUp() {
    subscriptions_.clear();
    for (auto& [id, glass] : glassObjects_)
        if (Engine::GameObject* object = glass.get()) Engine::Object::Destroy(object);
    glassObjects_.clear();
    visualWindows_.clear();
    windowSystem_ = nullptr;
}

void VisualWindowSystem::CreateGlassMesh(VisualWindowGlassMeshGenerator& meshGenerator,
                                         const std::vector<Engine::Vector3>& coords, std::int32_t groupId) {
    std::shared_ptr<Engine::Mesh> mesh = meshGenerator.Generate(coords);
    Engine::GameObject* glass = Engine::GameObject::Create("VisualWindowGlass" + std::to_string(groupId));
    glass->transform()->SetParent(transform(), false);
    glass->transform()->SetLocalPosition({0.0f, 0.0f, 40.0f});
    glass->SetLayer(gameObject()->layer());
    glass->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
    glass->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    // Ids must differ between groups: a second glass under the same id would replace the first one
    // here, and CleanUp could no longer reach it.
    glassObjects_[groupId] = glass;
}

void VisualWindowSystem::IterateLowerPiecesOnCell(const IPiece& piece,
                                                  const std::function<void(VisualPiece*)>& callback) const {
    const ICell* cell = piece.Cell();
    if (cell == nullptr || gameBoard_ == nullptr || visualBoard_ == nullptr) return;
    const std::int32_t ownLayer = piece.Definition().BoardLayer();
    for (std::int32_t layer :
         IBoardLayersExtensions::IterateLayersBottomToTop(gameBoard_->Cells().Layers())) {
        // Layers come in ascending order, so the first one at or above the window's own ends the
        // walk: a window on layer 3 reaches pieces on layers 0 to 2.
        if (layer >= ownLayer) break;
        if (IPiece* lower = cell->GetPiece(layer))
            if (VisualPiece* view = visualBoard_->GetVisualPiece(lower)) callback(view);
    }
}

void VisualWindowSystem::OnWindowPieceHitPointsChanged(IPiece* piece) {
    const auto* state = piece->GetState<WindowState>();
    if (windowSystem_ == nullptr || state == nullptr || piece->Cell() == nullptr) return;
    const Coord at = piece->Cell()->coord();
    // Offsets are relative to the changed piece: from (4, 2), the offset (0, 1) refreshes the view
    // stored for (4, 3).
    for (Coord offset : windowSystem_->GetNeighbors(*state, false)) {
        const auto found = visualWindows_.find(at + offset);
        if (found != visualWindows_.end() && found->second != nullptr) found->second->NeighborUpdated();
    }
}

// Undoes the depth registration for the pieces below the removed one. The piece must still know
// its cell at this point, as the walk ends at once without it.
void VisualWindowSystem::OnWindowPieceRemoved(IPiece* piece) {
    IterateLowerPiecesOnCell(*piece, [this](VisualPiece* view) {
        if (PositionDirect* positioning = view->PositioningStrategy())
            positioning->UnregisterDepthOffsetProvider(&depthOffsetProvider_);
    });
}

void VisualWindowSystem::OnGroupRemoved(IPiece* /*piece*/, std::int32_t groupId) {
    const auto found = glassObjects_.find(groupId);
    if (found == glassObjects_.end()) return;
    // The map entry stays, so CleanUp tests the reference before destroying.
    if (Engine::GameObject* glass = found->second.get()) Engine::Object::DestroyImmediate(glass);
}

Engine::GameObject* VisualWindowSystem::GlassObject(std::int32_t groupId) const {
    const auto found = glassObjects_.find(groupId);
    return found != glassObjects_.end() ? found->second.get() : nullptr;
}

std::vector<Point> VisualWindowSystem::GetCoveredCells() const {
    std::vector<Point> covered;
    if (windowSystem_ == nullptr) return covered;
    for (const WindowGroup* group : windowSystem_->WindowGroups())
        for (const IPiece* piece : group->Pieces()) {
            const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
            if (cell == nullptr) continue;
            const std::int32_t layer = piece->Definition().BoardLayer();
            for (const ICell* neighbor : cell->GetNeighbors(CellsFilter::AllCells)) {
                const IPiece* other = neighbor->GetPiece(layer);
                // A neighbour is covered when it holds no window piece on this layer, which leaves
                // out the cells inside the window. One that touches two window pieces is listed
                // twice.
                if (other == nullptr || other->GetState<WindowState>() == nullptr)
                    covered.emplace_back(neighbor->coord().x, neighbor->coord().y);
            }
        }
    return covered;
}

} // namespace BoardEngine
