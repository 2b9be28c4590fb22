#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/TypeSlot.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BoardEngine {

// Every type a template look-up of a definition names is known before any definition is built
// (each is registered, with a small index of its own, while the program starts), so a definition
// files its components under all of them as it is built and never fills a cache while boards play.
using ComponentCast = void* (*)(IPieceComponent*);
std::uint32_t RegisterComponentLookup(std::type_index type, ComponentCast cast);
template <class T> void* CastComponentTo(IPieceComponent* component) {
    return static_cast<void*>(dynamic_cast<std::remove_cv_t<T>*>(component));
}
template <class T>
inline const std::uint32_t ComponentLookupIndex = RegisterComponentLookup(typeid(T), &CastComponentTo<T>);

// The look-ups each component class answers, copied from the process's table for the boards of
// one maker (kept in its BoardCaches, one thread's at a time). A definition made while a board
// plays (a rocket head's) files its components through it, without the table's lock, which the
// boards of every thread would otherwise take by turns.
class ComponentClassLookups {
public:
    using Lookups = std::vector<std::pair<std::uint32_t, ComponentCast>>;
    // What the table files a component of `component`'s class under, in the table's order.
    const Lookups& Of(const IPieceComponent& component);

private:
    struct Row {
        std::type_index type;
        std::size_t registered; // the table's look-ups when copied: one registered since is tried too
        Lookups lookups;
    };
    std::vector<Row> rows_; // a few classes
};

// A piece type: id, layer, hit rules and components. Read-only data shared by every board.
class IPieceDefinition {
public:
    virtual ~IPieceDefinition() = default;
    virtual const std::string& Id() const = 0;
    virtual std::int32_t BoardLayer() const = 0;
    virtual const std::string& Name() const = 0;
    virtual HitType HitFlags() const = 0;
    virtual bool MultipleHitsPerScope() const = 0;
    virtual bool AllowMultipleDeathSequences() const = 0;
    virtual const std::string& ReadableName() const = 0;
    // Definition order; the cache's own list, not a copy.
    virtual const std::vector<IPieceComponent*>& GetComponents() const = 0;
    // Exactly one of the created state types (no base or interface match).
    virtual bool HasComponentForStateType(std::type_index stateType) const = 0;
    // Components registered under `type` in definition order: exact class and every class or
    // interface that some template look-up names.
    virtual const std::vector<IPieceComponent*>* ComponentsUnder(std::type_index type) const = 0;

    const std::vector<IPieceComponent*>& IterateComponents() const { return GetComponents(); }

    // Every class below PieceComponent and every interface of a component is a key; PieceComponent
    // itself never is.
    template <class T> const std::vector<IPieceComponent*>& ComponentsOf() const {
        static const std::vector<IPieceComponent*> none;
        if constexpr (std::is_same_v<T, PieceComponent>) {
            return none;
        } else {
            return SlotEntryOf<T>().list;
        }
    }
    template <class T> T* FindComponentImplementing() const {
        if constexpr (std::is_same_v<T, PieceComponent>)
            return nullptr;
        else
            return static_cast<T*>(SlotEntryOf<T>().first);
    }
    template <class T> T* GetComponent() const { return FindComponentImplementing<T>(); }
    template <class T> bool HasComponent() const { return !ComponentsOf<T>().empty(); }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (IPieceComponent* c : ComponentsOf<T>())
            result.push_back(CachedDynamicCast<T>(c));
        return result;
    }
    bool HasComponent(std::type_index type) const {
        const auto* list = ComponentsUnder(type);
        return list != nullptr && !list->empty();
    }
    IPieceComponent* GetComponent(std::type_index type) const {
        const auto* list = ComponentsUnder(type);
        return list == nullptr || list->empty() ? nullptr : list->front();
    }

protected:
    // Files `component` under every class and interface the template look-ups name that it
    // implements, after the components filed before it. Called for each component while the
    // definition is built: once built, a definition is read-only, so boards on any thread share it.
    void IndexComponent(IPieceComponent* component);
    // The same, through a maker's copy of the table.
    void IndexComponent(IPieceComponent* component, ComponentClassLookups& lookups);

private:
    struct LookupEntry {
        std::vector<IPieceComponent*> list;
        void* first = nullptr; // the list's first component, cast to the looked-up type
    };
    static const LookupEntry kNoComponents; // an empty list

    // Files `component`, cast to the look-up's type as `cast`, under look-up `lookup`.
    void File(IPieceComponent* component, std::uint32_t lookup, void* cast);

    template <class T> const LookupEntry& SlotEntryOf() const {
        const std::uint32_t lookup = ComponentLookupIndex<T>;
        const std::uint16_t at = lookup < entryByLookup_.size() ? entryByLookup_[lookup] : 0;
        return at == 0 ? kNoComponents : entries_[at - 1];
    }

    // By look-up index, 1 + the entry's place in entries_, 0 for none: a few bytes per looked-up
    // type, as every board of a test run may keep its definitions.
    std::vector<std::uint16_t> entryByLookup_;
    std::vector<LookupEntry> entries_;

protected:
    // The components under a type that some template look-up names; none when it names none.
    const std::vector<IPieceComponent*>* IndexedUnder(std::type_index type) const;
};

class PieceDefinition final : public IPieceDefinition {
public:
    std::string id;
    std::int32_t boardLayer = 1;
    HitType hitFlags = HitType::None;
    bool multipleHitsPerScope = false;
    bool allowMultipleDeathSequences = false;
    std::string readableName;
    std::string name; // the piece type's template name

    const std::string& Id() const override { return id; }
    std::int32_t BoardLayer() const override { return boardLayer; }
    const std::string& Name() const override { return name; }
    HitType HitFlags() const override { return hitFlags; }
    bool MultipleHitsPerScope() const override { return multipleHitsPerScope; }
    bool AllowMultipleDeathSequences() const override { return allowMultipleDeathSequences; }
    const std::string& ReadableName() const override { return readableName.empty() ? name : readableName; }
    const std::vector<IPieceComponent*>& GetComponents() const override { return components_; }
    bool HasComponentForStateType(std::type_index stateType) const override;
    const std::vector<IPieceComponent*>* ComponentsUnder(std::type_index type) const override;

    using IPieceDefinition::GetComponent;
    using IPieceDefinition::GetComponents;
    using IPieceDefinition::HasComponent;

    // Components stand in the order they are added.
    void AddComponent(std::shared_ptr<PieceComponent> component);
    // The same, filing through a reader's copy of the table: a database's components take the
    // table's lock once per class, not once each.
    void AddComponent(std::shared_ptr<PieceComponent> component, ComponentClassLookups& lookups);

private:
    // Everything of adding but the filing under look-ups.
    void Keep(const std::shared_ptr<PieceComponent>& component);

    std::vector<std::shared_ptr<PieceComponent>> owned_;
    std::vector<IPieceComponent*> components_;
    std::vector<std::type_index> componentsStateTypes_;
    std::unordered_map<std::type_index, std::vector<IPieceComponent*>> keyed_;
};

} // namespace BoardEngine
