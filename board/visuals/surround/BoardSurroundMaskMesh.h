#pragma once

#include "board/visuals/rendering/MeshHelper.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <vector>

namespace BoardEngine {

// A UI rectangle offset and an edge, kept beside the mask for its authors.
struct Area {
    struct RectOffset {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    RectOffset rect;
    int edge = 0;
};

// A flat mask of one square per masked point next to the board; a square standing on a board
// cell is pulled back from it by a small gap.
class BoardSurroundMaskMesh final : public Engine::ScriptBehaviour {
public:
    BoardSurroundMaskMesh() = default;
    BoardSurroundMaskMesh(const BoardSurroundMaskMesh& other)
        : ScriptBehaviour(other), shrinkAmount(other.shrinkAmount), texCoords(other.texCoords) {}

    // Share of a full square's half extent kept on a shrunk side.
    float shrinkAmount = 0.92f;
    QuadUVs texCoords{};

    template <class Points> void Build(std::vector<Point> occupants, const Points& maskPoints) {
        Build(std::move(occupants), std::vector<Point>(std::begin(maskPoints), std::end(maskPoints)));
    }
    void Build(std::vector<Point> occupants, std::vector<Point> maskPoints);
    void Clear();
    void AddQuad(Point point, bool shrinkTop, bool shrinkBottom, bool shrinkLeft, bool shrinkRight);

private:
    void BuildTiles();

    std::vector<Point> occupants_;
    std::vector<Point> maskPoints_;
    std::unique_ptr<MeshHelper> meshHelper_;
};

} // namespace BoardEngine
