/*
 * Rewrites the reward items inside a configuration object in place, walking it through its JSON
 * type descriptions. ReplaceInjectableItems checks that the descriptor handles the object's
 * runtime type, then the Visit methods recurse through records, lists, dictionaries and optionals.
 * Items found on the way go through the replacement controller, which swaps injectable items,
 * applies multipliers, drops those that resolve to None and combines the rest; the results are
 * written back over the originals. Static hook tables say which keys hold an id or amount and
 * which are read-only or fixed-size; fill them before a resolver first meets a type, because it
 * caches its answer.
 */
#include "liveops/reward_injection/RewardInjectionReflection.h"

#include "core/json/JsonSerializer.h"

namespace KorvaneModules::RewardInjection::Features {

using GameItems::GameItemAmount;
using GameItems::GameItemId;
using GameItems::GameItemIdSerializer;
using JSON::TypeKind;

namespace {

// A function-local static is built on first use, so a registration that runs during static
// initialisation of another source file still finds the table ready.
std::unordered_map<std::type_index, RewardRecordHooks>& HookTable() {
    static std::unordered_map<std::type_index, RewardRecordHooks> table;
    return table;
}

std::unordered_map<std::type_index, RewardListOps>& ListOpsTable() {
    static std::unordered_map<std::type_index, RewardListOps> table;
    return table;
}

// Gives null for anything but an inline record, including a RecordRef, so callers must unwrap a
// reference to its inner or runtime type first.
const JSON::RecordInfo* RecordOf(DataType type) {
    return type != nullptr && type->kind == TypeKind::Record && type->record ? type->record() : nullptr;
}

// Simple kinds end the walk. A new kind that can contain other values must be listed here, or the
// default case makes the walk skip whatever it holds.
bool IsSimple(TypeKind kind) {
    switch (kind) {
    case TypeKind::List:
    case TypeKind::Dictionary:
    case TypeKind::Record:
    case TypeKind::RecordRef:
    case TypeKind::Nullable:
        return false;
    default:
        return true;
    }
}

// A member's hooks, its record's own first, then those of the bases that declare it.
bool HasKeyHook(const JSON::RecordInfo& record, const std::string& key,
                std::unordered_set<std::string> RewardRecordHooks::*set) {
    // Climbing the bases means a key marked on a base record is also marked for the records
    // derived from it.
    for (const JSON::RecordInfo* r = &record; r != nullptr; r = r->Base())
        if (const RewardRecordHooks* hooks = RewardReflection::Find(r->type);
            hooks && (hooks->*set).contains(key))
            return true;
    return false;
}

// Returns null both for a type that is not text and for an optional string with no value; GetId
// turns either into an empty id.
const std::string* TextAt(const void* storage, DataType type) {
    if (type->kind == TypeKind::String) return static_cast<const std::string*>(storage);
    if (type->kind == TypeKind::Nullable && type->inner->kind == TypeKind::String) {
        const void* value = type->get(storage);
        return static_cast<const std::string*>(value);
    }
    return nullptr;
}

// Multiplies as unsigned because signed overflow is undefined behaviour. An overflowing product
// wraps: 2147483647 times 2 gives -2.
std::int32_t Multiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace

bool IsSameOrDerived(DataType type, DataType base) {
    if (type == nullptr || base == nullptr) return false;
    // Identical types match before any record lookup, so this also holds for types that are not
    // records.
    if (type == base) return true;
    const JSON::RecordInfo* t = RecordOf(type);
    const JSON::RecordInfo* b = RecordOf(base);
    return t != nullptr && b != nullptr && t->IsSameOrDerivedFrom(*b);
}

// Either the meta type or the config type is enough, and a type derived from one of them counts
// too. With neither set, nothing is handled.
bool RewardInjectionFeatureDescriptor::HandlesType(DataType type) const {
    if (type == nullptr) return false;
    if (metaDataType_ != nullptr && IsSameOrDerived(type, metaDataType_)) return true;
    return configType_ != nullptr && IsSameOrDerived(type, configType_);
}

const RewardRecordHooks* RewardReflection::Find(std::type_index type) {
    auto it = HookTable().find(type);
    return it == HookTable().end() ? nullptr : &it->second;
}

const RewardListOps* RewardReflection::FindListOps(std::type_index listType) {
    auto it = ListOpsTable().find(listType);
    return it == ListOpsTable().end() ? nullptr : &it->second;
}

// Creates an empty entry on first use, unlike Find. The reference stays valid when other types are
// added, since an unordered_map does not move its elements on rehash.
RewardRecordHooks& RewardReflection::Hooks(std::type_index type) {
    return HookTable()[type];
}

void RewardReflection::AddListOps(std::type_index listType, RewardListOps ops) {
    // A second registration for the same list type replaces the first.
    ListOpsTable()[listType] = ops;
}

// ---- contracts --------------------------------------------------------------------------------

std::string RewardItemContract::GetId(const void* instance) const {
    const std::string* text = TextAt(idProperty_->Address(instance), idProperty_->type);
    return text ? *text : std::string();
}

std::int32_t RewardItemContract::GetAmount(const void* instance) const {
    return *static_cast<const std::int32_t*>(amountProperty_->Address(instance));
}

void RewardItemContract::SetId(void* instance, const std::string& id) const {
    void* storage = idProperty_->Address(instance);
    // An optional id may hold no string yet, so emplace creates one and yields the address to
    // write to. Assigning through the optional's own storage would treat the wrong object as a
    // string.
    if (idProperty_->type->kind == TypeKind::Nullable) storage = idProperty_->type->emplace(storage);
    *static_cast<std::string*>(storage) = id;
}

void RewardItemContract::SetAmount(void* instance, std::int32_t amount) const {
    *static_cast<std::int32_t*>(amountProperty_->Address(instance)) = amount;
}

// Builds the contract on the first request for a type and caches it. A type with no contract is
// cached as an empty optional, so hooks registered after that first request have no effect on this
// resolver.
const RewardItemContract* RewardItemContractResolver::TryGetContract(DataType type) {
    if (type == nullptr) return nullptr;
    auto [it, inserted] = contractsByType_.try_emplace(type);
    if (inserted) {
        if (const JSON::RecordInfo* record = RecordOf(type)) {
            const JSON::FieldInfo* id = nullptr;
            const JSON::FieldInfo* amount = nullptr;
            // Goes from the record to its bases, and the nearest hook that matches wins. The two
            // halves may come from different levels: if the derived record names only the id key
            // and its base the amount key, together they make a contract.
            for (const JSON::RecordInfo* r = record; r != nullptr && (!id || !amount); r = r->Base()) {
                const RewardRecordHooks* hooks = RewardReflection::Find(r->type);
                if (hooks == nullptr) continue;
                // The search covers the fields of the record asked for, not those of r, so a key
                // named by a base's hook is matched against the derived record's own field list.
                for (const JSON::FieldInfo& field : record->fields) {
                    const bool text =
                        field.type->kind == TypeKind::String || (field.type->kind == TypeKind::Nullable &&
                                                                 field.type->inner->kind == TypeKind::String);
                    // A read-only key cannot serve as id or amount, because a contract has to
                    // write both back.
                    const bool writable = !HasKeyHook(*record, field.key, &RewardRecordHooks::readOnlyKeys);
                    if (!id && text && writable && hooks->idKey == field.key) id = &field;
                    // Only a plain Int will do, not an optional one, since GetAmount and SetAmount
                    // access the storage directly as an int32.
                    if (!amount && field.type->kind == TypeKind::Int && writable &&
                        hooks->amountKey == field.key)
                        amount = &field;
                }
            }
            // Half a contract is useless: with only an id or only an amount the cached entry stays
            // empty.
            if (id && amount) it->second.emplace(id, amount);
        }
    }
    return it->second ? &*it->second : nullptr;
}

// ---- item controllers -------------------------------------------------------------------------

void ExceptionThrowingHandlerForNoneResolvedInjectableItem::Handle(const std::string& injectableItemName,
                                                                   const std::string& featureType) {
    // Throwing abandons the walk. Whatever was rewritten before this item stays rewritten.
    throw RewardInjectionException("Feature: " + featureType +
                                   " is using an injectable item: " + injectableItemName +
                                   " that has resolved to None. Please check the dashboard.");
}

void CompositeHandlerForNoneResolvedInjectableItem::Handle(const std::string& injectableItemName,
                                                           const std::string& featureType) {
    // A feature registered with a null handler falls back to the default one, just like a feature
    // that was never registered.
    auto it = handlers_.find(featureType);
    if (it != handlers_.end() && it->second)
        it->second->Handle(injectableItemName, featureType);
    else
        defaultHandlerForNoneResolvedInjectableItem_.Handle(injectableItemName, featureType);
}

void CompositeHandlerForNoneResolvedInjectableItem::Register(
    const std::string& featureType, std::shared_ptr<IHandlerForNoneResolvedInjectableItem> handler) {
    // The first registration for a feature wins; try_emplace ignores later ones.
    handlers_.try_emplace(featureType, std::move(handler));
}

GameItemAmount
InjectableItemControllerForGameItemAmount::Replace(const GameItemAmount& item,
                                                   const std::vector<std::string>& eligibleRules,
                                                   const std::string& featureType) {
    GameItemAmount result = item;
    const std::string& name = item.Id.ItemName();
    // An item that is not injectable keeps its id and amount here but still gets the multiplier
    // below.
    if (checker_->IsInjectableItem(name)) {
        const Model::RewardInjectionItemAmount injected =
            resolver_->GetInjectedItem(eligibleRules, name, item.Amount);
        GameItemId id = GameItemIdSerializer::Deserialize(injected.Item);
        // An injected item that parses without a domain is taken as an inventory item, with the
        // whole injected text as its name.
        if (id.DomainName().empty())
            id = GameItemId(std::string(Constants::RewardInjectionConstants::INVENTORY_IDENTIFIER),
                            injected.Item);
        result = GameItemAmount(std::move(id), injected.Amount);
    }
    // The multiplier is looked up by the name after replacement and applied to the injected
    // amount. If 5 of X becomes 20 gems and the provider for gems gives 2, the result is 40 gems.
    result.Amount =
        Multiply(multipliers_->GetProvider(result.Id.ItemName(), featureType).Get(), result.Amount);
    return result;
}

Items InjectableItemControllerForGameItemAmountList::Replace(const Items& items,
                                                             const std::vector<std::string>& eligibleRules,
                                                             const std::string& featureType) {
    Items results;
    results.reserve(items.size());
    for (const GameItemAmount& item : items) {
        GameItemAmount replaced = single_->Replace(item, eligibleRules, featureType);
        // None items are left out, so the result can be shorter than the input. The handler gets
        // the original item's name, not the None name, and may throw; without a handler the item
        // is dropped silently.
        if (replaced.Id.ItemName() == Constants::RewardInjectionConstants::NO_ITEM_NAME) {
            if (noneHandler_) noneHandler_->Handle(item.Id.ItemName(), featureType);
            continue;
        }
        results.push_back(std::move(replaced));
    }
    return results;
}

Items ItemsReplacementController::ReplaceInjectableItems(const Items& items,
                                                         const std::vector<std::string>& eligibleRules,
                                                         const std::string& featureType) {
    // Combining comes after replacement because different inputs can turn into the same item: if X
    // becomes 10 gems beside an existing entry of 5 gems, the aggregator sees both gem entries.
    return aggregator_->GetListAfterCombiningSameItems(
        controller_->Replace(items, eligibleRules, featureType));
}

// ---- the walk ---------------------------------------------------------------------------------

// An object by address and type: a record and its first member share an address.
struct VisitKey {
    const void* object;
    DataType type;
    bool operator==(const VisitKey&) const = default;
};
struct VisitKeyHash {
    std::size_t operator()(const VisitKey& k) const {
        // Mixes in the type as well as the address, in line with equality, which compares both.
        return std::hash<const void*>()(k.object) * 31 + std::hash<const void*>()(k.type);
    }
};

struct ReflectionItemReplacer::Walk {
    const std::vector<std::string>& eligibleRules;
    // Shared records and lists: each is rewritten once, and cycles end.
    std::unordered_set<VisitKey, VisitKeyHash> visited;
    // True only the first time this object is met under this type.
    bool Visit(const void* object, DataType type) { return visited.insert({object, type}).second; }
};

void ReflectionItemReplacer::ReplaceInjectableItems(void* data, DataType type,
                                                    const std::vector<std::string>* eligibleRules) {
    if (data == nullptr || type == nullptr || !descriptor_ || !itemsReplacementController_) return;
    // The check uses the runtime type, so data declared as a base type is accepted when the actual
    // object is of a handled derived type.
    const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*type, data);
    if (runtime.object == nullptr || !descriptor_->HandlesType(runtime.type)) return;
    static const std::vector<std::string> none;
    Walk walk{eligibleRules ? *eligibleRules : none, {}};
    Visit(walk, data, type);
}

// A record reached through here has only its members rewritten. Treating a whole record as one
// item is left to VisitProperty and HandleList.
void ReflectionItemReplacer::Visit(Walk& walk, void* storage, DataType type) {
    if (storage == nullptr || type == nullptr || IsSimple(type->kind)) return;
    switch (type->kind) {
    case TypeKind::Nullable:
        if (const void* value = type->get(storage)) Visit(walk, const_cast<void*>(value), type->inner);
        return;
    case TypeKind::List:
        HandleList(walk, storage, type, false);
        return;
    case TypeKind::Dictionary:
        VisitDictionary(walk, storage, type);
        return;
    case TypeKind::RecordRef: {
        const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*type, storage);
        // Marks the object pointed to, not the reference, so two references to one record count as
        // a single visit and a cycle stops here.
        if (runtime.object == nullptr || !walk.Visit(runtime.object, runtime.type)) return;
        VisitRecord(walk, const_cast<void*>(runtime.object), runtime.type);
        return;
    }
    case TypeKind::Record: {
        const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*type, storage);
        VisitRecord(walk, const_cast<void*>(runtime.object), runtime.type);
        return;
    }
    default:
        return;
    }
}

void ReflectionItemReplacer::VisitRecord(Walk& walk, void* record, DataType type) {
    const JSON::RecordInfo* info = RecordOf(type);
    if (record == nullptr || info == nullptr) return;
    for (const JSON::FieldInfo& field : info->fields) {
        // The hooks are looked up on the runtime record, which lets a derived type add
        // restrictions to keys it inherits.
        const bool readOnly = HasKeyHook(*info, field.key, &RewardRecordHooks::readOnlyKeys);
        const bool fixedSize = HasKeyHook(*info, field.key, &RewardRecordHooks::fixedSizeKeys);
        VisitProperty(walk, field.Address(record), field.type, readOnly, fixedSize);
    }
}

void ReflectionItemReplacer::VisitProperty(Walk& walk, void* storage, DataType type, bool readOnly,
                                           bool fixedSize) {
    // An optional member is seen through to its value, as a property yields it.
    while (type->kind == TypeKind::Nullable) {
        const void* value = type->get(storage);
        if (value == nullptr) return;
        storage = const_cast<void*>(value);
        type = type->inner;
    }
    if (IsSimple(type->kind)) return;
    // The read-only flag is not passed on: it guards a direct GameItemAmount member, while lists
    // obey the fixed-size flag and dictionaries neither.
    if (type->kind == TypeKind::List) return HandleList(walk, storage, type, fixedSize);
    if (type->kind == TypeKind::Dictionary) return VisitDictionary(walk, storage, type);

    void* record = storage;
    DataType recordType = type;
    if (type->kind == TypeKind::RecordRef) {
        const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*type, storage);
        if (runtime.object == nullptr) return;
        record = const_cast<void*>(runtime.object);
        recordType = runtime.type;
    }
    // GameItemAmount is handled as a typed object, before and without any contract lookup.
    if (recordType->type == typeid(GameItemAmount)) {
        if (readOnly) return;
        auto* amount = static_cast<GameItemAmount*>(record);
        *amount = ReplaceSingle(walk, *amount);
        return;
    }
    if (const RewardItemContract* contract = contractResolver_->TryGetContract(recordType)) {
        // Marked before rewriting, because a second pass over a shared record would multiply it
        // again: 5 with a multiplier of 2 would become 10, then 20. HandleRecord does not go into
        // the record's members.
        if (type->kind == TypeKind::RecordRef && !walk.Visit(record, recordType)) return;
        return HandleRecord(walk, record, *contract);
    }
    if (type->kind == TypeKind::RecordRef && !walk.Visit(record, recordType)) return;
    VisitRecord(walk, record, recordType);
}

void ReflectionItemReplacer::VisitDictionary(Walk& walk, void* dictionary, DataType type) {
    // The callback captures nothing, so what it needs travels through the context pointer. The
    // struct lives on this stack frame and must not be kept beyond the forEach call.
    struct Context {
        ReflectionItemReplacer* self;
        Walk* walk;
        DataType valueType;
    } context{this, &walk, type->inner};
    type->forEach(dictionary, &context, [](void* c, const std::string&, const void* value) {
        auto* ctx = static_cast<Context*>(c);
        ctx->self->Visit(*ctx->walk, const_cast<void*>(value), ctx->valueType);
    });
}

void ReflectionItemReplacer::HandleList(Walk& walk, void* list, DataType type, bool fixedSize) {
    // Marking the list keeps a second route to it from applying the replacement and multipliers
    // twice.
    if (list == nullptr || !walk.Visit(list, type)) return;
    DataType element = type->inner;
    const std::size_t count = type->size(list);
    const std::string& featureType = descriptor_->FeatureId();

    if (element->type == typeid(GameItemAmount)) {
        // A fixed-size list is not replaced, since the result may have another length, but its
        // elements are still visited at the end.
        if (count > 0 && !fixedSize) {
            Items items;
            items.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                items.push_back(*static_cast<const GameItemAmount*>(type->at(list, i)));
            // The results are complete before the list is reset, so an exception from the None
            // handler leaves this list as it was.
            Items results =
                itemsReplacementController_->ReplaceInjectableItems(items, walk.eligibleRules, featureType);
            type->reset(list);
            type->reserve(list, results.size());
            for (GameItemAmount& result : results)
                *static_cast<GameItemAmount*>(type->append(list)) = std::move(result);
        }
    } else {
        // For a list of references the contract comes from the declared element type, not from the
        // runtime type of each entry.
        DataType recordType = element->kind == TypeKind::RecordRef ? element->inner : element;
        const RewardItemContract* contract = contractResolver_->TryGetContract(recordType);
        // Resizing and element access need operations registered for this exact list type. Without
        // them the entries keep their ids and amounts, and only their members are visited.
        const RewardListOps* ops = contract ? RewardReflection::FindListOps(type->type) : nullptr;
        if (contract && ops && count > 0 && !fixedSize) {
            Items items;
            for (std::size_t i = 0; i < count; ++i) {
                const void* at = type->at(list, i);
                if (element->kind == TypeKind::RecordRef) at = element->get(at);
                if (at == nullptr) continue;
                const std::string id = contract->GetId(at);
                // Null entries and entries with an empty id are not sent for replacement.
                if (id.empty()) continue;
                items.emplace_back(GameItemIdSerializer::Deserialize(id), contract->GetAmount(at));
            }
            // If no entry has an id, the list keeps its length and contents. If there were items
            // but all of them resolved to None, the resize below empties it.
            if (!items.empty()) {
                Items results = itemsReplacementController_->ReplaceInjectableItems(items, walk.eligibleRules,
                                                                                    featureType);
                // Rewritten by position: the list takes the results' length, whatever it held.
                ops->resize(list, results.size());
                for (std::size_t i = 0; i < results.size(); ++i) {
                    void* target = ops->element(list, i);
                    contract->SetId(target, GameItemIdSerializer::Serialize(results[i].Id));
                    contract->SetAmount(target, results[i].Amount);
                }
            }
        }
    }
    // The size is read again because the rewrite may have changed it. Visit goes only into an
    // entry's members, so the items just written are not replaced or multiplied a second time.
    for (std::size_t i = 0, n = type->size(list); i < n; ++i)
        Visit(walk, const_cast<void*>(type->at(list, i)), element);
}

void ReflectionItemReplacer::HandleRecord(Walk& walk, void* record, const RewardItemContract& contract) {
    const std::string id = contract.GetId(record);
    // A record without an id is left alone, amount included.
    if (id.empty()) return;
    const GameItemAmount result = ReplaceSingle(
        walk, GameItemAmount(GameItemIdSerializer::Deserialize(id), contract.GetAmount(record)));
    contract.SetId(record, GameItemIdSerializer::Serialize(result.Id));
    contract.SetAmount(record, result.Amount);
}

GameItemAmount ReflectionItemReplacer::ReplaceSingle(Walk& walk, const GameItemAmount& item) {
    Items results = itemsReplacementController_->ReplaceInjectableItems({item}, walk.eligibleRules,
                                                                        descriptor_->FeatureId());
    // A single member cannot be removed the way a list entry can, so an item that vanished is
    // written back as the None item with amount 0.
    if (results.empty())
        return GameItemAmount(
            GameItemId(std::string(Constants::RewardInjectionConstants::INVENTORY_IDENTIFIER),
                       std::string(Constants::RewardInjectionConstants::NO_ITEM_NAME)),
            0);
    return results.front();
}

} // namespace KorvaneModules::RewardInjection::Features
