/*
 * Fills the rows of the team and member lists and passes their join presses upward. A controller's
 * Refresh runs the base step first, then adds what needs outside services: the banner of a team,
 * or the picture, team info and trophy box of a member. A join press climbs from the row's signal
 * to its controller, which attaches the row's team, and on to the list controller, which raises it
 * for the screen. Those relays are stored subscriptions that must be dropped with the row. The
 * factory at the end wires providers and services into new list controllers.
 */
#include "social/team_views/TeamListEntries.h"

#include "core/localization/L.h"
#include "levels/abstractions/LevelDatabase.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/profile/ProfileData.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamsAssets.h"
#include "ui/luma_gradients/LumaImage.h"

namespace KorvaneModules::Teams {

namespace TeamListEntriesHelpers {

// An empty reference skips the write, so a row layout may leave out labels it doesn't need.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* field = label.get()) field->SetText(text);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

} // namespace TeamListEntriesHelpers

// The banner is looked up by id in its canvas form, the one that carries an icon. With no service,
// no match or no image, the sprite already shown stays.
void TeamListEntry::SetBannerSprite(ITeamBanners* banners, const IBanner& banner) {
    if (banners == nullptr) return;
    auto found = banners->GetBannerAs<IBannerForCanvasUI>(banner.Id());
    if (Engine::UI::Image* image = bannerImage.get(); image && found) image->SetSprite(found->Icon());
}

// Null data leaves both labels as they were. The list index is ignored, since a team row shows no
// rank.
void TeamListEntry::UpdateEntry(const std::shared_ptr<ITeam>& data, int) {
    if (!data) return;
    // The team's name is the players' text: it fills the label as it is, never a format.
    TeamListEntriesHelpers::SetText(teamName, data->Name());
    // A bare count against the most a team takes: the row has no room for a caption.
    TeamListEntriesHelpers::SetText(memberCount,
                                    std::to_string(data->MemberCount()) + "/" + std::to_string(MaxMembers));
}

ITeamListEntry& TeamListEntryController::Entry() const {
    // The cast reaches the join signal and the banner call, which the general row type lacks. It
    // gives null both for a missing row and for a row of another type.
    auto* entry = dynamic_cast<ITeamListEntry*>(ListEntry());
    if (entry == nullptr) throw std::bad_cast();
    return *entry;
}

void TeamListEntryController::SetEventHandlers() {
    ListEntryWidgetController::SetEventHandlers();
    // The team is read at the press, not when subscribing, so a row refilled with another team
    // reports the new one.
    join_ = Entry().JoinTeamPressed().Subscribe([this] { joinTeamPressed_.Raise(EntryData()); });
}

void TeamListEntryController::ClearEventHandlers() {
    ListEntryWidgetController::ClearEventHandlers();
    join_.Reset();
}

void TeamListEntryController::Refresh() {
    ListEntryWidgetController::Refresh();
    // EntryData() may be null here, so it is tested before the banner id is read from it.
    const Banner banner(EntryData() ? EntryData()->Banner() : std::string());
    Entry().SetBannerSprite(teamBanners_.get(), banner);
}

void JoinTeamListWidgetController::OnEntryControllerWasCreated(Controller& controller) {
    ListWidgetController::OnEntryControllerWasCreated(controller);
    // Stored under the controller's address so that teardown can find the right subscription. Rows
    // with another kind of controller get no relay.
    if (auto* team = dynamic_cast<TeamListEntryController*>(&controller))
        joins_[&controller] = team->JoinTeamPressed().Subscribe(
            [this](const std::shared_ptr<ITeam>& t) { joinTeamPressed_.Raise(t); });
}

void JoinTeamListWidgetController::OnEntryControllerWillBeTornDown(Controller& controller) {
    ListWidgetController::OnEntryControllerWillBeTornDown(controller);
    // A later controller may be given the same address, so the entry has to go with this one.
    // Erasing a key that was never stored does nothing, which covers the rows skipped at creation.
    joins_.erase(&controller);
}

IListEntryWidget<ITeam>* JoinTeamListEntryProvider::InstantiateListEntry(const std::shared_ptr<ITeam>&) {
    return assets_->CreateJoinTeamListEntry();
}

// The row returned must also be an ITeamListEntry, or the controller's Entry() throws when the
// handlers are set.
IListEntryWidget<ITeam>* SearchTeamListEntryProvider::InstantiateListEntry(const std::shared_ptr<ITeam>&) {
    return assets_->CreateSearchTeamEntry();
}

IListEntryWidget<ITeamUser>* UserListEntryProvider::InstantiateListEntry(const std::shared_ptr<ITeamUser>&) {
    return assets_->CreateMemberEntry();
}

// MemberListEntry overrides this without calling it and writes the same two labels in Initialize,
// so a change to these texts belongs in both places.
void UserListEntry::UpdateEntry(const std::shared_ptr<ITeamUser>& data, int) {
    if (!data) return;
    TeamListEntriesHelpers::SetText(userNameLabel, data->Name());
    TeamListEntriesHelpers::SetText(levelLabel, std::to_string(data->HumanLevel()));
}

UserImages::IUserImageWidget* UserListEntry::GetUserImageWidget() {
    if (!looked_) {
        // Set before the search, so a failed search is remembered too and isn't repeated. A
        // userImage assigned after the first call goes unnoticed.
        looked_ = true;
        if (Engine::GameObject* object = userImage.get()) {
            userImageWidget_ = object->GetComponent<UserImages::IUserImageWidget>();
            if (!userImageWidget_)
                userImageWidget_ = object->GetComponentInChildren<UserImages::IUserImageWidget>(true);
        }
    }
    return userImageWidget_;
}

void GraphicsAndEffectColors::ApplyTextColor() const {
    for (const auto& ref : graphics)
        if (Engine::UI::Graphic* graphic = ref.get()) {
            // A fresh copy for each graphic keeps one text's alpha from reaching the next: a text
            // at alpha 0.5 stays at 0.5 whatever alpha the shared colour has.
            Engine::Color keep = color;
            keep.a = graphic->color().a;
            graphic->SetColor(keep);
        }
}

void MemberListEntry::Initialize(const std::shared_ptr<ITeamUser>& data) {
    if (!data) return;
    TeamListEntriesHelpers::SetText(userNameLabel, data->Name());
    // The level the member has reached, as the map shows it.
    TeamListEntriesHelpers::SetText(levelLabel, std::to_string(data->HumanLevel()));
    TeamListEntriesHelpers::SetActive(leader, data->IsTeamOwner());
    // The default picture holds the place until the controller's Refresh asks for the member's own
    // avatar.
    if (UserImages::IUserImageWidget* widget = GetUserImageWidget()) widget->ShowDefault();
}

void ExtendedMemberListEntry::Initialize(const std::shared_ptr<ITeamUser>& data) {
    MemberListEntry::Initialize(data);
    // The early return on null in the base doesn't end this method, so the data is tested again
    // before the score is read.
    if (data) TeamListEntriesHelpers::SetText(score, std::to_string(data->Score()));
}

void MemberListEntry::UpdateEntry(const std::shared_ptr<ITeamUser>&, int listIndex) {
    // The index counts from 0 and the label from 1: index 0 reads "1" and takes gold, index 3
    // reads "4" and takes none.
    TeamListEntriesHelpers::SetText(teamPositionLabel, std::to_string(listIndex + 1));
    const MemberListEntryPositionSettings* place = listIndex == 0   ? &gold
                                                   : listIndex == 1 ? &silver
                                                   : listIndex == 2 ? &bronze
                                                                    : &none;
    KorvaneUI::LumaImage* icon = teamPositionIcon.get();
    // The position text is already written, so a row without an icon still shows its number.
    if (!icon) return;
    // A row that once hid its icon keeps it hidden.
    if (place == &none)
        icon->gameObject()->SetActive(false);
    else
        icon->SetGradient(place->Gradient);
}

// Touches the same kinds of parts as DeEmphasize, so either call can follow the other on a reused
// row.
void MemberListEntry::Emphasize() {
    TeamListEntriesHelpers::SetActive(otherUserBackground, false);
    TeamListEntriesHelpers::SetActive(myUserBackground, true);
    playerNameColor.ApplyTextColor();
    playerInfoColor.ApplyTextColor();
}

void MemberListEntry::DeEmphasize() {
    TeamListEntriesHelpers::SetActive(otherUserBackground, true);
    TeamListEntriesHelpers::SetActive(myUserBackground, false);
    otherNameColor.ApplyTextColor();
    otherInfoColor.ApplyTextColor();
}

IUserListEntry& UserListEntryController::Entry() const {
    // Refresh and TearDown both come through here and need a live row: a null row ends in bad_cast
    // as well.
    auto* entry = dynamic_cast<IUserListEntry*>(ListEntry());
    if (entry == nullptr) throw std::bad_cast();
    return *entry;
}

void UserListEntryController::Refresh() {
    ListEntryWidgetController::Refresh();
    const std::shared_ptr<ITeamUser>& member = EntryData();
    // With no member the picture, the team info and the trophy box are left alone.
    if (!member) return;
    IUserListEntry& entry = Entry();
    if (userImagesUpdater_) {
        // The avatar is dereferenced just below, so a member without one gets Avatar::Null()
        // instead of a null pointer.
        const std::shared_ptr<Avatar> avatar = member->GetAvatar() ? member->GetAvatar() : Avatar::Null();
        userImagesUpdater_->UpdateUserImageWidget(
            UserImages::UserImageUpdateParameters{avatar->Type, avatar->Id,
                                                  avatar->GetDefaultFeatures().Frame},
            entry.GetUserImageWidget());
    }
    // Both branches act, because a reused row may still show the team of its former member.
    if (member->HasTeam()) {
        entry.ShowTeamInfo();
        entry.SetTeamName(member->TeamName());
    } else {
        entry.HideTeamInfo();
    }
    if (auto* trophies = dynamic_cast<IUserListTrophyContainerEntry*>(ListEntry())) {
        auto database = mainLevelsDatabaseGetter_ ? mainLevelsDatabaseGetter_->Get() : nullptr;
        // With 100 levels available, a member at Level() 99 has the box hidden, while at 100 this
        // test leaves it alone.
        if (database && member->Level() < database->NumAvailableLevels())
            trophies->ShowTrophyContainer(false);
        // Independent of the level test: either one is enough to hide the box.
        if (!eocTournamentActiveQuery_ || !eocTournamentActiveQuery_->IsActive())
            trophies->ShowTrophyContainer(false);
    }
}

void UserListEntryController::TearDown() {
    ListEntryWidgetController::TearDown();
    // Entry() is called after the base teardown, so the base must still have the row at that
    // point. The widget comes from the row's cached lookup, so for a UserListEntry it is the
    // pointer Refresh handed to the updater.
    if (userImagesUpdater_) userImagesUpdater_->NotifyUserImageWidgetRemoved(Entry().GetUserImageWidget());
}

void ProfileToggleUserWidget::Refresh(const ITeamUser& user, int) {
    const bool hasProfile = DoesUserHaveProfile(user);
    for (const auto& object : activateWhenHasProfile)
        TeamListEntriesHelpers::SetActive(object, hasProfile);
    for (const auto& object : activateWhenNoProfile)
        TeamListEntriesHelpers::SetActive(object, !hasProfile);
}

void UserLeaderIconWidget::Refresh(const ITeamUser& user, int) {
    TeamListEntriesHelpers::SetActive(iconPivot, user.IsTeamOwner());
}

std::unique_ptr<JoinTeamListWidgetController>
ListWidgetControllerFactory::CreateJoinTeamListWidgetController(IListWidget* listWidget) {
    // The provider is the one thing that sets this list apart from the search list; controllers
    // and banner service are the same.
    auto factory = std::make_shared<TeamListEntryControllerFactory>(joinTeamListEntryProvider_, teamBanners_);
    return std::make_unique<JoinTeamListWidgetController>(
        listWidget, std::make_unique<ListEntryControllerRepository<ITeam>>(factory));
}

std::unique_ptr<ListWidgetController<ITeamUser>>
ListWidgetControllerFactory::CreateMemberListWidgetController(IListWidget* listWidget) {
    auto factory = std::make_shared<UserListEntryControllerFactory>(
        userListEntryProvider_, userImagesUpdater_, mainLevelsDatabaseGetter_, eocTournamentActiveQuery_);
    // The repository belongs to the list controller, while listWidget is passed as a bare pointer
    // and stays the caller's.
    return std::make_unique<ListWidgetController<ITeamUser>>(
        listWidget, std::make_unique<ListEntryControllerRepository<ITeamUser>>(factory));
}

std::unique_ptr<JoinTeamListWidgetController>
ListWidgetControllerFactory::CreateSearchTeamListWidgetController(IListWidget* listWidget) {
    auto factory =
        std::make_shared<TeamListEntryControllerFactory>(searchTeamListEntryProvider_, teamBanners_);
    // The join list's controller type serves here too, so a press in the search results takes the
    // same path to the screen.
    return std::make_unique<JoinTeamListWidgetController>(
        listWidget, std::make_unique<ListEntryControllerRepository<ITeam>>(factory));
}

} // namespace KorvaneModules::Teams
