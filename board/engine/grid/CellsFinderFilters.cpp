#include "board/engine/grid/CellsFinderFilters.h"

#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/play/BoardInputTypes.h"

#include <map>

namespace BoardEngine {

namespace {

std::map<CellsFinderComponentTypes, CellsFinderComponentClass> MakeKnownClasses() {
    std::map<CellsFinderComponentTypes, CellsFinderComponentClass> known;
    auto add = [&known]<class T>(CellsFinderComponentTypes type, T*) {
        known[type] =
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
    for (CellsFinderComponentClass& element : ElementCellsFinderComponentClasses())
        known[element.type] = std::move(element);
    return known;
}

const std::map<CellsFinderComponentTypes, CellsFinderComponentClass>& Classes() {
    static const std::map<CellsFinderComponentTypes, CellsFinderComponentClass> classes = MakeKnownClasses();
    return classes;
}

} // namespace

const CellsFinderComponentClass* CellsFinderComponentClasses::Find(CellsFinderComponentTypes type) {
    const auto& classes = Classes();
    auto it = classes.find(type);
    return it == classes.end() ? nullptr : &it->second;
}

std::vector<const CellsFinderComponentClass*> CellsFinderFilter::GetMandatoryComponents() const {
    return CellsFinderFilters::GetComponents(mandatoryComponents);
}

std::vector<const CellsFinderComponentClass*> CellsFinderFilters::GetForbiddenComponents() const {
    return GetComponents(forbiddenComponents);
}

std::vector<const CellsFinderComponentClass*>
CellsFinderFilters::GetComponents(const std::vector<CellsFinderComponentTypes>& componentsTypes) {
    std::vector<const CellsFinderComponentClass*> result;
    for (CellsFinderComponentTypes type : componentsTypes)
        if (const auto* componentClass = GetComponentType(type)) result.push_back(componentClass);
    return result;
}

const CellsFinderComponentClass*
CellsFinderFilters::GetComponentType(CellsFinderComponentTypes componentType) {
    return CellsFinderComponentClasses::Find(componentType);
}

} // namespace BoardEngine
