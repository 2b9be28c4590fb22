#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "services/assets/AssetIdentifier.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
} // namespace Engine

namespace Client::Consequences {

using GameObjectResult = std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>>;

// The level-end loss message a widget template carries; texts are localization sources and the
// first-of-two message holds {0} where the second consequence's text goes.
class ConsequenceLossMessage final : public Engine::ScriptBehaviour {
public:
    // Template settings.
    std::string firstAndOnlyMessage;
    std::string firstOfTwoMessages;
    std::string secondMessage;

    const std::string& FirstAndOnlyMessage() const { return firstAndOnlyMessage; }
    const std::string& FirstOfTwoMessages() const { return firstOfTwoMessages; }
    const std::string& SecondMessage() const { return secondMessage; }
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual Engine::GameObject* CreateInfiniteLifeWidget() = 0;
    virtual Fibers::Routine CreateInfiniteLifeWidgetAsync(GameObjectResult result) = 0;
    virtual Engine::GameObject* CreateLosingLastLifeWidget() = 0;
    virtual Fibers::Routine CreateLosingLastLifeWidgetAsync(GameObjectResult result) = 0;
    virtual Engine::GameObject* CreateLosingLifeWidget() = 0;
    virtual Fibers::Routine CreateLosingLifeWidgetAsync(GameObjectResult result) = 0;
    virtual Engine::GameObject* CreateWinStreakLossWidget() = 0;
    virtual Fibers::Routine CreateWinStreakLossWidgetAsync(GameObjectResult result) = 0;
};

// The widget paths in the bundle; loaders resolve them to assets.
class AssetModelBase : public IAssetModel {
public:
    static constexpr const char* InfiniteLifeWidgetPath = "Widgets/InfiniteLifeWidget.prefab";
    static constexpr const char* LosingLastLifeWidgetPath = "Widgets/LosingLastLifeWidget.prefab";
    static constexpr const char* LosingLifeWidgetPath = "Widgets/LosingLifeWidget.prefab";
    static constexpr const char* WinStreakLossWidgetPath = "Widgets/WinStreakLossWidget.prefab";

    Engine::GameObject* CreateInfiniteLifeWidget() override { return Create(InfiniteLifeWidgetPath); }
    Fibers::Routine CreateInfiniteLifeWidgetAsync(GameObjectResult result) override {
        return CreateAsync(InfiniteLifeWidgetPath, std::move(result));
    }
    Engine::GameObject* CreateLosingLastLifeWidget() override { return Create(LosingLastLifeWidgetPath); }
    Fibers::Routine CreateLosingLastLifeWidgetAsync(GameObjectResult result) override {
        return CreateAsync(LosingLastLifeWidgetPath, std::move(result));
    }
    Engine::GameObject* CreateLosingLifeWidget() override { return Create(LosingLifeWidgetPath); }
    Fibers::Routine CreateLosingLifeWidgetAsync(GameObjectResult result) override {
        return CreateAsync(LosingLifeWidgetPath, std::move(result));
    }
    Engine::GameObject* CreateWinStreakLossWidget() override { return Create(WinStreakLossWidgetPath); }
    Fibers::Routine CreateWinStreakLossWidgetAsync(GameObjectResult result) override {
        return CreateAsync(WinStreakLossWidgetPath, std::move(result));
    }

    // A new object built from the widget's template.
    virtual Engine::GameObject* GetAsset(const std::string& path) = 0;
    virtual Fibers::Routine GetAssetAsync(std::string path, GameObjectResult result) = 0;

private:
    Engine::GameObject* Create(const std::string& path);
    Fibers::Routine CreateAsync(std::string path, GameObjectResult result);
};

// Widgets of the consequences bundle. Each widget is an asset named for the path's file name
// without folder and extension, holding the JSON description of its template
// (resources/Bundles/README.md); every widget asked for is built anew from it.
class AssetModel final : public AssetModelBase {
public:
    AssetModel(std::shared_ptr<Engine::AssetBundle> assetBundle,
               std::function<void(Engine::GameObject&)> prefabModifierCallback);

    Engine::GameObject* GetAsset(const std::string& path) override;
    Fibers::Routine GetAssetAsync(std::string path, GameObjectResult result) override;

private:
    std::shared_ptr<Engine::AssetBundle> assetBundle_;
    std::function<void(Engine::GameObject&)> prefabModifierCallback_;
};

// What the consequences need of the feature assets of the asset delivery: whether the bundle of
// the feature can be used now, and its asset model, made once.
class IConsequencesFeatureAssets {
public:
    virtual ~IConsequencesFeatureAssets() = default;
    virtual bool IsAvailable() = 0;
    virtual std::shared_ptr<IAssetModel> AssetModel() = 0;
};

// The consequences bundle as shipped on the device, in a folder of bundle files named by asset id.
class ShippedConsequencesFeatureAssets final : public IConsequencesFeatureAssets {
public:
    ShippedConsequencesFeatureAssets(std::filesystem::path bundleFolder,
                                     KorvaneModules::AssetDelivery::AssetIdentifier identifier);
    bool IsAvailable() override;
    std::shared_ptr<IAssetModel> AssetModel() override;

    // The folder the game ships its bundles in.
    static std::filesystem::path DefaultBundleFolder();

private:
    std::filesystem::path BundlePath() const;

    std::filesystem::path bundleFolder_;
    KorvaneModules::AssetDelivery::AssetIdentifier identifier_;
    std::shared_ptr<IAssetModel> assetModel_;
};

class IConsequencesAssets {
public:
    virtual ~IConsequencesAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    // Each returns a new widget object that the caller owns.
    virtual Engine::GameObject* CreateLosingLifeWidget() = 0;
    virtual Engine::GameObject* CreateLosingLastLifeWidget() = 0;
    virtual Engine::GameObject* CreateInfiniteLifeWidget() = 0;
    virtual Engine::GameObject* CreateWinStreakLossWidget() = 0;
};

class ConsequencesAssets final : public IConsequencesAssets {
public:
    explicit ConsequencesAssets(std::shared_ptr<IConsequencesFeatureAssets> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override { return assets_->IsAvailable(); }
    Engine::GameObject* CreateLosingLifeWidget() override;
    Engine::GameObject* CreateLosingLastLifeWidget() override;
    Engine::GameObject* CreateInfiniteLifeWidget() override;
    Engine::GameObject* CreateWinStreakLossWidget() override;
    std::shared_ptr<IAssetModel> AssetModel() { return assets_->AssetModel(); }

private:
    std::shared_ptr<IAssetModel> ModelOrThrow();

    std::shared_ptr<IConsequencesFeatureAssets> assets_;
};

struct ConsequencesThemeNameProvider {
    static constexpr const char* DEFAULT_THEME_NAME = "ConsequencesDefault";
    static std::string GetTheme() { return DEFAULT_THEME_NAME; }
};

class ConsequencesAssetIdentifierProvider final {
public:
    bool CanProvide() const { return !GetThemeName().empty(); }
    KorvaneModules::AssetDelivery::AssetIdentifier Get() const {
        return KorvaneModules::AssetDelivery::AssetIdentifier(GetThemeName());
    }
    static std::string GetThemeName() { return ConsequencesThemeNameProvider::GetTheme(); }
};

struct ConsequencesFeatureIdentification {
    static constexpr const char* FeatureId = "Consequences";
};

class IConsequencesPrerequisitesProvider : public KorvaneModules::Prerequisites::IPrerequisitesProvider {};

// The consequences bundle must be on the device before level ends show its widgets.
class ConsequencesPrerequisitesProvider final : public IConsequencesPrerequisitesProvider {
public:
    KorvaneModules::Prerequisites::PrerequisiteList GetAllPrerequisites() override;
};

// The feature's assets over the shipped bundle, and its prerequisite registered when a
// prerequisites service is there.
class ConsequencesAssetsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ConsequencesAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites);
    ConsequencesAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<IConsequencesFeatureAssets> featureAssets);

    std::shared_ptr<IConsequencesAssets> consequencesAssets;
};

void RegisterConsequencesAssetsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Consequences
