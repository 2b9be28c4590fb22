/*
 * Wraps the registry's raw type, member and assembly handles in objects that implement the
 * reflection interfaces. Each wrapper holds one handle and forwards to it; where an answer is
 * itself a type, member or assembly, a new wrapper is made around that handle, so callers walk
 * from type to member to attribute type without touching the raw classes. Wrappers are not cached,
 * so asking twice gives two different shared pointers: compare them with IsEqual or Equals, which
 * look at the handle, not by pointer.
 */
#include "base/reflection/Type.h"

#include "platform/system/Exceptions.h"

#include <functional>

namespace KorvaneModules::ReflectionUtilities {

namespace {

// Gives one wrapper per attribute in the order applied. Two attributes of the same type give two
// entries, separate objects that still compare equal because they share a handle.
std::vector<std::shared_ptr<IType>> WrapAttributeTypes(const std::vector<Attribute>& attributes) {
    std::vector<std::shared_ptr<IType>> result;
    for (const Attribute& a : attributes)
        result.push_back(std::make_shared<Type>(a.AttributeType));
    return result;
}

// Gives the comparisons access to the other wrapper's handle. A different kind of wrapper raises
// an invalid-cast error instead of counting as unequal, so comparing a Type with a Method throws;
// collections that mix kinds must not rely on Equals returning false.
template <class Wrapper> const Wrapper& SameClass(const IAttributeTarget& other) {
    const auto* same = dynamic_cast<const Wrapper*>(&other);
    if (same == nullptr)
        throw System::InvalidCastException("Unable to cast object to the wrapper's own class.");
    return *same;
}

// Hashes the handle's address, the same thing Equals compares, so equal wrappers always hash
// alike. A null handle gives 0.
template <class Handle> std::size_t HashOf(const Handle* handle) {
    return handle == nullptr ? 0 : std::hash<const void*>()(handle);
}

} // namespace

// Defined here so that the GetAttributes template in the header can raise the error without
// including the exception classes. With equal attributes X and X on one type, the first is stored
// and the second ends up here.
void ThrowDuplicateAttributeKey() {
    throw System::ArgumentException("An item with the same key has already been added.");
}

// ---- Type ------------------------------------------------------------------------------------

std::vector<Attribute> Type::Attributes() const {
    // The true asks for inherited attributes too, which AttributeTypes then reports as well.
    return type_->GetAttributes(true);
}
std::vector<std::shared_ptr<IType>> Type::AttributeTypes() const {
    return WrapAttributeTypes(Attributes());
}
std::string Type::Name() const {
    return type_->Name();
}

std::vector<std::shared_ptr<IType>> Type::ImplementedInterfaces() const {
    std::vector<std::shared_ptr<IType>> result;
    for (const TypeInfo* i : type_->GetInterfaces())
        result.push_back(std::make_shared<Type>(i));
    return result;
}

std::shared_ptr<IType> Type::Parent() const {
    return type_->BaseType() == nullptr ? nullptr : std::make_shared<Type>(type_->BaseType());
}

std::vector<std::shared_ptr<IMethod>> Type::Methods() const {
    std::vector<std::shared_ptr<IMethod>> result;
    // The value-initialised flags are Default (0), not AllMembers (60); which members that selects
    // is decided by TypeInfo. Properties, Fields and the lookups by name alone pass the same
    // value.
    for (const auto* m : type_->GetMethods(BindingFlags()))
        result.push_back(std::make_shared<Method>(m));
    return result;
}

std::vector<std::shared_ptr<IProperty>> Type::Properties() const {
    std::vector<std::shared_ptr<IProperty>> result;
    for (const auto* p : type_->GetProperties(BindingFlags()))
        result.push_back(std::make_shared<Property>(p));
    return result;
}

std::vector<std::shared_ptr<IField>> Type::Fields() const {
    std::vector<std::shared_ptr<IField>> result;
    for (const auto* f : type_->GetFields(BindingFlags()))
        result.push_back(std::make_shared<Field>(f));
    return result;
}

std::shared_ptr<IAssembly> Type::Assembly() const {
    // The qualified name is needed because inside this class plain Assembly means the member
    // function. A type without an assembly gives null, not a wrapper around null.
    return type_->Assembly() == nullptr ? nullptr
                                        : std::make_shared<ReflectionUtilities::Assembly>(type_->Assembly());
}

std::shared_ptr<IMethod> Type::GetMethod(const std::string& methodName) const {
    return GetMethod(methodName, BindingFlags());
}
std::shared_ptr<IMethod> Type::GetMethod(const std::string& methodName,
                                         ReflectionUtilities::BindingFlags bindingFlags) const {
    const auto* m = type_->GetMethod(methodName, bindingFlags);
    // A failed lookup comes back as a null pointer, so callers test the result itself; GetField
    // and GetProperty do the same.
    return m == nullptr ? nullptr : std::make_shared<Method>(m);
}
std::shared_ptr<IField> Type::GetField(const std::string& fieldName) const {
    return GetField(fieldName, BindingFlags());
}
std::shared_ptr<IField> Type::GetField(const std::string& fieldName,
                                       ReflectionUtilities::BindingFlags bindingFlags) const {
    const auto* f = type_->GetField(fieldName, bindingFlags);
    return f == nullptr ? nullptr : std::make_shared<Field>(f);
}
std::shared_ptr<IProperty> Type::GetProperty(const std::string& propertyName) const {
    return GetProperty(propertyName, BindingFlags());
}
std::shared_ptr<IProperty> Type::GetProperty(const std::string& propertyName,
                                             ReflectionUtilities::BindingFlags bindingFlags) const {
    const auto* p = type_->GetProperty(propertyName, bindingFlags);
    return p == nullptr ? nullptr : std::make_shared<Property>(p);
}

bool Type::IsEqual(const IType& otherType) const {
    return SameClass<Type>(otherType).type_ == type_;
}
bool Type::Equals(const IAttributeTarget& other) const {
    return SameClass<Type>(other).type_ == type_;
}
std::size_t Type::GetHashCode() const {
    return HashOf(type_);
}
std::string Type::ToString() const {
    // Equals, GetHashCode and ToString accept a null handle, here giving an empty string; the
    // forwarding methods dereference it and need a real one.
    return type_ == nullptr ? "" : type_->FullName();
}

// ---- Method, Property, Field -------------------------------------------------------------------

std::vector<Attribute> Method::Attributes() const {
    return methodInfo_->Attributes();
}
std::vector<std::shared_ptr<IType>> Method::AttributeTypes() const {
    return WrapAttributeTypes(Attributes());
}
std::shared_ptr<IType> Method::Type() const {
    // Qualified because plain Type names this very method inside the class.
    return std::make_shared<ReflectionUtilities::Type>(methodInfo_->DeclaringType());
}
std::string Method::Name() const {
    return methodInfo_->Name();
}
ObjectRef Method::Invoke(const ObjectRef& obj, const std::vector<ObjectRef>& parameters) const {
    // Arguments go through unchecked and nothing is caught, so an error raised by the call reaches
    // the caller.
    return methodInfo_->Invoke(obj, parameters);
}
bool Method::Equals(const IAttributeTarget& other) const {
    return SameClass<Method>(other).methodInfo_ == methodInfo_;
}
std::size_t Method::GetHashCode() const {
    return HashOf(methodInfo_);
}
std::string Method::ToString() const {
    return methodInfo_ == nullptr ? "" : methodInfo_->Name();
}

std::vector<Attribute> Property::Attributes() const {
    return propertyInfo_->Attributes();
}
std::vector<std::shared_ptr<IType>> Property::AttributeTypes() const {
    return WrapAttributeTypes(Attributes());
}
void Property::SetValue(const ObjectRef& obj, const ObjectRef& value) const {
    propertyInfo_->SetValue(obj, value);
}
ObjectRef Property::GetValue(const ObjectRef& obj) const {
    return propertyInfo_->GetValue(obj);
}
std::string Property::Name() const {
    return propertyInfo_->Name();
}
bool Property::Equals(const IAttributeTarget& other) const {
    return SameClass<Property>(other).propertyInfo_ == propertyInfo_;
}
std::size_t Property::GetHashCode() const {
    return HashOf(propertyInfo_);
}
std::string Property::ToString() const {
    // Type's full name, a space, then the member name: a property Health of type Game.Stat reads
    // "Game.Stat Health". Field uses the same form, while Method gives its name alone.
    return propertyInfo_ == nullptr ? ""
                                    : propertyInfo_->PropertyType()->FullName() + " " + propertyInfo_->Name();
}

std::vector<Attribute> Field::Attributes() const {
    return fieldInfo_->Attributes();
}
std::vector<std::shared_ptr<IType>> Field::AttributeTypes() const {
    return WrapAttributeTypes(Attributes());
}
void Field::SetValue(const ObjectRef& obj, const ObjectRef& value) const {
    fieldInfo_->SetValue(obj, value);
}
ObjectRef Field::GetValue(const ObjectRef& obj) const {
    return fieldInfo_->GetValue(obj);
}
std::string Field::Name() const {
    return fieldInfo_->Name();
}
bool Field::Equals(const IAttributeTarget& other) const {
    return SameClass<Field>(other).fieldInfo_ == fieldInfo_;
}
std::size_t Field::GetHashCode() const {
    return HashOf(fieldInfo_);
}
std::string Field::ToString() const {
    return fieldInfo_ == nullptr ? "" : fieldInfo_->FieldType()->FullName() + " " + fieldInfo_->Name();
}

// ---- Assembly --------------------------------------------------------------------------------

Enumerable<std::shared_ptr<IType>> Assembly::Types() const {
    // The handle is copied so that the lambda does not capture this: the sequence may outlive the
    // wrapper, though the AssemblyInfo must still exist whenever it is enumerated.
    const AssemblyInfo* assembly = assembly_;
    return Enumerable<std::shared_ptr<IType>>([assembly] {
        std::vector<std::shared_ptr<IType>> result;
        // Runs at each enumeration, so types are listed afresh and wrapped anew every time.
        for (const TypeInfo* t : assembly->Types())
            result.push_back(std::make_shared<Type>(t));
        return result;
    });
}
std::vector<const TypeInfo*> Assembly::RealTypes() const {
    // Unlike Types, this asks the assembly at once and returns a fixed list of bare handles.
    return assembly_->Types();
}
std::string Assembly::Name() const {
    return assembly_->FullName();
}

} // namespace KorvaneModules::ReflectionUtilities
