/*
 * Lists what the teams can load and declares the model that loads it. One macro list gives each
 * asset a row number, creator name, path and kind, and the table, the lookups and the file names
 * are derived from it. Callers work against IAssetModel. AssetModelBase implements its creators by
 * row number on top of two virtual loads, and AssetModel fills in those loads from one bundle. A
 * new loading source therefore needs only those two overrides.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "services/assets/ViewAssetBundle.h"
#include "services/view_assets/AssetLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
// An incomplete type is enough here, also for the shared pointer below, which fixes how to delete
// its object when it is first given one.
class SpriteAtlas;
} // namespace Engine

namespace KorvaneModules::Teams {

// Only pointers to these interfaces appear in this header, so including it does not bring in the
// view headers. The source file includes those, as it searches the copies for the interfaces.
class ITeamsView;
class ITeamsTabContent;
class ITeamsTabButton;
class ITabSetWidget;
class ITabContent;
class ITeamListEntry;
class IUserListEntry;
class IBannerSelectView;
class IBannerSelectorWidget;
class IBannerRepository;
class IAboutMyTeamView;
class IAboutOtherTeamView;
class IEditView;
class ILeaveView;
class IRemoveMemberPopupWidget;

// Everything the teams take from their bundle, one row per asset: (row, creator, folder/file, kind).
// The bundle, the template table and the tests are all generated from this one list. The inbox
// tab's rows (43 on) are our own: without them the inbox and the lives team mates send stay unseen.
#define BRISEVALE_TEAMS_ASSET_CATALOGUE(X)                                                                   \
    X(1, CreateTeamsIntroView, "Views/TeamsIntroView", ObjectTemplate)                                       \
    X(2, CreateTeamsTabContent, "TabContent/TeamsTabContent", ObjectTemplate)                                \
    X(3, CreateTeamsTabButton, "Widgets/TeamsTabButton", ObjectTemplate)                                     \
    X(4, CreateTeamsView, "Views/TeamsView", ObjectTemplate)                                                 \
    X(5, GetTeamsAtlas, "TeamsAtlas_Default", SpriteAtlas)                                                   \
    X(6, CreateJoinTabButton, "TabButtons/JoinTabButton", ObjectTemplate)                                    \
    X(7, CreateTeamCreationTabButton, "TabButtons/TeamCreationTabButton", ObjectTemplate)                    \
    X(8, CreatePlayerNotPartOfTeamTabSet, "TabSets/PlayerNotPartOfTeamTabSet", ObjectTemplate)               \
    X(9, CreatePlayerPartOfTeamTabSet, "TabSets/PlayerPartOfTeamTabSet", ObjectTemplate)                     \
    X(10, CreateAboutMyTeamViewWithMemberListView, "Views/AboutMyTeamViewWithMemberListView",                \
      ObjectTemplate)                                                                                        \
    X(11, CreateAboutOtherTeamView, "Views/AboutOtherTeamView", ObjectTemplate)                              \
    X(12, CreateEditView, "Views/EditView", ObjectTemplate)                                                  \
    X(13, CreateLeaveView, "Views/LeaveView", ObjectTemplate)                                                \
    X(14, CreateBannerSelectView, "Views/BannerSelectView", ObjectTemplate)                                  \
    X(15, CreateRemoveMemberPopup, "Views/RemoveMemberPopup", ObjectTemplate)                                \
    X(16, CreateJoinTeamListEntry, "ListEntries/JoinTeamListEntry", ObjectTemplate)                          \
    X(17, CreateMemberEntry, "ListEntries/MemberEntry", ObjectTemplate)                                      \
    X(18, CreateSearchTeamListEntry, "ListEntries/SearchTeamListEntry", ObjectTemplate)                      \
    X(19, CreateMyLivesRequestMessage, "TeamLives/MyLivesRequestMessage", ObjectTemplate)                    \
    X(20, CreateOtherJoinRequestMessage, "TeamLives/OtherJoinRequestMessage", ObjectTemplate)                \
    X(21, CreateOtherLivesRequestMessage, "TeamLives/OtherLivesRequestMessage", ObjectTemplate)              \
    X(22, CreateSearchTabButton, "TabButtons/SearchTabButton", ObjectTemplate)                               \
    X(23, CreateSearchTabContent, "TabContent/SearchTabContent", ObjectTemplate)                             \
    X(24, CreateSelectRequestLifeButton, "TeamLives/SelectRequestLifeButton", ObjectTemplate)                \
    X(25, CreateJoinTabContent, "TabContent/JoinTabContent", ObjectTemplate)                                 \
    X(26, CreateOverviewTabContent, "TabContent/OverviewTabContent", ObjectTemplate)                         \
    X(27, CreateTeamCreationTabContent, "TabContent/TeamCreationTabContent", ObjectTemplate)                 \
    X(28, CreateNotInTeamView, "Views/NotInTeamView", ObjectTemplate)                                        \
    X(29, CreateReportChatMessagePopupWidget, "TeamChat/ReportChatMessagePopupWidget", ObjectTemplate)       \
    X(30, CreateRequestSelectorView, "TeamChat/RequestSelectorView", ObjectTemplate)                         \
    X(31, CreateChatTabContent, "TabContent/ChatTabContent", ObjectTemplate)                                 \
    X(32, CreateMyPlainChatMessage, "TeamChat/MyPlainChatMessage", ObjectTemplate)                           \
    X(33, CreateOtherPlainChatMessage, "TeamChat/OtherPlainChatMessage", ObjectTemplate)                     \
    X(34, CreateSystemChatMessage, "TeamChat/SystemChatMessage", ObjectTemplate)                             \
    X(35, CreateBannerSelectorWidget, "TeamFundamentals/BannerSelectorWidget", ObjectTemplate)               \
    X(36, GetTeamBannerContent, "TeamFundamentals/TeamBannerContent", DataAsset)                             \
    X(37, CreateSwitchTeamView, "TeamFundamentals/SwitchTeamView", ObjectTemplate)                           \
    X(38, CreateRefillViewInbox, "TeamLives/RefillViewInbox", ObjectTemplate)                                \
    X(39, CreateRefillViewInboxItem, "TeamLives/RefillViewInboxItem", ObjectTemplate)                        \
    X(40, CreateFloatingTextMessage, "TeamLives/FloatingTextMessage", ObjectTemplate)                        \
    X(41, CreateRefillViewJoinATeam, "TeamLives/RefillViewJoinATeam", ObjectTemplate)                        \
    X(42, CreateChatTabButton, "UnusedButNeeded/ChatTabButton", ObjectTemplate)                              \
    X(43, CreateInboxTabButton, "TeamInbox/InboxTabButton", ObjectTemplate)                                  \
    X(44, CreateInboxTabContent, "TeamInbox/InboxTabContent", ObjectTemplate)                                \
    X(45, CreateInviteInboxEntry, "TeamInbox/InviteInboxEntry", ObjectTemplate)                              \
    X(46, CreateJoinRequestInboxEntry, "TeamInbox/JoinRequestInboxEntry", ObjectTemplate)                    \
    X(47, CreateLivesInboxEntry, "TeamInbox/LivesInboxEntry", ObjectTemplate)

// The kind picks both the load and the file extension: ObjectTemplate loads as a game object and
// is named .prefab, the other two load as data assets and are named .asset. The catalogue rows use
// these names as they stand, so renaming one means changing its rows as well.
enum class TeamsAssetKind { ObjectTemplate, SpriteAtlas, DataAsset };

// One expanded row of the list. It is filled by position, so the order of the fields must match
// the order in which the row macro writes them.
struct TeamsCatalogueEntry {
    // Counts from 1 and must equal the entry's index plus one, as TeamsCatalogueRow finds an entry
    // by position.
    int row;
    // The creator's name as text. Some rows, such as 1 and 19, name a creator that IAssetModel
    // does not declare; their copies come from CreateTemplateCopy.
    const char* creator;
    // Folder and file name inside the bundle; only the file name finds the asset.
    const char* path;
    // Checked before a template is copied, so that an atlas or data row is not treated as a
    // prefab.
    TeamsAssetKind kind;
};

// The same table on every call, in row order.
const std::vector<TeamsCatalogueEntry>& TeamsAssetCatalogue();
// Raises ArgumentOutOfRangeException for a row below 1 or above the size of the table.
const TeamsCatalogueEntry& TeamsCatalogueRow(int row);
// The app's object template a row's bundle entry names ("Teams/<folder>/<file>").
std::string TeamsTemplatePath(const TeamsCatalogueEntry& entry);
// The file name a row is stored under in the bundle, with its kind's extension.
std::string TeamsBundleFileName(const TeamsCatalogueEntry& entry);

// Repeats the path of row 5 as a separate literal, so the two must be changed together.
inline constexpr const char* TeamsAtlasName = "TeamsAtlas_Default";

// The atlas of the teams templates as a bundle asset; its tag is the atlas's name.
class TeamsSpriteAtlasAsset final : public AssetModels::DataAsset {
public:
    static constexpr const char* TypeName = "TeamsSpriteAtlas";
    // Takes a share of the atlas, which therefore lives at least as long as this asset.
    explicit TeamsSpriteAtlasAsset(std::shared_ptr<Engine::SpriteAtlas> atlas) : atlas_(std::move(atlas)) {}
    // Borrowed: valid while this asset or another owner keeps the atlas alive, and null if the
    // asset was built without one.
    Engine::SpriteAtlas* Atlas() const { return atlas_.get(); }

private:
    std::shared_ptr<Engine::SpriteAtlas> atlas_;
};

// The box in which an asynchronous creator leaves its answer. Caller and routine share it, so
// neither depends on the other to keep it alive. The value means something only once the routine
// has finished.
template <class T> using AssetResult = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// The catalogue as the facade uses it: a new unparented copy per call (its caller owns it), the
// atlas and the banner content shared. Rows whose views other screens add are reached as their
// copy through CreateTemplateCopy until those screens give them an interface.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // Like the other creators that answer an interface, this returns what was found on the new
    // copy and not the copy's game object.
    virtual ITeamsTabContent* CreateTeamsTabContent() = 0;
    // Answers the game object of row 3 itself, with no search for an interface.
    virtual Engine::GameObject* CreateTeamsTabButton() = 0;
    virtual ITeamsView* CreateTeamsView() = 0;
    // Raises when the loaded asset is not a prefab, but leaves null in the box when the copy
    // carries no ITeamsView. A caller has to check the value after the wait.
    virtual Fibers::Routine CreateTeamsViewAsync(AssetResult<ITeamsView> result) = 0;
    // Raises InvalidCastException when row 5 loads as anything but the atlas wrapper.
    virtual Engine::SpriteAtlas* GetTeamsAtlas() = 0;
    virtual ITeamsTabButton* CreateJoinTabButton() = 0;
    virtual ITeamsTabButton* CreateTeamCreationTabButton() = 0;
    virtual ITabSetWidget* CreatePlayerNotPartOfTeamTabSet() = 0;
    virtual ITabSetWidget* CreatePlayerPartOfTeamTabSet() = 0;
    virtual IBannerSelectView* CreateBannerSelectView() = 0;
    virtual ITeamListEntry* CreateJoinTeamListEntry() = 0;
    virtual IUserListEntry* CreateMemberEntry() = 0;
    virtual ITeamListEntry* CreateSearchTeamListEntry() = 0;
    virtual ITeamsTabButton* CreateSearchTabButton() = 0;
    virtual ITabContent* CreateSearchTabContent() = 0;
    virtual ITabContent* CreateJoinTabContent() = 0;
    virtual ITabContent* CreateOverviewTabContent() = 0;
    virtual ITabContent* CreateTeamCreationTabContent() = 0;
    virtual ITabContent* CreateChatTabContent() = 0;
    virtual IBannerSelectorWidget* CreateBannerSelectorWidget() = 0;
    // Looks for the repository interface on the loaded asset of row 36 itself; nothing is
    // instantiated.
    virtual IBannerRepository* GetTeamBannerContent() = 0;
    // Loads row 42. That row's folder is called "UnusedButNeeded", yet this creator depends on it.
    virtual ITeamsTabButton* CreateChatTabButton() = 0;
    virtual IAboutMyTeamView* CreateAboutMyTeamViewWithMemberListView() = 0;
    virtual IAboutOtherTeamView* CreateAboutOtherTeamView() = 0;
    virtual IEditView* CreateEditView() = 0;
    virtual ILeaveView* CreateLeaveView() = 0;
    virtual IRemoveMemberPopupWidget* CreateRemoveMemberPopup() = 0;
    virtual ITeamsTabButton* CreateInboxTabButton() = 0;
    virtual ITabContent* CreateInboxTabContent() = 0;
    // Takes rows of kind ObjectTemplate only. Rows 5 and 36 raise InvalidCastException, and a row
    // outside the catalogue raises ArgumentOutOfRangeException.
    virtual Engine::GameObject* CreateTemplateCopy(int row) = 0;
};

// Every creator is written on the two loaders.
class AssetModelBase : public IAssetModel {
public:
    // Most of these overrides are generated in the source file by a macro that pairs one interface
    // with one row. A new creator of that sort needs a catalogue row, a pure virtual in
    // IAssetModel, an override here and a macro line there.
    ITeamsTabContent* CreateTeamsTabContent() override;
    Engine::GameObject* CreateTeamsTabButton() override;
    ITeamsView* CreateTeamsView() override;
    // Written by hand, because it has to wait between the load and the copy.
    Fibers::Routine CreateTeamsViewAsync(AssetResult<ITeamsView> result) override;
    Engine::SpriteAtlas* GetTeamsAtlas() override;
    ITeamsTabButton* CreateJoinTabButton() override;
    ITeamsTabButton* CreateTeamCreationTabButton() override;
    ITabSetWidget* CreatePlayerNotPartOfTeamTabSet() override;
    ITabSetWidget* CreatePlayerPartOfTeamTabSet() override;
    IBannerSelectView* CreateBannerSelectView() override;
    ITeamListEntry* CreateJoinTeamListEntry() override;
    IUserListEntry* CreateMemberEntry() override;
    ITeamListEntry* CreateSearchTeamListEntry() override;
    ITeamsTabButton* CreateSearchTabButton() override;
    ITabContent* CreateSearchTabContent() override;
    ITabContent* CreateJoinTabContent() override;
    ITabContent* CreateOverviewTabContent() override;
    ITabContent* CreateTeamCreationTabContent() override;
    ITabContent* CreateChatTabContent() override;
    IBannerSelectorWidget* CreateBannerSelectorWidget() override;
    IBannerRepository* GetTeamBannerContent() override;
    ITeamsTabButton* CreateChatTabButton() override;
    IAboutMyTeamView* CreateAboutMyTeamViewWithMemberListView() override;
    IAboutOtherTeamView* CreateAboutOtherTeamView() override;
    IEditView* CreateEditView() override;
    ILeaveView* CreateLeaveView() override;
    IRemoveMemberPopupWidget* CreateRemoveMemberPopup() override;
    ITeamsTabButton* CreateInboxTabButton() override;
    ITabContent* CreateInboxTabContent() override;
    // The shared step of the synchronous template creators: CreateRow calls it and then searches
    // the copy, while CreateTeamsTabButton returns its result as it is.
    Engine::GameObject* CreateTemplateCopy(int row) override;

protected:
    // The loaded template (the callback has run on it) or asset; raises when it is missing.
    virtual Engine::Object* GetAsset(const std::string& name, TeamsAssetKind kind) = 0;
    // Must have stored the loaded object in the result by the time the routine finishes, as the
    // waiting creator reads it straight afterwards. An implementation takes the name by value so
    // that it survives the wait.
    virtual Fibers::Routine
    GetAssetAsync(std::string name, TeamsAssetKind kind,
                  std::shared_ptr<Fibers::EnumeratorResult<Engine::Object*>> result) = 0;

private:
    // Defined in the source file, which is enough because it is private and only the creators
    // there instantiate it.
    template <class T> T* CreateRow(int row);
};

// Supplies the two loads from a single bundle; the lookups, checks and copies are inherited.
class AssetModel final : public AssetModelBase {
public:
    // Takes over the callback and passes it along with each template load, synchronous or not.
    AssetModel(std::shared_ptr<AssetModels::IViewAssetBundle> assetBundle,
               AssetModels::PrefabModifierCallback prefabModifierCallback)
        : assetBundle_(std::move(assetBundle)), prefabModifierCallback_(std::move(prefabModifierCallback)) {}

protected:
    Engine::Object* GetAsset(const std::string& name, TeamsAssetKind kind) override;
    // Goes through a box of the loader's own pointer type and then copies the pointer into the
    // result.
    Fibers::Routine GetAssetAsync(std::string name, TeamsAssetKind kind,
                                  std::shared_ptr<Fibers::EnumeratorResult<Engine::Object*>> result) override;

private:
    // Held as a shared pointer because the asynchronous load is handed that pointer, whereas the
    // synchronous load only borrows the bundle for the call.
    std::shared_ptr<AssetModels::IViewAssetBundle> assetBundle_;
    // Not passed for atlas and data rows, which have no prefab to modify.
    AssetModels::PrefabModifierCallback prefabModifierCallback_;
};

// The readers of the atlas and banner assets, the component types and the 40 templates.
void RegisterTeamsAssetTypes();

} // namespace KorvaneModules::Teams
