#include "board/engine/pieces/Pieces.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>

namespace BoardEngine {

// The handlers of one of a store's piece signals that came through the functions below, heard
// through one handler of that signal subscribed before any other. They run by the rules of the
// signal's own list (Signal.h); what is this list's own is that a raise finds the handlers that care
// about the piece's type in a list it keeps per type, instead of calling every handler to have most
// of them turn the piece away.
class PieceHandlerList final : public Engine::SignalDetail::Core {
public:
    // A board subscribes some tens of handlers to each signal: room for them at once.
    PieceHandlerList() : handlers_(64) {}
    ~PieceHandlerList() override { Fall(); }
    PieceHandlerList(const PieceHandlerList&) = delete;
    PieceHandlerList& operator=(const PieceHandlerList&) = delete;

    std::uint64_t Subscribe(PieceTypeTest cares, std::function<void(IPiece*)> handler, int order) {
        return handlers_.Add(Handler{std::move(handler), std::move(cares)}, order);
    }

    void Cancel(std::uint64_t id, int order) noexcept override { handlers_.Cancel(id, order); }

    void Raise(IPiece* piece) {
        if (handlers_.Live() == 0) return;
        if (piece == nullptr || handlers_.Waiting()) return RaiseInOrder(piece);
        List::RaiseScope scope(handlers_);
        // Nothing joins or leaves the settled handlers, nor is this type's list made again, until
        // the outermost raise ends.
        for (const Entry* entry : ListOf(piece->Definition()).members)
            if (entry->live) entry->payload.handler(piece);
    }

private:
    template <class T> using Pooled = std::vector<T, Fibers::PoolAllocator<T>>;

    struct Handler {
        std::function<void(IPiece*)> handler;
        PieceTypeTest cares; // none: every piece
    };
    using List = Engine::SignalDetail::EntryList<Handler, Fibers::PoolAllocator>;
    using Entry = List::Entry;

    // The settled handlers that care about one type, as of the list's `generation`: they keep
    // their places (and addresses) while it stands.
    struct TypeList {
        const IPieceDefinition* type;
        std::uint64_t generation;
        Pooled<const Entry*> members;

        static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept {
            Fibers::BlockPool::Release(block, size);
        }
    };

    // The types of a board are few and a raise comes mostly after one of the same type: a walk
    // from the last one met. A type's list is made again only after the handlers changed.
    const TypeList& ListOf(const IPieceDefinition& type) {
        TypeList* list = last_;
        if (list == nullptr || list->type != &type) {
            list = nullptr;
            for (auto& known : types_)
                if (known->type == &type) {
                    list = known.get();
                    break;
                }
            if (list == nullptr) {
                types_.push_back(std::make_unique<TypeList>(TypeList{&type, 0, {}}));
                list = types_.back().get();
            }
            last_ = list;
        }
        if (list->generation != handlers_.Generation()) Fill(*list);
        return *list;
    }

    [[gnu::noinline]] void Fill(TypeList& list) {
        list.members.clear();
        // Room for every handler at once: a type's list is filled on every board, and growing it
        // one by one would take it through several sizes each time.
        list.members.reserve(handlers_.Settled().size());
        for (const Entry& entry : handlers_.Settled())
            if (entry.live && (!entry.payload.cares || entry.payload.cares(*list.type)))
                list.members.push_back(&entry);
        list.generation = handlers_.Generation();
    }

    // A raise nested in one that took subscriptions, or of no piece: every handler in the list's
    // order, behind its type test.
    [[gnu::noinline]] void RaiseInOrder(IPiece* piece) {
        handlers_.Raise([piece](const Handler& handler) {
            if (piece == nullptr || !handler.cares || handler.cares(piece->Definition()))
                handler.handler(piece);
        });
    }

    List handlers_;
    Pooled<std::unique_ptr<TypeList>> types_;
    TypeList* last_ = nullptr;
};

namespace {

Engine::Subscription SubscribeThrough(IPieces& pieces, bool removed, PieceTypeTest cares,
                                      std::function<void(IPiece*)> handler, int order) {
    auto* store = dynamic_cast<Pieces*>(&pieces);
    if (store == nullptr) {
        // A store of another kind keeps no list: its signal hears the handler, behind the type test.
        Engine::Signal<IPiece*>& signal = removed ? pieces.PieceRemoved() : pieces.PieceAdded();
        if (!cares) return signal.Subscribe(std::move(handler), order);
        return signal.Subscribe(
            [cares = std::move(cares), handler = std::move(handler)](IPiece* piece) {
                if (piece == nullptr || cares(piece->Definition())) handler(piece);
            },
            order);
    }
    const std::shared_ptr<PieceHandlerList>& list = store->HandlersOf(removed);
    const std::uint64_t id = list->Subscribe(std::move(cares), std::move(handler), order);
    return Engine::Subscription(list, id, order);
}

// Writes the pieces of `pieces` that pass `test`, in order, from `into` (room for all of them);
// answers how many. Through a local end: a push_back's end lives in the list, and the calls of each
// test would make the loop store and reload it for every piece.
template <class List, class Test> std::size_t CopyPassing(const List& pieces, IPiece** into, Test test) {
    IPiece** end = into;
    for (IPiece* piece : pieces)
        if (test(piece)) *end++ = piece;
    return static_cast<std::size_t>(end - into);
}

} // namespace

Engine::Subscription SubscribePieceAdded(IPieces& pieces, PieceTypeTest cares,
                                         std::function<void(IPiece*)> handler, int order) {
    return SubscribeThrough(pieces, false, std::move(cares), std::move(handler), order);
}

Engine::Subscription SubscribePieceAdded(IPieces& pieces, std::function<void(IPiece*)> handler, int order) {
    return SubscribeThrough(pieces, false, nullptr, std::move(handler), order);
}

Engine::Subscription SubscribePieceRemoved(IPieces& pieces, PieceTypeTest cares,
                                           std::function<void(IPiece*)> handler, int order) {
    return SubscribeThrough(pieces, true, std::move(cares), std::move(handler), order);
}

Engine::Subscription SubscribePieceRemoved(IPieces& pieces, std::function<void(IPiece*)> handler, int order) {
    return SubscribeThrough(pieces, true, nullptr, std::move(handler), order);
}

Pieces::Pieces(const IPieceDefinitionDatabase& definitions, std::unique_ptr<IPieceFactory> pieceFactory,
               ICells& cells)
    : pieceFactory_(std::move(pieceFactory)), cells_(cells), definitions_(definitions) {}

const std::shared_ptr<PieceHandlerList>& Pieces::HandlersOf(bool removed) {
    std::shared_ptr<PieceHandlerList>& list = removed ? removedHandlers_ : addedHandlers_;
    if (list == nullptr) {
        list = Fibers::MakePooledShared<PieceHandlerList>();
        // Before every other handler of the signal: the board's own handlers all come through here.
        (removed ? pieceRemoved_ : pieceAdded_)
            .Subscribe([list](IPiece* piece) { list->Raise(piece); }, std::numeric_limits<int>::min())
            .Detach();
    }
    return list;
}

void Pieces::Raise(Engine::Signal<IPiece*>& signal, const std::shared_ptr<PieceHandlerList>& list,
                   IPiece* piece) {
    // On a board the store's list is all the signal holds: called here as the signal's raise would
    // call it. A handler subscribed to the signal meanwhile is not called by this raise either way,
    // and a nested raise, which then finds two, goes through the signal and calls it.
    if (list != nullptr && signal.Count() == 1) {
        list->Raise(piece);
        return;
    }
    signal.Raise(piece);
}

void Pieces::IterateAllPieces(const std::function<void(IPiece*)>& action) const {
    const auto snapshot = pieces_;
    for (IPiece* piece : snapshot)
        action(piece);
}

const std::vector<IPiece*>& Pieces::PiecesOf(const IPieceDefinition& definition) const {
    static const std::vector<IPiece*> none;
    const auto found = piecesByDefinition_.find(&definition);
    return found == piecesByDefinition_.end() ? none : found->second;
}

std::pair<const IPieceDefinition*, std::vector<IPiece*>*> Pieces::ListedTypeOfId(const std::string& id) {
    if (lastType_ != nullptr && lastType_->Id() == id) return {lastType_, lastTypeList_};
    for (auto& [type, list] : piecesByDefinition_)
        if (type->Id() == id) return {type, &list};
    return {nullptr, nullptr};
}

const std::vector<IPiece*>& Pieces::PiecesOfId(const std::string& id) const {
    static const std::vector<IPiece*> none;
    // A board holds few types, and a piece is always listed under the type it was made of, which
    // is the only one of its id (Create looks the id up among the listed types first). The look-up
    // changes nothing.
    const auto [type, list] = const_cast<Pieces*>(this)->ListedTypeOfId(id);
    return list != nullptr ? *list : none;
}

bool Pieces::PassesFilter(const IPiece* piece, CellsFilter filter) const {
    if (filter != CellsFilter::OnlyEnabledCells) return true;
    ICell* cell = piece->Cell();
    return cell != nullptr && !cell->IsDisabled();
}

void Pieces::IteratePieces(const std::function<void(IPiece*)>& action, CellsFilter filter) const {
    // A copy, as an action may add or remove pieces.
    Pooled<IPiece*> snapshot;
    if (filter != CellsFilter::OnlyEnabledCells) {
        snapshot.assign(pieces_.begin(), pieces_.end());
    } else {
        snapshot.resize(pieces_.size());
        snapshot.resize(CopyPassing(pieces_, snapshot.data(), [&](const IPiece* piece) {
            return PassesFilter(piece, CellsFilter::OnlyEnabledCells);
        }));
    }
    for (IPiece* piece : snapshot)
        action(piece);
}

std::vector<IPiece*> Pieces::IteratePieces(CellsFilter filter) const {
    // Most callers take every piece: one copy, not a test and a push per piece.
    if (filter != CellsFilter::OnlyEnabledCells) return std::vector<IPiece*>(pieces_.begin(), pieces_.end());
    std::vector<IPiece*> result(pieces_.size());
    result.resize(CopyPassing(pieces_, result.data(), [&](const IPiece* piece) {
        return PassesFilter(piece, CellsFilter::OnlyEnabledCells);
    }));
    return result;
}

IPiece* Pieces::ClonePieceAt(IPiece* piece, Coord at, InitialiseNewPieceHandler customInitialisation) {
    if (piece == nullptr) return nullptr;
    // Copies, so that the source keeps states that still name it as their piece.
    auto pre = [piece, customInitialisation](IPiece* clone) {
        for (const auto& state : piece->States().IterateStates())
            clone->States().OverwriteState(state->CreateCopy());
        if (customInitialisation) customInitialisation(clone);
    };
    return CreatePieceAt(piece->Definition().Id(), at, pre, nullptr);
}

IPiece* Pieces::CreatePieceAt(const std::string& id, Coord at, InitialiseNewPieceHandler pre,
                              InitialiseNewPieceHandler post) {
    if (id.empty()) return nullptr;
    ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return nullptr;
    return Create(id, cell, pre, post);
}

IPiece* Pieces::CreatePieceWithNoPosition(const std::string& id, InitialiseNewPieceHandler pre,
                                          InitialiseNewPieceHandler post) {
    if (id.empty()) return nullptr;
    return Create(id, nullptr, pre, post);
}

IPiece* Pieces::Create(const std::string& id, ICell* cell, const InitialiseNewPieceHandler& pre,
                       const InitialiseNewPieceHandler& post) {
    // A board holds a few types and makes many pieces of each: a type already on it is found among
    // those, not by the database's walk of every definition. Each such type came from the same
    // database's look-up of its own id, so it is what that look-up would answer.
    // Pieces come in runs of one type (a refill, a board's load): the last one made is asked first.
    auto [definition, sameDefinition] = ListedTypeOfId(id);
    if (definition == nullptr) definition = definitions_.Get(id);
    if (definition == nullptr)
        throw System::InvalidOperationException("Cannot InstantiatePiece No piece definition for " + id);
    // A board's first pieces fill its grid: room for them at once, not by doubling.
    const auto cells = [this] {
        return static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows()));
    };
    if (created_.empty()) {
        created_.reserve(cells());
        pieces_.reserve(cells());
    }
    std::unique_ptr<IPiece> owned = pieceFactory_->CreatePiece(*definition);
    IPiece* piece = owned.get();
    auto& occupant = piece->AsCellOccupant();
    auto& initializer = piece->AsComponentInitializer();
    // Kept even when placing fails below: handlers may already refer to the piece.
    created_.push_back(std::move(owned));
    if (pre) pre(piece);
    occupant.InitializeCellOccupancy();
    if (cell != nullptr) piece->SetCell(cell);
    if (post) post(piece);
    initializer.InitializeComponents();
    pieces_.push_back(piece);
    // The map's types are never taken out, and a rehash by a handler above moves no list.
    if (sameDefinition == nullptr) sameDefinition = &piecesByDefinition_[definition];
    if (sameDefinition->capacity() == 0) sameDefinition->reserve(cells());
    sameDefinition->push_back(piece);
    lastType_ = definition;
    lastTypeList_ = sameDefinition;
    Raise(pieceAdded_, addedHandlers_, piece);
    return piece;
}

bool Pieces::HasPieceAt(Coord at, std::int32_t layer) const {
    ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    return cell != nullptr && cell->HasPieceInLayer(layer);
}

void Pieces::Remove(IPiece* piece) {
    piece->AsInvocation().InvokeRemoved();
    Raise(pieceRemoved_, removedHandlers_, piece);
    piece->SetCell(nullptr);
    // The type made last (most of a board's pieces are of one), else a walk of the board's few
    // types, not a hash and a bucket; a piece in the store has its list.
    const IPieceDefinition* definition = &piece->Definition();
    std::vector<IPiece*>* sameDefinition = definition == lastType_ ? lastTypeList_ : nullptr;
    if (sameDefinition == nullptr)
        for (auto& [type, list] : piecesByDefinition_)
            if (type == definition) {
                sameDefinition = &list;
                break;
            }
    // Both lists keep the order the pieces were made in, and the type's holds only some of them: a
    // piece stands no earlier among all pieces than among its type's, so the search starts there.
    std::ptrdiff_t inType = -1;
    if (sameDefinition != nullptr) {
        const auto found = std::find(sameDefinition->begin(), sameDefinition->end(), piece);
        if (found != sameDefinition->end() && sameDefinition->size() <= pieces_.size())
            inType = found - sameDefinition->begin();
    }
    auto it = std::find(pieces_.begin() + std::max<std::ptrdiff_t>(inType, 0), pieces_.end(), piece);
    if (it == pieces_.end()) return;
    pieces_.erase(it);
    if (inType >= 0) sameDefinition->erase(sameDefinition->begin() + inType);
}

IPiece* Pieces::GetMainPieceAt(Coord at, CellsFilter filter) const {
    ICell* cell = cells_.Get(at, filter);
    return cell ? cell->GetPiece() : nullptr;
}

IPiece* Pieces::GetPieceAt(Coord at, std::int32_t layer, CellsFilter filter) const {
    ICell* cell = cells_.Get(at, filter);
    return cell ? cell->GetPiece(layer) : nullptr;
}

} // namespace BoardEngine
