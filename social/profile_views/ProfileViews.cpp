/*
 * Builds the player profile screen and runs it from first data to teardown. ProfileViewShower or
 * the factory makes a controller, whose ShowView routine gets a profile, lets the gatherers turn
 * it into plain display data, fills a ProfileView and then steps the team and edit fibers once per
 * frame until the view is closed or lost. The asset model instantiates views from registered
 * templates and parses two JSON text assets into objects cached at namespace level. Order matters
 * in ShowView: the image updater is set before Initialize, and subscriptions and fibers are cut
 * before the view is hidden.
 */
#include "social/profile_views/ProfileViews.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "core/assets/TypeQuery.h"
#include "core/json/JsonText.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileEditViews.h"
#include "social/profiles/ProfilePublicData.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace Client::ProfileViews {

namespace JSON = KorvaneModules::JSON;
using KorvaneModules::KorvaneLogging::Log;
using Profiles::ProfileTeamInformationData;

namespace ProfileViewsHelpers {

class Category : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("ProfileViews") {}
    // A function-local static is built at the first call, so logging does not depend on the
    // start-up order of other translation units.
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// The lambda refers to the parameter, so it can be used only until this function returns.
void Error(std::string message) {
    Log::Error(Category::Instance(), [&] { return message; });
}

// Falls back both when the key is absent and when its value is not a string, and logs neither: a
// "statName" of 5 is treated like no "statName".
std::string StringField(const JSON::Hashtable& table, const char* key, std::string fallback) {
    const JSON::Value* value = table.Find(key);
    const std::string* text = value ? value->AsString() : nullptr;
    return text ? *text : std::move(fallback);
}

} // namespace ProfileViewsHelpers

// Never returns null: an unreadable text or a missing list logs an error and gives an empty
// database. The order of the list becomes the order of the rows on screen, and duplicates are
// kept.
std::shared_ptr<ProfileStatDatabase> ProfileStatDatabase::FromJson(const std::string& text) {
    std::vector<StatData> stats;
    const std::optional<JSON::Value> root = JSON::JsonText::Read(text);
    // The pointer leads into root, so root has to stay alive until the loop below is done.
    const JSON::Value* list = root && root->AsObject() ? root->AsObject()->Find("stats") : nullptr;
    if (list == nullptr || list->AsArray() == nullptr) {
        ProfileViewsHelpers::Error("The profile stat database has no \"stats\" list");
        return std::make_shared<ProfileStatDatabase>(std::move(stats));
    }
    for (const JSON::Value& entry : *list->AsArray()) {
        const JSON::Hashtable* table = entry.AsObject();
        const JSON::Value* type = table ? table->Find("statType") : nullptr;
        // An entry that is no object or lacks "statType" also ends as an empty number, so the one
        // test below covers these cases too.
        const std::optional<std::int32_t> number = type ? Profiles::ToInt32(*type) : std::nullopt;
        if (!number) {
            ProfileViewsHelpers::Error("A profile stat without a whole-number \"statType\" is left out");
            continue;
        }
        // table cannot be null here, since a number can only have come out of one. A missing name
        // does not drop the entry, and no icon is read, so it stays null.
        stats.push_back(StatData{static_cast<UserStats::UserStat>(*number),
                                 ProfileViewsHelpers::StringField(*table, "statName", ""),
                                 {}});
    }
    return std::make_shared<ProfileStatDatabase>(std::move(stats));
}

// Starts from the member defaults and replaces them field by field. With only "loadingText"
// present, both header texts keep their built-in wording.
std::shared_ptr<ProfileEditViewStrings> ProfileEditViewStrings::FromJson(const std::string& text) {
    auto strings = std::make_shared<ProfileEditViewStrings>();
    const std::optional<JSON::Value> root = JSON::JsonText::Read(text);
    const JSON::Hashtable* table = root ? root->AsObject() : nullptr;
    if (table == nullptr) {
        ProfileViewsHelpers::Error("The profile edit view strings do not read; the built-in texts are used");
        return strings;
    }
    strings->CreateProfileHeaderText =
        ProfileViewsHelpers::StringField(*table, "createProfileHeaderText", strings->CreateProfileHeaderText);
    strings->EditProfileHeaderText =
        ProfileViewsHelpers::StringField(*table, "editProfileHeaderText", strings->EditProfileHeaderText);
    strings->LoadingText = ProfileViewsHelpers::StringField(*table, "loadingText", strings->LoadingText);
    // The error texts have no built-in wording in the struct, so they do not fall back on their
    // own current value as the three above do.
    strings->ErrorTitle = ProfileViewsHelpers::StringField(*table, "errorTitle", "");
    strings->ErrorBody = ProfileViewsHelpers::StringField(*table, "errorBody", "");
    strings->ErrorButton = ProfileViewsHelpers::StringField(*table, "errorButton", "");
    return strings;
}

// Chooses between three looks: the default tile for no sprite, the avatar's picture when the
// sprite carries one, and otherwise a colour derived from the id.
void ProfileAvatarImage::ShowSprite(
    std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> sprite) {
    if (!sprite) {
        ShowDefault();
        return;
    }
    const std::string id = sprite->Id();
    // The cast gives null for a sprite of another kind; that is a normal case and leads to the
    // coloured tile.
    const auto* drawn =
        dynamic_cast<const KorvaneModules::ProfileAvatars::IAvatarSpriteForCanvas*>(sprite.get());
    if (Engine::UI::Image* image = tile.get()) {
        if (drawn != nullptr && drawn->Sprite()) {
            // The avatar's own picture.
            image->SetSprite(drawn->Sprite());
            // White leaves the picture untinted. Without it, a colour set earlier by the
            // placeholder branch or ShowDefault would still lie over it.
            image->SetColor(Engine::Color(1, 1, 1));
        } else {
            // A colour per avatar id, so that two pictures can be told apart on the placeholder art.
            const std::size_t h = std::hash<std::string>{}(id);
            // The hash is split into digits of 7, 5 and 3 steps, which gives 105 colours with each
            // channel between 0.3 and 0.9. For h = 100 the digits are 2, 4 and 2, so the colour is
            // (0.5, 0.9, 0.9). Different ids can still share a colour.
            image->SetColor(Engine::Color(0.3f + 0.6f * static_cast<float>(h % 7) / 6.0f,
                                          0.3f + 0.6f * static_cast<float>((h / 7) % 5) / 4.0f,
                                          0.3f + 0.6f * static_cast<float>((h / 35) % 3) / 2.0f));
        }
    }
    if (Engine::UI::Text* text = label.get()) text->SetText(AvatarName(id));
}

// Only the part after the last underscore counts, so "avatar_red_fox" also gives "Fox".
std::string AvatarName(const std::string& avatarId) {
    // "avatar_fox" is the fox: the animal's word, capitalised; an id of another form names nothing.
    const std::size_t cut = avatarId.rfind('_');
    std::string word = cut == std::string::npos ? std::string() : avatarId.substr(cut + 1);
    // The empty test has to stand on its own, because all_of is true for an empty range and
    // word[0] is written below. A single non-letter refuses the word: "avatar_fox2" gives nothing.
    if (word.empty() ||
        !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); }))
        return {};
    // toupper is defined only for unsigned char values and EOF, hence the cast. The other letters
    // keep their case.
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

void ProfileAvatarImage::ShowDefault() {
    if (Engine::UI::Image* image = tile.get()) image->SetColor(Engine::Color(0.6f, 0.6f, 0.65f));
    if (Engine::UI::Text* text = label.get()) text->SetText("?");
}

void ProfileAvatarImage::ShowFrames(bool selected) {
    if (Engine::GameObject* frame = defaultFrame.get()) frame->SetActive(!selected);
    if (Engine::GameObject* frame = selectedFrame.get()) frame->SetActive(selected);
}

void ProfileStatWidget::Initialize(const ProfileViewStatData& stat) {
    if (Engine::UI::Text* name = statName.get()) name->SetText(stat.StatName);
    if (Engine::UI::Text* value = statValue.get()) value->SetText(std::to_string(stat.StatValue));
    // Without an icon the picture from the template stays, as it does for stats read by
    // ProfileStatDatabase::FromJson.
    if (stat.StatIcon)
        if (Engine::UI::Image* image = icon.get()) image->SetSprite(stat.StatIcon);
}

// The month comes first with two digits, then the year. The day is not shown, so installs of the
// same month read alike.
std::string FormatInstallDate(const System::DateTime& time) {
    return time.ToString("MM/yyyy");
}

// Passes button clicks on as the view's own signals, so the controller needs to know nothing of
// the buttons. A template without one of them never raises that signal.
void ProfileView::Awake() {
    CanvasView::Awake();
    if (Engine::UI::Button* close = closeButton.get())
        clicks_[0] = close->onClick().AddListener([this] { closePressed_.Raise(); });
    if (Engine::UI::Button* edit = editButton.get())
        clicks_[1] = edit->onClick().AddListener([this] { editPressed_.Raise(); });
}

// A shared_ptr to the view keeps the C++ object but not the engine's object alive. The Ref asks
// whether the engine object still exists, which a plain null test would miss.
bool ProfileView::IsDestroyed() const {
    return gameObject() == nullptr || !Engine::Ref<Engine::GameObject>(gameObject());
}

// Shared by Initialize and Refresh, so it must stay repeatable: it sets values and creates
// nothing.
void ProfileView::ShowHeader(const ProfileViewData& data) {
    // Player text is shown as it stands: no markup, no formatting.
    if (Engine::UI::Text* name = playerName.get()) name->SetText(data.PlayerName);
    if (Engine::UI::Text* label = level.get()) label->SetText(std::to_string(data.MainProgress));
    if (Engine::UI::Text* date = installDate.get()) date->SetText(FormatInstallDate(data.InstallTime));
    if (Engine::UI::Button* edit = editButton.get()) edit->gameObject()->SetActive(data.IsEditable);
    // Without an updater the avatar is left alone, which is why SetUserImagesUpdater has to come
    // before Initialize.
    if (userImagesUpdater_)
        if (ProfileAvatarImage* image = userImageWidget.get())
            userImagesUpdater_->UpdateUserImageWidget({data.Avatar.Type, data.Avatar.Id, data.Avatar.Frame},
                                                      image);
}

// Meant to run once per view, because each call appends new stat rows after those already counted.
// Later changes go through Refresh.
void ProfileView::Initialize(const ProfileViewData& data) {
    ShowHeader(data);
    // Hidden until ShowTeamInformation reports a team, since that answer may come some frames
    // later.
    if (Engine::GameObject* team = teamContainer.get()) team->SetActive(false);
    Engine::GameObject* container = profileStatContainer.get();
    if (container == nullptr) return;
    // A row takes about 0.182 of the container's height, so five whole rows fit.
    constexpr float rowHeight = 1.0f / 5.5f;
    for (const ProfileViewStatData& stat : data.StatDataList) {
        Engine::GameObject* widget =
            Engine::Object::Instantiate(ProfileStatWidgetPath, container->transform());
        ProfileStatWidget* component = widget ? widget->GetComponent<ProfileStatWidget>() : nullptr;
        if (component == nullptr) {
            ProfileViewsHelpers::Error("The profile stat widget template carries no stat widget");
            // Otherwise the instance would stay in the container unplaced and unfilled. The count
            // is not raised, so the next stat takes this slot and no gap appears.
            if (widget) Engine::Object::Destroy(widget);
            continue;
        }
        // Rows run down from the top in fractions of the container, with a tenth of each left as a
        // gap: row 0 spans 1.0 to about 0.836 and row 1 starts at about 0.818.
        const float top = 1.0f - rowHeight * static_cast<float>(statWidgets_);
        ViewTemplates::Place(*widget, {0, top - rowHeight * 0.9f}, {1, top});
        component->Initialize(stat);
        ++statWidgets_;
    }
}

void ProfileView::Refresh(const ProfileViewData& data) {
    ShowHeader(data);
}

void ProfileView::ShowTeamInformation(const ProfileTeamInformationData& info) {
    if (Engine::GameObject* team = teamContainer.get()) team->SetActive(info.IsInTeam);
    if (!info.IsInTeam) return;
    if (Engine::UI::Text* name = teamName.get()) name->SetText(info.TeamName);
    if (Engine::UI::Image* icon = teamIcon.get()) {
        icon->SetSprite(info.TeamIcon);
        // White also undoes a placeholder colour left by an earlier call that had no icon.
        icon->SetColor(info.TeamIcon ? Engine::Color(1, 1, 1, 1) : teamIconPlaceholder);
    }
}

// CreateProfileView instantiates by path, so its templates are registered up front. Those of the
// edit view are registered by the functions that create from them.
ProfileViewsAssetModel::ProfileViewsAssetModel() {
    RegisterProfileViewTemplates();
}

namespace ProfileViewsHelpers {

// Parsed once from the first load; every getter hands out the same object.
template <class T>
std::shared_ptr<const T> SharedAsset(std::shared_ptr<const T>& cache,
                                     const std::shared_ptr<Engine::TextAsset>& asset, const char* missing) {
    // FromJson returns an object even for text it cannot read. A missing asset therefore fills the
    // cache with the fallback as well, and later calls get that same object.
    if (!cache) {
        if (!asset) Error(missing);
        cache = T::FromJson(asset ? asset->text() : "");
    }
    return cache;
}

// These live outside the asset model, so all its instances share them for the life of the process.
std::shared_ptr<const ProfileStatDatabase> statDatabase;
std::shared_ptr<const ProfileEditViewStrings> editViewStrings;
constexpr const char* MissingDatabase = "The profile stat database is missing";
constexpr const char* MissingStrings = "The profile edit view strings are missing";

// Templates are built in memory: their load is done at the first step.
AvatarSelectorWidget* InstantiateAvatarSelectorWidget() {
    // Has to precede the Instantiate by path. It runs on each call, so registering must bear
    // repetition.
    RegisterProfileEditViewTemplates();
    Engine::GameObject* instance = Engine::Object::Instantiate(ProfileAvatarSelectorWidgetPath);
    // If the lookup throws, the caller never receives a pointer to clean up, so the instance is
    // destroyed here before the exception goes on.
    try {
        return KorvaneModules::AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<
            AvatarSelectorWidget>(instance);
    } catch (...) {
        if (instance != nullptr) Engine::Object::Destroy(instance);
        throw;
    }
}

// Yields until the request is done, then fills the result. The cache reference is used after
// suspensions, which works because the callers pass namespace-level variables; a local of the
// caller could be gone by then.
template <class T>
Fibers::Routine LoadTextAsset(const char* path, ProfileAssetResult<std::shared_ptr<const T>> result,
                              std::shared_ptr<const T>& cache, const char* missing) {
    auto request = Engine::Resources::LoadAsync<Engine::TextAsset>(path);
    while (!request->isDone())
        co_yield nullptr;
    // Another getter may have filled the cache during the wait; then its object is handed out and
    // this asset is not parsed.
    result->value = SharedAsset<T>(cache, request->asset(), missing);
}

} // namespace ProfileViewsHelpers

std::shared_ptr<ProfileView> ProfileViewsAssetModel::CreateProfileView() {
    return ViewTemplates::InstantiateView<ProfileView>(ProfileViewPath);
}

Fibers::Routine
ProfileViewsAssetModel::CreateProfileViewAsync(ProfileAssetResult<std::shared_ptr<ProfileView>> result) {
    // No yield follows, so the result is already filled when the first step returns.
    result->value = CreateProfileView();
    co_return;
}

std::shared_ptr<ProfileEditView> ProfileViewsAssetModel::CreateProfileEditView() {
    RegisterProfileEditViewTemplates();
    return ViewTemplates::InstantiateView<ProfileEditView>(ProfileEditViewPath);
}

Fibers::Routine ProfileViewsAssetModel::CreateProfileEditViewAsync(
    ProfileAssetResult<std::shared_ptr<ProfileEditView>> result) {
    result->value = CreateProfileEditView();
    co_return;
}

AvatarSelectorWidget* ProfileViewsAssetModel::CreateProfileAvatarSelectorWidget() {
    return ProfileViewsHelpers::InstantiateAvatarSelectorWidget();
}

Fibers::Routine ProfileViewsAssetModel::CreateProfileAvatarSelectorWidgetAsync(
    ProfileAssetResult<AvatarSelectorWidget*> result) {
    result->value = ProfileViewsHelpers::InstantiateAvatarSelectorWidget();
    co_return;
}

std::shared_ptr<const ProfileStatDatabase> ProfileViewsAssetModel::GetProfileStatDatabase() {
    // Tested before the call below because the arguments are evaluated first, which would load the
    // resource again even with a full cache.
    if (ProfileViewsHelpers::statDatabase) return ProfileViewsHelpers::statDatabase;
    return ProfileViewsHelpers::SharedAsset<ProfileStatDatabase>(
        ProfileViewsHelpers::statDatabase,
        Engine::Resources::Load<Engine::TextAsset>(ProfileStatDatabasePath),
        ProfileViewsHelpers::MissingDatabase);
}

// Not a coroutine itself: it returns the helper's routine, which holds nothing of this model
// object.
Fibers::Routine ProfileViewsAssetModel::GetProfileStatDatabaseAsync(
    ProfileAssetResult<std::shared_ptr<const ProfileStatDatabase>> result) {
    return ProfileViewsHelpers::LoadTextAsset<ProfileStatDatabase>(ProfileStatDatabasePath, std::move(result),
                                                                   ProfileViewsHelpers::statDatabase,
                                                                   ProfileViewsHelpers::MissingDatabase);
}

std::shared_ptr<const ProfileEditViewStrings> ProfileViewsAssetModel::GetProfileEditViewStrings() {
    if (ProfileViewsHelpers::editViewStrings) return ProfileViewsHelpers::editViewStrings;
    return ProfileViewsHelpers::SharedAsset<ProfileEditViewStrings>(
        ProfileViewsHelpers::editViewStrings,
        Engine::Resources::Load<Engine::TextAsset>(ProfileEditViewStringsPath),
        ProfileViewsHelpers::MissingStrings);
}

Fibers::Routine ProfileViewsAssetModel::GetProfileEditViewStringsAsync(
    ProfileAssetResult<std::shared_ptr<const ProfileEditViewStrings>> result) {
    return ProfileViewsHelpers::LoadTextAsset<ProfileEditViewStrings>(
        ProfileEditViewStringsPath, std::move(result), ProfileViewsHelpers::editViewStrings,
        ProfileViewsHelpers::MissingStrings);
}

// Gives one row per database entry, in the same order. A statistic the profile lacks still gets
// its row, with the default value.
std::vector<ProfileViewStatData> ProfileViewStatDataGatherer::Get(const ProfileData& profile) {
    std::vector<ProfileViewStatData> list;
    auto database = assetModel_->GetProfileStatDatabase();
    if (!database) return list;
    for (const StatData& stat : database->Get()) {
        const std::int64_t value = Profiles::ProfileDataExtensions::GetStatOrDefault(profile, stat.statType);
        // The statistic has 64 bits and the row 32, so 3,000,000,000 is shown as 2,147,483,647
        // instead of wrapping to a negative number.
        list.push_back({stat.statName,
                        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)),
                        stat.icon});
    }
    return list;
}

std::optional<System::DateTime> InstallTimeOf(const ProfileData& profile, const System::DateTime& now) {
    const std::optional<std::int64_t> age =
        Profiles::ProfileDataExtensions::TryGetStat(profile, UserStats::UserStat::InstallDateInSeconds);
    if (!age) return std::nullopt;
    // The statistic is an age, not a date: the install lies that many seconds before now.
    const std::int64_t at = now.ToUnixTimeSeconds();
    const std::int64_t low = System::DateTime::MinValue.ToUnixTimeSeconds();
    const std::int64_t high = System::DateTime::MaxValue.ToUnixTimeSeconds();
    // Clamping the age rather than the result keeps the subtraction below from overflowing on
    // extreme values. With now at 1,000,000 and an age of 86,400 the install is at 913,600; a
    // negative age gives a time after now, at most the calendar's end.
    const std::int64_t clampedAge = std::clamp(*age, at - high, at - low);
    return System::DateTime::FromUnixTimeSeconds(at - clampedAge);
}

// Resolves the profile's optional fields here, so that the view can show the data without checks
// of its own.
ProfileViewData ProfileViewDataGatherer::Get(const ProfileData& profile) {
    ProfileViewData data;
    data.PlayerName = profile.Name.value_or("");
    data.MainProgress = Profiles::ProfileDataExtensions::GetProgress(profile);
    data.InstallTime = InstallTimeOf(profile, clock_->UtcNow()).value_or(clock_->UtcNow());
    if (profile.Avatar) {
        data.Avatar.Id = profile.Avatar->Id.value_or("");
        data.Avatar.Type = profile.Avatar->Type.value_or("");
        data.Avatar.Frame = profile.Avatar->GetDefaultFeatures().Frame;
    }
    const auto local = profileAccess_ && profileAccess_->HasValidLocalProfile()
                           ? profileAccess_->GetLocalProfile()
                           : nullptr;
    // An empty local id is ruled out first, so two profiles with empty ids do not count as the
    // same player and bring up the Edit button.
    data.IsEditable = local && !local->Id().empty() && profile.Id && *profile.Id == local->Id();
    data.StatDataList = stats_->Get(profile);
    return data;
}

// Covers the whole life of one view. The controller has to outlive this routine, since the
// callbacks and both fibers work on its members.
Fibers::Routine ProfileViewController::ShowView() {
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner;
    if (services_.sharedViews) {
        spinner = services_.sharedViews->CreateSpinnerViewController();
        spinner->ShowView(
            L::Get(services_.assetModel->GetProfileEditViewStrings()->LoadingText, "Profile Edit View"));
    }
    // The injected profile is copied, so a later refresh can replace profileData_ without touching
    // the caller's object. This path does not synchronize.
    if (injectedProfileData_) {
        profileData_ = std::make_shared<ProfileData>(*injectedProfileData_);
    } else {
        auto synchronized = std::make_shared<
            Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile>>>();
        // The result is not read; what decides is whether a local profile is there afterwards.
        co_yield services_.profileAccess->Synchronize(synchronized);
        if (auto local = services_.profileAccess->GetLocalProfile())
            if (auto data = local->GetProfileData()) profileData_ = std::make_shared<ProfileData>(*data);
    }
    // Closed ahead of the checks below, so that the early returns do not leave the spinner on
    // screen.
    if (spinner) spinner->CloseView();
    if (!profileData_) {
        outcome_ = ProfileViewOutcome::Dismiss;
        co_return;
    }

    view_ = services_.assetModel->CreateProfileView();
    if (!view_) {
        outcome_ = ProfileViewOutcome::Dismiss;
        co_return;
    }
    // Subscribed before the view is shown, so an early press is not missed. The lambdas hold a
    // bare this, and the subscriptions are reset as soon as the loop ends.
    Engine::Subscription subscriptions[] = {
        services_.events->ProfileUpdated().Subscribe([this] { RefreshFromLocalProfile(); }),
        view_->ClosePressed().Subscribe([this] {
            isRunning_ = false;
            outcome_ = ProfileViewOutcome::Closed;
        }),
        view_->EditPressed().Subscribe([this] {
            if (!services_.editControllers) return;
            // A second press ends the edit routine still under way, so at most one runs at a time.
            if (!editViewFiber_.IsTerminated()) editViewFiber_.Terminate();
            editViewFiber_.Start(Edit());
        })};
    view_->SetUserImagesUpdater(services_.userImagesUpdater);
    view_->Initialize(services_.viewData->Get(*profileData_));

    // Tries the info passed in, then what the provider has at hand. If neither gives any, the load
    // starts after the view is shown, so the screen does not wait for it.
    std::shared_ptr<const ProfileTeamInformationData> teamInfo = preFetchedTeamInfo_;
    if (!teamInfo)
        if (auto local = services_.teamInformation->TryGetTeamInfoLocally(profileData_->Id.value_or("")))
            teamInfo = *local;
    if (teamInfo) view_->ShowTeamInformation(*teamInfo);

    co_yield services_.viewPresenter->Show(view_);
    if (!teamInfo) teamInfoFiber_.Start(LoadTeamInformation(profileData_->Id.value_or("")));

    while (isRunning_) {
        // A view destroyed under the controller (a scene change) ends it as dismissed.
        if (view_->IsDestroyed()) {
            isRunning_ = false;
            outcome_ = ProfileViewOutcome::Dismiss;
            break;
        }
        // The fibers advance only in this loop, after the destroyed check, so neither is stepped
        // in a pass that finds the view gone.
        if (!teamInfoFiber_.IsTerminated()) teamInfoFiber_.Step();
        if (!editViewFiber_.IsTerminated()) editViewFiber_.Step();
        co_yield nullptr;
    }
    // Signals and fibers are cut before the first yield of the hiding, so none of them reaches the
    // controller while the view goes away.
    for (Engine::Subscription& subscription : subscriptions)
        subscription.Reset();
    if (!teamInfoFiber_.IsTerminated()) teamInfoFiber_.Terminate();
    if (!editViewFiber_.IsTerminated()) editViewFiber_.Terminate();
    // A living view is hidden first and then destroyed, since this controller created the
    // instance. For one already destroyed the presenter is told without yielding.
    if (!view_->IsDestroyed()) {
        co_yield services_.viewPresenter->Hide(view_);
        if (Engine::GameObject* object = view_->ViewGameObject()) Engine::Object::Destroy(object);
    } else {
        services_.viewPresenter->HideInstantly(view_);
    }
    view_.reset();
}

// The id is taken by value because ShowView passes a temporary, and a reference to it would dangle
// once the coroutine suspends.
Fibers::Routine ProfileViewController::LoadTeamInformation(std::string profileId) {
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const ProfileTeamInformationData>>>();
    co_yield services_.teamInformation->GetTeamInfo(std::move(profileId), result);
    // Dropped when the view went meanwhile.
    if (view_ && !view_->IsDestroyed() && result->value) view_->ShowTeamInformation(*result->value);
}

Fibers::Routine ProfileViewController::Edit() {
    auto edited = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // The edit controller is a temporary, but it lives to the end of the full expression and so
    // for as long as this yield is suspended.
    co_yield services_.editControllers()->ShowView(edited);
    if (edited->value) RefreshFromLocalProfile();
}

// Reached from ProfileUpdated and after an edit. Without local data it only asks the loop in
// ShowView to end; the teardown stays there.
void ProfileViewController::RefreshFromLocalProfile() {
    auto local = services_.profileAccess ? services_.profileAccess->GetLocalProfile() : nullptr;
    auto data = local ? local->GetProfileData() : nullptr;
    if (!data) {
        ProfileViewsHelpers::Error("Couldn't find valid profile data");
        isRunning_ = false;
        outcome_ = ProfileViewOutcome::Dismiss;
        return;
    }
    profileData_ = std::make_shared<ProfileData>(*data);
    if (view_ && !view_->IsDestroyed()) view_->Refresh(services_.viewData->Get(*profileData_));
}

ProfileViewControllersFactory::ProfileViewControllersFactory(
    ProfileViewController::Services services,
    std::function<std::shared_ptr<IProfileEditViewController>()> editControllers)
    : services_(std::move(services)), editControllers_(std::move(editControllers)) {
    // An empty argument leaves a maker already present in the services in place.
    if (editControllers_) services_.editControllers = editControllers_;
}

std::shared_ptr<IProfileEditViewController> ProfileViewControllersFactory::CreateProfileEditViewController() {
    return editControllers_ ? editControllers_() : nullptr;
}

Fibers::Routine ProfileViews::ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    auto controller = factory_->CreateProfileEditViewController();
    // The result stays as the caller passed it when there is no edit controller.
    if (!controller) co_return;
    co_yield controller->ShowView(std::move(result));
}

// With no injected profile, ShowView synchronizes and shows the local player.
std::shared_ptr<IProfileViewController> ProfileViewControllersFactory::CreateProfileViewController() {
    return std::make_shared<ProfileViewController>(services_, nullptr, nullptr);
}

std::shared_ptr<IProfileViewController> ProfileViewControllersFactory::CreateProfileViewController(
    std::shared_ptr<const ProfileData> profileData,
    std::shared_ptr<const ProfileTeamInformationData> preFetchedTeamInfo) {
    return std::make_shared<ProfileViewController>(services_, std::move(profileData),
                                                   std::move(preFetchedTeamInfo));
}

Fibers::Routine
ProfileViewShower::ShowProfile(std::shared_ptr<const ProfileData> data,
                               std::shared_ptr<const ProfileTeamInformationData> preFetchedTeamInfo) {
    // Passed on, a null profile would make the controller show the local player instead.
    if (!data) {
        Log::Warning(ProfileViewsHelpers::Category::Instance(),
                     [] { return "[ProfileViewShower] ShowProfile called with null ProfileData"; });
        co_return;
    }
    auto local = profileAccess_ && profileAccess_->HasValidLocalProfile() ? profileAccess_->GetLocalProfile()
                                                                          : nullptr;
    // The local player's own profile is shown freshly synchronized, never from a passed copy.
    const bool own = local && !local->Id().empty() && data->Id && *data->Id == local->Id();
    // For the own profile both arguments are dropped, the team info included.
    auto controller =
        own ? factory_->CreateProfileViewController()
            : factory_->CreateProfileViewController(std::move(data), std::move(preFetchedTeamInfo));
    // The coroutine's frame holds the controller, which keeps it alive until its routine has
    // ended.
    co_yield controller->ShowView();
}

} // namespace Client::ProfileViews
