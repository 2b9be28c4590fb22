#pragma once

#include "base/logging/Log.h"
#include "base/reflection/Enumerable.h"
#include "foundation/runtime_tools/LogCategory.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Format.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane {

template <class T> using Enumerable = KorvaneModules::ReflectionUtilities::Enumerable<T>;

namespace MetaDataDetail {

template <class> inline constexpr bool AlwaysFalse = false;

// An item's text form: text itself, its ToString(), a ToString(item) found next to its type (the
// form for enumerations), or a number's invariant text.
template <class T> std::string ItemText(const T& item) {
    if constexpr (std::is_convertible_v<const T&, std::string>)
        return std::string(item);
    else if constexpr (requires { item.ToString(); })
        return std::string(item.ToString());
    else if constexpr (requires { ToString(item); })
        return std::string(ToString(item));
    else if constexpr (std::is_arithmetic_v<T>)
        return System::Format("{0}", item);
    else
        static_assert(AlwaysFalse<T>, "the item type needs a text form: ToString() or ToString(item)");
}

// The value as a T when it is one, otherwise null.
template <class T, class M> std::shared_ptr<T> As(const std::shared_ptr<M>& value) {
    if constexpr (std::is_same_v<T, M>)
        return value;
    else if constexpr (std::is_polymorphic_v<M> && std::is_polymorphic_v<T>)
        return std::dynamic_pointer_cast<T>(value);
    else
        return nullptr;
}

} // namespace MetaDataDetail

// Managers that keep one metadata asset per item, looked up by the item's text form. The typed
// forms cast what the untyped ones find: a present value of another type gives null silently.
template <class TItemType, class TMetaData> class IManagerWithMetaData {
public:
    virtual ~IManagerWithMetaData() = default;
    virtual std::shared_ptr<TMetaData> GetMetaData(const TItemType& item) = 0;
    virtual Enumerable<std::shared_ptr<TMetaData>> GetAllMetaData() = 0;

    template <class T> std::shared_ptr<T> GetMetaData(const TItemType& item) {
        return MetaDataDetail::As<T>(GetMetaData(item));
    }
    // Every cached value that is a T, in cache order.
    template <class T> Enumerable<std::shared_ptr<T>> GetAllMetaDataOf() {
        auto all = GetAllMetaData();
        return Enumerable<std::shared_ptr<T>>([all] {
            std::vector<std::shared_ptr<T>> result;
            for (const auto& value : all)
                if (auto typed = MetaDataDetail::As<T>(value)) result.push_back(std::move(typed));
            return result;
        });
    }
};

// Loads every TMetaData asset of its folder once, when made, and keeps them by asset name; a
// later asset of the same name replaces the earlier one. TMetaData is an engine asset type
// (Engine::Resources::LoadAll can load it, and it has name()).
//
// The folder is a project path containing "Resources/"; assets load from the part after the first
// "Resources/". It is given to the constructor because the loading runs there, where a C++ virtual
// call would not reach the derived manager.
template <class TItemType, class TMetaData>
class ManagerWithMetaData : public IManagerWithMetaData<TItemType, TMetaData> {
public:
    using IManagerWithMetaData<TItemType, TMetaData>::GetMetaData;

    int MetaDataCount() const { return static_cast<int>(cachedMetaDataPerItem_->size()); }

    // Null, with an Error line naming the item and the folder, when no asset has the item's name.
    std::shared_ptr<TMetaData> GetMetaData(const TItemType& item) final {
        const std::string key = MetaDataDetail::ItemText(item);
        auto found = cachedMetaDataPerItem_->find(key);
        if (found != cachedMetaDataPerItem_->end()) return found->second;
        KorvaneModules::KorvaneLogging::Log::Error(
            KorvaneModules::RuntimeTools::LogCategory::Instance(), [&] {
                return System::Format("No meta data asset found for '{0}' in folder '{1}'", key,
                                      metaDataAssetFolder_);
            });
        return nullptr;
    }

    Enumerable<std::shared_ptr<TMetaData>> GetAllMetaData() final {
        auto cache = cachedMetaDataPerItem_;
        return Enumerable<std::shared_ptr<TMetaData>>([cache] {
            std::vector<std::shared_ptr<TMetaData>> result;
            for (const auto& entry : *cache)
                result.push_back(entry.second);
            return result;
        });
    }

protected:
    explicit ManagerWithMetaData(std::string metaDataAssetFolder)
        : cachedMetaDataPerItem_(std::make_shared<Cache>()),
          metaDataAssetFolder_(std::move(metaDataAssetFolder)) {
        CacheAllMetaData();
    }

    const std::string& MetaDataAssetFolder() const { return metaDataAssetFolder_; }

    void CacheAllMetaData() {
        static constexpr std::string_view marker = "Resources/";
        const auto at = metaDataAssetFolder_.find(marker);
        if (at == std::string::npos) {
            // Nothing outside the resources can be loaded; say so rather than load the wrong tree.
            KorvaneModules::KorvaneLogging::Log::Error(
                KorvaneModules::RuntimeTools::LogCategory::Instance(), [&] {
                    return System::Format("Meta data folder '{0}' is not inside a 'Resources/' folder",
                                          metaDataAssetFolder_);
                });
            return;
        }
        const std::string path = metaDataAssetFolder_.substr(at + marker.size());
        for (auto& asset : Engine::Resources::LoadAll<TMetaData>(path))
            if (asset) cachedMetaDataPerItem_->insert_or_assign(asset->name(), asset);
    }

private:
    using Cache = System::OrderedMap<std::string, std::shared_ptr<TMetaData>>;
    // Shared with the sequences handed out, so they stay valid whatever happens to the manager.
    const std::shared_ptr<Cache> cachedMetaDataPerItem_;
    const std::string metaDataAssetFolder_;
};

} // namespace Korvane
