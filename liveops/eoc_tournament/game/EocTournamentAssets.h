/*
 * Declares the contracts and small classes that take the tournament's bundle from identifier to
 * usable view. Name constants come first, then a model that turns asset names into objects, a
 * facade over it with an availability check, and the providers that tell the bundle services which
 * bundle to use and when. The two composers wire these objects in their constructors and leave the
 * results in public fields. Callers of the facade should check AreAssetsAvailable before creating
 * anything, because the creators throw when there is no model.
 */
#pragma once

// The tournament's one themed bundle: when it may be used, when its download starts, and a typed
// way to make each of its views; and the end-of-content mode decided over it.

#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "platform/engine/core/Signal.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/BundleAssetModel.h"
#include "services/view_assets/FeatureAssets.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::EocTournament {
class IEocTournamentActiveQuery;
}
namespace KorvaneModules::TieredTournament {
class ITieredTournamentModel;
}

namespace Client::EocTournament {

class IEocTournamentActivationEvents;

// Doubles as the bundle's identifier: the identifier provider and the download prerequisite both
// build their AssetIdentifier from it, so changing it changes which bundle is fetched and loaded.
inline constexpr const char* ThemeName = "EocTournamentDefault";
inline constexpr const char* AssetsFeatureId = "EocTournament";
inline constexpr const char* TournamentFeatureType = "eoc-tournament";
// Counted back from the tournament's minimum level, with the result kept at 1 or above. Raising it
// starts the download earlier in the player's progress.
inline constexpr std::int32_t LEVELS_BEFORE_EOC_TO_START_DOWNLOAD = 15;

// The bundle's assets by name.
inline constexpr const char* MainViewAsset = "EocTournamentMainView.prefab";
inline constexpr const char* EndViewAsset = "EocTournamentEndView.prefab";
inline constexpr const char* LeaderboardEntryAsset = "EocTournamentLeaderboardEntry.prefab";
inline constexpr const char* EntranceViewAsset = "EocTournamentEntranceView.prefab";
// Spelled with EOC in capitals, unlike its neighbours. The string goes to the lookup as it stands,
// so it should not be tidied up without renaming the asset too.
inline constexpr const char* MainViewButtonsAsset = "EOCTournamentMainViewButtons.prefab";
inline constexpr const char* SideButtonAsset = "EocTournamentFeatureButton.prefab";
inline constexpr const char* InfoViewAsset = "EocTournamentInfoView.prefab";
inline constexpr const char* ConsequenceAsset = "EocTournamentConsequence.prefab";
inline constexpr const char* MapEndSpriteHolderAsset = "EocTournamentMapEndSpriteHolder.prefab";

// The holder through which an async call hands back its pointer. Caller and routine share it, so
// it stays alive whichever of them lets go first; the value is to be read only after the routine
// has finished.
template <class T> using AssetResult = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// Each asset can be had in two ways: a direct call that returns the pointer, and an Async twin
// whose routine must run to its end before the holder passed in carries it.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual EocTournamentMainView* CreateMainView() = 0;
    virtual Fibers::Routine CreateMainViewAsync(AssetResult<EocTournamentMainView> result) = 0;
    virtual EocTournamentEndView* CreateEndView() = 0;
    virtual Fibers::Routine CreateEndViewAsync(AssetResult<EocTournamentEndView> result) = 0;
    virtual EocTournamentLeaderboardEntry* CreateEocTournamentLeaderboardEntry() = 0;
    virtual Fibers::Routine
    CreateEocTournamentLeaderboardEntryAsync(AssetResult<EocTournamentLeaderboardEntry> result) = 0;
    virtual EocTournamentEntranceView* CreateEntranceView() = 0;
    virtual Fibers::Routine CreateEntranceViewAsync(AssetResult<EocTournamentEntranceView> result) = 0;
    virtual EocTournamentMainViewButtons* CreateMainViewButtons() = 0;
    virtual Fibers::Routine CreateMainViewButtonsAsync(AssetResult<EocTournamentMainViewButtons> result) = 0;
    virtual EocTournamentSideButton* CreateSideButton() = 0;
    virtual Fibers::Routine CreateSideButtonAsync(AssetResult<EocTournamentSideButton> result) = 0;
    virtual EocTournamentInfoView* CreateInfoView() = 0;
    virtual Fibers::Routine CreateInfoViewAsync(AssetResult<EocTournamentInfoView> result) = 0;
    // A plain game object and not a view type, so the caller gets no typed component for this one.
    virtual Engine::GameObject* CreateEocTournamentConsequence() = 0;
    virtual Fibers::Routine CreateEocTournamentConsequenceAsync(AssetResult<Engine::GameObject> result) = 0;
    // The bundle's own object, never a copy.
    virtual EocTournamentMapEndSpriteHolder* GetEocTournamentMapEndSpriteHolder() = 0;
    virtual Fibers::Routine
    GetEocTournamentMapEndSpriteHolderAsync(AssetResult<EocTournamentMapEndSpriteHolder> result) = 0;
};

// Every operation over two lookups by path; the creating ones hand out new instances.
class AssetModelBase : public IAssetModel, public KorvaneModules::AssetModels::TemplateLookup {
public:
    EocTournamentMainView* CreateMainView() override;
    Fibers::Routine CreateMainViewAsync(AssetResult<EocTournamentMainView> result) override;
    EocTournamentEndView* CreateEndView() override;
    Fibers::Routine CreateEndViewAsync(AssetResult<EocTournamentEndView> result) override;
    EocTournamentLeaderboardEntry* CreateEocTournamentLeaderboardEntry() override;
    Fibers::Routine
    CreateEocTournamentLeaderboardEntryAsync(AssetResult<EocTournamentLeaderboardEntry> result) override;
    EocTournamentEntranceView* CreateEntranceView() override;
    Fibers::Routine CreateEntranceViewAsync(AssetResult<EocTournamentEntranceView> result) override;
    EocTournamentMainViewButtons* CreateMainViewButtons() override;
    Fibers::Routine CreateMainViewButtonsAsync(AssetResult<EocTournamentMainViewButtons> result) override;
    EocTournamentSideButton* CreateSideButton() override;
    Fibers::Routine CreateSideButtonAsync(AssetResult<EocTournamentSideButton> result) override;
    EocTournamentInfoView* CreateInfoView() override;
    Fibers::Routine CreateInfoViewAsync(AssetResult<EocTournamentInfoView> result) override;
    Engine::GameObject* CreateEocTournamentConsequence() override;
    Fibers::Routine CreateEocTournamentConsequenceAsync(AssetResult<Engine::GameObject> result) override;
    // Takes the component straight off the loaded asset without instantiating it, so callers must
    // neither destroy nor alter it. A null asset gives null.
    EocTournamentMapEndSpriteHolder* GetEocTournamentMapEndSpriteHolder() override;
    Fibers::Routine
    GetEocTournamentMapEndSpriteHolderAsync(AssetResult<EocTournamentMapEndSpriteHolder> result) override;

private:
    // Looks the template up by path and instantiates it, returning the new object's T. The body is
    // in the source file, so its uses have to stay there as well.
    template <class T> T* Create(const char* path);
};

// The concrete model type named to CreateFeatureAssets. It adds no behaviour to its base and only
// passes the constructors on.
class AssetModel final : public KorvaneModules::AssetModels::BundleAssetModel<AssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

class IEocTournamentAssets {
public:
    virtual ~IEocTournamentAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    virtual EocTournamentMainView* CreateMainView() = 0;
    virtual EocTournamentEndView* CreateEndView() = 0;
    virtual EocTournamentLeaderboardEntry* CreateEocTournamentLeaderboardEntry() = 0;
    virtual EocTournamentEntranceView* CreateEntranceView() = 0;
    virtual EocTournamentMainViewButtons* CreateMainViewButtons() = 0;
    virtual EocTournamentSideButton* CreateSideButton() = 0;
    virtual EocTournamentInfoView* CreateInfoView() = 0;
    virtual Engine::GameObject* CreateEocTournamentConsequence() = 0;
    virtual std::shared_ptr<Engine::Sprite> GetMapEndSprite() = 0;
};

// Asks the feature assets for the current model at every call: the bundle may change.
class EocTournamentAssets final : public IEocTournamentAssets {
public:
    // The identifier provider, when given, is asked first: a bundle set asked while no provider
    // answers raises, and a switched-off feature is simply "not available".
    explicit EocTournamentAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IAssetModel>> featureAssets,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider> identifierProvider =
            nullptr)
        : featureAssets_(std::move(featureAssets)), identifierProvider_(std::move(identifierProvider)) {}
    bool AreAssetsAvailable() override {
        // Evaluated left to right: a missing feature assets object gives false at once, a provider
        // that declines stops the bundle set from being asked, and a null provider skips only its
        // own check.
        return featureAssets_ && (!identifierProvider_ || identifierProvider_->CanProvide()) &&
               featureAssets_->AreAssetsAvailable();
    }
    EocTournamentMainView* CreateMainView() override { return Model().CreateMainView(); }
    EocTournamentEndView* CreateEndView() override { return Model().CreateEndView(); }
    EocTournamentLeaderboardEntry* CreateEocTournamentLeaderboardEntry() override {
        return Model().CreateEocTournamentLeaderboardEntry();
    }
    EocTournamentEntranceView* CreateEntranceView() override { return Model().CreateEntranceView(); }
    EocTournamentMainViewButtons* CreateMainViewButtons() override { return Model().CreateMainViewButtons(); }
    EocTournamentSideButton* CreateSideButton() override { return Model().CreateSideButton(); }
    EocTournamentInfoView* CreateInfoView() override { return Model().CreateInfoView(); }
    Engine::GameObject* CreateEocTournamentConsequence() override {
        return Model().CreateEocTournamentConsequence();
    }
    // Null when the bundle yields no holder component, but an exception when there is no model at
    // all.
    std::shared_ptr<Engine::Sprite> GetMapEndSprite() override;

private:
    // Returned by reference for use within the one call; a caller that kept it would miss a change
    // of bundle.
    IAssetModel& Model();
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IAssetModel>> featureAssets_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider> identifierProvider_;
};

class EocTournamentFeatureIdentification final
    : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return AssetsFeatureId; }
};

class IEocTournamentThemeNameProvider {
public:
    virtual ~IEocTournamentThemeNameProvider() = default;
    virtual std::string GetTheme() = 0;
};

// One object answers two questions: GetTheme names the bundle, while Get, reached through the
// theme registration, gives the feature's display name.
class EocTournamentThemeNameProvider final : public IEocTournamentThemeNameProvider,
                                             public KorvaneModules::FeatureThemes::IFeatureThemeNameProvider {
public:
    std::string GetTheme() override { return ThemeName; }
    std::string FeatureType() const override { return TournamentFeatureType; }
    // Ignores the feature data, so tournament instances are not told apart here. The lookup goes
    // by the assets id and not by the feature type.
    std::string Get(const KorvaneModules::FeatureThemes::FeatureData&) override {
        return Client::InventoryItems::FeatureDisplayName(AssetsFeatureId);
    }
};

// Answers only while the feature is on in configuration, read afresh at every call.
class EocTournamentAssetIdentifierProvider final
    : public KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider {
public:
    EocTournamentAssetIdentifierProvider(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<IEocTournamentThemeNameProvider> themeNameProvider)
        : configGetterFactory_(std::move(configGetterFactory)),
          themeNameProvider_(std::move(themeNameProvider)) {}
    // The theme is asked only when the feature is on, and an empty name counts as nothing to
    // provide.
    bool CanProvide() override;
    // Does not repeat the CanProvide check, so callers ask that first; with the feature off this
    // would still return an identifier.
    KorvaneModules::ViewAssetBundles::AssetIdentifier Get() override {
        return KorvaneModules::ViewAssetBundles::AssetIdentifier(themeNameProvider_->GetTheme());
    }

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory_;
    std::shared_ptr<IEocTournamentThemeNameProvider> themeNameProvider_;
};

class IEocTournamentPrerequisitesProvider
    : public KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisites<EocTournamentMetaData> {
public:
    // The level test on its own, giving the decision without building the list; the provider's Get
    // applies the same test.
    virtual bool ShouldStartDownload(const EocTournamentMetaData& metaData) = 0;
};

// The bundle is fetched from some levels before the tournament's minimum, so that it is there
// when the player gets that far.
class EocTournamentPrerequisitesProvider final : public IEocTournamentPrerequisitesProvider {
public:
    EocTournamentPrerequisitesProvider(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<IEocTournamentThemeNameProvider> themeNameProvider)
        : mainLevelsProgression_(std::move(mainLevelsProgression)),
          themeNameProvider_(std::move(themeNameProvider)) {}
    KorvaneModules::Prerequisites::PrerequisiteList Get(const EocTournamentMetaData& metaData) override;
    bool ShouldStartDownload(const EocTournamentMetaData& metaData) override;

private:
    // Must not be null: the player's level is read from it whenever a download is considered.
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<IEocTournamentThemeNameProvider> themeNameProvider_;
};

class EocTournamentAssetsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The facade and the theme registerer may be null; without the second, only the registration
    // is skipped.
    EocTournamentAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
            themeNameProviderRegisterer);

    std::shared_ptr<IEocTournamentAssets> eocTournamentAssets;
    std::shared_ptr<IEocTournamentPrerequisitesProvider> eocTournamentPrerequisitesProvider;
};

// ---- end-of-content mode -----------------------------------------------------------------------------

class IEocModeProvider {
public:
    virtual ~IEocModeProvider() = default;
    // Carries no value, so a listener calls IsDefaultEocMode to learn the new mode.
    virtual Engine::Signal<>& EocModeChanged() = 0;
    virtual bool IsDefaultEocMode() = 0;
};

// The plain end-of-content state applies unless a tournament can run, its bundle is here and it
// has not finished. Only the three events re-evaluate and announce a change.
class EocModeProvider final : public IEocModeProvider {
public:
    // Any of these may be null. A missing query, assets object or tournament model keeps the mode
    // at default for good; a missing event source only means that no re-evaluation comes from it.
    EocModeProvider(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<IEocTournamentAssets> assets,
        std::shared_ptr<IEocTournamentActivationEvents> activationEvents,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> assetSyncEvents,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel);
    Engine::Signal<>& EocModeChanged() override { return changed_; }
    // Worked out anew from the collaborators at each call, so it can be ahead of the last
    // announcement. An active feature with its bundle here but a finished tournament gives true;
    // so does a running tournament whose bundle is missing.
    bool IsDefaultEocMode() override;

private:
    void Reevaluate();

    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery_;
    std::shared_ptr<IEocTournamentAssets> assets_;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel_;
    // The mode as of the last evaluation, not necessarily the current one. The constructor
    // overwrites it before subscribing, without raising, so listeners hear only of later changes.
    bool isDefault_ = true;
    Engine::Signal<> changed_;
    // Declared last, so by reverse destruction order the handles go before the signal and the
    // collaborators that their handlers use.
    Engine::Subscription activated_, deactivated_, synced_;
};

class EocModeProviderSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The bundle facade is passed on as the source of sync events, which works because it is also
    // an IAssetSyncEventListener.
    EocModeProviderSystemComposer(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<IEocTournamentAssets> assets,
        std::shared_ptr<IEocTournamentActivationEvents> activationEvents,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel)
        : eocModeProvider(std::make_shared<EocModeProvider>(
              std::move(activeQuery), std::move(assets), std::move(activationEvents),
              std::move(viewAssetBundlesFacade), std::move(tournamentModel))) {}

    std::shared_ptr<IEocModeProvider> eocModeProvider;
};

} // namespace Client::EocTournament
