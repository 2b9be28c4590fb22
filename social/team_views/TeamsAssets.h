/*
 * Offers the teams views to the rest of the program through one facade and describes the bundle
 * they come from. ITeamsAssets joins four smaller interfaces, and TeamsAssets implements them by
 * forwarding to the current asset model while holding on to the sprite atlas. The theme name
 * serves as the bundle id for both the identifier provider and the prerequisite, so the two refer
 * to the same bundle. ComposeTeamsAssets builds the parts and returns the facade with its
 * prerequisite provider.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "platform/engine/core/Signal.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssetModel.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::Teams {

// Only a pointer to this type is named here, so no definition is needed.
class ISearchView;
class IRemoveMemberPopupWidget;

// The part of ITeamsAssets with the full views; code that shows only these can depend on this
// interface alone.
class ITeamBaseViewAssets {
public:
    virtual ~ITeamBaseViewAssets() = default;
    virtual IBannerSelectView* CreateBannerSelectView() = 0;
    // Both own-team screens show the view with the member list.
    virtual IAboutMyTeamView* CreateAboutMyTeamView() = 0;
    virtual IAboutOtherTeamView* CreateAboutOtherTeamView() = 0;
    virtual IEditView* CreateEditView() = 0;
    virtual ILeaveView* CreateLeaveView() = 0;
    // No template among the teams assets: raise.
    virtual ISearchView* CreateSearchView() = 0;
    // Served from row 15 of the catalogue.
    virtual IRemoveMemberPopupWidget* CreateRemoveMemberPopup() = 0;
};

// The part with the tab buttons, tab contents and tab sets. In TeamsAssets two of its operations
// have no template and raise; the others load a copy.
class ITeamTabsAssets {
public:
    virtual ~ITeamTabsAssets() = default;
    virtual ITeamsTabButton* CreateJoinTabButton() = 0;
    virtual ITeamsTabButton* CreateTeamCreationTabButton() = 0;
    // Raises NotImplementedException in TeamsAssets, so a caller must not count on getting a tab.
    virtual ITabContent* CreateAboutTabContent() = 0;
    virtual ITabContent* CreateJoinTabContent() = 0;
    virtual ITabContent* CreateOverviewTabContent() = 0;
    virtual ITabContent* CreateTeamCreationTabContent() = 0;
    virtual ITabSetWidget* CreatePlayerNotPartOfTeamTabSet() = 0;
    virtual ITabSetWidget* CreatePlayerPartOfTeamTabSet() = 0;
    // Raises in TeamsAssets in the same way as CreateAboutTabContent.
    virtual ITabSetWidget* CreateTeamsNotUnlockedTabSet() = 0;
};

// The part with the entries that fill team and member lists, one new copy per entry.
class ITeamListsAssets {
public:
    virtual ~ITeamListsAssets() = default;
    virtual ITeamListEntry* CreateJoinTeamListEntry() = 0;
    virtual IUserListEntry* CreateMemberEntry() = 0;
    // Named differently in the model, where it is CreateSearchTeamListEntry, row 18.
    virtual ITeamListEntry* CreateSearchTeamEntry() = 0;
};

// The inbox has no template among the teams assets: every operation raises.
class ITeamInboxAssets {
public:
    virtual ~ITeamInboxAssets() = default;
    virtual ITabContent* CreateInboxTabContent() = 0;
    virtual ITeamsTabButton* CreateInboxTabButton() = 0;
    virtual Engine::GameObject* CreateInviteInboxEntry() = 0;
    virtual Engine::GameObject* CreateJoinRequestInboxEntry() = 0;
    virtual Engine::GameObject* CreateLivesInboxEntry() = 0;
};

// The one source of every teams view: each a new unparented copy its caller owns; the atlas and
// the banner content are shared.
class ITeamsAssets : public ITeamBaseViewAssets,
                     public ITeamTabsAssets,
                     public ITeamListsAssets,
                     public ITeamInboxAssets {
public:
    // Ask this before using a creator: the creators fetch the model without checking it
    // themselves.
    virtual bool AreAssetsAvailable() = 0;
    virtual ITeamsTabContent* CreateTeamsTabContent() = 0;
    virtual ITeamsTabButton* CreateSearchTabButton() = 0;
    virtual ITabContent* CreateSearchTabContent() = 0;
    virtual ITeamsTabButton* CreateChatTabButton() = 0;
    virtual ITabContent* CreateChatTabContent() = 0;
    virtual IBannerSelectorWidget* CreateBannerSelectorWidget() = 0;
    virtual IBannerRepository* GetTeamBannerContent() = 0;
    virtual Engine::GameObject* CreateTeamsTabButton() = 0;
    virtual ITeamsView* CreateTeamsView() = 0;
    virtual Fibers::Routine CreateTeamsViewAsync(AssetResult<ITeamsView> result) = 0;
    // A copy of a catalogue row whose screen has no interface here yet.
    virtual Engine::GameObject* CreateTemplateCopy(int row) = 0;
};

// Over the feature assets of the teams bundle; answers the engine's late atlas requests once the
// bundle is there, and keeps the atlas for the rest of the run.
class TeamsAssets final : public ITeamsAssets {
public:
    // Subscribes to the engine's atlas requests at once, so late requests can be answered before
    // any view has been created. The feature assets must not be null, as they are used without a
    // check.
    explicit TeamsAssets(std::shared_ptr<ViewAssetBundles::IFeatureAssets<IAssetModel>> assets);

    // Forwarded on each call and not remembered, so a bundle that arrives later is noticed. It
    // does not load the model or the atlas.
    bool AreAssetsAvailable() override { return assets_->AreAssetsAvailable(); }
    // Like the other creators that go through Model(), this caches the atlas first if that has not
    // happened yet.
    ITeamsTabContent* CreateTeamsTabContent() override { return Model().CreateTeamsTabContent(); }
    IBannerSelectView* CreateBannerSelectView() override { return Model().CreateBannerSelectView(); }
    IAboutMyTeamView* CreateAboutMyTeamView() override {
        return Model().CreateAboutMyTeamViewWithMemberListView();
    }
    IAboutOtherTeamView* CreateAboutOtherTeamView() override { return Model().CreateAboutOtherTeamView(); }
    IEditView* CreateEditView() override { return Model().CreateEditView(); }
    ILeaveView* CreateLeaveView() override { return Model().CreateLeaveView(); }
    ISearchView* CreateSearchView() override;
    IRemoveMemberPopupWidget* CreateRemoveMemberPopup() override { return Model().CreateRemoveMemberPopup(); }
    ITeamsTabButton* CreateJoinTabButton() override { return Model().CreateJoinTabButton(); }
    ITeamsTabButton* CreateTeamCreationTabButton() override { return Model().CreateTeamCreationTabButton(); }
    ITabContent* CreateAboutTabContent() override;
    ITabContent* CreateJoinTabContent() override { return Model().CreateJoinTabContent(); }
    ITabContent* CreateOverviewTabContent() override { return Model().CreateOverviewTabContent(); }
    ITabContent* CreateTeamCreationTabContent() override { return Model().CreateTeamCreationTabContent(); }
    ITabSetWidget* CreatePlayerNotPartOfTeamTabSet() override {
        return Model().CreatePlayerNotPartOfTeamTabSet();
    }
    ITabSetWidget* CreatePlayerPartOfTeamTabSet() override { return Model().CreatePlayerPartOfTeamTabSet(); }
    ITabSetWidget* CreateTeamsNotUnlockedTabSet() override;
    ITeamListEntry* CreateJoinTeamListEntry() override { return Model().CreateJoinTeamListEntry(); }
    IUserListEntry* CreateMemberEntry() override { return Model().CreateMemberEntry(); }
    ITeamListEntry* CreateSearchTeamEntry() override { return Model().CreateSearchTeamListEntry(); }
    // The inbox creators load rows 43 to 47 through Model(), the tab button being row 43 and this
    // content row 44.
    ITabContent* CreateInboxTabContent() override;
    ITeamsTabButton* CreateInboxTabButton() override;
    Engine::GameObject* CreateInviteInboxEntry() override;
    Engine::GameObject* CreateJoinRequestInboxEntry() override;
    Engine::GameObject* CreateLivesInboxEntry() override;
    ITeamsTabButton* CreateSearchTabButton() override { return Model().CreateSearchTabButton(); }
    ITabContent* CreateSearchTabContent() override { return Model().CreateSearchTabContent(); }
    ITeamsTabButton* CreateChatTabButton() override { return Model().CreateChatTabButton(); }
    ITabContent* CreateChatTabContent() override { return Model().CreateChatTabContent(); }
    IBannerSelectorWidget* CreateBannerSelectorWidget() override {
        return Model().CreateBannerSelectorWidget();
    }
    IBannerRepository* GetTeamBannerContent() override { return Model().GetTeamBannerContent(); }
    Engine::GameObject* CreateTeamsTabButton() override { return Model().CreateTeamsTabButton(); }
    ITeamsView* CreateTeamsView() override { return Model().CreateTeamsView(); }
    // A plain function and not a coroutine: Model() runs, and the atlas is loaded, at the moment
    // of the call. Only the view's own load is left to the returned routine.
    Fibers::Routine CreateTeamsViewAsync(AssetResult<ITeamsView> result) override {
        return Model().CreateTeamsViewAsync(std::move(result));
    }
    // The model's rules for the row apply: it must be in the catalogue and be an object template.
    Engine::GameObject* CreateTemplateCopy(int row) override { return Model().CreateTemplateCopy(row); }

    // Only reads the cache and loads nothing, so it is null until a creator or an atlas request
    // has filled it.
    Engine::SpriteAtlas* CachedAtlas() const { return cachedSpriteAtlas_; }

private:
    IAssetModel& Model();
    void EnsureCachedAtlas();
    // Calls the answer during the request itself or not at all; nothing is queued for later.
    void OnAtlasRequested(const std::string& tag, const std::function<void(Engine::SpriteAtlas*)>& answer);

    // Source of both the availability answer and the model.
    std::shared_ptr<ViewAssetBundles::IFeatureAssets<IAssetModel>> assets_;
    // Kept alive while it is used: the feature assets may drop the model when their caches clear.
    std::shared_ptr<IAssetModel> model_;
    // Borrowed from the model. Null means not cached yet, which is what EnsureCachedAtlas tests.
    Engine::SpriteAtlas* cachedSpriteAtlas_ = nullptr;
    // The atlas's name, copied when the atlas is cached and compared with the tag of each request.
    std::string cachedAtlasTag_;
    // Declared last and therefore destroyed first, which ends the requests before the members they
    // use are gone.
    Engine::Subscription atlasRequested_;
};

// The theme's name is the teams bundle's asset id.
struct TeamsThemeNameProvider {
    // Changing this changes the bundle that is looked for and the one listed as a prerequisite, as
    // both take their id from GetTheme.
    static constexpr const char* DEFAULT_THEME_NAME = "TeamsDefault";
    static std::string GetTheme() { return DEFAULT_THEME_NAME; }
};

// "TeamsDefault" while teams are switched on; the configuration is read on every question.
class TeamsAssetIdentifierProvider final : public ViewAssetBundles::IAssetIdentifierProvider {
public:
    explicit TeamsAssetIdentifierProvider(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : configurationGetterFactory_(std::move(configurationGetterFactory)) {}
    // False when the configuration is missing, when teams are switched off or when the theme has
    // no name.
    bool CanProvide() override;
    // Answers the same id whether or not CanProvide holds, so the switch has to be checked there.
    AssetDelivery::AssetIdentifier Get() override {
        return AssetDelivery::AssetIdentifier(TeamsThemeNameProvider::GetTheme());
    }

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
};

// Gives the composite provider the id under which the teams feature is known.
class TeamsFeatureIdentification final : public ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return "Teams"; }
};

// Narrows the facade to the single question TeamsAccessState asks, so the access rules need not
// know the asset interfaces.
class TeamsAssetsAvailability final : public ITeamsAssetsAvailability {
public:
    explicit TeamsAssetsAvailability(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override { return assets_->AreAssetsAvailable(); }

private:
    // A share in the facade, which keeps it alive as long as the access rules may ask.
    std::shared_ptr<ITeamsAssets> assets_;
};

// Adds no operations; it gives the composition a type of its own for the teams provider.
class ITeamsPrerequisitesProvider : public Prerequisites::IPrerequisitesProvider {};

// One prerequisite, always the theme's bundle, made anew on every enumeration.
class TeamsPrerequisitesProvider final : public ITeamsPrerequisitesProvider {
public:
    // Builds the prerequisite from the theme name alone, with no state kept between calls.
    Prerequisites::PrerequisiteList GetAllPrerequisites() override;
};

// What composing hands back. The caller has to keep the facade, because its atlas subscription
// ends with it.
struct TeamsAssetsComposition {
    std::shared_ptr<ITeamsAssets> teamsAssets;
    // Set even when no prerequisite registry was passed, so the caller can still register it
    // elsewhere.
    std::shared_ptr<ITeamsPrerequisitesProvider> teamsPrerequisitesProvider;
};

// The teams bundle wired as the teams composer does it: default identifier, feature
// identification, composite provider, feature assets, facade, prerequisite registered.
TeamsAssetsComposition
ComposeTeamsAssets(std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                   std::shared_ptr<ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
                   std::shared_ptr<Prerequisites::IPrerequisites> prerequisites);

} // namespace KorvaneModules::Teams
