/*
 * Declares the rows of the team and member lists, their controllers and the factories that put
 * them together. A provider makes the row widget, a controller fills it and turns its events into
 * signals that carry data, and a list controller gathers the signals of its rows. Rows hold no
 * services: the controllers keep those as shared pointers and hand a row what it needs during a
 * refresh. ListWidgetControllerFactory is where a screen starts, as it joins a provider and the
 * services into a ready list controller.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Forward.h"
#include "social/team_views/ListWidgets.h"
#include "social/teams/TeamModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserImages {
// Names alone are enough for the pointers and references below, so users of this header needn't
// include the picture code.
class IUserImageWidget;
class IUserImagesUpdater;
} // namespace KorvaneModules::UserImages
namespace KorvaneModules::LevelAbstractions {
class IMainLevelsDatabaseGetter;
}
namespace KorvaneModules::KorvaneUI {
class LumaImage;
}

// The rows of the team lists (teams to join, search results) and of the member lists.
namespace KorvaneModules::Teams {

class IBanner;
class ITeamBanners;
class ITeamListsAssets;

// Asked anew at each refresh of a row with a trophy box, so a change in the tournament shows at
// the next refresh and not at once.
class IEocTournamentActiveQueryForTeams {
public:
    virtual ~IEocTournamentActiveQueryForTeams() = default;
    virtual bool IsActive() = 0;
};

// --- Team entries ---

class ITeamListEntry : public virtual IListEntryWidget<ITeam> {
public:
    // Carries no team: the row doesn't keep one, so the controller adds it when it passes the
    // press on.
    virtual Engine::Signal<>& JoinTeamPressed() = 0;
    virtual void SetBannerSprite(ITeamBanners* banners, const IBanner& banner) = 0;
};

// Emphasis does nothing in rows built on this class; a row that should stand out has to override
// both methods.
template <class T> class TeamListEntryBase : public ListEntryWidgetBase<T> {
public:
    // The this-> is required: OnEntryPressed comes from a base that depends on T, where a plain
    // name wouldn't be looked up.
    void EntryPressRegistered() { this->OnEntryPressed(); }
    void Emphasize() override {}
    void DeEmphasize() override {}
};

// A team list row: name, members out of the most a team takes, banner, and a join button.
class TeamListEntry : public TeamListEntryBase<ITeam>, public ITeamListEntry {
public:
    // Used for the label only. Nothing here limits a team to this size, and 31 members would read
    // "31/30".
    static constexpr int MaxMembers = 30;
    Engine::Ref<Engine::UI::Text> teamName;
    Engine::Ref<Engine::UI::Text> memberCount;
    Engine::Ref<Engine::UI::Image> bannerImage;

    Engine::Signal<>& JoinTeamPressed() override { return joinPressed_; }
    // Entry point for the row's join button. The press goes no further unless a controller has
    // subscribed.
    void JoinPressRegistered() { joinPressed_.Raise(); }
    void SetBannerSprite(ITeamBanners* banners, const IBanner& banner) override;
    // Empty because UpdateEntry writes the texts and the controller's Refresh brings the banner.
    void Initialize(const std::shared_ptr<ITeam>&) override {}
    // The name and "12/30": members out of the most, 30.
    void UpdateEntry(const std::shared_ptr<ITeam>& data, int listIndex) override;

private:
    Engine::Signal<> joinPressed_;
};

// Links one team row to the banner service and turns its bare press into a press with a team.
// SetEventHandlers and ClearEventHandlers are a pair, and the relay is meant to live between them.
class TeamListEntryController final : public ListEntryWidgetController<ITeam> {
public:
    TeamListEntryController(std::shared_ptr<IListEntryProvider<ITeam>> provider,
                            std::shared_ptr<ITeamBanners> teamBanners)
        : ListEntryWidgetController(std::move(provider)), teamBanners_(std::move(teamBanners)) {}
    // The team arrives by reference, so a listener that needs it beyond the call has to copy the
    // shared_ptr. It may be null if the row has no team.
    Engine::Signal<const std::shared_ptr<ITeam>&>& JoinTeamPressed() { return joinTeamPressed_; }
    // The texts, then the banner anew from the team's id.
    void Refresh() override;

protected:
    void SetEventHandlers() override;
    void ClearEventHandlers() override;

private:
    ITeamListEntry& Entry() const;

    // May be null: the texts are still filled and the banner image is left alone.
    std::shared_ptr<ITeamBanners> teamBanners_;
    Engine::Signal<const std::shared_ptr<ITeam>&> joinTeamPressed_;
    // Declared after joinTeamPressed_ and so destroyed before it, since members go in reverse
    // order. The relay is gone before the signal it raises.
    Engine::Subscription join_;
};

// Makes a new controller per call, and all of them share one provider and one banner service.
class TeamListEntryControllerFactory final : public IListEntryWidgetControllerFactory<ITeam> {
public:
    TeamListEntryControllerFactory(std::shared_ptr<IListEntryProvider<ITeam>> provider,
                                   std::shared_ptr<ITeamBanners> teamBanners)
        : provider_(std::move(provider)), teamBanners_(std::move(teamBanners)) {}
    std::shared_ptr<ListEntryWidgetController<ITeam>>
    CreateListEntryController(const std::shared_ptr<ITeam>&) override {
        // The pointers are copied, not moved, because the factory needs its own for the next row.
        return std::make_shared<TeamListEntryController>(provider_, teamBanners_);
    }

private:
    std::shared_ptr<IListEntryProvider<ITeam>> provider_;
    std::shared_ptr<ITeamBanners> teamBanners_;
};

// Relays the join presses of its rows with the team of the latest update.
class JoinTeamListWidgetController final : public ListWidgetController<ITeam> {
public:
    JoinTeamListWidgetController(IListWidget* listWidget,
                                 std::unique_ptr<ListEntryControllerRepository<ITeam>> repository)
        : ListWidgetController(listWidget, std::move(repository)) {}
    // One signal for the whole list, whichever row was pressed, so listeners needn't follow rows
    // as they come and go.
    Engine::Signal<const std::shared_ptr<ITeam>&>& JoinTeamPressed() { return joinTeamPressed_; }

protected:
    // The two hooks must stay paired: what this one stores under the controller's address, the
    // other removes.
    void OnEntryControllerWasCreated(Controller& controller) override;
    void OnEntryControllerWillBeTornDown(Controller& controller) override;

private:
    Engine::Signal<const std::shared_ptr<ITeam>&> joinTeamPressed_;
    // One relay per row controller; the keys are addresses only and own nothing. Declared after
    // the signal so that the relays are destroyed first.
    std::map<Controller*, Engine::Subscription> joins_;
};

// Differs from SearchTeamListEntryProvider only in the row it asks the assets for; neither looks
// at the team.
class JoinTeamListEntryProvider final : public IListEntryProvider<ITeam> {
public:
    explicit JoinTeamListEntryProvider(std::shared_ptr<ITeamListsAssets> assets)
        : assets_(std::move(assets)) {}
    IListEntryWidget<ITeam>* InstantiateListEntry(const std::shared_ptr<ITeam>&) override;

private:
    std::shared_ptr<ITeamListsAssets> assets_;
};

class SearchTeamListEntryProvider final : public IListEntryProvider<ITeam> {
public:
    explicit SearchTeamListEntryProvider(std::shared_ptr<ITeamListsAssets> assets)
        : assets_(std::move(assets)) {}
    IListEntryWidget<ITeam>* InstantiateListEntry(const std::shared_ptr<ITeam>&) override;

private:
    std::shared_ptr<ITeamListsAssets> assets_;
};

// --- Member entries ---

class IUserListEntry : public virtual IListEntryWidget<ITeamUser> {
public:
    // May return null when a row has no picture widget, so test the result before using it.
    virtual UserImages::IUserImageWidget* GetUserImageWidget() = 0;
    // At each refresh with a member the controller calls this and then SetTeamName, or else
    // HideTeamInfo, so a row needs no memory of its former state.
    virtual void ShowTeamInfo() = 0;
    virtual void HideTeamInfo() = 0;
    virtual void SetTeamName(const std::string& teamName) = 0;
    virtual void SetTeamBannerSprite(const IBanner& banner) = 0;
};

// An optional extra for a member row. The controller finds it by dynamic_cast on the row, so
// implementing it is enough and nothing has to be registered.
class IUserListTrophyContainerEntry {
public:
    virtual ~IUserListTrophyContainerEntry() = default;
    virtual void ShowTrophyContainer(bool show) = 0;
};

// Name and shown level; the member's picture is found on the user image object when it wakes.
class UserListEntry : public ListEntryWidgetBase<ITeamUser>, public IUserListEntry {
public:
    Engine::Ref<Engine::UI::Text> userNameLabel;
    Engine::Ref<Engine::UI::Text> levelLabel;
    // This object or one below it carries the picture widget. Assign it before the first
    // GetUserImageWidget call, which settles the answer for good.
    Engine::Ref<Engine::GameObject> userImage;

    void Initialize(const std::shared_ptr<ITeamUser>&) override {}
    void UpdateEntry(const std::shared_ptr<ITeamUser>& data, int listIndex) override;
    void Emphasize() override {}
    void DeEmphasize() override {}
    UserImages::IUserImageWidget* GetUserImageWidget() final;
    // These four are final and empty, so no row derived from this class can show team info,
    // although the controller still makes the calls.
    void ShowTeamInfo() final {}
    void HideTeamInfo() final {}
    void SetTeamName(const std::string&) final {}
    void SetTeamBannerSprite(const IBanner&) final {}

private:
    // Not owned. Null both before the search and after a failed one; looked_ tells the two apart.
    UserImages::IUserImageWidget* userImageWidget_ = nullptr;
    bool looked_ = false;
};

// The colour a row's texts take, keeping each text's own alpha.
struct GraphicsAndEffectColors {
    // Only red, green and blue count; the alpha set here has no effect.
    Engine::Color color;
    std::vector<Engine::Ref<Engine::UI::Graphic>> graphics;
    void ApplyTextColor() const;
};

// The look of one place on the position icon.
struct MemberListEntryPositionSettings {
    Engine::Gradient Gradient;
};

// A ranked member row: position, podium icon for the first three, name, progress level and the
// owner's mark; the player's own row is emphasised.
class MemberListEntry : public UserListEntry {
public:
    // After either emphasis call one of the two backgrounds is on and the other off. Until then
    // both stay as the layout has them.
    Engine::Ref<Engine::GameObject> otherUserBackground;
    Engine::Ref<Engine::GameObject> myUserBackground;
    Engine::Ref<Engine::GameObject> leader;
    Engine::Ref<Engine::UI::Text> teamPositionLabel;
    Engine::Ref<KorvaneUI::LumaImage> teamPositionIcon;
    // The member none marks rows past the third: its address is compared, and its gradient isn't
    // applied.
    MemberListEntryPositionSettings gold, silver, bronze, none;
    // Emphasize applies the player groups and DeEmphasize the other groups. A text listed in just
    // one of a pair keeps that colour when the row changes state.
    GraphicsAndEffectColors playerNameColor, playerInfoColor, otherNameColor, otherInfoColor;

    void ClickRegistered() { OnEntryPressed(); }
    // Name, level and owner's mark are written here and the position in UpdateEntry. A row given
    // another member therefore needs this call again; UpdateEntry alone leaves the old name.
    void Initialize(const std::shared_ptr<ITeamUser>& data) override;
    void UpdateEntry(const std::shared_ptr<ITeamUser>& data, int listIndex) override;
    void Emphasize() override;
    void DeEmphasize() override;
};

// The score is written in Initialize with the member's other data, so a later change shows only
// when Initialize runs again.
class ExtendedMemberListEntry final : public MemberListEntry {
public:
    Engine::Ref<Engine::UI::Text> score;
    void Initialize(const std::shared_ptr<ITeamUser>& data) override;
};

// Completes a member row with what lives outside it. Each of the three services may be null and is
// tested where it is used.
class UserListEntryController final : public ListEntryWidgetController<ITeamUser> {
public:
    UserListEntryController(
        std::shared_ptr<IListEntryProvider<ITeamUser>> provider,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
        std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery)
        : ListEntryWidgetController(std::move(provider)), userImagesUpdater_(std::move(userImagesUpdater)),
          mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)),
          eocTournamentActiveQuery_(std::move(eocTournamentActiveQuery)) {}
    void Refresh() override;
    // Releases the row's picture before the repository destroys the row.
    void TearDown() override;

private:
    IUserListEntry& Entry() const;

    // Null means pictures are neither requested in Refresh nor released in TearDown, so the two
    // calls stay balanced.
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    // If this is null or gives no database, the level test for the trophy box is left out.
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
    // Null counts as no active tournament, which hides the trophy box.
    std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery_;
};

// Keeps the services that each member row controller needs, so a controller can be asked for with
// nothing but the member.
class UserListEntryControllerFactory final : public IListEntryWidgetControllerFactory<ITeamUser> {
public:
    UserListEntryControllerFactory(
        std::shared_ptr<IListEntryProvider<ITeamUser>> provider,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
        std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery)
        : provider_(std::move(provider)), userImagesUpdater_(std::move(userImagesUpdater)),
          mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)),
          eocTournamentActiveQuery_(std::move(eocTournamentActiveQuery)) {}
    std::shared_ptr<ListEntryWidgetController<ITeamUser>>
    CreateListEntryController(const std::shared_ptr<ITeamUser>&) override {
        return std::make_shared<UserListEntryController>(
            provider_, userImagesUpdater_, mainLevelsDatabaseGetter_, eocTournamentActiveQuery_);
    }

private:
    std::shared_ptr<IListEntryProvider<ITeamUser>> provider_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
    std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery_;
};

class UserListEntryProvider final : public IListEntryProvider<ITeamUser> {
public:
    explicit UserListEntryProvider(std::shared_ptr<ITeamListsAssets> assets) : assets_(std::move(assets)) {}
    IListEntryWidget<ITeamUser>* InstantiateListEntry(const std::shared_ptr<ITeamUser>&) override;

private:
    std::shared_ptr<ITeamListsAssets> assets_;
};

// A small script for one aspect of a member. It takes a reference, so null has to be ruled out
// before the call.
class UserInfoWidget : public Engine::ScriptBehaviour {
public:
    virtual void Refresh(const ITeamUser& user, int listIndex) = 0;

protected:
    // The id alone decides: a member with an empty id counts as having no profile.
    static bool DoesUserHaveProfile(const ITeamUser& user) { return !user.Id().empty(); }
};

class ProfileToggleUserWidget final : public UserInfoWidget {
public:
    // An object belongs in one of the two lists. If it is in both, activateWhenNoProfile wins,
    // because its loop runs last.
    std::vector<Engine::Ref<Engine::GameObject>> activateWhenHasProfile;
    std::vector<Engine::Ref<Engine::GameObject>> activateWhenNoProfile;
    void Refresh(const ITeamUser& user, int listIndex) override;
};

// Shows the owner's mark by itself, apart from the leader object that MemberListEntry switches.
class UserLeaderIconWidget final : public UserInfoWidget {
public:
    Engine::Ref<Engine::GameObject> iconPivot;
    void Refresh(const ITeamUser& user, int listIndex) override;
};

// Builds the screens' list controllers anew on every call; the caller owns and tears them down.
class ListWidgetControllerFactory {
public:
    // The first two providers have the same type, so swapping them compiles and gives each list
    // the other's rows.
    ListWidgetControllerFactory(
        std::shared_ptr<IListEntryProvider<ITeam>> joinTeamListEntryProvider,
        std::shared_ptr<IListEntryProvider<ITeam>> searchTeamListEntryProvider,
        std::shared_ptr<IListEntryProvider<ITeamUser>> userListEntryProvider,
        std::shared_ptr<ITeamBanners> teamBanners,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
        std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery)
        : joinTeamListEntryProvider_(std::move(joinTeamListEntryProvider)),
          searchTeamListEntryProvider_(std::move(searchTeamListEntryProvider)),
          userListEntryProvider_(std::move(userListEntryProvider)), teamBanners_(std::move(teamBanners)),
          userImagesUpdater_(std::move(userImagesUpdater)),
          mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)),
          eocTournamentActiveQuery_(std::move(eocTournamentActiveQuery)) {}

    std::unique_ptr<JoinTeamListWidgetController> CreateJoinTeamListWidgetController(IListWidget* listWidget);
    std::unique_ptr<ListWidgetController<ITeamUser>>
    CreateMemberListWidgetController(IListWidget* listWidget);
    std::unique_ptr<JoinTeamListWidgetController>
    CreateSearchTeamListWidgetController(IListWidget* listWidget);

private:
    // Copied into each row factory and never moved out, so the Create methods can be called any
    // number of times.
    std::shared_ptr<IListEntryProvider<ITeam>> joinTeamListEntryProvider_;
    std::shared_ptr<IListEntryProvider<ITeam>> searchTeamListEntryProvider_;
    std::shared_ptr<IListEntryProvider<ITeamUser>> userListEntryProvider_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
    std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQuery_;
};

} // namespace KorvaneModules::Teams
