/*
 * Turns rows of the teams catalogue into usable objects. A row number is looked up, its asset is
 * loaded through GetAsset or GetAssetAsync, and an object template is then instantiated and
 * searched for the wanted interface. AssetModelBase does the lookup, the type checks and the
 * copying, while AssetModel supplies the two loads from the bundle. The atlas and the banner
 * content take the same path without the copying.
 */
#include "social/team_views/TeamsAssetModel.h"

#include "core/assets/TypeQuery.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/system/Exceptions.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamsView.h"

namespace KorvaneModules::Teams {

// Expands the header's list into a table on the first call. The static is built once, so
// references into it stay valid for the run. Row 4 becomes {4, "CreateTeamsView",
// "Views/TeamsView", ObjectTemplate}.
const std::vector<TeamsCatalogueEntry>& TeamsAssetCatalogue() {
#define BRISEVALE_TEAMS_ROW(row, creator, path, kind) {row, #creator, path, TeamsAssetKind::kind},
    static const std::vector<TeamsCatalogueEntry> catalogue{
        BRISEVALE_TEAMS_ASSET_CATALOGUE(BRISEVALE_TEAMS_ROW)};
#undef BRISEVALE_TEAMS_ROW
    return catalogue;
}

// Rows count from 1 and the vector from 0, so row 4 reads index 3. This needs the list to stay in
// order and without gaps, because the entry's own row field is not compared. With 47 rows, both 0
// and 48 raise.
const TeamsCatalogueEntry& TeamsCatalogueRow(int row) {
    const auto& catalogue = TeamsAssetCatalogue();
    if (row < 1 || row > static_cast<int>(catalogue.size()))
        throw System::ArgumentOutOfRangeException("No teams asset in row " + std::to_string(row));
    return catalogue[static_cast<std::size_t>(row - 1)];
}

std::string TeamsTemplatePath(const TeamsCatalogueEntry& entry) {
    return std::string("Teams/") + entry.path;
}

std::string TeamsBundleFileName(const TeamsCatalogueEntry& entry) {
    const std::string path = entry.path;
    // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is kept:
    // "TeamsAtlas_Default" gives "TeamsAtlas_Default.asset", while "Views/TeamsView" gives
    // "TeamsView.prefab".
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file + (entry.kind == TeamsAssetKind::ObjectTemplate ? ".prefab" : ".asset");
}

// The search runs on the new copy and not on the loaded prefab, so the interface belongs to the
// object the caller receives.
template <class T> T* AssetModelBase::CreateRow(int row) {
    Engine::GameObject* copy = CreateTemplateCopy(row);
    return AssetDelivery::TypeQuery::FindImplementationOfTypeOnPrefab<T>(*copy);
}

Engine::GameObject* AssetModelBase::CreateTemplateCopy(int row) {
    const TeamsCatalogueEntry& entry = TeamsCatalogueRow(row);
    // Tested before the load, so a row of another kind, such as 5 or 36, raises without touching
    // the bundle.
    if (entry.kind != TeamsAssetKind::ObjectTemplate)
        throw System::InvalidCastException(std::string(entry.path) + " is not an object template");
    auto* prefab = dynamic_cast<Engine::GameObject*>(GetAsset(entry.path, entry.kind));
    if (prefab == nullptr)
        throw System::InvalidCastException(std::string(entry.path) + " is not an object template");
    return Engine::Object::Instantiate(*prefab);
}

// Defines one creator from its interface, method name and row. The rows are bare numbers that
// nothing checks against the catalogue's creator column, so renumbering the list means changing
// them here too.
#define BRISEVALE_TEAMS_CREATOR(Type, Name, row)                                                             \
    Type* AssetModelBase::Name() {                                                                           \
        return CreateRow<Type>(row);                                                                         \
    }
BRISEVALE_TEAMS_CREATOR(ITeamsTabContent, CreateTeamsTabContent, 2)
BRISEVALE_TEAMS_CREATOR(ITeamsView, CreateTeamsView, 4)
BRISEVALE_TEAMS_CREATOR(ITeamsTabButton, CreateJoinTabButton, 6)
BRISEVALE_TEAMS_CREATOR(ITeamsTabButton, CreateTeamCreationTabButton, 7)
BRISEVALE_TEAMS_CREATOR(ITabSetWidget, CreatePlayerNotPartOfTeamTabSet, 8)
BRISEVALE_TEAMS_CREATOR(ITabSetWidget, CreatePlayerPartOfTeamTabSet, 9)
BRISEVALE_TEAMS_CREATOR(IAboutMyTeamView, CreateAboutMyTeamViewWithMemberListView, 10)
BRISEVALE_TEAMS_CREATOR(IAboutOtherTeamView, CreateAboutOtherTeamView, 11)
BRISEVALE_TEAMS_CREATOR(IEditView, CreateEditView, 12)
BRISEVALE_TEAMS_CREATOR(ILeaveView, CreateLeaveView, 13)
BRISEVALE_TEAMS_CREATOR(IBannerSelectView, CreateBannerSelectView, 14)
BRISEVALE_TEAMS_CREATOR(IRemoveMemberPopupWidget, CreateRemoveMemberPopup, 15)
BRISEVALE_TEAMS_CREATOR(ITeamListEntry, CreateJoinTeamListEntry, 16)
BRISEVALE_TEAMS_CREATOR(IUserListEntry, CreateMemberEntry, 17)
BRISEVALE_TEAMS_CREATOR(ITeamListEntry, CreateSearchTeamListEntry, 18)
BRISEVALE_TEAMS_CREATOR(ITeamsTabButton, CreateSearchTabButton, 22)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateSearchTabContent, 23)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateJoinTabContent, 25)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateOverviewTabContent, 26)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateTeamCreationTabContent, 27)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateChatTabContent, 31)
BRISEVALE_TEAMS_CREATOR(IBannerSelectorWidget, CreateBannerSelectorWidget, 35)
BRISEVALE_TEAMS_CREATOR(ITeamsTabButton, CreateChatTabButton, 42)
BRISEVALE_TEAMS_CREATOR(ITeamsTabButton, CreateInboxTabButton, 43)
BRISEVALE_TEAMS_CREATOR(ITabContent, CreateInboxTabContent, 44)
#undef BRISEVALE_TEAMS_CREATOR

Engine::GameObject* AssetModelBase::CreateTeamsTabButton() {
    return CreateTemplateCopy(3);
}

// Follows the steps of CreateTemplateCopy for row 4, split around the wait for the load.
Fibers::Routine AssetModelBase::CreateTeamsViewAsync(AssetResult<ITeamsView> result) {
    const TeamsCatalogueEntry& entry = TeamsCatalogueRow(4);
    // The load fills this shared box while the routine waits, so its value is read only after the
    // co_yield.
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::Object*>>();
    co_yield GetAssetAsync(entry.path, entry.kind, loaded);
    auto* prefab = dynamic_cast<Engine::GameObject*>(loaded->value);
    if (prefab == nullptr)
        throw System::InvalidCastException(std::string(entry.path) + " is not an object template");
    Engine::GameObject* copy = Engine::Object::Instantiate(*prefab);
    // As the asynchronous loads answer: nothing found on the copy is no view, not a failure.
    result->value = copy->GetComponent<ITeamsView>();
}

// Unwraps the atlas from its bundle asset. The pointer is borrowed: the caller gets no share in
// the atlas.
Engine::SpriteAtlas* AssetModelBase::GetTeamsAtlas() {
    const TeamsCatalogueEntry& entry = TeamsCatalogueRow(5);
    auto* asset = dynamic_cast<TeamsSpriteAtlasAsset*>(GetAsset(entry.path, entry.kind));
    if (asset == nullptr)
        throw System::InvalidCastException(std::string(entry.path) + " is not a sprite atlas");
    return asset->Atlas();
}

IBannerRepository* AssetModelBase::GetTeamBannerContent() {
    const TeamsCatalogueEntry& entry = TeamsCatalogueRow(36);
    return AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<IBannerRepository>(
        GetAsset(entry.path, entry.kind));
}

// Atlas and data rows both load as DataAsset, since the atlas wrapper derives from it;
// GetTeamsAtlas narrows the type afterwards. Only templates are given the modifier callback.
Engine::Object* AssetModel::GetAsset(const std::string& name, TeamsAssetKind kind) {
    if (kind == TeamsAssetKind::ObjectTemplate)
        return AssetModels::AssetLoader::GetAsset<Engine::GameObject>(*assetBundle_, name,
                                                                      prefabModifierCallback_);
    return AssetModels::AssetLoader::GetAsset<AssetModels::DataAsset>(*assetBundle_, name);
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's string across the wait.
Fibers::Routine AssetModel::GetAssetAsync(std::string name, TeamsAssetKind kind,
                                          std::shared_ptr<Fibers::EnumeratorResult<Engine::Object*>> result) {
    if (kind == TeamsAssetKind::ObjectTemplate) {
        // The loader needs a box of the exact pointer type, which is a different type from the box
        // of Object pointers, so the value is carried over once the load is done.
        auto box = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
        co_yield AssetModels::AssetLoader::GetAssetAsync<Engine::GameObject>(assetBundle_, name, box,
                                                                             prefabModifierCallback_);
        result->value = box->value;
    } else {
        auto box = std::make_shared<Fibers::EnumeratorResult<AssetModels::DataAsset*>>();
        co_yield AssetModels::AssetLoader::GetAssetAsync<AssetModels::DataAsset>(assetBundle_, name, box);
        result->value = box->value;
    }
}

} // namespace KorvaneModules::Teams
