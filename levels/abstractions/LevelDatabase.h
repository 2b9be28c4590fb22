/*
 * Defines how levels are reached: a database is registered, a getter finds it by id, the database
 * gives a proxy for an index, and the proxy describes the level and loads its asset on request.
 * Typed templates on the proxy convert the results of its untyped virtual calls. One class serves
 * both registration and lookup, and a second getter can be wrapped around it.
 */
#pragma once

#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace BoardEngine {
class ILevelAsset;
}

namespace KorvaneModules::LevelAbstractions {

class ILevelLocationData {
public:
    virtual ~ILevelLocationData() = default;
    // Returned by reference, so an implementation has to store the string; one built inside the
    // call would dangle.
    virtual const std::string& Identifier() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::int32_t Revision() const = 0;
};

// Plain holder of values fixed at construction. The references it returns last only as long as the
// object does.
class LevelLocationData final : public ILevelLocationData {
public:
    LevelLocationData(std::string identifier, std::string name, std::int32_t revision)
        : identifier_(std::move(identifier)), name_(std::move(name)), revision_(revision) {}
    const std::string& Identifier() const override { return identifier_; }
    const std::string& Name() const override { return name_; }
    std::int32_t Revision() const override { return revision_; }

private:
    std::string identifier_;
    std::string name_;
    std::int32_t revision_;
};

class ILevelProxy {
public:
    virtual ~ILevelProxy() = default;
    virtual std::string ContentHash() const = 0;
    virtual std::int32_t Index() const = 0;
    virtual std::int32_t HumanNumber() const = 0;
    virtual std::string LevelAssetName() const = 0;
    virtual std::string LevelType() const = 0;
    virtual std::string Difficulty() const = 0;
    virtual std::string TrackId() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual bool HasTutorial() const = 0;
    virtual std::shared_ptr<ILevelLocationData> LocationData() const = 0;
    // Not const, unlike the queries above, so a caller needs a mutable proxy to load the asset.
    virtual std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() = 0;
    // The value of the enumeration the caller names, as its underlying integer.
    virtual std::int32_t GetLevelEnumValue(std::type_index enumType) const = 0;

    // Calls LoadLevelAsset each time and gives null when the asset is missing or not a T.
    // ILevelAsset is only declared in this header, so code using this template must include its
    // definition for the cast to compile.
    template <class T> std::shared_ptr<T> GetLevelAsset() {
        return std::dynamic_pointer_cast<T>(LoadLevelAsset());
    }
    // The type passed along tells the implementation which enumeration is meant. The cast checks
    // nothing: 2 becomes the enumerator of E with value 2, and a number E does not list passes
    // through unnamed.
    template <class E> E GetLevelEnum() const { return static_cast<E>(GetLevelEnumValue(typeid(E))); }
};

class ILevelDatabase {
public:
    virtual ~ILevelDatabase() = default;
    virtual std::string Id() const = 0;
    virtual std::int32_t NumAvailableLevels() const = 0;
    virtual std::shared_ptr<ILevelProxy> GetProxy(std::int32_t index) = 0;
};

class ILevelDatabaseGetter {
public:
    virtual ~ILevelDatabaseGetter() = default;
    // Raises a key-not-found error for an id that no database has.
    virtual std::shared_ptr<ILevelDatabase> Get(const std::string& levelDatabaseId) = 0;
};

// Kept apart from the getter so that code which adds databases need not be able to look them up,
// and the reverse.
class ILevelDatabaseRegistry {
public:
    virtual ~ILevelDatabaseRegistry() = default;
    virtual void Register(std::shared_ptr<ILevelDatabase> levelDatabase) = 0;
};

// Takes no id, so callers need not know which database holds the main levels.
class IMainLevelsDatabaseGetter {
public:
    virtual ~IMainLevelsDatabaseGetter() = default;
    virtual std::shared_ptr<ILevelDatabase> Get() = 0;
};

// Both interfaces work on the same list, so a database can be found as soon as it is registered.
class LevelDatabaseGetter final : public ILevelDatabaseGetter, public ILevelDatabaseRegistry {
public:
    void Register(std::shared_ptr<ILevelDatabase> levelDatabase) override;
    std::shared_ptr<ILevelDatabase> Get(const std::string& levelDatabaseId) override;

private:
    // In order of registration. The shared pointers keep the databases alive as long as this
    // object, as there is no way to take one out.
    std::vector<std::shared_ptr<ILevelDatabase>> databases_;
};

// Keeps overrides for the tools; lookups go to the inner getter unchanged.
class LevelDatabaseGetterIdOverrider final : public ILevelDatabaseGetter {
public:
    // The inner getter must not be null, because Get calls it without a check. Errors it raises
    // for unknown ids pass straight through.
    explicit LevelDatabaseGetterIdOverrider(std::shared_ptr<ILevelDatabaseGetter> levelDatabaseGetter)
        : levelDatabaseGetter_(std::move(levelDatabaseGetter)) {}
    std::shared_ptr<ILevelDatabase> Get(const std::string& levelDatabaseId) override {
        return levelDatabaseGetter_->Get(levelDatabaseId);
    }
    // A second override for the same targetId replaces the first.
    void OverrideId(const std::string& targetId, const std::string& newId) {
        overrideMap_.insert_or_assign(targetId, newId);
    }
    void Clear() { overrideMap_.clear(); }

private:
    std::shared_ptr<ILevelDatabaseGetter> levelDatabaseGetter_;
    System::OrderedMap<std::string, std::string> overrideMap_;
};

} // namespace KorvaneModules::LevelAbstractions
