/*
 * Files a definition's components so that they can be found by type. Each looked-up type gets a
 * program-wide number and a cast; a component class is tested against a cast once, and the numbers
 * it passes are remembered for later components of that class. The definition then keeps one entry
 * per number, with its components in the order they were added. A component is filed only under
 * the look-ups registered by the time it is added, so registration has to come first.
 */
#include "board/engine/pieces/IPieceDefinition.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace BoardEngine {

namespace {

// The looked-up types, and for each component class the looked-up types it implements, found by
// one cast each the first time the class is filed.
struct ComponentLookups {
    // Guards casts, byType and byClass.
    std::mutex mutex;
    // Indexed by look-up number and only ever appended to, so a number once handed out stays good.
    std::vector<ComponentCast> casts;
    // casts.size(), readable without the lock: written only as a look-up is registered.
    std::atomic<std::size_t> registered{0};
    std::unordered_map<std::type_index, std::uint32_t> byType;
    struct ClassRow {
        std::size_t checked = 0; // the look-ups already tried on this class
        std::vector<std::uint32_t> implemented;
    };
    std::unordered_map<std::type_index, ClassRow> byClass;
};

ComponentLookups& TheLookups() {
    // Built on the first call, so a registration made during another file's static initialisation
    // finds it ready.
    static ComponentLookups lookups;
    return lookups;
}

} // namespace

const IPieceDefinition::LookupEntry IPieceDefinition::kNoComponents{};

std::uint32_t RegisterComponentLookup(std::type_index type, ComponentCast cast) {
    ComponentLookups& all = TheLookups();
    std::lock_guard lock(all.mutex);
    // The next number is the count of casts: with three registered, a new type gets 3 and its cast
    // goes to casts[3]. A type registered again keeps its first number and cast.
    const auto [at, added] = all.byType.try_emplace(type, static_cast<std::uint32_t>(all.casts.size()));
    if (added) {
        all.casts.push_back(cast);
        all.registered.store(all.casts.size(), std::memory_order_release);
    }
    return at->second;
}

// Answers without the lock while no look-up has been registered since the row was filled. The
// result refers to a row in rows_ that a later call may refill, and rows_ has no lock of its own,
// so one object serves one thread at a time.
const ComponentClassLookups::Lookups& ComponentClassLookups::Of(const IPieceComponent& component) {
    const std::type_index type(typeid(component));
    ComponentLookups& all = TheLookups();
    const std::size_t registered = all.registered.load(std::memory_order_acquire);
    Row* row = nullptr;
    for (Row& known : rows_)
        if (known.type == type) {
            if (known.registered == registered) return known.lookups;
            row = &known;
            break;
        }
    if (row == nullptr) row = &rows_.emplace_back(Row{type, 0, {}});
    std::lock_guard lock(all.mutex);
    auto& shared = all.byClass[type];
    // The cast tells whether the class implements the look-up: any component of the class answers.
    auto* probe = const_cast<IPieceComponent*>(&component);
    // Goes on from where the class was last tested: with checked at 5 and seven casts, only casts
    // 5 and 6 are tried.
    for (; shared.checked < all.casts.size(); ++shared.checked)
        if (all.casts[shared.checked](probe) != nullptr)
            shared.implemented.push_back(static_cast<std::uint32_t>(shared.checked));
    row->lookups.clear();
    for (std::uint32_t lookup : shared.implemented)
        row->lookups.emplace_back(lookup, all.casts[lookup]);
    // Counted under the lock, as the number read at the top may have been outgrown before the lock
    // was taken.
    row->registered = all.casts.size();
    return row->lookups;
}

void IPieceDefinition::IndexComponent(IPieceComponent* component) {
    std::vector<std::pair<std::uint32_t, void*>> found;
    {
        ComponentLookups& all = TheLookups();
        std::lock_guard lock(all.mutex);
        auto& row = all.byClass[std::type_index(typeid(*component))];
        for (; row.checked < all.casts.size(); ++row.checked)
            if (all.casts[row.checked](component) != nullptr)
                row.implemented.push_back(static_cast<std::uint32_t>(row.checked));
        // The class's row holds numbers only, so the cast runs again to get the pointer for this
        // very component.
        for (std::uint32_t lookup : row.implemented)
            found.emplace_back(lookup, all.casts[lookup](component));
    }
    for (const auto& [lookup, cast] : found)
        File(component, lookup, cast);
}

void IPieceDefinition::IndexComponent(IPieceComponent* component, ComponentClassLookups& lookups) {
    for (const auto& [lookup, cast] : lookups.Of(*component))
        File(component, lookup, cast(component));
}

void IPieceDefinition::File(IPieceComponent* component, std::uint32_t lookup, void* cast) {
    // Numbers skipped on the way are padded with 0, which stands for no entry.
    if (lookup >= entryByLookup_.size()) entryByLookup_.resize(lookup + 1, 0);
    std::uint16_t& at = entryByLookup_[lookup];
    if (at == 0) {
        // Throws at 65535 entries, the highest number a uint16_t holds; one more would wrap `at`
        // to 0 and read as no entry.
        if (entries_.size() >= std::numeric_limits<std::uint16_t>::max())
            throw System::InvalidOperationException("A piece definition has too many component types.");
        // The entry keeps the cast pointer of the first component filed; later ones only join the
        // list.
        entries_.push_back({{}, cast});
        // Stored one too high to leave 0 free: the first entry gets 1 and is read back as
        // entries_[0].
        at = static_cast<std::uint16_t>(entries_.size());
    }
    entries_[at - 1].list.push_back(component);
}

const std::vector<IPieceComponent*>* IPieceDefinition::IndexedUnder(std::type_index type) const {
    std::uint32_t lookup = 0;
    {
        ComponentLookups& all = TheLookups();
        std::lock_guard lock(all.mutex);
        const auto found = all.byType.find(type);
        if (found == all.byType.end()) return nullptr;
        lookup = found->second;
    }
    // A number past the end belongs to a look-up that no component here was filed under.
    const std::uint16_t at = lookup < entryByLookup_.size() ? entryByLookup_[lookup] : 0;
    return at == 0 ? nullptr : &entries_[at - 1].list;
}

void PieceDefinition::AddComponent(std::shared_ptr<PieceComponent> component) {
    Keep(component);
    IndexComponent(component.get());
    // The other lists hold raw pointers; this is what keeps the component alive for them.
    owned_.push_back(std::move(component));
}

void PieceDefinition::AddComponent(std::shared_ptr<PieceComponent> component,
                                   ComponentClassLookups& lookups) {
    Keep(component);
    IndexComponent(component.get(), lookups);
    owned_.push_back(std::move(component));
}

void PieceDefinition::Keep(const std::shared_ptr<PieceComponent>& component) {
    component->SetPieceDefinition(this);
    components_.push_back(component.get());
    if (auto stateType = component->RuntimeDataType()) componentsStateTypes_.push_back(*stateType);
    std::vector<std::type_index> keys;
    component->AppendKeyTypes(keys);
    for (auto key : keys)
        keyed_[key].push_back(component.get());
}

bool PieceDefinition::HasComponentForStateType(std::type_index stateType) const {
    return std::find(componentsStateTypes_.begin(), componentsStateTypes_.end(), stateType) !=
           componentsStateTypes_.end();
}

const std::vector<IPieceComponent*>* PieceDefinition::ComponentsUnder(std::type_index type) const {
    // A type the components named themselves is answered from keyed_ alone; the numbered look-ups
    // are asked only when it is not there.
    if (auto found = keyed_.find(type); found != keyed_.end()) return &found->second;
    return IndexedUnder(type);
}

} // namespace BoardEngine
