/*
 * Declares how the leaderboard screen gets its views, entries, tab button and atlas from a theme
 * bundle. IAssetModel is the contract, AssetModelBase turns named templates into instances, and
 * AssetModel supplies the templates from one bundle. LeaderboardAssets stands in front and
 * forwards each creation to the current model. The identifier and prerequisites providers both
 * take the bundle's name from LeaderboardThemeNameProvider, and the composer builds the facade and
 * the prerequisites provider in its constructor.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "services/assets/ViewAssetBundle.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
// A forward declaration is enough, since this header only holds shared pointers to the type.
class IConfigurationGetterFactory;
}

namespace KorvaneModules::LeaderboardForCanvas {

struct LeaderboardFeatureIdentification final : KorvaneModules::ViewAssetBundles::IFeatureIdentification {
    static constexpr const char* FeatureIdValue = "Leaderboard";
    std::string FeatureId() const override { return FeatureIdValue; }
};

// The one source of the theme name. The identifier provider and the prerequisites provider both
// read it here, so they can't name different bundles.
struct LeaderboardThemeNameProvider {
    static constexpr const char* DEFAULT_THEME_NAME = "LeaderboardDefault";
    std::string GetTheme() const { return DEFAULT_THEME_NAME; }
};

// The names of the theme bundle's assets.
struct LeaderboardAssetNames {
    // These strings are the lookup keys passed to the asset loader. They must match the names in
    // the bundle exactly, or the lookup fails at run time, not at compile time.
    static constexpr const char* View = "LeaderboardView";
    static constexpr const char* PlayerEntry = "LeaderboardPlayerEntry";
    static constexpr const char* TeamEntry = "LeaderboardTeamEntry";
    static constexpr const char* TabButton = "LeaderboardTabButton";
    static constexpr const char* Atlas = "LeaderboardAtlas_Default";
};

// The theme's sprite atlas as a bundle asset; the atlas's name is its tag.
class LeaderboardSpriteAtlasAsset final : public AssetModels::DataAsset {
public:
    static constexpr const char* TypeName = "LeaderboardSpriteAtlas";
    explicit LeaderboardSpriteAtlasAsset(std::shared_ptr<Engine::SpriteAtlas> atlas)
        : atlas(std::move(atlas)) {}
    // The pointer is borrowed and stays valid only while something, such as this asset, still owns
    // the atlas.
    Engine::SpriteAtlas* Atlas() const { return atlas.get(); }

private:
    std::shared_ptr<Engine::SpriteAtlas> atlas;
};

// Each asset has a synchronous form that returns the pointer and an Async form that delivers it
// through `result`. A caller of the Async form must read the result only after the routine has
// finished.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual LeaderboardView* CreateLeaderboardView() = 0;
    virtual Fibers::Routine CreateLeaderboardViewAsync(AssetResult<LeaderboardView> result) = 0;
    virtual LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() = 0;
    virtual Fibers::Routine CreateLeaderboardPlayerEntryAsync(AssetResult<LeaderboardPlayerEntry> result) = 0;
    virtual LeaderboardTeamEntry* CreateLeaderboardTeamEntry() = 0;
    virtual Fibers::Routine CreateLeaderboardTeamEntryAsync(AssetResult<LeaderboardTeamEntry> result) = 0;
    virtual Engine::GameObject* CreateLeaderboardTabButton() = 0;
    virtual Fibers::Routine CreateLeaderboardTabButtonAsync(AssetResult<Engine::GameObject> result) = 0;
    virtual Engine::SpriteAtlas* GetLeaderboardAtlas() = 0;
    virtual Fibers::Routine GetLeaderboardAtlasAsync(AssetResult<Engine::SpriteAtlas> result) = 0;
};

// Every creator returns a new copy of its template; the atlas is the asset itself.
class AssetModelBase : public IAssetModel {
public:
    LeaderboardView* CreateLeaderboardView() override;
    Fibers::Routine CreateLeaderboardViewAsync(AssetResult<LeaderboardView> result) override;
    LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override;
    Fibers::Routine CreateLeaderboardPlayerEntryAsync(AssetResult<LeaderboardPlayerEntry> result) override;
    LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override;
    Fibers::Routine CreateLeaderboardTeamEntryAsync(AssetResult<LeaderboardTeamEntry> result) override;
    Engine::GameObject* CreateLeaderboardTabButton() override;
    Fibers::Routine CreateLeaderboardTabButtonAsync(AssetResult<Engine::GameObject> result) override;
    Engine::SpriteAtlas* GetLeaderboardAtlas() override;
    Fibers::Routine GetLeaderboardAtlasAsync(AssetResult<Engine::SpriteAtlas> result) override;

protected:
    // The object template of that name, and the data asset.
    virtual Engine::GameObject* GetTemplate(const std::string& name) = 0;
    // Takes the name by value, so the routine can keep its own copy while it waits.
    virtual Fibers::Routine GetTemplateAsync(std::string name, AssetResult<Engine::GameObject> result) = 0;
    virtual AssetModels::DataAsset* GetDataAsset(const std::string& name) = 0;

private:
    // Both templates are defined in the .cpp file, so they can be used only there. A new kind of
    // asset needs its creator in that file as well.
    template <class T> T* Create(const char* name);
    template <class T> Fibers::Routine CreateAsync(const char* name, AssetResult<T> result);
};

// Over one opened bundle; a missing asset raises the loader's error.
class AssetModel final : public AssetModelBase {
public:
    // The bundle must not be null: the synchronous getters dereference it without a test.
    AssetModel(std::shared_ptr<AssetModels::IViewAssetBundle> bundle,
               AssetModels::PrefabModifierCallback callback)
        : bundle(std::move(bundle)), callback(std::move(callback)) {}

protected:
    Engine::GameObject* GetTemplate(const std::string& name) override;
    Fibers::Routine GetTemplateAsync(std::string name, AssetResult<Engine::GameObject> result) override;
    AssetModels::DataAsset* GetDataAsset(const std::string& name) override;

private:
    // Shared because the asynchronous load is handed the pointer itself, while the synchronous
    // loads take a plain reference.
    std::shared_ptr<AssetModels::IViewAssetBundle> bundle;
    // Passed along with every load, synchronous or not.
    AssetModels::PrefabModifierCallback callback;
};

// The first atlas an asset model gives is kept and answers the engine's requests for its tag.
class LeaderboardAssets final : public ILeaderboardAssets {
public:
    // `featureAssets` may be null; the object then has no assets to offer.
    explicit LeaderboardAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IAssetModel>> featureAssets);
    // Doesn't go through Model(), so it neither raises on a missing model nor loads the atlas.
    // Callers can use it to test before creating anything.
    bool AreAssetsAvailable() override { return featureAssets && featureAssets->AreAssetsAvailable(); }
    // Like the other creators, this raises when there is no model, and the first successful call
    // also fills the atlas cache.
    Engine::GameObject* CreateLeaderboardTabButton() override { return Model().CreateLeaderboardTabButton(); }
    LeaderboardView* CreateLeaderboardView() override { return Model().CreateLeaderboardView(); }
    // This is a plain function, not a coroutine, so Model() runs at the call itself. A missing
    // model raises here and not when the routine is first stepped.
    Fibers::Routine CreateLeaderboardViewAsync(AssetResult<LeaderboardView> result) override {
        return Model().CreateLeaderboardViewAsync(std::move(result));
    }
    LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override {
        return Model().CreateLeaderboardPlayerEntry();
    }
    LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override {
        return Model().CreateLeaderboardTeamEntry();
    }
    // Returns the current model's atlas, which can differ from the cached one if the model has
    // changed since the atlas was cached.
    Engine::SpriteAtlas* GetLeaderboardAtlas() override { return Model().GetLeaderboardAtlas(); }

private:
    // Never returns a reference to nothing: it raises instead. Use the reference at once and don't
    // store it, because a later call may replace the model behind it.
    IAssetModel& Model();
    void OnAtlasRequested(const std::string& tag, const Engine::SpriteAtlasManager::AtlasAnswer& answer);

    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IAssetModel>> featureAssets;
    // The model from the latest Model() call; null before the first call, or when the latest one
    // found none.
    std::shared_ptr<IAssetModel> model;
    // Borrowed, not owned. It is set together with `cachedAtlasTag`, and both are needed before a
    // request is answered.
    Engine::SpriteAtlas* cachedSpriteAtlas = nullptr;
    std::optional<std::string> cachedAtlasTag;
    // Declared last, so it is destroyed first, while the cached fields that the callback reads
    // still exist. Keep it last when adding members.
    Engine::Subscription atlasRequested;
};

// Answers only while the leaderboard is on in configuration, read afresh at every call.
class LeaderboardAssetIdentifierProvider final
    : public KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider {
public:
    explicit LeaderboardAssetIdentifierProvider(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : configurationGetterFactory(std::move(configurationGetterFactory)) {}
    bool CanProvide() override;
    // Gives the identifier without looking at the configuration; the switch is checked only in
    // CanProvide.
    KorvaneModules::ViewAssetBundles::AssetIdentifier Get() override {
        return KorvaneModules::ViewAssetBundles::AssetIdentifier(LeaderboardThemeNameProvider().GetTheme());
    }

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

// Adds no methods. It gives the leaderboard's provider a type of its own, which the composer's
// field uses.
class ILeaderboardPrerequisitesProvider : public Prerequisites::IPrerequisitesProvider {};

// The theme bundle is downloaded whether the leaderboard is on or not.
class LeaderboardPrerequisitesProvider final : public ILeaderboardPrerequisitesProvider {
public:
    // Builds a new list with a single prerequisite on each call.
    Prerequisites::PrerequisiteList GetAllPrerequisites() override;
};

// All the work happens in the constructor, and the two fields below are its output. The facade and
// the prerequisites service may each be null.
class LeaderboardAssetsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LeaderboardAssetsSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        const std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade>&
            viewAssetBundlesFacade,
        const std::shared_ptr<Prerequisites::IPrerequisites>& prerequisites);
    // Set even when there is no facade, so users should ask AreAssetsAvailable instead of testing
    // this pointer.
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets;
    std::shared_ptr<ILeaderboardPrerequisitesProvider> leaderboardPrerequisitesProvider;
};

// The placeholder templates of the theme bundle and the reader of its atlas.
void RegisterLeaderboardTemplates();

} // namespace KorvaneModules::LeaderboardForCanvas
