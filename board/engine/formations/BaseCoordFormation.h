/*
 * Holds a list of authored offsets together with the size of the grid they are drawn on.
 * Subclasses supply a fixed natural size, which the editor overrides can replace for display
 * without altering the offsets.
 */
#pragma once

#include "board/engine/grid/Coord.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

// Authored attack offsets around an origin. Width and height only describe the authoring grid;
// nothing at play time limits the offsets by them.
class BaseCoordFormation {
public:
    virtual ~BaseCoordFormation() = default;
    // Kept as authored: nothing here sorts the list, removes duplicates or checks it against the
    // grid.
    std::vector<Coord> coords;
    // Any value below 1 means no override.
    std::int32_t editorWidthOverride = 0;
    std::int32_t editorHeightOverride = 0;

    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;

    std::vector<Coord>& Coords() { return coords; }
    const std::vector<Coord>& Coords() const { return coords; }
    // On a 4x4 formation an override of 6 gives 6, while 0 or -1 gives the natural 4.
    std::int32_t EditorWidth() const { return editorWidthOverride >= 1 ? editorWidthOverride : Width(); }
    std::int32_t EditorHeight() const { return editorHeightOverride >= 1 ? editorHeightOverride : Height(); }
    // Each side is overridden separately, and passing 0 restores its natural size.
    void SetEditorBounds(std::int32_t width, std::int32_t height) {
        editorWidthOverride = width;
        editorHeightOverride = height;
    }
    // Lets a formation be used directly in a range-based for loop.
    std::vector<Coord>::const_iterator begin() const { return coords.begin(); }
    std::vector<Coord>::const_iterator end() const { return coords.end(); }
};

class CoordFormation1x1 final : public BaseCoordFormation {
public:
    std::int32_t Width() const override { return 1; }
    std::int32_t Height() const override { return 1; }
};

class CoordFormation4x4 final : public BaseCoordFormation {
public:
    std::int32_t Width() const override { return 4; }
    std::int32_t Height() const override { return 4; }
};

} // namespace BoardEngine
