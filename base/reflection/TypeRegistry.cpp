/*
 * Stores one handle per C++ type and answers reflection queries by walking the links between
 * handles. Registration goes through Entry, which finds or creates the handle, and Register, which
 * fills it in; a handle can thus be referenced as a base or parameter before its type is
 * registered. Queries then follow baseType_ and interfaces_ upwards from a type. Access to a
 * member of an object first converts the object's address to the declaring type and then calls the
 * function stored at registration. The registry's constructor sets up the System types first,
 * because later registrations take their default bases from them.
 */
#include "base/reflection/TypeRegistry.h"

#include "platform/engine/player/RunState.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace KorvaneModules::ReflectionUtilities {

namespace {

const std::string VersionParts = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Cuts at the last dot: "System.Collections.Generic.List`1" gives the namespace
// "System.Collections.Generic" and the name "List`1". The input must not be the same string as ns,
// because it is read again after ns has been written.
void SplitFullName(const std::string& fullName, std::string& ns, std::string& name) {
    const auto dot = fullName.rfind('.');
    if (dot == std::string::npos) {
        ns.clear();
        name = fullName;
    } else {
        ns = fullName.substr(0, dot);
        name = fullName.substr(dot + 1);
    }
}

// Stored accessors take an untyped pointer and rely on it being the address of the declaring type.
// With several bases that address can differ from the object's own, so it has to be computed by
// CastTo and not passed straight through.
void* OwnerAddress(const ObjectRef& obj, const MemberInfo& member, bool isStatic) {
    if (isStatic) return nullptr;
    // CastTo also answers null for an empty reference, so this test comes first to keep a missing
    // object apart from one of the wrong type.
    if (obj.IsNull())
        throw System::NullReferenceException("Non-static member '" + member.Name() + "' needs an object");
    void* self = obj.CastTo(member.DeclaringType());
    if (self == nullptr)
        throw System::InvalidCastException("Object of type " + obj.GetType()->FullName() +
                                           " has no member '" + member.Name() + "' of " +
                                           member.DeclaringType()->FullName());
    return self;
}

} // namespace

// Always throws. It sits outside the unnamed namespace so that code in other files can call it.
void ThrowArgumentCount(std::size_t given, std::size_t wanted) {
    throw System::ArgumentException("Parameter count mismatch: " + std::to_string(given) + " given, " +
                                    std::to_string(wanted) + " expected.");
}

// ---- ObjectRef ------------------------------------------------------------------------------

bool ObjectRef::IsInstanceOf(const TypeInfo* type) const {
    // An empty reference is an instance of nothing, not even of System.Object, since the cast
    // gives null for it.
    return CastTo(type) != nullptr;
}

void* ObjectRef::CastTo(const TypeInfo* target) const {
    if (!pointer_ || type_ == nullptr || target == nullptr) return nullptr;
    return type_->CastTo(pointer_.get(), target);
}

void* ObjectRef::CastToTypeId(const std::type_info& target) const {
    if (!pointer_ || type_ == nullptr) return nullptr;
    // An exact match needs no registry lookup and no address adjustment.
    if (type_->TypeId() && *type_->TypeId() == std::type_index(target)) return pointer_.get();
    // Uses Find and not Entry, so that asking about an unknown type does not create a handle for
    // it. A type without a handle cannot be among the registered bases, so null is the right
    // answer.
    const TypeInfo* targetInfo = type_->Registry().Find(target);
    return targetInfo == nullptr ? nullptr : type_->CastTo(pointer_.get(), targetInfo);
}

// ---- Members ---------------------------------------------------------------------------------

bool MemberInfo::MatchesFlags(BindingFlags flags) const {
    // One flag from each half is needed. A private static member needs NonPublic and Static;
    // Public alone selects nothing, because neither scope flag is set.
    const bool visibility =
        isPublic_ ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    const bool scope =
        isStatic_ ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
    return visibility && scope;
}

ObjectRef FieldInfo::GetValue(const ObjectRef& obj) const {
    return getter_(OwnerAddress(obj, *this, isStatic_));
}

void FieldInfo::SetValue(const ObjectRef& obj, const ObjectRef& value) const {
    // Checked before the owner is resolved, so a read-only field reports this error even when obj
    // is null.
    if (!setter_) throw System::ArgumentException("Field '" + name_ + "' is read-only");
    setter_(OwnerAddress(obj, *this, isStatic_), value);
}

ObjectRef PropertyInfo::GetValue(const ObjectRef& obj) const {
    if (!getter_) throw System::ArgumentException("Property get method not found.");
    return getter_(OwnerAddress(obj, *this, isStatic_));
}

void PropertyInfo::SetValue(const ObjectRef& obj, const ObjectRef& value) const {
    if (!setter_) throw System::ArgumentException("Property set method not found.");
    setter_(OwnerAddress(obj, *this, isStatic_), value);
}

ObjectRef MethodInfo::Invoke(const ObjectRef& obj, const std::vector<ObjectRef>& parameters) const {
    // The owner is resolved before the invoker runs, so a null or foreign object is reported ahead
    // of any problem with the parameters.
    return invoker_(OwnerAddress(obj, *this, isStatic_), parameters);
}

ObjectRef ConstructorInfo::Invoke(const std::vector<ObjectRef>& parameters) const {
    return factory_(parameters);
}

// ---- TypeInfo --------------------------------------------------------------------------------

std::string TypeInfo::FullName() const {
    // A nested type is spelled through its outer type, and its own namespace_ is not used.
    // FullNameIs compares piece by piece in the same format, so the two must change together.
    if (declaringType_ != nullptr) return declaringType_->FullName() + "+" + name_;
    std::string head = namespace_.empty() ? name_ : namespace_ + "." + name_;
    // Only a closed generic type lists its arguments: a list of System.Int32 reads
    // "System.Collections.Generic.List`1[System.Int32]", while the definition ends at "List`1".
    if (genericDefinition_ != nullptr && !genericArguments_.empty()) {
        head += "[";
        for (std::size_t i = 0; i < genericArguments_.size(); ++i) {
            if (i > 0) head += ",";
            head += genericArguments_[i]->FullName();
        }
        head += "]";
    }
    return head;
}

ObjectRef TypeInfo::MakeList(const std::vector<ObjectRef>& elements) const {
    if (!makeList_) throw System::InvalidOperationException(FullName() + " is not a list type");
    return makeList_(elements);
}

std::vector<const TypeInfo*> TypeInfo::DeclaredInterfaces() const {
    std::vector<const TypeInfo*> result;
    for (const BaseLink& link : interfaces_)
        result.push_back(link.type);
    return result;
}

std::vector<const TypeInfo*> TypeInfo::GetInterfaces() const {
    std::vector<const TypeInfo*> result;
    std::vector<const TypeInfo*> pending;
    // Queues the type's own interfaces first, then those of each base class, nearest base first.
    for (const TypeInfo* t = this; t != nullptr; t = t->baseType_)
        for (const BaseLink& link : t->interfaces_)
            pending.push_back(link.type);
    while (!pending.empty()) {
        const TypeInfo* next = pending.front();
        pending.erase(pending.begin());
        // The result doubles as the visited set, so shared interfaces appear once and the loop
        // ends. If a class declares IRead and IWrite, its base declares IWrite too, and IRead
        // extends IClose, the queue starts as IRead, IWrite, IWrite and the result is IRead,
        // IWrite, IClose.
        if (std::find(result.begin(), result.end(), next) != result.end()) continue;
        result.push_back(next);
        for (const BaseLink& link : next->interfaces_)
            pending.push_back(link.type);
    }
    return result;
}

bool TypeInfo::IsSubclassOf(const TypeInfo* other) const {
    // The relation is strict: a type is not a subclass of itself. Interfaces are not considered
    // here.
    if (other == nullptr || other == this) return false;
    for (const TypeInfo* t = baseType_; t != nullptr; t = t->baseType_)
        if (t == other) return true;
    return false;
}

bool TypeInfo::ImplementsInterface(const TypeInfo* interfaceType) const {
    const auto all = GetInterfaces();
    return std::find(all.begin(), all.end(), interfaceType) != all.end();
}

bool TypeInfo::IsAssignableFrom(const TypeInfo* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    // Interfaces may have no base class, so the walk in IsSubclassOf could miss the root type; it
    // is accepted here directly.
    if (this == registry_->ObjectType()) return true;
    if (IsInterface()) return other->ImplementsInterface(this);
    return other->IsSubclassOf(this);
}

std::vector<Attribute> TypeInfo::GetAttributes(bool inherit) const {
    // The type's own attributes come first and are kept whether or not they are inheritable; bases
    // follow from the nearest outwards. A caller that takes the first match therefore gets the
    // most derived one. Repeats are not removed.
    std::vector<Attribute> result = attributes_;
    if (!inherit) return result;
    for (const TypeInfo* t = baseType_; t != nullptr; t = t->baseType_)
        for (const Attribute& a : t->attributes_)
            if (a.AttributeType == nullptr || a.AttributeType->IsInheritedAttribute()) result.push_back(a);
    return result;
}

bool TypeInfo::HasAttributeOfExactType(const TypeInfo* attributeType, bool inherit) const {
    for (const Attribute& a : GetAttributes(inherit))
        if (a.AttributeType == attributeType) return true;
    return false;
}

namespace {

// The member vectors are private to TypeInfo, so its methods pass in a small accessor that can
// reach them.
template <class Member>
std::vector<const Member*> Select(const TypeInfo* type, BindingFlags flags,
                                  const std::vector<std::unique_ptr<Member>>& (*membersOf)(const TypeInfo*)) {
    std::vector<const Member*> result;
    // Declared members must precede inherited ones, because SelectOne lets the first match win. A
    // base member with the same name is not dropped from the list.
    for (const auto& m : membersOf(type))
        if (m->MatchesFlags(flags)) result.push_back(m.get());
    // Inherited: public instance members only (what is not private in the base stays visible).
    for (const TypeInfo* t = type->BaseType(); t != nullptr; t = t->BaseType())
        for (const auto& m : membersOf(t))
            if (!m->IsStatic() && m->IsPublic() && m->MatchesFlags(flags)) result.push_back(m.get());
    return result;
}

template <class Member>
const Member* SelectOne(const std::vector<const Member*>& members, const std::string& name) {
    const Member* found = nullptr;
    for (const Member* m : members) {
        if (m->Name() != name) continue;
        // Only a second match in the same declaring type is ambiguous. If a derived class has one
        // Run and its base has two, the derived one is returned; if only the base has them, this
        // throws.
        if (found != nullptr && found->DeclaringType() == m->DeclaringType())
            throw System::InvalidOperationException("Ambiguous match found for '" + name + "'.");
        if (found == nullptr) found = m;
    }
    return found;
}

} // namespace

std::vector<const ConstructorInfo*> TypeInfo::GetConstructors(BindingFlags flags) const {
    std::vector<const ConstructorInfo*> result;
    // Constructors are not inherited, so this looks at the type alone and does not go through
    // Select. They count as instance members: without the Instance flag the result is empty.
    for (const auto& c : constructors_) {
        const bool visible =
            c->IsPublic() ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
        if (visible && HasFlag(flags, BindingFlags::Instance)) result.push_back(c.get());
    }
    return result;
}

std::vector<const FieldInfo*> TypeInfo::GetFields(BindingFlags flags) const {
    // The template argument has to be written out, because it cannot be deduced from a lambda that
    // still has to convert to a function pointer.
    return Select<FieldInfo>(
        this, flags,
        [](const TypeInfo* t) -> const std::vector<std::unique_ptr<FieldInfo>>& { return t->fields_; });
}

std::vector<const PropertyInfo*> TypeInfo::GetProperties(BindingFlags flags) const {
    return Select<PropertyInfo>(this, flags,
                                [](const TypeInfo* t) -> const std::vector<std::unique_ptr<PropertyInfo>>& {
                                    return t->properties_;
                                });
}

std::vector<const MethodInfo*> TypeInfo::GetMethods(BindingFlags flags) const {
    return Select<MethodInfo>(
        this, flags,
        [](const TypeInfo* t) -> const std::vector<std::unique_ptr<MethodInfo>>& { return t->methods_; });
}

const FieldInfo* TypeInfo::GetField(const std::string& name, BindingFlags flags) const {
    return SelectOne(GetFields(flags), name);
}

const PropertyInfo* TypeInfo::GetProperty(const std::string& name, BindingFlags flags) const {
    return SelectOne(GetProperties(flags), name);
}

const MethodInfo* TypeInfo::GetMethod(const std::string& name, BindingFlags flags) const {
    // The flags filter before names are compared, so a public and a private method of one name
    // clash when both visibilities are requested, but not under Public alone.
    return SelectOne(GetMethods(flags), name);
}

ObjectRef TypeInfo::CreateInstance() const {
    // Takes the first match in registration order and does not look at its visibility.
    for (const auto& c : constructors_)
        if (c->Parameters().empty()) return c->Invoke({});
    throw System::InvalidOperationException("No parameterless constructor registered for " + FullName());
}

void* TypeInfo::CastTo(void* object, const TypeInfo* target) const {
    if (object == nullptr || target == nullptr) return nullptr;
    // The System.Object handle stands for a placeholder struct that no registered class derives
    // from in C++, so there is no address to adjust and the object's own is returned.
    if (target == this || target == registry_->ObjectType()) return object;
    // Each step converts the address to the base before asking the base to go on. Register sets a
    // default base without an upcast function, and such a link is not followed.
    if (baseType_ != nullptr && baseUpcast_ != nullptr)
        if (void* p = baseType_->CastTo(baseUpcast_(object), target)) return p;
    // Interfaces are tried after the base chain, depth first, and the first path that reaches the
    // target decides the address.
    for (const BaseLink& link : interfaces_)
        if (void* p = link.type->CastTo(link.upcast(object), target)) return p;
    return nullptr;
}

// ---- AssemblyInfo ----------------------------------------------------------------------------

std::string AssemblyInfo::SimpleName() const {
    // Without a comma, find returns npos and substr keeps the whole text.
    return fullName_.substr(0, fullName_.find(','));
}

const TypeInfo* AssemblyBuilder::GenericDefinition(const std::string& fullName, int arity, bool isInterface) {
    TypeInfo* info = registry_->RegisterGenericDefinition(assembly_, fullName, arity);
    // The registration leaves the kind at its default, Class. It must be changed for
    // IsAssignableFrom to take the interface route.
    if (isInterface) info->kind_ = TypeKind::Interface;
    return info;
}

// ---- TypeRegistry ----------------------------------------------------------------------------

TypeRegistry::TypeRegistry() {
    AssemblyBuilder system = Assembly("System");
    systemAssembly_ = const_cast<AssemblyInfo*>(system.Info());
    // Local types give the root handles type ids that no code outside this constructor can name,
    // so they cannot collide with a user's type.
    struct Object {};
    struct ValueType {};
    struct EnumBase {};
    TypeInfo* object = Register(typeid(Object), systemAssembly_, "System.Object", TypeKind::Class);
    // Must be set before further classes are registered, since Register copies it into them as
    // their base.
    objectType_ = object;
    // Has to exist before the first struct below: Register finds it by name, and would otherwise
    // give the struct a null base.
    TypeInfo* valueType = Register(typeid(ValueType), systemAssembly_, "System.ValueType", TypeKind::Class);
    valueType->isAbstract_ = true;
    TypeInfo* enumType = Register(typeid(EnumBase), systemAssembly_, "System.Enum", TypeKind::Class);
    enumType->isAbstract_ = true;
    // Registration as a class made System.Object the base; enums need System.ValueType in between.
    enumType->baseType_ = valueType;
    system.Class<std::string>("System.String").Sealed();
    system.Struct<bool>("System.Boolean");
    system.Struct<std::int32_t>("System.Int32");
    system.Struct<std::uint32_t>("System.UInt32");
    system.Struct<std::int64_t>("System.Int64");
    system.Struct<std::uint64_t>("System.UInt64");
    system.Struct<std::int16_t>("System.Int16");
    system.Struct<std::uint16_t>("System.UInt16");
    system.Struct<std::int8_t>("System.SByte");
    system.Struct<std::uint8_t>("System.Byte");
    system.Struct<float>("System.Single");
    system.Struct<double>("System.Double");
    // These entries already exist, so Entry just looks them up. The kind is changed last because
    // Register seals a Struct but not a Primitive.
    for (TypeInfo* t : {Entry(typeid(bool)), Entry(typeid(std::int32_t)), Entry(typeid(std::uint32_t)),
                        Entry(typeid(std::int64_t)), Entry(typeid(std::uint64_t)),
                        Entry(typeid(std::int16_t)), Entry(typeid(std::uint16_t)), Entry(typeid(std::int8_t)),
                        Entry(typeid(std::uint8_t)), Entry(typeid(float)), Entry(typeid(double))})
        t->kind_ = TypeKind::Primitive;
    // FinishList links closed list types to this definition, so it must exist before the first of
    // them is completed.
    listDefinition_ = RegisterGenericDefinition(systemAssembly_, "System.Collections.Generic.List`1", 1);
}

TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Default() {
    // Kept for the run: a second run in one process registers its own types, as a new process
    // would, and does not find the types that the first run's composers registered.
    return Engine::RunState::Get<TypeRegistry>();
}

AssemblyBuilder TypeRegistry::Assembly(const std::string& name) {
    const std::string fullName = name.find(',') == std::string::npos ? name + VersionParts : name;
    // Asking again for a known name gives a builder on the same module, so its types can be
    // registered from several places.
    for (const auto& a : assemblies_)
        if (a->fullName_ == fullName) return AssemblyBuilder(*this, a.get());
    auto assembly = std::make_unique<AssemblyInfo>();
    assembly->fullName_ = fullName;
    // The raw pointer has to be taken before the move below empties the local owner.
    assemblyOrder_.push_back(assembly.get());
    assemblies_.push_back(std::move(assembly));
    return AssemblyBuilder(*this, assemblies_.back().get());
}

TypeInfo* TypeRegistry::NewInfo() {
    // The TypeInfo constructor is private, which std::make_unique cannot reach. Holding each
    // handle by pointer keeps its address fixed while the vector grows.
    types_.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(this)));
    return types_.back().get();
}

TypeInfo* TypeRegistry::Entry(const std::type_index& typeId) {
    auto it = byId_.find(typeId);
    if (it != byId_.end()) return it->second;
    // First mention of the type: a placeholder is made, and Register later fills in this same
    // object, so pointers handed out earlier stay valid.
    TypeInfo* info = NewInfo();
    info->typeId_ = typeId;
    // Until registered, a type is only known by its C++ spelling; this reaches messages only.
    info->name_ = std::string("<unregistered ") + typeId.name() + ">";
    byId_.emplace(typeId, info);
    return info;
}

TypeInfo* TypeRegistry::Entry(const std::type_info& typeId) {
    // A shortcut keyed by the address of the type_info object. One type may have several such
    // objects, for instance across shared libraries; a new address falls through to the lookup by
    // type_index and ends at the same handle.
    if (const auto it = byAddress_.find(&typeId); it != byAddress_.end()) return it->second;
    TypeInfo* info = Entry(std::type_index(typeId));
    byAddress_.emplace(&typeId, info);
    return info;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& typeId) const {
    if (const auto it = byAddress_.find(&typeId); it != byAddress_.end()) return it->second;
    return Find(std::type_index(typeId));
}

const TypeInfo* TypeRegistry::Find(const std::type_index& typeId) const {
    auto it = byId_.find(typeId);
    // The handle found may still be a placeholder; callers that need a registered type have to
    // check IsRegistered().
    return it == byId_.end() ? nullptr : it->second;
}

namespace {

// Whether the type's full name is `text`, without spelling the name of every type the search
// passes (each boot looks up thousands of names among thousands of types): most differ in their
// last characters. A closed generic type is spelled out.
bool FullNameIs(const TypeInfo& type, std::string_view text) {
    if (type.GenericTypeDefinition() != nullptr && !type.IsGenericTypeDefinition() &&
        !type.GenericArguments().empty())
        return type.FullName() == text;
    const std::string& name = type.Name();
    // Works from the end of the text. For "Ns.Outer+Inner" the name Inner is cut off, leaving
    // "Ns.Outer+"; the '+' is checked, and "Ns.Outer" is then compared with the outer type in the
    // same way.
    if (!text.ends_with(name)) return false;
    text.remove_suffix(name.size());
    if (const TypeInfo* outer = type.DeclaringType())
        return text.ends_with('+') && FullNameIs(*outer, text.substr(0, text.size() - 1));
    // Nothing may be left over here, or a type Foo without a namespace would also match "BigFoo".
    if (type.Namespace().empty()) return text.empty();
    return text.ends_with('.') && text.substr(0, text.size() - 1) == type.Namespace();
}

} // namespace

const TypeInfo* TypeRegistry::FindByFullName(const std::string& fullName) const {
    // Scans in order of creation, and the first match wins. Placeholders are skipped.
    for (const auto& t : types_)
        if (t->IsRegistered() && FullNameIs(*t, fullName)) return t.get();
    return nullptr;
}

TypeInfo* TypeRegistry::Register(const std::type_index& typeId, AssemblyInfo* assembly,
                                 const std::string& fullName, TypeKind kind) {
    TypeInfo* info = Entry(typeId);
    // A second registration changes nothing and returns null, so the caller must check the result
    // before using it.
    if (info->isRegistered_) return nullptr;
    info->isRegistered_ = true;
    SplitFullName(fullName, info->namespace_, info->name_);
    info->assembly_ = assembly;
    info->kind_ = kind;
    // An interface matches none of these cases, so its base stays null.
    if (kind == TypeKind::Class || kind == TypeKind::Delegate) info->baseType_ = objectType_;
    if (kind == TypeKind::Struct || kind == TypeKind::Primitive)
        info->baseType_ = FindByFullName("System.ValueType");
    if (kind == TypeKind::Enum) info->baseType_ = FindByFullName("System.Enum");
    if (kind == TypeKind::Enum || kind == TypeKind::Struct) info->isSealed_ = true;
    assembly->types_.push_back(info);
    return info;
}

TypeInfo* TypeRegistry::RegisterGenericDefinition(AssemblyInfo* assembly, const std::string& fullName,
                                                  int arity) {
    // A definition has no C++ type, so it bypasses Entry and cannot be found by type id, only by
    // name. Each call makes a new handle.
    TypeInfo* info = NewInfo();
    info->isRegistered_ = true;
    SplitFullName(fullName, info->namespace_, info->name_);
    info->assembly_ = assembly;
    info->isGenericDefinition_ = true;
    info->genericArity_ = arity;
    info->baseType_ = objectType_;
    assembly->types_.push_back(info);
    return info;
}

// Completes the handle of a closed list type. It is not added to the types of the System assembly,
// so listing that assembly does not show it, though FindByFullName can find it.
void TypeRegistry::FinishList(TypeInfo* info, const TypeInfo* element) {
    info->isRegistered_ = true;
    info->namespace_ = "System.Collections.Generic";
    info->name_ = "List`1";
    info->assembly_ = systemAssembly_;
    info->kind_ = TypeKind::Class;
    info->baseType_ = objectType_;
    info->elementType_ = element;
    info->genericDefinition_ = listDefinition_;
    // The name is the same as the definition's; this argument is what makes the two full names
    // differ.
    info->genericArguments_ = {element};
    info->genericArity_ = 1;
}

} // namespace KorvaneModules::ReflectionUtilities
