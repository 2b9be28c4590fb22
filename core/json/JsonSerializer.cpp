/*
 * Converts objects to JSON text or tables and back, driven by type descriptors. On the way out,
 * ToRuntime first finds the object's exact run-time type, then an override for that type is tried
 * before the repository's encoder; on the way in, DecodeValue makes the same choice between
 * override and encoder. Json adds the text step around this, while PartialSerialization works on
 * tables directly. The JsonSerializer functions at the end forward to one shared set of these
 * objects, so overrides registered there affect both roads.
 */
#include "core/json/JsonSerializer.h"

#include "core/json/TypeInfoCache.h"

namespace KorvaneModules::JSON {

namespace {
constexpr const char* kNoEncoderFound = "No encoder found!";
}

// ---- override methods -----------------------------------------------------------------------

OverrideMethods::OverrideMethods() : container_(std::make_shared<NullOverrideMethodsContainer>()) {}

// The lock covers only the copy of the pointer. Callers then search their own snapshot unlocked,
// and it stays alive even if RegisterMethods swaps in another container meanwhile.
std::shared_ptr<const IOverrideMethodsContainer> OverrideMethods::Container() const {
    std::lock_guard lock(mutex_);
    return container_;
}

std::shared_ptr<const OverrideEncodeFunction>
OverrideMethods::TryGetOverrideEncodeMethod(std::type_index type) const {
    auto container = Container();
    const auto& map = container->Encoders();
    auto it = map.find(type);
    if (it == map.end()) return nullptr;
    // The returned pointer aims at the function inside the map but shares ownership of the whole
    // container, so the function outlives a later replacement for as long as the caller holds it.
    return std::shared_ptr<const OverrideEncodeFunction>(container, &it->second);
}

std::shared_ptr<const OverrideDecodeFunction>
OverrideMethods::TryGetOverrideDecodeMethod(std::type_index type) const {
    auto container = Container();
    const auto& map = container->Decoders();
    auto it = map.find(type);
    if (it == map.end()) return nullptr;
    return std::shared_ptr<const OverrideDecodeFunction>(container, &it->second);
}

void OverrideMethods::RegisterMethods(std::shared_ptr<const IOverrideMethodsContainer> container) {
    // Null means no overrides. Storing an empty container instead keeps container_ non-null, which
    // the lookups rely on when they dereference it.
    if (!container) container = std::make_shared<NullOverrideMethodsContainer>();
    std::lock_guard lock(mutex_);
    container_ = std::move(container);
}

// ---- run-time types ---------------------------------------------------------------------------

namespace Detail {

namespace {
// Finds the exact class of a record seen through its declared type. When the two differ, the
// address must change along with the descriptor, because a base part need not start where the
// whole object does; mostDerived supplies the matching address. A run-time class without a
// descriptor is an error rather than being cut down to its base.
RuntimeObject RecordAtRuntime(const TypeDescriptor& t, const void* obj) {
    if (t.record == nullptr) return {&t, obj};
    const RecordInfo* declared = t.record();
    const std::type_index runtime = declared->runtimeType(obj);
    if (runtime == declared->type) return {&t, obj};
    const TypeDescriptor* exact = FindRuntimeType(runtime);
    if (exact == nullptr) throw JsonException(kNoEncoderFound);
    return {exact, declared->mostDerived(obj)};
}
} // namespace

// Peels references and nullables until a concrete value is left. A null at any layer gives an
// empty RuntimeObject, which callers test through its object pointer.
RuntimeObject ToRuntime(const TypeDescriptor& t, const void* obj) {
    if (obj == nullptr) return {};
    switch (t.kind) {
    case TypeKind::RecordRef: {
        const void* p = t.get(obj);
        return p ? RecordAtRuntime(*t.inner, p) : RuntimeObject{};
    }
    case TypeKind::Nullable: {
        const void* p = t.get(obj);
        return p ? ToRuntime(*t.inner, p) : RuntimeObject{};
    }
    case TypeKind::Record:
        return RecordAtRuntime(t, obj);
    default:
        return {&t, obj};
    }
}

Boxed DecodeValue(const Value& value, const TypeDescriptor& t, EncoderRepository& repository,
                  IOverrideMethods& overrides) {
    // The reference is unwrapped before the override lookup, so overrides are found under the
    // record's own type and the Boxed result names the record, not the reference.
    if (t.kind == TypeKind::RecordRef) return DecodeValue(value, *t.inner, repository, overrides);
    if (auto decode = overrides.TryGetOverrideDecodeMethod(t.type)) {
        std::shared_ptr<void> made = (*decode)(value);
        // An override may return null; the type is then left null as well, so an absent result
        // looks the same from each branch.
        return {made, made ? &t : nullptr};
    }
    if (t.kind == TypeKind::Record) {
        DecodedRecord decoded = repository.GetObjectEncoder(t).Decode(value);
        if (!decoded.object) return {};
        // The type comes from the decoded record, not from t, as it may be another class than the
        // one asked for; RecordFromBoxed relies on it when it upcasts.
        return {std::move(decoded.object), decoded.type->descriptor};
    }
    const IEncoder* encoder = repository.Get(t);
    // DecodeInto fills an existing instance, so a type that cannot be created is refused just like
    // one with no encoder.
    if (encoder == nullptr || t.create == nullptr) throw JsonException(kNoEncoderFound);
    std::shared_ptr<void> made = t.create();
    encoder->DecodeInto(value, made.get());
    return {std::move(made), &t};
}

} // namespace Detail

// ---- Json ---------------------------------------------------------------------------------------

Json::Json(EncoderRepository& encoderRepository, IOverrideMethods& overrideMethods)
    : encoderRepository_(encoderRepository), overrideMethods_(overrideMethods) {}

std::string Json::Encode(const TypeDescriptor& t, const void* obj, bool prettyPrint, int indent) {
    return JsonText::Write(EncodeObjectIntermediate(t, obj), prettyPrint, indent);
}

// The override is looked up by run-time type, so one registered for a base class is not used for
// an object of a derived class. An absent object becomes a null Value before any override is
// asked.
Value Json::EncodeObjectIntermediate(const TypeDescriptor& t, const void* obj) {
    Detail::RuntimeObject runtime = Detail::ToRuntime(t, obj);
    if (runtime.object == nullptr) return Value();
    if (auto encode = overrideMethods_.TryGetOverrideEncodeMethod(runtime.type->type))
        return (*encode)(runtime.object);
    if (runtime.type->kind == TypeKind::Record) {
        // The encoder asked is the one of the first class up the chain without its own type id;
        // having none, it writes "_type_" exactly when the run-time class has an id.
        ObjectEncoder& encoder = encoderRepository_.GetObjectEncoder(*runtime.type);
        return encoder.EncodeTopLevel(runtime.object);
    }
    const IEncoder* encoder = encoderRepository_.Get(*runtime.type);
    if (encoder == nullptr) throw JsonException(kNoEncoderFound);
    return encoder->EncodeAt(runtime.object);
}

Boxed Json::Decode(std::string_view s, const TypeDescriptor& t) {
    std::optional<Value> table = JsonText::Read(s);
    // No value from the reader and a JSON null both end as an empty Boxed, and a decode override
    // is not consulted for them.
    if (!table || table->IsNull()) return {};
    return Detail::DecodeValue(*table, t, encoderRepository_, overrideMethods_);
}

// ---- PartialSerialization -------------------------------------------------------------------------

PartialSerialization::PartialSerialization(EncoderRepository& encoderRepository,
                                           IOverrideMethods& overrideMethods)
    : encoderRepository_(encoderRepository), overrideMethods_(overrideMethods) {}

Boxed PartialSerialization::HashtableToObject(const TypeDescriptor& t, const Value& obj) {
    if (obj.IsNull()) return {};
    return Detail::DecodeValue(obj, t, encoderRepository_, overrideMethods_);
}

// Fills an existing record from a table. Unlike the other conversions it asks no override, and an
// absent object is an error because there is nothing to write to.
void PartialSerialization::ApplyHashtableToObject(const TypeDescriptor& t, void* obj,
                                                  const Hashtable& hashtable) {
    Detail::RuntimeObject runtime = Detail::ToRuntime(t, obj);
    if (runtime.object == nullptr)
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    if (runtime.type->kind != TypeKind::Record) throw JsonException(kNoEncoderFound);
    ObjectEncoder& encoder = encoderRepository_.GetObjectEncoder(*runtime.type);
    const RecordInfo* record = runtime.type->record ? runtime.type->record() : nullptr;
    if (record == nullptr) throw JsonException(kNoEncoderFound);
    // ToRuntime hands back a const pointer, but the caller passed obj as writable.
    void* target = const_cast<void*>(runtime.object);
    if (record->clone == nullptr || record->moveAssign == nullptr) {
        encoder.ApplyTable(hashtable, target);
        return;
    }
    // Outside data that fails part-way must not leave a half-overwritten record: fill a copy and
    // put it in place only when the whole table applied.
    std::shared_ptr<void> copy = record->clone(target);
    // If this throws, moveAssign is never reached, so the target is untouched and the copy is
    // released on the way out.
    encoder.ApplyTable(hashtable, copy.get());
    record->moveAssign(target, copy.get());
}

// Follows the same steps as EncodeObjectIntermediate, except that a record goes through Encode
// instead of EncodeTopLevel.
Value PartialSerialization::ObjectToHashtable(const TypeDescriptor& t, const void* obj) {
    Detail::RuntimeObject runtime = Detail::ToRuntime(t, obj);
    if (runtime.object == nullptr) return Value();
    if (auto encode = overrideMethods_.TryGetOverrideEncodeMethod(runtime.type->type))
        return (*encode)(runtime.object);
    if (runtime.type->kind == TypeKind::Record)
        return encoderRepository_.GetObjectEncoder(*runtime.type).Encode(runtime.object);
    const IEncoder* encoder = encoderRepository_.Get(*runtime.type);
    if (encoder == nullptr) throw JsonException(kNoEncoderFound);
    return encoder->EncodeAt(runtime.object);
}

} // namespace KorvaneModules::JSON

// ---- facade ------------------------------------------------------------------------------------

namespace {
// Member order matters: json and partialSerialization keep references to the first two members, so
// those must be built before them and destroyed after them.
struct Shared {
    KorvaneModules::JSON::EncoderRepository encoderRepository;
    KorvaneModules::JSON::OverrideMethods overrideMethods;
    KorvaneModules::JSON::Json json{encoderRepository, overrideMethods};
    KorvaneModules::JSON::PartialSerialization partialSerialization{encoderRepository, overrideMethods};
};
Shared& GetShared() {
    // Built on first use, which the language makes safe across threads, so the accessors below may
    // be called from any of them without prior set-up.
    static Shared shared;
    return shared;
}
} // namespace

// The id must come from JsonText::CurrentThreadId, which numbers threads from 1 as they first ask;
// an operating system thread id would not match. -1 means no main thread is set.
void JsonSerializer::SetMainThreadId(int threadId) {
    KorvaneModules::JSON::JsonText::SetMainThreadId(threadId);
}

KorvaneModules::JSON::Boxed JsonSerializer::Decode(const KorvaneModules::JSON::TypeDescriptor& objType,
                                                   std::string_view json) {
    return GetJson().Decode(json, objType);
}

// Replaces the earlier container as a whole, without merging, so it must hold every override still
// wanted. Passing null removes them all.
void JsonSerializer::RegisterOverrideEncoders(
    std::shared_ptr<const KorvaneModules::JSON::IOverrideMethodsContainer> container) {
    GetOverrideMethods().RegisterMethods(std::move(container));
}

void JsonSerializer::EnsureCache() {
    GetEncoderRepository().GetTypeInfoCache().EnsureJsonTypeAttributeCache();
}

KorvaneModules::JSON::EncoderRepository& JsonSerializer::GetEncoderRepository() {
    return GetShared().encoderRepository;
}
KorvaneModules::JSON::IOverrideMethods& JsonSerializer::GetOverrideMethods() {
    return GetShared().overrideMethods;
}
KorvaneModules::JSON::IJson& JsonSerializer::GetJson() {
    return GetShared().json;
}
KorvaneModules::JSON::IPartialSerialization& JsonSerializer::GetPartialSerialization() {
    return GetShared().partialSerialization;
}
