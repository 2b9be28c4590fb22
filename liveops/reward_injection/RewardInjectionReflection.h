/*
 * Declares the chain that takes a feature's data from an untyped pointer down to single reward
 * items and writes the results back. The replacer walks the data with a DataType beside each void
 * pointer; a contract resolver tells it which records hold an item id and amount. Item controllers
 * then turn lists of game item amounts into their replacements, with the list controller wrapping
 * one for a single item. Hooks and list operations are registered statically for each C++ type, so
 * a record type has to be marked before a walk needs them.
 */
#pragma once

// Finds the rewards inside a feature's data object and rewrites them in place. Records are read
// through their JSON field tables; what the JSON form does not say (the item id and amount
// markers of reward records, read-only members, fixed-size lists) records register here.
// Types without a field table are opaque.

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/reward_injection/RewardInjectionFeatureDescriptor.h"
#include "liveops/reward_injection/RewardInjectionRules.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::RewardInjection::Features {

// Resizes a list of reward records and hands out its elements, making absent ones.
struct RewardListOps {
    // The pointer must be to the exact list type these operations were registered under, because
    // the cast back from void cannot check it. Shrinking destroys the tail, while the elements
    // that stay keep their other members.
    void (*resize)(void* list, std::size_t n) = nullptr;
    // The index must be below the current size, as nothing checks it. In a list of plain records
    // the address goes stale when a resize reallocates, so fetch elements after resizing.
    void* (*element)(void* list, std::size_t i) = nullptr;
};

// Kept per record type and keyed by JSON field name. idKey and amountKey stay empty for a type
// that has only read-only or fixed-size marks, so having hooks does not by itself make a type a
// reward record.
struct RewardRecordHooks {
    // Keys of the members marked as the item id (GameItemId) and its amount (GameItemAmount).
    std::optional<std::string> idKey;
    std::optional<std::string> amountKey;
    std::unordered_set<std::string> readOnlyKeys;
    // Lists that cannot change length (arrays, read-only lists).
    std::unordered_set<std::string> fixedSizeKeys;
};

// The templates know T at compile time and store what later code, holding just a type_index, can
// no longer work out.
class RewardReflection {
public:
    // T keeps an item as text (`idKey`, GameItemId text form) and its amount (`amountKey`).
    template <class T> static void MarkRewardRecord(std::string idKey, std::string amountKey) {
        // The two assignments touch only the id and amount keys, so read-only and fixed-size marks
        // do not depend on the order of the calls. Marking T again replaces both keys.
        RewardRecordHooks& hooks = Hooks(typeid(T));
        hooks.idKey = std::move(idKey);
        hooks.amountKey = std::move(amountKey);
        // T must be default-constructible: growing from 1 to 3 records makes two new ones. The
        // lambdas capture nothing, which is what lets them become the plain function pointers of
        // RewardListOps.
        AddListOps(typeid(std::vector<T>),
                   {[](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
                    [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; }});
        using Shared = std::vector<std::shared_ptr<T>>;
        // Lists of shared records need their own entry because the lookup key is the list type,
        // not T. Growing such a list adds null pointers, not records.
        AddListOps(typeid(Shared), {[](void* l, std::size_t n) { static_cast<Shared*>(l)->resize(n); },
                                    [](void* l, std::size_t i) -> void* {
                                        auto& e = (*static_cast<Shared*>(l))[i];
                                        // Fills a null slot on first access, so a caller gets a
                                        // record to write to, both for slots just added by resize
                                        // and for nulls already in the data. The list owns the new
                                        // record; the raw pointer returned only borrows it.
                                        if (!e) e = std::make_shared<T>();
                                        return e.get();
                                    }});
    }
    // The key is filed under exactly T, as a base or derived record has a different typeid.
    template <class T> static void MarkReadOnly(std::string key) {
        Hooks(typeid(T)).readOnlyKeys.insert(std::move(key));
    }
    template <class T> static void MarkFixedSizeList(std::string key) {
        Hooks(typeid(T)).fixedSizeKeys.insert(std::move(key));
    }

    static const RewardRecordHooks* Find(std::type_index type);
    static const RewardListOps* FindListOps(std::type_index listType);

private:
    static RewardRecordHooks& Hooks(std::type_index type);
    static void AddListOps(std::type_index listType, RewardListOps ops);
};

// How to read and write a reward record's item id and amount.
class RewardItemContract {
public:
    // Borrows both descriptors and does not check them, so they must stay alive for as long as the
    // contract is used.
    RewardItemContract(const JSON::FieldInfo* idProperty, const JSON::FieldInfo* amountProperty)
        : idProperty_(idProperty), amountProperty_(amountProperty) {}
    // `instance` points to a record of the contract's type (or one derived from it, already seen
    // as that type).
    std::string GetId(const void* instance) const;
    std::int32_t GetAmount(const void* instance) const;
    void SetId(void* instance, const std::string& id) const;
    void SetAmount(void* instance, std::int32_t amount) const;

private:
    const JSON::FieldInfo* idProperty_;
    const JSON::FieldInfo* amountProperty_;
};

class IRewardItemContractResolver {
public:
    virtual ~IRewardItemContractResolver() = default;
    // `type` is a record descriptor; null and non-records have none.
    virtual const RewardItemContract* TryGetContract(DataType type) = 0;
};

class RewardItemContractResolver final : public IRewardItemContractResolver {
public:
    const RewardItemContract* TryGetContract(DataType type) override;

private:
    // The optional leaves room to remember a type that has no contract, apart from one not looked
    // up yet. An unordered_map does not move its elements when it grows, so a pointer to a
    // contract held here stays good across later inserts.
    std::unordered_map<DataType, std::optional<RewardItemContract>> contractsByType_;
};

// ---- item controllers -------------------------------------------------------------------------

using Items = std::vector<GameItems::GameItemAmount>;

// Supplied by the game: merges equal items into the position of their first occurrence.
class IRewardInjectionItemsAggregator {
public:
    virtual ~IRewardInjectionItemsAggregator() = default;
    virtual Items GetListAfterCombiningSameItems(const Items& items) = 0;
};

class IHandlerForNoneResolvedInjectableItem {
public:
    virtual ~IHandlerForNoneResolvedInjectableItem() = default;
    // Gets names only and returns nothing, so a handler can report or throw but cannot supply
    // another item.
    virtual void Handle(const std::string& injectableItemName, const std::string& featureType) = 0;
};

class DefaultHandlerForNoneResolvedInjectableItem final : public IHandlerForNoneResolvedInjectableItem {
public:
    void Handle(const std::string&, const std::string&) override {}
};

class ExceptionThrowingHandlerForNoneResolvedInjectableItem final
    : public IHandlerForNoneResolvedInjectableItem {
public:
    void Handle(const std::string& injectableItemName, const std::string& featureType) override;
};

class IRewardInjectionNoneResolvedInjectableItemHandlerRegisterer {
public:
    virtual ~IRewardInjectionNoneResolvedInjectableItemHandlerRegisterer() = default;
    virtual void Register(const std::string& featureType,
                          std::shared_ptr<IHandlerForNoneResolvedInjectableItem> handler) = 0;
};

// One object serves two sides: handlers are registered through one interface while the list
// controller calls Handle through the other.
class CompositeHandlerForNoneResolvedInjectableItem final
    : public IHandlerForNoneResolvedInjectableItem,
      public IRewardInjectionNoneResolvedInjectableItemHandlerRegisterer {
public:
    void Handle(const std::string& injectableItemName, const std::string& featureType) override;
    void Register(const std::string& featureType,
                  std::shared_ptr<IHandlerForNoneResolvedInjectableItem> handler) override;

private:
    std::unordered_map<std::string, std::shared_ptr<IHandlerForNoneResolvedInjectableItem>> handlers_;
    DefaultHandlerForNoneResolvedInjectableItem defaultHandlerForNoneResolvedInjectableItem_;
};

class IInjectableItemControllerForGameItemAmount {
public:
    virtual ~IInjectableItemControllerForGameItemAmount() = default;
    // Pass the list from GetEligibleRules, because InjectableItemResolver throws when no listed
    // rule has a row and Default is absent.
    virtual GameItems::GameItemAmount Replace(const GameItems::GameItemAmount& item,
                                              const std::vector<std::string>& eligibleRules,
                                              const std::string& featureType) = 0;
};

// The two context arguments of Replace serve different helpers: the rule resolver takes
// eligibleRules, whose order decides which row wins, and the multiplier getter takes featureType,
// because an item's multiplier can be excluded for some features.
class InjectableItemControllerForGameItemAmount final : public IInjectableItemControllerForGameItemAmount {
public:
    InjectableItemControllerForGameItemAmount(
        std::shared_ptr<RuleBasedItems::IRewardInjectionInjectableItemResolver> resolver,
        std::shared_ptr<IRewardInjectableItemChecker> checker,
        std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter> multipliers)
        : resolver_(std::move(resolver)), checker_(std::move(checker)), multipliers_(std::move(multipliers)) {
    }
    GameItems::GameItemAmount Replace(const GameItems::GameItemAmount& item,
                                      const std::vector<std::string>& eligibleRules,
                                      const std::string& featureType) override;

private:
    std::shared_ptr<RuleBasedItems::IRewardInjectionInjectableItemResolver> resolver_;
    std::shared_ptr<IRewardInjectableItemChecker> checker_;
    std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter> multipliers_;
};

class IRewardInjectionInjectableItemController {
public:
    virtual ~IRewardInjectionInjectableItemController() = default;
    // Returns a new list and leaves its input alone. The result may differ in length from items,
    // so callers must not pair entries by index.
    virtual Items Replace(const Items& items, const std::vector<std::string>& eligibleRules,
                          const std::string& featureType) = 0;
};

class InjectableItemControllerForGameItemAmountList final : public IRewardInjectionInjectableItemController {
public:
    InjectableItemControllerForGameItemAmountList(
        std::shared_ptr<IInjectableItemControllerForGameItemAmount> single,
        std::shared_ptr<IRewardInjectionItemsAggregator> aggregator,
        std::shared_ptr<IHandlerForNoneResolvedInjectableItem> noneHandler)
        : single_(std::move(single)), aggregator_(std::move(aggregator)),
          noneHandler_(std::move(noneHandler)) {}
    Items Replace(const Items& items, const std::vector<std::string>& eligibleRules,
                  const std::string& featureType) override;

private:
    std::shared_ptr<IInjectableItemControllerForGameItemAmount> single_;
    std::shared_ptr<IRewardInjectionItemsAggregator> aggregator_;
    std::shared_ptr<IHandlerForNoneResolvedInjectableItem> noneHandler_;
};

// Adds nothing of its own: the result, its length and any exception are those of the wrapped list
// controller.
class InjectableItemController final : public IRewardInjectionInjectableItemController {
public:
    explicit InjectableItemController(std::shared_ptr<IRewardInjectionInjectableItemController> list)
        : list_(std::move(list)) {}
    Items Replace(const Items& items, const std::vector<std::string>& eligibleRules,
                  const std::string& featureType) override {
        return list_->Replace(items, eligibleRules, featureType);
    }

private:
    std::shared_ptr<IRewardInjectionInjectableItemController> list_;
};

class IItemsReplacementController {
public:
    virtual ~IItemsReplacementController() = default;
    virtual Items ReplaceInjectableItems(const Items& items, const std::vector<std::string>& eligibleRules,
                                         const std::string& featureType) = 0;
};

class ItemsReplacementController final : public IItemsReplacementController {
public:
    ItemsReplacementController(std::shared_ptr<IRewardInjectionInjectableItemController> controller,
                               std::shared_ptr<IRewardInjectionItemsAggregator> aggregator)
        : controller_(std::move(controller)), aggregator_(std::move(aggregator)) {}
    Items ReplaceInjectableItems(const Items& items, const std::vector<std::string>& eligibleRules,
                                 const std::string& featureType) override;

private:
    std::shared_ptr<IRewardInjectionInjectableItemController> controller_;
    std::shared_ptr<IRewardInjectionItemsAggregator> aggregator_;
};

// ---- the walk ---------------------------------------------------------------------------------

class IItemReplacer {
public:
    virtual ~IItemReplacer() = default;
    // `data` points to a value of `type` (a record, or a shared reference to one).
    virtual void ReplaceInjectableItems(void* data, DataType type,
                                        const std::vector<std::string>* eligibleRules) = 0;
};

// The members are shared collaborators only. What belongs to one run is passed along in a Walk by
// reference, so nothing of it stays behind in the replacer.
class ReflectionItemReplacer final : public IItemReplacer {
public:
    ReflectionItemReplacer(std::shared_ptr<IItemsReplacementController> itemsReplacementController,
                           std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor,
                           std::shared_ptr<IRewardItemContractResolver> contractResolver)
        : itemsReplacementController_(std::move(itemsReplacementController)),
          descriptor_(std::move(descriptor)), contractResolver_(std::move(contractResolver)) {}
    void ReplaceInjectableItems(void* data, DataType type,
                                const std::vector<std::string>* eligibleRules) override;

private:
    struct Walk;
    void Visit(Walk& walk, void* storage, DataType type);
    void VisitRecord(Walk& walk, void* record, DataType type);
    // readOnly and fixedSize have to be passed in, because the hooks store them by key on the
    // owning record and the property's own DataType cannot tell them.
    void VisitProperty(Walk& walk, void* storage, DataType type, bool readOnly, bool fixedSize);
    void HandleList(Walk& walk, void* list, DataType type, bool fixedSize);
    // Gets a contract in place of a DataType, as the contract already knows which two fields to
    // read and write.
    void HandleRecord(Walk& walk, void* record, const RewardItemContract& contract);
    void VisitDictionary(Walk& walk, void* dictionary, DataType type);
    GameItems::GameItemAmount ReplaceSingle(Walk& walk, const GameItems::GameItemAmount& item);

    std::shared_ptr<IItemsReplacementController> itemsReplacementController_;
    std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor_;
    std::shared_ptr<IRewardItemContractResolver> contractResolver_;
};

} // namespace KorvaneModules::RewardInjection::Features
