/*
 * Maps component type values to tests on a piece definition, and resolves the type lists of the
 * filters through that map. The map is built on first read from the engine's own classes plus the
 * registered element classes, and rebuilt whole when a class is added later. Readers take the
 * current map through an atomic pointer without locking once it exists; building and adding go
 * through one mutex.
 */
#include "board/engine/grid/CellsFinderFilters.h"

#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/play/BoardInputTypes.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace BoardEngine {

namespace {

using ClassMap = std::map<CellsFinderComponentTypes, CellsFinderComponentClass>;

// The mutex guards the two vectors and every store to current; current alone may be read without
// it.
struct ClassTables {
    std::mutex mutex;
    std::vector<const ElementCellsFinderClass*> elements;
    // Every table made stays: a reader may still hold one an added class replaced.
    std::vector<std::unique_ptr<const ClassMap>> published;
    std::atomic<const ClassMap*> current{nullptr};
};

ClassTables& TheClassTables() {
    static auto* tables = new ClassTables(); // kept to the end: boards read it until then
    return *tables;
}

// Under the mutex.
void Publish(ClassTables& tables) {
    // Builds a complete new map and never edits a published one, since readers walk it without a
    // lock.
    auto known = std::make_unique<ClassMap>();
    // The pointer argument is always null and only carries the type T into the lambda.
    auto add = [&known]<class T>(CellsFinderComponentTypes type, T*) {
        (*known)[type] =
            CellsFinderComponentClass{type, [](const IPieceDefinition& d) { return d.HasComponent<T>(); }};
    };
    add(CellsFinderComponentTypes::Health, static_cast<Health*>(nullptr));
    // Power pieces are known to the engine by their marker interface.
    add(CellsFinderComponentTypes::Power, static_cast<IPowerPieceComponent*>(nullptr));
    add(CellsFinderComponentTypes::Matchable, static_cast<Matchable*>(nullptr));
    add(CellsFinderComponentTypes::Colorable, static_cast<Colorable*>(nullptr));
    add(CellsFinderComponentTypes::Gravity, static_cast<Gravity*>(nullptr));
    add(CellsFinderComponentTypes::Overlay, static_cast<IOverlay*>(nullptr));
    // Without these the default forbidden list would let a placed power piece take the place of a
    // spawner or a window.
    for (const ElementCellsFinderClass* element : tables.elements)
        (*known)[element->type] = CellsFinderComponentClass{element->type, element->isOn};
    // The release store pairs with the acquire load in Classes(), so a reader that sees the
    // pointer also sees the filled map. Moving the unique_ptr afterwards leaves the map at the
    // same address.
    tables.current.store(known.get(), std::memory_order_release);
    tables.published.push_back(std::move(known));
}

const ClassMap& Classes() {
    ClassTables& tables = TheClassTables();
    if (const ClassMap* classes = tables.current.load(std::memory_order_acquire)) return *classes;
    std::lock_guard<std::mutex> lock(tables.mutex);
    // Checked again under the lock, because another thread may have published while this one
    // waited.
    if (tables.current.load(std::memory_order_relaxed) == nullptr) Publish(tables);
    return *tables.current.load(std::memory_order_relaxed);
}

} // namespace

// Duplicates are recognised by address, not by type: two objects of the same type are both stored
// and the later one wins in the map. The object must stay alive, as each rebuild reads it again.
void AddCellsFinderComponentClass(const ElementCellsFinderClass* elementClass) {
    ClassTables& tables = TheClassTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    if (elementClass == nullptr ||
        std::find(tables.elements.begin(), tables.elements.end(), elementClass) != tables.elements.end())
        return;
    tables.elements.push_back(elementClass);
    // Not read yet: the first read makes the table with every class.
    if (tables.current.load(std::memory_order_relaxed) != nullptr) Publish(tables);
}

// The pointer stays valid after later additions because replaced maps are kept, though it then
// still refers to the older entry.
const CellsFinderComponentClass* CellsFinderComponentClasses::Find(CellsFinderComponentTypes type) {
    const auto& classes = Classes();
    auto it = classes.find(type);
    return it == classes.end() ? nullptr : &it->second;
}

// A type without a class is not demanded: Health and Window with no window class added asks for
// Health alone.
std::vector<const CellsFinderComponentClass*> CellsFinderFilter::GetMandatoryComponents() const {
    return CellsFinderFilters::GetComponents(mandatoryComponents);
}

std::vector<const CellsFinderComponentClass*> CellsFinderFilters::GetForbiddenComponents() const {
    return GetComponents(forbiddenComponents);
}

std::vector<const CellsFinderComponentClass*>
CellsFinderFilters::GetComponents(const std::vector<CellsFinderComponentTypes>& componentsTypes) {
    std::vector<const CellsFinderComponentClass*> result;
    // A type listed twice yields its class twice.
    for (CellsFinderComponentTypes type : componentsTypes)
        if (const auto* componentClass = GetComponentType(type)) result.push_back(componentClass);
    return result;
}

const CellsFinderComponentClass*
CellsFinderFilters::GetComponentType(CellsFinderComponentTypes componentType) {
    return CellsFinderComponentClasses::Find(componentType);
}

} // namespace BoardEngine
