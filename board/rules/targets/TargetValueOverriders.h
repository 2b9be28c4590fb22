/*
 * Declares the rules that can replace a computed target value, together with the data classes that
 * hold their configured numbers. Each data class reports the overrider it belongs to, both as a
 * type index and as a name, so the two can be matched from the data alone. An overrider built on
 * TargetValueOverriderWith shares its data as const and reads it when asked for a value. The cell
 * trait rule stands apart: it has no data class and takes its number from the cell. Initialize
 * comes before the questions, and a claim from ShouldOverride comes before GetOverrideValue.
 */
#pragma once

#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/ITargetValueOverrider.h"
#include "board/rules/targets/PieceValue.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {
// Only a pointer to it is held here, so the full type is needed just where the tracker is called.
class IMovesTracker;
}

namespace BoardEngine::TargetValueEvaluation::Overriders {

// The data classes name their overrider as a template argument, while those overriders derive from
// a base built on their data class. Declaring the names first breaks that circle.
class TargetValueOverriderValueEvaluationOverride;
class TargetValueOverriderOverlayPiece;
class TargetValueOverriderBelowRetractableBlocker;
class TargetValueOverriderWindow;
class TargetValueOverriderFurnace;
class TargetValueOverriderFoldingPiece;

// Left undefined on purpose of the specialisations below: a data class whose overrider has none
// fails to compile instead of reporting a wrong name. The strings are written by hand, so renaming
// an overrider means changing its string too.
template <class O> struct OverriderClassName;
template <> struct OverriderClassName<TargetValueOverriderOverlayPiece> {
    static constexpr const char* value = "TargetValueOverriderOverlayPiece";
};
template <> struct OverriderClassName<TargetValueOverriderBelowRetractableBlocker> {
    static constexpr const char* value = "TargetValueOverriderBelowRetractableBlocker";
};
template <> struct OverriderClassName<TargetValueOverriderWindow> {
    static constexpr const char* value = "TargetValueOverriderWindow";
};
template <> struct OverriderClassName<TargetValueOverriderFurnace> {
    static constexpr const char* value = "TargetValueOverriderFurnace";
};
template <> struct OverriderClassName<TargetValueOverriderFoldingPiece> {
    static constexpr const char* value = "TargetValueOverriderFoldingPiece";
};

// Supplies the identity part of the data interface from the overrider type O, which leaves only
// the configured numbers to the concrete data classes.
template <class O> class TargetValueOverriderDataOf : public ITargetValueOverriderData {
public:
    std::type_index OverriderType() const override { return typeid(O); }
    const char* OverriderTypeName() const override { return OverriderClassName<O>::value; }
};

// Keeps the list as given, duplicates included; they are rejected only when the overrider builds
// its map in Initialize.
class TargetValueOverriderOverlayPieceData final
    : public TargetValueOverriderDataOf<TargetValueOverriderOverlayPiece> {
public:
    static constexpr const char* ClassName = "TargetValueOverriderOverlayPieceData";
    explicit TargetValueOverriderOverlayPieceData(std::vector<PieceValue> pieceValueData)
        : pieceValueData_(std::move(pieceValueData)) {}
    // The reference stays valid only as long as this data object lives.
    const std::vector<PieceValue>& PieceValueData() const { return pieceValueData_; }

private:
    std::vector<PieceValue> pieceValueData_;
};

// Defines a data class with two integers, where A and B become the accessor names and the
// constructor takes the values in that same order. Both parameters have the same type, so swapped
// arguments still compile. For the window data, (5, 2) means 5 at one hit point and 2 otherwise.
#define BRISEVALE_OVERRIDER_DATA_2(Name, Overrider, A, B)                                                    \
    class Name final : public TargetValueOverriderDataOf<Overrider> {                                        \
    public:                                                                                                  \
        static constexpr const char* ClassName = #Name;                                                      \
        Name(std::int32_t a, std::int32_t b) : a_(a), b_(b) {}                                               \
        std::int32_t A() const {                                                                             \
            return a_;                                                                                       \
        }                                                                                                    \
        std::int32_t B() const {                                                                             \
            return b_;                                                                                       \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        std::int32_t a_;                                                                                     \
        std::int32_t b_;                                                                                     \
    };

// The order differs between these classes: the blocker data takes its base value first, whereas
// the furnace data takes its base value second.
BRISEVALE_OVERRIDER_DATA_2(TargetValueOverriderBelowRetractableBlockerData,
                           TargetValueOverriderBelowRetractableBlocker, BaseValue, PositionMultiplierValue)
BRISEVALE_OVERRIDER_DATA_2(TargetValueOverriderWindowData, TargetValueOverriderWindow, LastHpValue,
                           OtherHpValue)
BRISEVALE_OVERRIDER_DATA_2(TargetValueOverriderFurnaceData, TargetValueOverriderFurnace, ValueWhenBusyOrDying,
                           BaseValue)
BRISEVALE_OVERRIDER_DATA_2(TargetValueOverriderFoldingPieceData, TargetValueOverriderFoldingPiece,
                           ValueWhenBusyOrTargeted, ValueWhenNotBusyOrTargeted)

#undef BRISEVALE_OVERRIDER_DATA_2

template <class D> class TargetValueOverriderWith : public ITargetValueOverrider {
public:
    using Data = D;
    // Shares ownership of the data. The pointer must not be null, since GetData and the value
    // methods dereference it without a check.
    explicit TargetValueOverriderWith(std::shared_ptr<const D> data) : data(std::move(data)) {}
    // Enough for rules that need nothing from the board's systems; a rule with something to
    // prepare, such as the overlay rule, overrides it.
    void Initialize(const IGameBoardSystemProvider&) override {}
    const D& GetData() const { return *data; }

protected:
    // Const, so several overriders can share one data object without any of them changing the
    // others' numbers.
    std::shared_ptr<const D> data;
};

// The cell trait override: the only cell overrider, so it always decides first.
class TargetValueOverriderValueEvaluationOverride final : public ITargetCellValueOverrider {
public:
    // Stands here because this rule has no data class to carry its name.
    static constexpr const char* ClassName = "TargetValueOverriderValueEvaluationOverride";
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    bool ShouldOverride(IPiece* piece) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;
    bool ShouldOverride(ICell* cell) const override;
    std::int32_t GetOverrideValue(ICell* cell) const override;

private:
    // Without a moves tracker no move has been used.
    const IMovesTracker* movesTracker_ = nullptr;
};

// Gives a piece the value configured for its definition's id, whatever the piece's current state
// or cell.
class TargetValueOverriderOverlayPiece final
    : public TargetValueOverriderWith<TargetValueOverriderOverlayPieceData> {
public:
    using TargetValueOverriderWith::TargetValueOverriderWith;
    // A piece type listed twice is a configuration error.
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    bool ShouldOverride(IPiece* piece) const override;
    bool MayOverride(const IPieceDefinition& definition) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;

private:
    // Empty until Initialize has run, and until then no piece is claimed.
    std::unordered_map<std::string, std::int32_t> valuesMap_;
};

// Values a piece by the retractable blocker lying over it. The claim depends on what else is in
// the cell, which a piece's definition cannot tell, so the class declares no MayOverride of its
// own.
class TargetValueOverriderBelowRetractableBlocker final
    : public TargetValueOverriderWith<TargetValueOverriderBelowRetractableBlockerData> {
public:
    using TargetValueOverriderWith::TargetValueOverriderWith;
    bool ShouldOverride(IPiece* piece) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;

private:
    const Elements::IRetractableBlockerState* BlockerAbove(IPiece* piece) const;
    DynamicTypeMemo<const Elements::IRetractableBlockerState> blockerStates_;
};

// The claim looks only at the piece's type, but the value comes from the first window in its cell.
// A claimed piece can therefore be worth 0, for example when that window is a middle piece.
class TargetValueOverriderWindow final : public TargetValueOverriderWith<TargetValueOverriderWindowData> {
public:
    using TargetValueOverriderWith::TargetValueOverriderWith;
    bool ShouldOverride(IPiece* piece) const override;
    bool MayOverride(const IPieceDefinition& definition) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;

private:
    // The first is asked about definitions and decides the claim; the second is asked about a
    // single piece's state and only serves to recognise middle pieces.
    DynamicTypeMemo<const Elements::IWindow> windows_;
    DynamicTypeMemo<const Elements::IWindowState> windowStates_;
};

// Claims a piece by its definition alone, so MayOverride and ShouldOverride agree for every
// furnace; being busy or dying changes the value, not the claim.
class TargetValueOverriderFurnace final : public TargetValueOverriderWith<TargetValueOverriderFurnaceData> {
public:
    using TargetValueOverriderWith::TargetValueOverriderWith;
    bool ShouldOverride(IPiece* piece) const override;
    bool MayOverride(const IPieceDefinition& definition) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;

private:
    DynamicTypeMemo<const Elements::IFurnace> furnaces_;
};

// Defined with its data but not in the overrider list: it never takes part in a calculation.
class TargetValueOverriderFoldingPiece final
    : public TargetValueOverriderWith<TargetValueOverriderFoldingPieceData> {
public:
    using TargetValueOverriderWith::TargetValueOverriderWith;
    bool ShouldOverride(IPiece* piece) const override;
    bool MayOverride(const IPieceDefinition& definition) const override;
    std::int32_t GetOverrideValue(IPiece* piece) const override;

private:
    // Decides the claim from the definition, while foldingStates_ is consulted only for the value,
    // where a missing state counts as not blocking damage.
    DynamicTypeMemo<const Elements::IFoldingPiece> foldingPieces_;
    DynamicTypeMemo<const Elements::IFoldingState> foldingStates_;
};

} // namespace BoardEngine::TargetValueEvaluation::Overriders
