#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/background/IVisualCoveredCellsProvider.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

namespace BoardEngine {

class IPiece;
class VisualPiece;
class VisualWindow;
class WindowSystem;

// One flat mesh over a set of cells, corners shared between neighbouring cells, its texture
// spread over the longer side of the cells' bounds.
class VisualWindowGlassMeshGenerator {
public:
    std::shared_ptr<Engine::Mesh> Generate(const std::vector<Engine::Vector3>& points);

    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }

private:
    void AddPoint(Engine::Vector3 point);
    std::int32_t GetVertexIndex(Engine::Vector3 point);
    void GenerateUVs();

    std::vector<Engine::Vector3> vertices_;
    std::vector<Engine::Vector2> uvs_;
    std::vector<Engine::Vector3> normals_;
    std::vector<int> triangles_;
};

// The board-wide view of the windows: a glass per window, the pieces under a window drawn behind
// it, window looks refreshed with their neighbours, and the cells around the windows reported to
// the background.
class VisualWindowSystem final : public VisualSystem, public IVisualCoveredCellsProvider {
public:
    class DepthOffsetProvider final : public IDepthOffsetProvider {
    public:
        static constexpr float Offset = 50.0f;
        float GetOffset() override { return Offset; }
    };

    VisualWindowSystem() = default;
    VisualWindowSystem(const VisualWindowSystem& other) : VisualSystem(other), material(other.material) {}

    std::shared_ptr<Engine::Material> material;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    std::vector<Point> GetCoveredCells() const override;

    void CreateGlassMesh(VisualWindowGlassMeshGenerator& meshGenerator,
                         const std::vector<Engine::Vector3>& coords, std::int32_t groupId);
    void IterateLowerPiecesOnCell(const IPiece& piece,
                                  const std::function<void(VisualPiece*)>& callback) const;
    void OnWindowPieceHitPointsChanged(IPiece* piece);
    void OnWindowPieceRemoved(IPiece* piece);
    void OnGroupRemoved(IPiece* piece, std::int32_t groupId);

    Engine::GameObject* GlassObject(std::int32_t groupId) const;
    DepthOffsetProvider* GetDepthOffsetProvider() { return &depthOffsetProvider_; }

protected:
    void OnDestroy() override { CleanUp(); }

private:
    GameBoard* gameBoard_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    WindowSystem* windowSystem_ = nullptr;
    std::map<std::int32_t, Engine::Ref<Engine::GameObject>> glassObjects_;
    std::unordered_map<Coord, VisualWindow*> visualWindows_;
    DepthOffsetProvider depthOffsetProvider_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
