#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/TypeSlot.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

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
    // interface already asked for through the template look-ups.
    virtual const std::vector<IPieceComponent*>* ComponentsUnder(std::type_index type) const = 0;

    const std::vector<IPieceComponent*>& IterateComponents() const { return GetComponents(); }

    // Every class below PieceComponent and every interface of a component is a key; PieceComponent
    // itself never is.
    template <class T> const std::vector<IPieceComponent*>& ComponentsOf() const {
        static const std::vector<IPieceComponent*> none;
        if constexpr (std::is_same_v<T, PieceComponent>) {
            return none;
        } else {
            return *SlotEntryOf<T>().list;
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
            result.push_back(dynamic_cast<T*>(c));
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
    struct CacheEntry {
        bool built = false;
        std::vector<IPieceComponent*> list;
    };
    // A built entry of typedCache_ by the type's slot, with its first component cast to the type.
    struct SlotEntry {
        const std::vector<IPieceComponent*>* list = nullptr;
        void* first = nullptr;
    };
    // Filled lazily on the main thread; never invalidated (definitions never change).
    mutable std::unordered_map<std::type_index, CacheEntry> typedCache_;
    mutable std::vector<SlotEntry> bySlot_;

private:
    template <class T> const SlotEntry& SlotEntryOf() const {
        const std::uint32_t slot = TypeSlot<T>();
        if (slot < bySlot_.size() && bySlot_[slot].list != nullptr) return bySlot_[slot];
        auto& cache = typedCache_[typeid(T)];
        if (!cache.built) {
            for (IPieceComponent* c : GetComponents())
                if (dynamic_cast<T*>(c)) cache.list.push_back(c);
            cache.built = true;
        }
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
        bySlot_[slot].list = &cache.list;
        bySlot_[slot].first =
            cache.list.empty() ? nullptr : static_cast<void*>(dynamic_cast<T*>(cache.list.front()));
        return bySlot_[slot];
    }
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

private:
    std::vector<std::shared_ptr<PieceComponent>> owned_;
    std::vector<IPieceComponent*> components_;
    std::vector<std::type_index> componentsStateTypes_;
    std::unordered_map<std::type_index, std::vector<IPieceComponent*>> keyed_;
};

} // namespace BoardEngine
