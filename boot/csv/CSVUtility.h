/*
 * Turns pointers to members into the column table that the CSV reader and writer work from. A
 * record type's CSVProperties() calls Column for each member, which records the member's type and
 * two accessors that work on an untyped record pointer. Values pass through those accessors as
 * std::any, boxed by Box and unpacked by Unbox, so the two must agree on the type held inside.
 */
#pragma once

#include "boot/csv/Property.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cxxabi.h>
#include <optional>
#include <string_view>
#include <type_traits>

namespace KorvaneModules::CSV {

// Specialise for an enumeration that a record uses as a column:
//   template <> struct CSVEnumNames<Fruit> {
//       static constexpr std::string_view TypeName = "Fruit";
//       static constexpr std::array Values = {std::pair{Fruit::Apple, std::string_view("Apple")}, ...};
//   };
template <class E> struct CSVEnumNames;

// The name a type goes by in error messages; specialise for a type the fallback spells badly.
template <class M> struct CSVTypeName {
    static std::string Get() {
        int status = 0;
        // __cxa_demangle returns a buffer from malloc, or null on failure, in which case the raw
        // typeid name is used. The text is copied into name before the buffer is freed, and free
        // accepts null.
        char* demangled = abi::__cxa_demangle(typeid(M).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled != nullptr ? demangled : typeid(M).name();
        std::free(demangled);
        return name;
    }
};
template <> struct CSVTypeName<std::string> {
    static std::string Get() { return "std::string"; }
};
template <> struct CSVTypeName<std::int32_t> {
    static std::string Get() { return "std::int32_t"; }
};
template <> struct CSVTypeName<bool> {
    static std::string Get() { return "bool"; }
};
template <> struct CSVTypeName<std::vector<std::string>> {
    static std::string Get() { return "std::vector<std::string>"; }
};
// The name is built from the inner type's own entry, so an optional std::int32_t reads as
// "std::optional<std::int32_t>".
template <class M> struct CSVTypeName<std::optional<M>> {
    static std::string Get() { return "std::optional<" + CSVTypeName<M>::Get() + ">"; }
};

namespace Detail {

template <class M> struct IsOptional : std::false_type {};
template <class M> struct IsOptional<std::optional<M>> : std::true_type {};

// Built on first use and kept for the rest of the program, since CSVType holds only a plain
// pointer to it.
template <class E> const CSVEnumDescription& EnumDescriptionOf() {
    static const CSVEnumDescription description = [] {
        CSVEnumDescription built{std::string(CSVEnumNames<E>::TypeName), {}};
        for (const auto& [value, name] : CSVEnumNames<E>::Values)
            built.Values.emplace_back(static_cast<std::int64_t>(value), std::string(name));
        // The sort is stable, so names that share a value keep their listed order: (2, B), (0, A),
        // (2, C) becomes (0, A), (2, B), (2, C).
        std::stable_sort(built.Values.begin(), built.Values.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return built;
    }();
    return description;
}

template <class M>
constexpr bool IsStringSequence =
    !std::is_same_v<M, std::string> && std::is_convertible_v<const M&, std::vector<std::string>>;

template <class M> CSVType TypeOf() {
    CSVType type{typeid(M), CSVTypeName<M>::Get(), nullptr, IsStringSequence<M>};
    // The branch must be decided at compile time: EnumDescriptionOf needs a CSVEnumNames
    // specialisation, which other types lack. For them Enum stays null.
    if constexpr (std::is_enum_v<M>) type.Enum = &EnumDescriptionOf<M>();
    return type;
}

// Enumerations travel as their value, text sequences as a vector of texts.
template <class M> std::any Box(const M& value) {
    if constexpr (std::is_enum_v<M>)
        return static_cast<std::int64_t>(value);
    else if constexpr (IsStringSequence<M>)
        return std::vector<std::string>(value);
    else
        return value;
}

// The any must hold exactly the expected type, as any_cast converts nothing: a std::int64_t
// offered to a std::int32_t member throws std::bad_any_cast.
template <class M> M Unbox(std::any&& value) {
    if constexpr (std::is_enum_v<M>)
        return static_cast<M>(std::any_cast<std::int64_t>(value));
    else
        return std::any_cast<M&&>(std::move(value));
}

} // namespace Detail

// One row of a record type's column table.
template <class T, class M> PropertyInfo Column(M T::*member, CSVParamAttribute attribute) {
    // The accessors capture the pointer to member and no object, so one table serves all records
    // of type T. The caller must pass a pointer to a real T, because the cast from void* checks
    // nothing.
    PropertyInfo info{std::move(attribute), Detail::TypeOf<M>(), false, {}, {}, {}};
    if constexpr (Detail::IsOptional<M>::value) {
        using U = typename M::value_type;
        info.IsNullable = true;
        info.UnderlyingType = Detail::TypeOf<U>();
        info.Get = [member](const void* obj) -> std::any {
            const M& value = static_cast<const T*>(obj)->*member;
            return value.has_value() ? Detail::Box<U>(*value) : std::any{};
        };
        // An empty any clears the member. It has to be tested first, because Unbox would throw on
        // it.
        info.Set = [member](void* obj, std::any value) {
            M& slot = static_cast<T*>(obj)->*member;
            if (value.has_value())
                slot = Detail::Unbox<U>(std::move(value));
            else
                slot.reset();
        };
    } else {
        info.Get = [member](const void* obj) -> std::any {
            return Detail::Box<M>(static_cast<const T*>(obj)->*member);
        };
        // A plain member has no absent state, so an empty any ends in std::bad_any_cast here.
        info.Set = [member](void* obj, std::any value) {
            static_cast<T*>(obj)->*member = Detail::Unbox<M>(std::move(value));
        };
    }
    return info;
}

class CSVUtility {
public:
    // A record type lists its columns, in its own member order, in a static CSVProperties().
    template <class T> static std::vector<PropertyInfo> GetCSVProperties() { return T::CSVProperties(); }
};

} // namespace KorvaneModules::CSV
