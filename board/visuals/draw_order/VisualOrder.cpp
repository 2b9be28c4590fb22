/*
 * Turns a graphic's cell offset, board layer and detail slot into one z relative to its view, and
 * checks that the detail slots fit inside one board step. The overloads that take
 * VisualBoardSettings read the three step sizes and pass them to the plain float versions, where
 * the arithmetic is done. VisualOrderEntry feeds its stored offsets into the same formula, and the
 * validator looks entries up by transform.
 */
#include "board/visuals/draw_order/VisualOrder.h"

#include "board/visuals/board/VisualBoardSettings.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {
namespace {

// 19 slots, 18 steps of DetailStep apart; written out so that the bound is the float 0.009 itself.
constexpr float DetailSpan = 0.009f;

} // namespace

// With steps of 0.1 per y, 0.02 per x and 1 per layer, cell (1, 2), layer 0 and slot 3 give 0.02 +
// 0.2 - 0.0015 = 0.2185. The slot is used as given; IsDetailSlotValid is a separate check.
float VisualOrderDepth::ResolveRelativeZ(float zOffsetPerTile, float xOffsetPerTile, float zOffsetPerLayer,
                                         Coord cellOffset, std::int32_t boardLayerOffset,
                                         std::int32_t detailFrontness) {
    return static_cast<float>(cellOffset.x) * xOffsetPerTile +
           static_cast<float>(cellOffset.y) * zOffsetPerTile +
           static_cast<float>(boardLayerOffset) * zOffsetPerLayer -
           static_cast<float>(detailFrontness) * DetailStep;
}

float VisualOrderDepth::ResolveRelativeZ(const VisualBoardSettings& settings, Coord cellOffset,
                                         std::int32_t boardLayerOffset, std::int32_t detailFrontness) {
    return ResolveRelativeZ(settings.zOffsetPerTile, settings.xOffsetPerTile, settings.zOffsetPerLayer,
                            cellOffset, boardLayerOffset, detailFrontness);
}

bool VisualOrderDepth::IsDetailSlotValid(std::int32_t detailFrontness) {
    return detailFrontness >= -MaxDetailSlots && detailFrontness <= MaxDetailSlots;
}

float VisualOrderDepth::GetSmallestBoardStep(float zOffsetPerTile, float xOffsetPerTile,
                                             float zOffsetPerLayer) {
    // Steps may be negative, so their sizes are compared: -0.02 counts as 0.02.
    return std::min({std::fabs(zOffsetPerTile), std::fabs(xOffsetPerTile), std::fabs(zOffsetPerLayer)});
}

float VisualOrderDepth::GetSmallestBoardStep(const VisualBoardSettings& settings) {
    return GetSmallestBoardStep(settings.zOffsetPerTile, settings.xOffsetPerTile, settings.zOffsetPerLayer);
}

// Slots 9 and -9 lie 0.009 apart, so a smallest step of 0.02 passes, while a step of 0 fails.
bool VisualOrderDepth::IsDetailRangeSafe(float zOffsetPerTile, float xOffsetPerTile, float zOffsetPerLayer) {
    return GetSmallestBoardStep(zOffsetPerTile, xOffsetPerTile, zOffsetPerLayer) > DetailSpan;
}

bool VisualOrderDepth::IsDetailRangeSafe(const VisualBoardSettings& settings) {
    return IsDetailRangeSafe(settings.zOffsetPerTile, settings.xOffsetPerTile, settings.zOffsetPerLayer);
}

float VisualOrderEntry::ResolveRelativeZ(const VisualBoardSettings& settings) const {
    return VisualOrderDepth::ResolveRelativeZ(settings, cellOffset, boardLayerOffset, detailFrontness);
}

const VisualOrderEntry* VisualOrderValidator::FindEntry(const Engine::Transform* target) const {
    // Without this, a null target would match an entry whose own target is empty.
    if (target == nullptr) return nullptr;
    const auto found = std::find_if(entries.begin(), entries.end(), [target](const VisualOrderEntry& entry) {
        return entry.Target() == target;
    });
    // Points into entries, so adding or removing entries can invalidate it.
    return found != entries.end() ? &*found : nullptr;
}

} // namespace BoardEngine
