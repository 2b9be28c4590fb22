#pragma once

#include "board/engine/grid/ICell.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace BoardEngine::TargetValueEvaluation {

// One valued cell of a calculation; never changed once made.
class TargetCellInfo final {
public:
    TargetCellInfo(ICell* cell, std::int32_t value) : cell_(cell), value_(value) {}
    ICell* Cell() const { return cell_; }
    std::int32_t Value() const { return value_; }

private:
    ICell* cell_;
    std::int32_t value_;
};

// The outcome of one full calculation: every enabled cell once, in calculation order.
class ITargetValueCalculatorResult {
public:
    virtual ~ITargetValueCalculatorResult() = default;
    virtual std::int32_t InfoCount() const = 0;
    // Null for a cell that was not valued (disabled at calculation time, or not a cell of the board).
    virtual std::shared_ptr<const TargetCellInfo> GetCellInfo(const ICell* cell) const = 0;
    virtual const std::vector<std::shared_ptr<const TargetCellInfo>>& GetAllResults() const = 0;
    // The infos themselves, in the order of GetAllResults: a pass over them all that keeps one
    // makes no handle for each (InfoAt makes the one kept).
    virtual std::span<const TargetCellInfo> Infos() const = 0;
    virtual std::shared_ptr<const TargetCellInfo> InfoAt(std::size_t index) const = 0;
};

class TargetValueCalculatorResult final : public ITargetValueCalculatorResult {
public:
    // Entries in the order given: the calculator passes them in its calculation order.
    explicit TargetValueCalculatorResult(const std::vector<std::pair<ICell*, std::int32_t>>& cellValues);
    // The infos as made, in that order, in one block: a handed-out info keeps the block alive.
    explicit TargetValueCalculatorResult(std::shared_ptr<const std::vector<TargetCellInfo>> infos);

    std::int32_t InfoCount() const override {
        return infos_ != nullptr ? static_cast<std::int32_t>(infos_->size()) : 0;
    }
    std::shared_ptr<const TargetCellInfo> GetCellInfo(const ICell* cell) const override;
    const std::vector<std::shared_ptr<const TargetCellInfo>>& GetAllResults() const override {
        if (!listed_) List();
        return targetCellInfoList_;
    }
    std::span<const TargetCellInfo> Infos() const override {
        return infos_ != nullptr ? std::span<const TargetCellInfo>(*infos_)
                                 : std::span<const TargetCellInfo>();
    }
    // The handle GetAllResults holds at `index`, made alone.
    std::shared_ptr<const TargetCellInfo> InfoAt(std::size_t index) const override {
        return std::shared_ptr<const TargetCellInfo>(infos_, &(*infos_)[index]);
    }

private:
    // Most results are replaced unread (a board values itself at its start whether or not anything
    // ever aims), so the handles and the table are made on the first read, on the board's thread.
    void List() const;
    void Index() const;

    std::shared_ptr<const std::vector<TargetCellInfo>> infos_;
    mutable bool listed_ = false;
    mutable bool indexed_ = false;
    mutable std::vector<std::shared_ptr<const TargetCellInfo>> targetCellInfoList_;
    // cell -> index into the infos, an open-addressed table for lookups only; order lives in the
    // infos. A cell looked up is handed a handle of its own: most results are only looked up in,
    // and a handle for every cell is a count taken and given back for each.
    mutable std::vector<std::pair<const ICell*, std::size_t>> targetCellInfoMap_;
};

} // namespace BoardEngine::TargetValueEvaluation
