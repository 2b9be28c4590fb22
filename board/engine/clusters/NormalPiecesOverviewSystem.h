#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/MatchColors.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace BoardEngine {

class ICells;
class IPiece;
class IPieceDefinition;
class IPieces;

class INormalPiecesOverview : public virtual ITickableSystem {
public:
    virtual const std::vector<IPiece*>& GetPiecesOfColorList(MatchColors color) = 0;
    virtual MatchColors FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const = 0;
    virtual MatchColors FindMostFrequentColor(MatchColors ignoreColor) const = 0;
};

// The normal pieces on enabled cells by the colour they had when first seen; a piece is
// tracked once and never moves to another colour's list.
class NormalPiecesOverviewSystem final : public INormalPiecesOverview {
public:
    static constexpr const char* NORMAL_PIECE_ID = "n";
    NormalPiecesOverviewSystem(IPieces& pieces, ICells& cells) : pieces_(pieces), cells_(cells) {}

    void Start() override {
        initializedPieces_ = false;
        WakeTicks();
    }
    void Tick() override;
    // The live list; an empty one for a colour never tracked.
    const std::vector<IPiece*>& GetPiecesOfColorList(MatchColors color) override;
    MatchColors FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const override;
    MatchColors FindMostFrequentColor(MatchColors ignoreColor) const override;

    static bool IsNormalPiece(const IPiece* piece);
    static bool IsNormalType(const IPieceDefinition& definition);

private:
    // The normal pieces tracked, by address, each with the list it joined. A piece is tracked once
    // and kept to the board's end (the store keeps every piece it made, so no address comes back);
    // never walked, so its order cannot reach the game. Open addressing over pooled pages: a
    // board's pieces fill a few, and none is large enough to leave the pool.
    class TrackedPieces {
    public:
        struct Slot {
            const IPiece* piece = nullptr;
            std::vector<IPiece*>* list = nullptr;
        };
        // The slot of `piece`: its own, or the empty one where it would go.
        Slot& Find(const IPiece* piece);
        // Fills `slot`, the empty one Find answered for `piece`.
        void Fill(Slot& slot, const IPiece* piece, std::vector<IPiece*>* list);
        // Room for `pieces` before the table grows.
        void Reserve(std::size_t pieces);

    private:
        static constexpr std::size_t kPageSlots = 64;
        struct Page {
            std::array<Slot, kPageSlots> slots{};
            static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
            static void operator delete(void* block, std::size_t size) noexcept {
                Fibers::BlockPool::Release(block, size);
            }
        };
        Slot& At(std::size_t index) const { return pages_[index / kPageSlots]->slots[index % kPageSlots]; }
        std::size_t Home(const IPiece* piece) const;
        void Resize(std::size_t slots);

        std::vector<std::unique_ptr<Page>, Fibers::PoolAllocator<std::unique_ptr<Page>>> pages_;
        std::size_t mask_ = 0;
        std::uint32_t shift_ = 64;
        std::size_t count_ = 0;
    };

    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnEnabledCellsChanged();
    std::vector<IPiece*>& ListOf(MatchColors colour);
    std::vector<IPiece*>* FindList(MatchColors colour);

    IPieces& pieces_;
    ICells& cells_;
    struct ColourGroup {
        explicit ColourGroup(MatchColors c) : colour(c) {}
        MatchColors colour;
        std::vector<IPiece*> pieces;
    };
    // In the order the colours were first seen; a list's nodes, and so its piece lists, stay put.
    // A board has a handful of colours: the nodes come from the block pool.
    std::list<ColourGroup, Fibers::PoolAllocator<ColourGroup>> colorGroups_;
    // The lists of colour values below 64 (every single colour and most mixes), as in colorGroups_.
    std::array<std::vector<IPiece*>*, 64> listsByColour_{};
    TrackedPieces tracked_;
    bool initializedPieces_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
