#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class VisualBoardSettings;

// The depth of one graphic relative to its view: whole cells, whole board layers and a detail
// slot for ordering within one cell and layer. Detail offsets never cross a whole board step
// while the steps are safe.
class VisualOrderDepth {
public:
    static constexpr float DetailStep = 0.0005f;
    static constexpr std::int32_t MaxDetailSlots = 9;
    static constexpr float AppliedZTolerance = 0.0001f;

    // A higher detail slot is nearer the viewer (smaller z).
    static float ResolveRelativeZ(float zOffsetPerTile, float xOffsetPerTile, float zOffsetPerLayer,
                                  Coord cellOffset, std::int32_t boardLayerOffset,
                                  std::int32_t detailFrontness);
    static float ResolveRelativeZ(const VisualBoardSettings& settings, Coord cellOffset,
                                  std::int32_t boardLayerOffset, std::int32_t detailFrontness);
    static bool IsDetailSlotValid(std::int32_t detailFrontness);
    static float GetSmallestBoardStep(float zOffsetPerTile, float xOffsetPerTile, float zOffsetPerLayer);
    static float GetSmallestBoardStep(const VisualBoardSettings& settings);
    // Whether every board step is wider than the span of all detail slots.
    static bool IsDetailRangeSafe(float zOffsetPerTile, float xOffsetPerTile, float zOffsetPerLayer);
    static bool IsDetailRangeSafe(const VisualBoardSettings& settings);
};

enum class VisualOrderEntryMode : std::int32_t {
    Managed = 0,
    // Deliberately outside the rule; the entry says why.
    Exception = 1,
};

class VisualOrderEntry {
public:
    Engine::Transform* Target() const { return target.get(); }
    void SetTarget(Engine::Transform* value) { target = value; }
    Coord CellOffset() const { return cellOffset; }
    void SetCellOffset(Coord value) { cellOffset = value; }
    std::int32_t BoardLayerOffset() const { return boardLayerOffset; }
    void SetBoardLayerOffset(std::int32_t value) { boardLayerOffset = value; }
    std::int32_t DetailFrontness() const { return detailFrontness; }
    void SetDetailFrontness(std::int32_t value) { detailFrontness = value; }
    VisualOrderEntryMode Mode() const { return mode; }
    void SetMode(VisualOrderEntryMode value) { mode = value; }
    const std::string& ExceptionReason() const { return exceptionReason; }
    void SetExceptionReason(std::string value) { exceptionReason = std::move(value); }
    bool IsManaged() const { return mode == VisualOrderEntryMode::Managed; }

    float ResolveRelativeZ(const VisualBoardSettings& settings) const;

    Engine::Ref<Engine::Transform> target;
    Coord cellOffset;
    std::int32_t boardLayerOffset = 0;
    std::int32_t detailFrontness = 0;
    VisualOrderEntryMode mode = VisualOrderEntryMode::Managed;
    std::string exceptionReason;
};

// States the intended depths of a template's graphics, for checking the template's draw order.
class VisualOrderValidator final : public Engine::ScriptBehaviour {
public:
    VisualOrderValidator() = default;
    VisualOrderValidator(const VisualOrderValidator&) = default;

    const std::shared_ptr<const VisualBoardSettings>& BoardSettings() const { return boardSettings; }
    void SetBoardSettings(std::shared_ptr<const VisualBoardSettings> value) {
        boardSettings = std::move(value);
    }
    std::vector<VisualOrderEntry>& Entries() { return entries; }
    const std::vector<VisualOrderEntry>& Entries() const { return entries; }
    // The first entry for `target`; none when it is not listed.
    const VisualOrderEntry* FindEntry(const Engine::Transform* target) const;

    std::shared_ptr<const VisualBoardSettings> boardSettings;
    std::vector<VisualOrderEntry> entries;
};

} // namespace BoardEngine
