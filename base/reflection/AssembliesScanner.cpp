/*
 * Finds assemblies, types and members that match a query object. The retriever lists the
 * assemblies of a registry, the determiner decides by name which of them a query covers, and the
 * scanner applies the remaining rules and wraps the hits for the caller. Types and methods can
 * also come from a type cache, in which case the determiner checks the assembly of each candidate
 * instead. The scanner passes each result's work to an Enumerable as a lambda that holds its own
 * copies of the query and the shared helpers, so it does not refer back to the scanner.
 */
#include "base/reflection/AssembliesScanner.h"

#include "base/reflection/Type.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::ReflectionUtilities {

namespace {

// The closing comma ends the simple name in an assembly's full name, so this prefix cannot also
// match the "-Editor" assembly.
const std::string MainPrefix = std::string(GameAssemblySimpleName) + ",";
const std::string EditorPrefix = std::string(GameAssemblySimpleName) + "-Editor,";
const std::string PackagePrefix = KorvanePackagePrefix;

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix simply compares unequal; compare does not throw for it, as
    // position 0 is valid even in an empty string.
    return text.compare(0, prefix.size(), prefix) == 0;
}

enum class Kind { Runtime, Editor, RuntimeTests, EditorTests };

// Classifies a package assembly by the dotted parts of its simple name: "a.b.c" is Runtime,
// "a.b.c.editor" is Editor, "a.b.c.tests" is RuntimeTests and "a.b.c.editor.tests" is EditorTests.
// The comparison is case-sensitive, and for five parts only the last one is looked at.
bool MatchesKind(const std::string& fullName, Kind kind) {
    const std::string simple = fullName.substr(0, fullName.find(','));
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = simple.find('.', start);
        parts.push_back(simple.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // A name with too few or too many parts throws instead of counting as no match, which ends the
    // query that met it.
    if (parts.size() < 3 || parts.size() > 5)
        throw System::Exception("Wrong number of components for assembly " + fullName);
    switch (kind) {
    case Kind::Runtime:
        return parts.size() == 3;
    case Kind::Editor:
        return parts.size() == 4 && parts[3] == "editor";
    case Kind::RuntimeTests:
        return parts.size() == 4 && parts[3] == "tests";
    case Kind::EditorTests:
        return parts.size() == 5 && parts[4] == "tests";
    }
    return false;
}

// Expands a filter into the kinds it covers; a package assembly needs to match just one of them. A
// value outside the enum throws, but MatchesMultiFilter gets here only for package assemblies, so
// other names never trigger it.
std::vector<Kind> KindsOf(AssemblyFilter filter) {
    switch (filter) {
    case AssemblyFilter::Runtime:
        return {Kind::Runtime};
    case AssemblyFilter::Editor:
        return {Kind::Editor};
    case AssemblyFilter::Production:
        return {Kind::Runtime, Kind::Editor};
    case AssemblyFilter::RuntimeTests:
        return {Kind::RuntimeTests};
    case AssemblyFilter::EditorTests:
        return {Kind::EditorTests};
    case AssemblyFilter::Tests:
        return {Kind::RuntimeTests, Kind::EditorTests};
    case AssemblyFilter::All:
        return {Kind::Runtime, Kind::Editor, Kind::RuntimeTests, Kind::EditorTests};
    }
    throw System::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter "
        "'assemblyFilter')\nActual value was " +
        std::to_string(static_cast<int>(filter)) + ".");
}

// An empty wanted list accepts everything. Attributes are matched by the identity of their
// TypeInfo, so an attribute whose type derives from a wanted one does not count.
bool HasAllAttributes(const std::vector<Attribute>& applied, const std::vector<const TypeInfo*>& wanted) {
    for (const TypeInfo* w : wanted) {
        const bool found = std::any_of(applied.begin(), applied.end(),
                                       [w](const Attribute& a) { return a.AttributeType == w; });
        if (!found) return false;
    }
    return true;
}

// Steps 2 to 7 of a type query, on one type.
bool PassesTypeRules(const TypeInfo* t, const TypeQueryObject& q) {
    const BindingFlags flags = q.BindingFlags;
    if (!q.CanBeAbstract && t->IsAbstract() && !t->IsInterface()) {
        // A type that is both abstract and static survives when Static is asked for, even if
        // abstract types are not wanted. Interfaces are left to the next rule, so CanBeAbstract
        // has no say over them.
        const bool keepStatic = HasFlag(flags, BindingFlags::Static) && t->IsStatic();
        if (!keepStatic) return false;
    }
    if (!q.CanBeInterface && t->IsInterface()) return false;
    // The visibility flags restrict only when exactly one of them is set; with both or neither, no
    // type is dropped here. The static and instance pair below works the same way.
    const bool isPublic = HasFlag(flags, BindingFlags::Public),
               isNonPublic = HasFlag(flags, BindingFlags::NonPublic);
    if (isPublic && !isNonPublic && !(t->IsPublic() || t->IsNestedPublic())) return false;
    // NonPublic alone keeps only top-level types that are not public: nested types drop out
    // whatever their visibility, while Public alone does accept nested public ones.
    if (isNonPublic && !isPublic && (t->IsNested() || t->IsPublic())) return false;
    const bool isStatic = HasFlag(flags, BindingFlags::Static),
               isInstance = HasFlag(flags, BindingFlags::Instance);
    if (isStatic && !isInstance && !t->IsStatic()) return false;
    if (isInstance && !isStatic && t->IsStatic()) return false;
    if (!HasAllAttributes(t->GetAttributes(true), q.HasAttributes)) return false;
    if (q.InheritsFrom != nullptr && !t->IsSubclassOf(q.InheritsFrom)) return false;
    for (const TypeInfo* i : q.ImplementsInterfaces)
        if (!t->ImplementsInterface(i)) return false;
    return true;
}

// Applies the binding flags to methods that come from the cache, which is asked by attribute only
// and knows nothing of the flags. As with types, a pair of flags restricts only when one of the
// two is set.
bool PassesMethodRules(const MethodInfo* m, BindingFlags flags) {
    const bool isPublic = HasFlag(flags, BindingFlags::Public),
               isNonPublic = HasFlag(flags, BindingFlags::NonPublic);
    if (isPublic && !isNonPublic && !m->IsPublic()) return false;
    if (isNonPublic && !isPublic && m->IsPublic()) return false;
    const bool isStatic = HasFlag(flags, BindingFlags::Static),
               isInstance = HasFlag(flags, BindingFlags::Instance);
    if (isStatic && !isInstance && !m->IsStatic()) return false;
    if (isInstance && !isStatic && m->IsStatic()) return false;
    return true;
}

// Keeps the order of first appearance. The search is linear, so the cost grows with the square of
// the number of hits.
template <class T> void AppendUnique(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

// ---- Retriever and determiner ------------------------------------------------------------------

std::vector<std::shared_ptr<IAssembly>> AssembliesRetriever::GetAllAssemblies() const {
    // A null registry means the default one, looked up at each call and not when the retriever is
    // made.
    const TypeRegistry& registry = registry_ != nullptr ? *registry_ : TypeRegistry::Default();
    std::vector<std::shared_ptr<IAssembly>> result;
    for (const AssemblyInfo* a : registry.Assemblies())
        result.push_back(std::make_shared<Assembly>(a));
    return result;
}

std::vector<std::shared_ptr<IAssembly>>
AssemblyTypeDeterminer::GetAssemblies(const AssemblyQueryObject& queryObject,
                                      const std::vector<std::shared_ptr<IAssembly>>& assemblies) const {
    std::vector<std::shared_ptr<IAssembly>> result;
    for (const auto& a : assemblies)
        if (MatchesMultiFilter(a->Name(), queryObject)) result.push_back(a);
    return result;
}

// Decides in a fixed order: the game's own assemblies by prefix, then names outside the packages
// by IncludeNonKorvaneAssemblies, then package assemblies by kind. The name must carry the comma
// after its simple name, or the game prefixes cannot match.
bool AssemblyTypeDeterminer::MatchesMultiFilter(const std::string& assemblyName,
                                                const AssemblyQueryObject& queryObject) const {
    // An unnamed assembly is refused even when other assemblies are to be included.
    if (assemblyName.empty()) return false;
    const AssemblyFilter filter = queryObject.AssemblyFilter;
    const bool runtimeSide = filter == AssemblyFilter::Runtime || filter == AssemblyFilter::Production ||
                             filter == AssemblyFilter::All;
    const bool editorSide = filter == AssemblyFilter::Editor || filter == AssemblyFilter::Production ||
                            filter == AssemblyFilter::All;
    // A game assembly that the filter does not cover is not rejected here; it goes on to the
    // checks below like any other name.
    if ((runtimeSide && StartsWith(assemblyName, MainPrefix)) ||
        (editorSide && StartsWith(assemblyName, EditorPrefix)))
        return true;
    // This must come before the kinds are tried, because MatchesKind throws on names that lack the
    // package layout.
    if (!IsKorvanePackageAssembly(assemblyName)) return queryObject.IncludeNonKorvaneAssemblies;
    for (Kind kind : KindsOf(filter))
        if (MatchesKind(assemblyName, kind)) return true;
    return false;
}

bool AssemblyTypeDeterminer::IsKorvanePackageAssembly(const std::string& assemblyName) const {
    return StartsWith(assemblyName, PackagePrefix);
}

// ---- Scanner ---------------------------------------------------------------------------------

AssembliesScanner::AssembliesScanner(std::shared_ptr<ITypeCache> typeCache,
                                     std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer,
                                     std::shared_ptr<IAssembliesRetriever> assembliesRetriever)
    : typeCache_(std::move(typeCache)), assemblyTypeDeterminer_(std::move(assemblyTypeDeterminer)),
      assembliesRetriever_(std::move(assembliesRetriever)) {}

Enumerable<std::shared_ptr<IType>> AssembliesScanner::GetTypes(const TypeQueryObject& typeQueryObject) const {
    // The lambda captures these copies rather than the scanner, so the result can outlive it. The
    // TypeInfo pointers inside the query are copied as plain pointers and must stay valid.
    auto cache = typeCache_;
    auto determiner = assemblyTypeDeterminer_;
    auto retriever = assembliesRetriever_;
    TypeQueryObject q = typeQueryObject;
    return Enumerable<std::shared_ptr<IType>>([cache, determiner, retriever, q] {
        std::vector<std::shared_ptr<IType>> result;
        // The cache is looked up by base type, interface or attribute, so a query that names none
        // of them has to walk the assemblies.
        const bool useCache = cache && (q.InheritsFrom != nullptr || !q.ImplementsInterfaces.empty() ||
                                        !q.HasAttributes.empty());
        if (!useCache) {
            for (const auto& assembly : determiner->GetAssemblies(q, retriever->GetAllAssemblies()))
                for (const TypeInfo* t : assembly->RealTypes())
                    if (PassesTypeRules(t, q)) result.push_back(std::make_shared<Type>(t));
            return result;
        }
        std::vector<const TypeInfo*> gathered;
        // The cache does not know the query's assembly filter, so each candidate's assembly is
        // checked here. A type without an assembly is dropped, and the retriever is not asked on
        // this path.
        auto keep = [&](const std::vector<const TypeInfo*>& batch) {
            for (const TypeInfo* t : batch)
                if (t->Assembly() != nullptr && determiner->MatchesMultiFilter(t->Assembly()->FullName(), q))
                    gathered.push_back(t);
        };
        // The batches form a union, wider than the query. With attribute A and interface I, a type
        // that has only A is gathered too and is rejected later by PassesTypeRules, while a type
        // with both is gathered twice and kept once.
        for (const TypeInfo* a : q.HasAttributes)
            keep(cache->GetTypesWithAttribute(a));
        for (const TypeInfo* i : q.ImplementsInterfaces)
            keep(cache->GetTypesDerivedFrom(i));
        if (q.InheritsFrom != nullptr) keep(cache->GetTypesDerivedFrom(q.InheritsFrom));
        std::vector<const TypeInfo*> unique;
        for (const TypeInfo* t : gathered)
            if (PassesTypeRules(t, q)) AppendUnique(unique, t);
        // Wrapping comes after the duplicates are removed: every make_shared yields a new address,
        // so wrappers of the same type would not compare equal.
        for (const TypeInfo* t : unique)
            result.push_back(std::make_shared<Type>(t));
        return result;
    });
}

Enumerable<std::shared_ptr<IMethod>> AssembliesScanner::GetMethods(const QueryObject& queryObject) const {
    auto cache = typeCache_;
    auto determiner = assemblyTypeDeterminer_;
    auto retriever = assembliesRetriever_;
    QueryObject q = queryObject;
    return Enumerable<std::shared_ptr<IMethod>>([cache, determiner, retriever, q] {
        std::vector<std::shared_ptr<IMethod>> result;
        // Without a cache every type of the matching assemblies is walked, and the binding flags
        // are handed to the type's own GetMethods.
        if (!cache) {
            for (const auto& assembly : determiner->GetAssemblies(q, retriever->GetAllAssemblies()))
                for (const TypeInfo* t : assembly->RealTypes())
                    for (const MethodInfo* m : t->GetMethods(q.BindingFlags))
                        if (HasAllAttributes(m->Attributes(), q.HasAttributes))
                            result.push_back(std::make_shared<Method>(m));
            return result;
        }
        std::vector<const MethodInfo*> unique;
        // A method carrying two wanted attributes turns up in both lookups and is kept once; one
        // carrying only the first is found but fails HasAllAttributes.
        for (const TypeInfo* a : q.HasAttributes)
            for (const MethodInfo* m : cache->GetMethodsWithAttribute(a)) {
                const AssemblyInfo* assembly = m->DeclaringType()->Assembly();
                // Methods whose declaring type has no assembly cannot be matched by name and are
                // skipped.
                if (assembly == nullptr || !determiner->MatchesMultiFilter(assembly->FullName(), q)) continue;
                if (HasAllAttributes(m->Attributes(), q.HasAttributes) &&
                    PassesMethodRules(m, q.BindingFlags))
                    AppendUnique(unique, m);
            }
        for (const MethodInfo* m : unique)
            result.push_back(std::make_shared<Method>(m));
        return result;
    });
}

// Properties do not go through the cache, so each query walks all types of the matching
// assemblies, even when it names attributes.
Enumerable<std::shared_ptr<IProperty>>
AssembliesScanner::GetProperties(const QueryObject& queryObject) const {
    auto determiner = assemblyTypeDeterminer_;
    auto retriever = assembliesRetriever_;
    QueryObject q = queryObject;
    return Enumerable<std::shared_ptr<IProperty>>([determiner, retriever, q] {
        std::vector<std::shared_ptr<IProperty>> result;
        for (const auto& assembly : determiner->GetAssemblies(q, retriever->GetAllAssemblies()))
            for (const TypeInfo* t : assembly->RealTypes())
                for (const PropertyInfo* p : t->GetProperties(q.BindingFlags))
                    if (HasAllAttributes(p->Attributes(), q.HasAttributes))
                        result.push_back(std::make_shared<Property>(p));
        return result;
    });
}

// Works as GetProperties does, with a full walk and no use of the cache.
Enumerable<std::shared_ptr<IField>> AssembliesScanner::GetFields(const QueryObject& queryObject) const {
    auto determiner = assemblyTypeDeterminer_;
    auto retriever = assembliesRetriever_;
    QueryObject q = queryObject;
    return Enumerable<std::shared_ptr<IField>>([determiner, retriever, q] {
        std::vector<std::shared_ptr<IField>> result;
        for (const auto& assembly : determiner->GetAssemblies(q, retriever->GetAllAssemblies()))
            for (const TypeInfo* t : assembly->RealTypes())
                for (const FieldInfo* f : t->GetFields(q.BindingFlags))
                    if (HasAllAttributes(f->Attributes(), q.HasAttributes))
                        result.push_back(std::make_shared<Field>(f));
        return result;
    });
}

Enumerable<std::shared_ptr<IAssembly>> AssembliesScanner::GetAssemblies(AssemblyFilter assemblyFilter,
                                                                        bool packageAssembliesOnly) const {
    QueryObject q;
    q.AssemblyFilter = assemblyFilter;
    // The local query ends with this call, which works because the other overload copies it before
    // building its lambda.
    return GetAssemblies(q, packageAssembliesOnly);
}

Enumerable<std::shared_ptr<IAssembly>>
AssembliesScanner::GetAssemblies(const AssemblyQueryObject& queryObject, bool packageAssembliesOnly) const {
    auto determiner = assemblyTypeDeterminer_;
    auto retriever = assembliesRetriever_;
    AssemblyQueryObject q = queryObject;
    return Enumerable<std::shared_ptr<IAssembly>>([determiner, retriever, q, packageAssembliesOnly] {
        std::vector<std::shared_ptr<IAssembly>> result;
        for (const auto& a : retriever->GetAllAssemblies()) {
            if (!determiner->MatchesMultiFilter(a->Name(), q)) continue;
            // Applied on top of the filter, this drops the game's own assemblies and any others
            // let in by IncludeNonKorvaneAssemblies. It tests the prefix directly, so a different
            // determiner cannot change what counts as a package here.
            if (packageAssembliesOnly && !StartsWith(a->Name(), PackagePrefix)) continue;
            result.push_back(a);
        }
        return result;
    });
}

// The null cache makes GetTypes and GetMethods take their full walk. The registry is used through
// a plain pointer whenever assemblies are listed, so one passed in must outlive the scanner and
// the results it hands out; null selects the default registry.
std::shared_ptr<IAssembliesScanner> RuntimeAssembliesScannerFactory::Create(const TypeRegistry* registry) {
    return std::make_shared<AssembliesScanner>(nullptr, std::make_shared<AssemblyTypeDeterminer>(),
                                               std::make_shared<AssembliesRetriever>(registry));
}

} // namespace KorvaneModules::ReflectionUtilities
