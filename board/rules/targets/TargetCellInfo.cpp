#include "board/rules/targets/TargetCellInfo.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace BoardEngine::TargetValueEvaluation {

namespace {

std::shared_ptr<const std::vector<TargetCellInfo>>
MakeInfos(const std::vector<std::pair<ICell*, std::int32_t>>& cellValues) {
    auto infos = std::make_shared<std::vector<TargetCellInfo>>();
    infos->reserve(cellValues.size());
    for (const auto& [cell, value] : cellValues)
        infos->emplace_back(cell, value);
    return infos;
}

} // namespace

TargetValueCalculatorResult::TargetValueCalculatorResult(
    const std::vector<std::pair<ICell*, std::int32_t>>& cellValues)
    : TargetValueCalculatorResult(MakeInfos(cellValues)) {}

TargetValueCalculatorResult::TargetValueCalculatorResult(
    std::shared_ptr<const std::vector<TargetCellInfo>> infos)
    : infos_(std::move(infos)) {}

void TargetValueCalculatorResult::List() const {
    listed_ = true;
    if (infos_ == nullptr) return;
    targetCellInfoList_.reserve(infos_->size());
    for (const TargetCellInfo& info : *infos_)
        targetCellInfoList_.emplace_back(infos_, &info);
}

namespace {

// Cells are pooled objects a few dozen bytes apart: the low bits say little, the product's high
// bits spread them.
std::size_t SlotOf(const ICell* cell, std::size_t mask, unsigned shift) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cell));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift) & mask;
}

unsigned ShiftFor(std::size_t slots) {
    return 64u - static_cast<unsigned>(std::countr_zero(slots));
}

} // namespace

void TargetValueCalculatorResult::Index() const {
    // An open-addressed table at most three quarters full, an empty slot being a null cell. A null
    // cell is never looked up, so it is left out; a cell listed twice keeps its first entry.
    indexed_ = true;
    targetCellInfoMap_.clear();
    if (infos_ == nullptr || infos_->empty()) return;
    const std::vector<TargetCellInfo>& infos = *infos_;
    std::size_t slots = 4;
    while (slots * 3 < infos.size() * 4)
        slots *= 2;
    targetCellInfoMap_.assign(slots, {nullptr, 0});
    const std::size_t mask = slots - 1;
    const unsigned shift = ShiftFor(slots);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const ICell* cell = infos[i].Cell();
        if (cell == nullptr) continue;
        for (std::size_t slot = SlotOf(cell, mask, shift);; slot = (slot + 1) & mask) {
            auto& entry = targetCellInfoMap_[slot];
            if (entry.first == cell) break;
            if (entry.first == nullptr) {
                entry = {cell, i};
                break;
            }
        }
    }
}

std::shared_ptr<const TargetCellInfo> TargetValueCalculatorResult::GetCellInfo(const ICell* cell) const {
    if (cell == nullptr) return nullptr;
    if (!indexed_) Index();
    if (targetCellInfoMap_.empty()) return nullptr;
    const std::size_t mask = targetCellInfoMap_.size() - 1;
    for (std::size_t slot = SlotOf(cell, mask, ShiftFor(targetCellInfoMap_.size()));;
         slot = (slot + 1) & mask) {
        const auto& entry = targetCellInfoMap_[slot];
        if (entry.first == cell) return InfoAt(entry.second);
        if (entry.first == nullptr) return nullptr;
    }
}

} // namespace BoardEngine::TargetValueEvaluation
