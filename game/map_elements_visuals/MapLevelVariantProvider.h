#pragma once

#include "game/map_elements_visuals/MapLevelVariant.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelProxy;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions

namespace Client::MapElementsVisuals {

class ILevelProxyProvider {
public:
    virtual ~ILevelProxyProvider() = default;
    // The proxy of a zero-based main level index, or none.
    virtual std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) = 0;
};

class IMapLevelVariantProvider {
public:
    virtual ~IMapLevelVariantProvider() = default;
    virtual MapLevelVariant GetLevelVariant(std::int32_t index) = 0;
};

// Asks for the current main level database on every call: the selected game may change it.
class DefaultLevelProxyProvider final : public ILevelProxyProvider {
public:
    explicit DefaultLevelProxyProvider(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter)
        : mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)) {}

    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
};

// A level without a proxy is (Regular, Normal); bonus and challenge levels have no difficulty.
class LevelProxyMapLevelVariantProvider final : public IMapLevelVariantProvider {
public:
    explicit LevelProxyMapLevelVariantProvider(std::shared_ptr<ILevelProxyProvider> levelProxyProvider)
        : levelProxyProvider_(std::move(levelProxyProvider)) {}

    MapLevelVariant GetLevelVariant(std::int32_t index) override;

private:
    std::shared_ptr<ILevelProxyProvider> levelProxyProvider_;
};

} // namespace Client::MapElementsVisuals
