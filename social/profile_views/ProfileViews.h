/*
 * Declares the profile screen's layers: resource access, data gathering, the view with its
 * widgets, and the controllers that drive them. Data flows one way, from ProfileData through the
 * gatherers into ProfileViewData and on into ProfileView, while button presses come back as
 * signals to ProfileViewController. Callers enter through IProfileViewShower to show a profile or
 * IProfileViews to edit one, and both get their controllers from IProfileViewControllersFactory.
 * Work that takes several frames is a Fibers::Routine that must be stepped to its end and delivers
 * through a shared result object.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Forward.h"
#include "platform/system/DateTime.h"
#include "services/user_images/UserImages.h"
#include "social/profiles/TeamInformationInProfile.h"
#include "social/user_stats/UserStat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Forward declarations are enough here, because the header uses these types only through pointers
// and references.
class Sprite;
} // namespace Engine
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
struct ProfileData;
} // namespace KorvaneModules::ProfileSynchronization
namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
}

namespace Client::ProfileViews {

class ProfileEditView;
class IProfileEditViewController;
class AvatarSelectorWidget;

using KorvaneModules::ProfileSynchronization::ProfileData;

// Keys under which templates and text assets are looked up; a template has to be registered under
// the same path before it is instantiated.
inline constexpr const char* ProfileViewPath = "ProfileViews/ProfileView";
inline constexpr const char* ProfileStatWidgetPath = "ProfileViews/ProfileStatWidget";
inline constexpr const char* ProfileStatDatabasePath = "ProfileViews/ProfileStatDatabase";
inline constexpr const char* ProfileEditViewStringsPath = "ProfileViews/ProfileEditViewStrings";

// The link between code that changes the local profile and open views: each running
// ProfileViewController subscribes to ProfileUpdated and refills its view when it is raised.
class ProfileViewsEvents {
public:
    Engine::Signal<>& ProfileUpdated() { return profileUpdated_; }
    void InvokeProfileUpdated() { profileUpdated_.Raise(); }

private:
    Engine::Signal<> profileUpdated_;
};

// The three values the image updater is asked with. They stay empty when the profile has no
// avatar.
struct ProfileAvatarData {
    std::string Id;
    std::string Type;
    // Taken from the avatar's default features, not from a field of its own.
    std::string Frame;
};

struct ProfileViewStatData {
    std::string StatName;
    // Already clamped from the 64-bit statistic by the gatherer.
    std::int32_t StatValue = 0;
    std::shared_ptr<Engine::Sprite> StatIcon;
};

// A snapshot of what the view displays. It holds no link to the profile, so a change there shows
// only after the gatherer runs again.
struct ProfileViewData {
    std::string PlayerName;
    std::int32_t MainProgress = 0;
    System::DateTime InstallTime;
    ProfileAvatarData Avatar;
    // True only when the profile's id equals the non-empty id of a valid local profile; it decides
    // whether the Edit button is active.
    bool IsEditable = false;
    std::vector<ProfileViewStatData> StatDataList;
};

struct StatData {
    // Tells the gatherer which statistic of the profile to read for this row.
    UserStats::UserStat statType = UserStats::UserStat::Wins;
    std::string statName;
    std::shared_ptr<Engine::Sprite> icon;
};

// Which statistics the profile shows, in order. Read from the shipped resource; an entry that
// does not read is left out with an Error, a database that does not read is empty.
class ProfileStatDatabase {
public:
    explicit ProfileStatDatabase(std::vector<StatData> stats) : stats_(std::move(stats)) {}
    static std::shared_ptr<ProfileStatDatabase> FromJson(const std::string& text);
    // The reference is valid only while the database lives, so hold the shared_ptr while
    // iterating.
    const std::vector<StatData>& Get() const { return stats_; }

private:
    std::vector<StatData> stats_;
};

// The texts of the edit view, as shipped.
struct ProfileEditViewStrings {
    // This and the next two defaults stay in use for fields the shipped text lacks or holds as
    // something other than a string.
    std::string CreateProfileHeaderText = "Create Profile";
    std::string EditProfileHeaderText = "Edit Profile";
    std::string LoadingText = "Please Wait";
    std::string ErrorTitle;
    std::string ErrorBody;
    std::string ErrorButton;
    static std::shared_ptr<ProfileEditViewStrings> FromJson(const std::string& text);
};

// The player's word for an avatar: "Fox" for "avatar_fox"; empty for an id of another form.
std::string AvatarName(const std::string& avatarId);

// A player's picture on the profile screens: the avatar's drawn picture (else a coloured tile) with
// the avatar's name.
class ProfileAvatarImage final : public Engine::ScriptBehaviour,
                                 public KorvaneModules::UserImages::IUserImageWidget {
public:
    void
    ShowSprite(std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> sprite) override;
    // Of the image widget's calls only ShowSprite and ShowDefault have an effect here; textures,
    // frames and the loading state are ignored.
    void ShowTexture(std::shared_ptr<Engine::Texture2D>) override {}
    void ShowFrame(const std::string&) override {}
    void ShowLoading() override {}
    void ShowDefault() override;
    // The selected frame in place of the default one, or back.
    void ShowFrames(bool selected);

    Engine::Ref<Engine::UI::Image> tile;
    Engine::Ref<Engine::UI::Text> label;
    // Switched as a pair by ShowFrames, one on and the other off.
    Engine::Ref<Engine::GameObject> defaultFrame;
    Engine::Ref<Engine::GameObject> selectedFrame;
};

// One row of the statistics list, instantiated and placed by ProfileView::Initialize.
class ProfileStatWidget final : public Engine::ScriptBehaviour {
public:
    void Initialize(const ProfileViewStatData& stat);

    Engine::Ref<Engine::UI::Text> statName;
    Engine::Ref<Engine::UI::Text> statValue;
    Engine::Ref<Engine::UI::Image> icon;
};

// Shows what it is given and raises signals, but decides nothing itself. The expected order is
// SetUserImagesUpdater, then Initialize once, then Refresh and ShowTeamInformation as often as
// needed.
class ProfileView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    void Initialize(const ProfileViewData& data);
    // The name, avatar, level and date again; the statistics stay as built.
    void Refresh(const ProfileViewData& data);
    // Independent of the other data and callable at any time after Initialize, which hides the
    // team part. For a player without a team it hides that part again.
    void ShowTeamInformation(const Profiles::ProfileTeamInformationData& info);
    void SetUserImagesUpdater(std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater) {
        userImagesUpdater_ = std::move(updater);
    }
    Engine::Signal<>& ClosePressed() { return closePressed_; }
    Engine::Signal<>& EditPressed() { return editPressed_; }
    // True once the engine object is gone, even though a shared_ptr still holds this C++ object.
    // Check it before touching the view after a yield.
    bool IsDestroyed() const;
    // Counts the rows really built; a stat whose widget could not be made is not included.
    std::size_t StatWidgetCount() const { return statWidgets_; }

    // References to the template's parts. Each is tested before use, so a template that lacks one
    // simply does not show that part.
    Engine::Ref<ProfileAvatarImage> userImageWidget;
    Engine::Ref<Engine::GameObject> profileStatContainer;
    Engine::Ref<Engine::UI::Text> playerName;
    Engine::Ref<Engine::UI::Text> level;
    Engine::Ref<Engine::UI::Text> installDate;
    Engine::Ref<Engine::GameObject> teamContainer;
    Engine::Ref<Engine::UI::Text> teamName;
    Engine::Ref<Engine::UI::Image> teamIcon;
    // The team icon's colour while the team's banner is not known; a known banner shows untinted.
    Engine::Color teamIconPlaceholder{0.2f, 0.45f, 0.3f};
    Engine::Ref<Engine::UI::Button> editButton;
    Engine::Ref<Engine::UI::Button> closeButton;

protected:
    void Awake() override;

private:
    void ShowHeader(const ProfileViewData& data);

    // May be null, in which case the avatar widget is not updated.
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater_;
    Engine::Signal<> closePressed_, editPressed_;
    // Index 0 belongs to the close button and 1 to the edit button. Declared after the signals,
    // the subscriptions are destroyed before them.
    Engine::Subscription clicks_[2];
    // Also serves as the index of the next row, and so sets its height on screen.
    std::size_t statWidgets_ = 0;
};

// The install date as the profile shows it.
std::string FormatInstallDate(const System::DateTime& time);

// Shared, because both the caller and the routine hold it: the routine writes the value, and the
// caller reads it once the routine has ended.
template <class T> using ProfileAssetResult = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// The one place that knows the profile views' resource paths. Views and widgets are new instances
// their callers own; the two data assets are shared and never copied. A template that is missing or
// carries no view is a fault of the build and raises. Each twin loads over frames.
class IProfileViewsAssetModel {
public:
    virtual ~IProfileViewsAssetModel() = default;
    virtual std::shared_ptr<ProfileView> CreateProfileView() = 0;
    virtual Fibers::Routine
    CreateProfileViewAsync(ProfileAssetResult<std::shared_ptr<ProfileView>> result) = 0;
    virtual std::shared_ptr<ProfileEditView> CreateProfileEditView() = 0;
    virtual Fibers::Routine
    CreateProfileEditViewAsync(ProfileAssetResult<std::shared_ptr<ProfileEditView>> result) = 0;
    // The pointer is to a component on a new game object; whoever calls this has to destroy that
    // object.
    virtual AvatarSelectorWidget* CreateProfileAvatarSelectorWidget() = 0;
    virtual Fibers::Routine
    CreateProfileAvatarSelectorWidgetAsync(ProfileAssetResult<AvatarSelectorWidget*> result) = 0;
    virtual std::shared_ptr<const ProfileEditViewStrings> GetProfileEditViewStrings() = 0;
    virtual Fibers::Routine GetProfileEditViewStringsAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileEditViewStrings>> result) = 0;
    virtual std::shared_ptr<const ProfileStatDatabase> GetProfileStatDatabase() = 0;
    virtual Fibers::Routine
    GetProfileStatDatabaseAsync(ProfileAssetResult<std::shared_ptr<const ProfileStatDatabase>> result) = 0;
};

// Holds no state of its own: the two parsed data assets are cached outside the class and shared by
// all instances.
class ProfileViewsAssetModel final : public IProfileViewsAssetModel {
public:
    ProfileViewsAssetModel();
    std::shared_ptr<ProfileView> CreateProfileView() override;
    Fibers::Routine CreateProfileViewAsync(ProfileAssetResult<std::shared_ptr<ProfileView>> result) override;
    std::shared_ptr<ProfileEditView> CreateProfileEditView() override;
    Fibers::Routine
    CreateProfileEditViewAsync(ProfileAssetResult<std::shared_ptr<ProfileEditView>> result) override;
    AvatarSelectorWidget* CreateProfileAvatarSelectorWidget() override;
    Fibers::Routine
    CreateProfileAvatarSelectorWidgetAsync(ProfileAssetResult<AvatarSelectorWidget*> result) override;
    std::shared_ptr<const ProfileEditViewStrings> GetProfileEditViewStrings() override;
    Fibers::Routine GetProfileEditViewStringsAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileEditViewStrings>> result) override;
    std::shared_ptr<const ProfileStatDatabase> GetProfileStatDatabase() override;
    Fibers::Routine GetProfileStatDatabaseAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileStatDatabase>> result) override;
};

class IProfileViewStatDataGatherer {
public:
    virtual ~IProfileViewStatDataGatherer() = default;
    // Returns the rows in the order they are to be shown.
    virtual std::vector<ProfileViewStatData> Get(const ProfileData& profile) = 0;
};

// Pairs the database's list of statistics with one player's values. The asset model must not be
// null, as it is used without a check.
class ProfileViewStatDataGatherer final : public IProfileViewStatDataGatherer {
public:
    explicit ProfileViewStatDataGatherer(std::shared_ptr<IProfileViewsAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    std::vector<ProfileViewStatData> Get(const ProfileData& profile) override;

private:
    std::shared_ptr<IProfileViewsAssetModel> assetModel_;
};

class IProfileViewDataGatherer {
public:
    virtual ~IProfileViewDataGatherer() = default;
    virtual ProfileViewData Get(const ProfileData& profile) = 0;
};

// Other players' public data comes from their clients: numbers are range checked, a missing
// install time is today, one outside the calendar is clamped to it.
class ProfileViewDataGatherer final : public IProfileViewDataGatherer {
public:
    // The clock and the stat gatherer are required. profileAccess may be null; then no profile
    // counts as editable.
    ProfileViewDataGatherer(
        std::shared_ptr<KorvaneModules::RuntimeTools::IKorvaneDateTime> clock,
        std::shared_ptr<IProfileViewStatDataGatherer> stats,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess)
        : clock_(std::move(clock)), stats_(std::move(stats)), profileAccess_(std::move(profileAccess)) {}
    ProfileViewData Get(const ProfileData& profile) override;

private:
    std::shared_ptr<KorvaneModules::RuntimeTools::IKorvaneDateTime> clock_;
    std::shared_ptr<IProfileViewStatDataGatherer> stats_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
};

// When the player installed: `now` less the install age the profile's statistics hold (seconds
// since the first install), clamped to the calendar's range; none when missing or not a whole
// number.
std::optional<System::DateTime> InstallTimeOf(const ProfileData& profile, const System::DateTime& now);

class IProfileViewController {
public:
    virtual ~IProfileViewController() = default;
    virtual Fibers::Routine ShowView() = 0;
};

// Running is the starting value. Closed means the close button was pressed; Dismiss covers the
// other ends: no profile data, no view, or a view destroyed from outside.
enum class ProfileViewOutcome { Running, Closed, Dismiss };

// Good for one ShowView run, since nothing sets isRunning_ back to true. The factory makes a new
// one for each request.
class ProfileViewController final : public IProfileViewController {
public:
    // sharedViews, userImagesUpdater and editControllers may be empty, which drops the spinner,
    // the avatar update and the edit action. profileAccess is needed when no profile is injected,
    // and the others are used without a check.
    struct Services {
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews;
        std::shared_ptr<IProfileViewDataGatherer> viewData;
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<IProfileViewsAssetModel> assetModel;
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater;
        std::shared_ptr<ProfileViewsEvents> events;
        std::shared_ptr<Profiles::IProviderForTeamInformationInProfile> teamInformation;
        // Makes the edit view's controller for the Edit button; none leaves the button inert.
        std::function<std::shared_ptr<IProfileEditViewController>()> editControllers;
    };
    // A null injectedProfileData means the local player, synchronized before showing. A null
    // preFetchedTeamInfo makes the controller look the team up itself.
    ProfileViewController(Services services, std::shared_ptr<const ProfileData> injectedProfileData,
                          std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo)
        : services_(std::move(services)), injectedProfileData_(std::move(injectedProfileData)),
          preFetchedTeamInfo_(std::move(preFetchedTeamInfo)) {}
    Fibers::Routine ShowView() override;
    // Final only after the ShowView routine has ended.
    ProfileViewOutcome Outcome() const { return outcome_; }

private:
    Fibers::Routine LoadTeamInformation(std::string profileId);
    Fibers::Routine Edit();
    void RefreshFromLocalProfile();

    Services services_;
    std::shared_ptr<const ProfileData> injectedProfileData_;
    std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo_;
    // The controller's own copy of the shown profile, replaced as a whole by a refresh.
    std::shared_ptr<ProfileData> profileData_;
    // Null before the view is created and after teardown, so callbacks and fibers test it before
    // use.
    std::shared_ptr<ProfileView> view_;
    // Runs only when no team info was at hand as the view opened.
    Fibers::Fiber teamInfoFiber_;
    Fibers::Fiber editViewFiber_;
    // Cleared by the callbacks to ask for the end; the loop in ShowView notices it on its next
    // pass and does the teardown.
    bool isRunning_ = true;
    ProfileViewOutcome outcome_ = ProfileViewOutcome::Running;
};

class IProfileViewControllersFactory {
public:
    virtual ~IProfileViewControllersFactory() = default;
    virtual std::shared_ptr<IProfileEditViewController> CreateProfileEditViewController() = 0;
    virtual std::shared_ptr<IProfileViewController> CreateProfileViewController() = 0;
    // Shows the given profile without synchronizing; a null one falls back to the local player, as
    // in the overload above.
    virtual std::shared_ptr<IProfileViewController> CreateProfileViewController(
        std::shared_ptr<const ProfileData> profileData,
        std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo) = 0;
};

class ProfileViewControllersFactory final : public IProfileViewControllersFactory {
public:
    // `editControllers` of the view services is set to this factory's edit controllers.
    ProfileViewControllersFactory(
        ProfileViewController::Services services,
        std::function<std::shared_ptr<IProfileEditViewController>()> editControllers);
    // Without edit controllers CreateProfileEditViewController returns null, and the Edit button
    // works only if the services already carry a maker.
    explicit ProfileViewControllersFactory(ProfileViewController::Services services)
        : ProfileViewControllersFactory(std::move(services), nullptr) {}
    std::shared_ptr<IProfileEditViewController> CreateProfileEditViewController() override;
    std::shared_ptr<IProfileViewController> CreateProfileViewController() override;
    std::shared_ptr<IProfileViewController> CreateProfileViewController(
        std::shared_ptr<const ProfileData> profileData,
        std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo) override;

private:
    // Copied into each new view controller; the copies share the same service objects.
    ProfileViewController::Services services_;
    std::function<std::shared_ptr<IProfileEditViewController>()> editControllers_;
};

// The edit flow for callers outside the profile view (the creator, the teams screens).
class IProfileViews {
public:
    virtual ~IProfileViews() = default;
    // Writes nothing to the result if the factory has no edit controller, so give it a starting
    // value that reads as not edited.
    virtual Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class ProfileViews final : public IProfileViews {
public:
    explicit ProfileViews(std::shared_ptr<IProfileViewControllersFactory> factory)
        : factory_(std::move(factory)) {}
    Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<IProfileViewControllersFactory> factory_;
};

class IProfileViewShower {
public:
    virtual ~IProfileViewShower() = default;
    // Null data logs a warning and shows nothing. For the local player's own id both arguments are
    // ignored, and the profile is synchronized and shown instead.
    virtual Fibers::Routine
    ShowProfile(std::shared_ptr<const ProfileData> data,
                std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo = nullptr) = 0;
};

class ProfileViewShower final : public IProfileViewShower {
public:
    // profileAccess may be null; then each profile is shown from the data passed in.
    ProfileViewShower(std::shared_ptr<IProfileViewControllersFactory> factory,
                      std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess)
        : factory_(std::move(factory)), profileAccess_(std::move(profileAccess)) {}
    Fibers::Routine
    ShowProfile(std::shared_ptr<const ProfileData> data,
                std::shared_ptr<const Profiles::ProfileTeamInformationData> preFetchedTeamInfo) override;

private:
    std::shared_ptr<IProfileViewControllersFactory> factory_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
};

// Makes the template paths of the profile view known; the asset model's constructor calls it, so
// creating a model is enough.
void RegisterProfileViewTemplates();

} // namespace Client::ProfileViews
