#pragma once

#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Generic helpers over lists, dictionaries and sequences. A random source is anything with
// `int Range(int minInclusive, int maxExclusive)`.
class CollectionExtensions {
public:
    // The source of the shuffles that take none: one over the engine's global generator, made
    // on first use.
    static KorvaneModules::Random::EngineRandom& DefaultRandom() {
        static KorvaneModules::Random::EngineRandom defaultRandom;
        return defaultRandom;
    }

    template <class T> static void Shuffle(std::vector<T>& list) { Shuffle(list, DefaultRandom()); }

    template <class T> static void ShuffleNoSameIndices(std::vector<T>& list) {
        ShuffleNoSameIndices(list, DefaultRandom());
    }

    template <class T, class Random> static void Shuffle(std::vector<T>& list, Random& random) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            Swap(list, i, random.Range(i, count));
        }
    }

    // With two or more elements no element stays where it was.
    template <class T, class Random> static void ShuffleNoSameIndices(std::vector<T>& list, Random& random) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            Swap(list, i, random.Range(i + 1, count));
        }
    }

    template <class T> static const T& First(const std::vector<T>& list) {
        if (list.empty()) {
            throw System::ArgumentOutOfRangeException("index");
        }
        return list[0];
    }

    template <class T> static const T& Last(const std::vector<T>& list) {
        if (list.empty()) {
            throw System::InvalidOperationException("Trying to call Last on an empty collection.");
        }
        return list.back();
    }

    template <class Dict, class Key>
    static typename Dict::mapped_type GetValueOrDefault(const Dict& dict, const Key& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Dict::mapped_type() : it->second;
    }

    // Wraps on overflow, as the 32-bit counters it is used for always did.
    template <class Dict, class Key>
    static void IncreaseSafely(Dict& dict, const Key& key, std::int32_t byAmount) {
        auto it = dict.find(key);
        if (it == dict.end()) {
            dict.emplace(key, byAmount);
        } else {
            it->second = static_cast<std::int32_t>(static_cast<std::uint32_t>(it->second) +
                                                   static_cast<std::uint32_t>(byAmount));
        }
    }

    // By element; the int form below wins for lists of int.
    template <class T>
        requires(!std::is_same_v<T, int>)
    static void Swap(std::vector<T>& list, const T& element0, const T& element1) {
        auto i0 = std::find(list.begin(), list.end(), element0);
        auto i1 = std::find(list.begin(), list.end(), element1);
        if (i0 == list.end() || i1 == list.end()) return;
        T first = *i0;
        T second = *i1;
        *i0 = std::move(second);
        *i1 = std::move(first);
    }

    template <class T> static void Swap(std::vector<T>& list, int index0, int index1) {
        using std::swap;
        swap(list.at(static_cast<std::size_t>(index0)), list.at(static_cast<std::size_t>(index1)));
    }

    template <class T, class Pred> static std::vector<T> Filter(const std::vector<T>& list, Pred method) {
        std::vector<T> out;
        for (const auto& item : list) {
            if (method(item)) out.push_back(item);
        }
        return out;
    }

    // Keeps the held elements some new element matches (in their order), appends the new ones
    // that match nothing (in newList order) and drops the rest.
    template <class T, class Compare>
    static void AddNewAndPruneOld(std::vector<T>& current, const std::vector<T>& newList,
                                  Compare compareFunc) {
        std::vector<T> candidates = current;
        for (const auto& n : newList) {
            auto match =
                std::find_if(current.begin(), current.end(), [&](const T& x) { return compareFunc(x, n); });
            if (match != current.end()) {
                auto c = std::find(candidates.begin(), candidates.end(), *match);
                if (c != candidates.end()) candidates.erase(c);
            } else {
                current.push_back(n);
            }
        }
        for (const auto& stale : candidates) {
            auto it = std::find(current.begin(), current.end(), stale);
            if (it != current.end()) current.erase(it);
        }
    }

    // Always walks the whole sequence.
    template <class Seq> static int Count(const Seq& source) {
        int n = 0;
        for (auto it = std::begin(source); it != std::end(source); ++it)
            ++n;
        return n;
    }

    template <class T1, class Convert> static auto Map(const std::vector<T1>& list, Convert convert) {
        std::vector<std::decay_t<std::invoke_result_t<Convert&, const T1&>>> out;
        out.reserve(list.size());
        for (const auto& item : list)
            out.push_back(convert(item));
        return out;
    }

    // Lazily, the elements of `superset` for which no element of `subset` satisfies
    // comparer(item, s); `subset` is walked afresh for every element. The sequences are held by
    // reference and must outlive the walk.
    template <class Super, class Sub, class Compare> class ItemsNotIn {
    public:
        ItemsNotIn(const Super& superset, const Sub& subset, Compare comparer)
            : superset_(&superset), subset_(&subset), comparer_(std::move(comparer)) {}

        class Iterator {
        public:
            using SuperIt = decltype(std::begin(std::declval<const Super&>()));
            using value_type = std::decay_t<decltype(*std::declval<SuperIt>())>;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::input_iterator_tag;
            using reference = decltype(*std::declval<SuperIt>());
            using pointer = void;
            Iterator(const ItemsNotIn* owner, SuperIt it) : owner_(owner), it_(it) { Skip(); }
            decltype(auto) operator*() const { return *it_; }
            Iterator& operator++() {
                ++it_;
                Skip();
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const Iterator& other) const { return it_ == other.it_; }

        private:
            void Skip() {
                while (it_ != std::end(*owner_->superset_) && InSubset(*it_))
                    ++it_;
            }
            template <class Item> bool InSubset(const Item& item) const {
                for (const auto& s : *owner_->subset_) {
                    if (owner_->comparer_(item, s)) return true;
                }
                return false;
            }
            const ItemsNotIn* owner_;
            SuperIt it_;
        };

        Iterator begin() const { return Iterator(this, std::begin(*superset_)); }
        Iterator end() const { return Iterator(this, std::end(*superset_)); }

    private:
        const Super* superset_;
        const Sub* subset_;
        Compare comparer_;
    };

    template <class Super, class Sub, class Compare>
    static ItemsNotIn<Super, Sub, Compare> GetItemsNotIn(const Super& superset, const Sub& subset,
                                                         Compare comparer) {
        return ItemsNotIn<Super, Sub, Compare>(superset, subset, std::move(comparer));
    }

    // Names and values of the type's public constant fields, its own first and then those of
    // its bases. A constant of another type than V raises an invalid-cast error.
    template <class V>
    static void GetConstNamesAndValues(const KorvaneModules::ReflectionUtilities::TypeInfo* type,
                                       std::vector<std::string>& names, std::vector<V>& values) {
        names.clear();
        values.clear();
        for (const auto* field : PublicStaticFields(type)) {
            if (field->IsLiteral()) Append(*field, names, values);
        }
    }

    template <class T, class V>
    static void GetConstNamesAndValues(std::vector<std::string>& names, std::vector<V>& values) {
        GetConstNamesAndValues(KorvaneModules::ReflectionUtilities::TypeRegistry::Default().TypeOf<T>(),
                               names, values);
    }

    // The read-only (not constant) public static fields of T whose type is T itself, with their
    // current values.
    template <class T>
    static void GetStaticReadonlyNamesAndValues(std::vector<std::string>& names, std::vector<T>& values) {
        auto& registry = KorvaneModules::ReflectionUtilities::TypeRegistry::Default();
        const auto* type = registry.TypeOf<T>();
        names.clear();
        values.clear();
        for (const auto* field : PublicStaticFields(type)) {
            if (field->IsInitOnly() && !field->IsLiteral() && field->FieldType() == type)
                Append(*field, names, values);
        }
    }

    // The type's public text constants without the empty ones; a constant that is not text
    // raises an invalid-cast error.
    static std::vector<std::string>
    GetNonEmptyConstStringValues(const KorvaneModules::ReflectionUtilities::TypeInfo* type) {
        std::vector<std::string> names;
        std::vector<std::string> values;
        GetConstNamesAndValues(type, names, values);
        std::erase_if(values, [](const std::string& v) { return v.empty(); });
        return values;
    }

private:
    static std::vector<const KorvaneModules::ReflectionUtilities::FieldInfo*>
    PublicStaticFields(const KorvaneModules::ReflectionUtilities::TypeInfo* type) {
        using KorvaneModules::ReflectionUtilities::BindingFlags;
        std::vector<const KorvaneModules::ReflectionUtilities::FieldInfo*> fields;
        // The registry lists inherited instance members only, so the bases' statics are gathered here.
        for (const auto* t = type; t != nullptr; t = t->BaseType()) {
            for (const auto* field : t->GetFields(BindingFlags::Public | BindingFlags::Static)) {
                if (field->DeclaringType() == t) fields.push_back(field);
            }
        }
        return fields;
    }

    template <class V>
    static void Append(const KorvaneModules::ReflectionUtilities::FieldInfo& field,
                       std::vector<std::string>& names, std::vector<V>& values) {
        auto value = field.GetValue({}).template As<V>();
        if (!value) throw System::InvalidCastException("Specified cast is not valid.");
        names.push_back(field.Name());
        values.push_back(*value);
    }
};
