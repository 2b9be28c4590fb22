/*
 * Keeps a list of the normal pieces for each colour, in step with the board. The first tick walks
 * the live pieces, then subscribes to pieces being added or removed and to changes of the enabled
 * cells; all additions pass through OnPieceAdded. The address table tracked_ remembers which list
 * a piece joined, so a removal finds it without asking for the piece's present colour. The most
 * frequent colour is read from the list sizes.
 */
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>
#include <climits>

namespace BoardEngine {

bool NormalPiecesOverviewSystem::IsNormalType(const IPieceDefinition& definition) {
    const std::string& id = definition.Id();
    return id.size() == 1 && (id[0] == 'n' || id[0] == 'N');
}

bool NormalPiecesOverviewSystem::IsNormalPiece(const IPiece* piece) {
    return IsNormalType(piece->Definition());
}

NormalPiecesOverviewSystem::TrackedPieces::Slot&
NormalPiecesOverviewSystem::TrackedPieces::Find(const IPiece* piece) {
    // A table that was never reserved has no pages, and the search below would index into nothing.
    if (pages_.empty()) Resize(kPageSlots);
    // Steps past other pieces' slots and wraps at the end; the loop ends only because some slot is
    // always empty.
    for (std::size_t i = Home(piece);; i = (i + 1) & mask_) {
        Slot& slot = At(i);
        if (slot.piece == piece || slot.piece == nullptr) return slot;
    }
}

// The slot is written before any growth so that Resize carries it over; the reference is dead
// after a growth. With 64 slots the 33rd piece doubles the table, as 66 exceeds 64.
void NormalPiecesOverviewSystem::TrackedPieces::Fill(Slot& slot, const IPiece* piece,
                                                     std::vector<IPiece*>* list) {
    slot.piece = piece;
    slot.list = list;
    // At most half full, so that a search meets an empty slot within a few steps.
    if (++count_ * 2 > mask_ + 1) Resize((mask_ + 1) * 2);
}

// For 81 pieces the loop stops at 256 slots, the first doubling of 64 that is at least 162; the
// table never shrinks.
void NormalPiecesOverviewSystem::TrackedPieces::Reserve(std::size_t pieces) {
    std::size_t slots = kPageSlots;
    while (slots < pieces * 2)
        slots *= 2;
    if (slots > mask_ + 1) Resize(slots);
}

std::size_t NormalPiecesOverviewSystem::TrackedPieces::Home(const IPiece* piece) const {
    // Pieces come from the pool in 16-byte steps: their low bits say nothing.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(piece)) >> 4;
    // Keeps the product's top bits, as many as the table needs: 64 slots give a shift of 58 and a
    // result of 0 to 63.
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> shift_);
}

// `slots` must be a power of two no smaller than a page, since mask_ and shift_ rest on it.
void NormalPiecesOverviewSystem::TrackedPieces::Resize(std::size_t slots) {
    auto old = std::move(pages_);
    pages_.clear();
    for (std::size_t i = 0; i < slots / kPageSlots; ++i)
        pages_.push_back(std::make_unique<Page>());
    mask_ = slots - 1;
    shift_ = 64;
    for (std::size_t n = slots; n > 1; n /= 2)
        --shift_;
    // Mask and shift must be the new ones by now, as Find places each piece by them; count_ stays,
    // for no piece is added.
    for (const auto& page : old)
        for (const Slot& kept : page->slots)
            if (kept.piece != nullptr) Find(kept.piece) = kept;
}

void NormalPiecesOverviewSystem::Tick() {
    // Its first tick is its only work: the lists follow the pieces' signals from then on.
    SleepTicks();
    if (initializedPieces_) return;
    initializedPieces_ = true;
    tracked_.Reserve(static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows())));
    // Tracking a piece creates and removes none, so the live pieces are walked as they stand.
    for (IPiece* piece : pieces_.LivePieces()) {
        const ICell* cell = piece->Cell();
        if (cell != nullptr && !cell->IsDisabled()) OnPieceAdded(piece);
    }
    subscriptions_.reserve(3);
    // Both handlers turn every other type away at once.
    subscriptions_.push_back(
        SubscribePieceAdded(pieces_, IsNormalType, [this](IPiece* piece) { OnPieceAdded(piece); }));
    subscriptions_.push_back(
        SubscribePieceRemoved(pieces_, IsNormalType, [this](IPiece* piece) { OnPieceRemoved(piece); }));
    subscriptions_.push_back(cells_.EnabledCellsChanged().Subscribe([this] { OnEnabledCellsChanged(); }));
}

std::vector<IPiece*>& NormalPiecesOverviewSystem::ListOf(MatchColors colour) {
    if (std::vector<IPiece*>* found = FindList(colour)) return *found;
    const auto value = static_cast<std::uint32_t>(colour);
    std::vector<IPiece*>& list = colorGroups_.emplace_back(colour).pieces;
    // A colour's pieces may fill the grid: room for them at once, not by doubling.
    list.reserve(static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows())));
    if (value < listsByColour_.size()) listsByColour_[value] = &list;
    return list;
}

std::vector<IPiece*>* NormalPiecesOverviewSystem::FindList(MatchColors colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    if (value < listsByColour_.size()) return listsByColour_[value];
    for (ColourGroup& group : colorGroups_)
        if (group.colour == colour) return &group.pieces;
    return nullptr;
}

void NormalPiecesOverviewSystem::OnPieceAdded(IPiece* piece) {
    if (!IsNormalPiece(piece)) return;
    const auto* colour = piece->GetState<ColorableState>();
    if (colour == nullptr || colour->Colors == MatchColors::None) return;
    TrackedPieces::Slot& slot = tracked_.Find(piece);
    // A filled slot outlives the piece's removal, so a piece once dropped never joins a list
    // again.
    if (slot.piece != nullptr) return;
    std::vector<IPiece*>& list = ListOf(colour->Colors);
    list.push_back(piece);
    tracked_.Fill(slot, piece, &list);
}

// Takes the piece from its list but leaves its slot filled: emptying it would cut the search short
// for pieces stored beyond it.
void NormalPiecesOverviewSystem::OnPieceRemoved(IPiece* piece) {
    if (!IsNormalPiece(piece)) return;
    const TrackedPieces::Slot& slot = tracked_.Find(piece);
    if (slot.piece == nullptr) return;
    auto& list = *slot.list;
    if (auto at = std::find(list.begin(), list.end(), piece); at != list.end()) list.erase(at);
}

void NormalPiecesOverviewSystem::OnEnabledCellsChanged() {
    for (const ICell* cell : cells_.Iterate(CellsFilter::OnlyEnabledCells))
        if (IPiece* piece = cell->GetPiece()) OnPieceAdded(piece);
}

// The list changes with later additions and removals, so a caller that removes pieces while
// walking it should walk a copy.
const std::vector<IPiece*>& NormalPiecesOverviewSystem::GetPiecesOfColorList(MatchColors color) {
    if (const std::vector<IPiece*>* found = FindList(color)) return *found;
    static const std::vector<IPiece*> none;
    return none;
}

MatchColors
NormalPiecesOverviewSystem::FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const {
    MatchColors best = MatchColors::None;
    // Lower than any size, so a colour whose list has emptied can still win; on a tie the colour
    // seen first stays, and None is left when no group qualifies.
    long long bestCount = INT_MIN;
    for (const auto& [colour, list] : colorGroups_) {
        if (ignoreColors != nullptr &&
            std::find(ignoreColors->begin(), ignoreColors->end(), colour) != ignoreColors->end())
            continue;
        if (static_cast<long long>(list.size()) > bestCount) {
            best = colour;
            bestCount = static_cast<long long>(list.size());
        }
    }
    return best;
}

MatchColors NormalPiecesOverviewSystem::FindMostFrequentColor(MatchColors ignoreColor) const {
    const std::vector<MatchColors> ignore{ignoreColor};
    return FindMostFrequentColor(&ignore);
}

} // namespace BoardEngine
