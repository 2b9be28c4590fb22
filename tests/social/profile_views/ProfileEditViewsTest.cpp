// The profile edit view composed by hand: the avatar grid, the confirm rule, the edit flow on the
// real presenter with a recording back end and dialogs, and the profile creator's edit step.

#include "social/profile_views/ProfileEditViews.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/engine/backend/RichTextDraw.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/FontAsset.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileButtons.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/user_support/model/SupportUser.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/input_fields/InputFieldsForm.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace ProfileEditViewsTest {

using namespace Client::ProfileViews;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace Avatars = KorvaneModules::ProfileAvatars;
namespace SVC = KorvaneModules::SharedViewControllers;
using ReturnCode = KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode;

// A picture here is nothing more than its id: offers, selections and updates are all compared by
// that string.
class Sprite final : public Avatars::IAvatarSprite {
public:
    explicit Sprite(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }

private:
    std::string id_;
};

class Catalogue final : public Avatars::IProfileAvatars {
public:
    Avatars::AvatarSpriteList sprites;
    const Avatars::AvatarSpriteList& GetAllAvatarSprites() override { return sprites; }
    const Avatars::AvatarFrameList& GetAllAvatarFrames() override { return frames_; }
    // Replaces the whole catalogue, keeping the order given. That order carries through to the
    // grid, so the position of an id here, less any unearned picture before it, is the index the
    // tests tap.
    void Set(std::initializer_list<const char*> ids) {
        sprites.clear();
        for (const char* id : ids)
            sprites.push_back(std::make_shared<Sprite>(id));
    }

private:
    // Stays empty; it exists so that GetAllAvatarFrames has something to return by reference.
    Avatars::AvatarFrameList frames_;
};

// Pictures named "gold…" must be earned; `awarded` holds those that were.
class Awards final : public IAvatarAwardState {
public:
    std::set<std::string> awarded;
    bool IsWaitingForAward(const Avatars::IAvatarSprite& sprite) override {
        // rfind with position 0 can match at index 0 alone, so this is a "starts with" test:
        // "gold1" gives 0 and waits until it is in `awarded`, while "a1" gives npos and is free
        // from the start.
        return sprite.Id().rfind("gold", 0) == 0 && !awarded.count(sprite.Id());
    }
};

// Each profile gets the id "me" and an avatar whose Features hold a "hat" entry. The edit test
// looks for that entry in the update sent, to see that features survive a change of picture.
// `type` defaults to "game", the type the grid offers; another type makes an avatar that matches
// by id but not by kind.
std::shared_ptr<PS::IProfile> MakeProfile(const std::string& name, const std::string& avatarId,
                                          const std::string& type = "game") {
    auto data = PS::ProfileData::MakeNullRecord();
    data->Id = "me";
    data->Name = name;
    auto avatar = std::make_shared<PS::Avatar>();
    avatar->Id = avatarId;
    avatar->Type = type;
    avatar->Features = KorvaneModules::JSON::Hashtable{{"hat", KorvaneModules::JSON::Value("red")}};
    data->Avatar = avatar;
    return std::make_shared<PS::Profile>(data);
}

// Stands in for the cloud profile service. `local` is the state that all the routines read and
// write; the tests set it before a flow starts and read it back afterwards.
class Backend final : public PS::IProfileAccess {
public:
    // Null means that the player has no profile, which turns the edit view into the create view.
    std::shared_ptr<PS::IProfile> local;
    // The code that SetProfileInformation reports. Anything but NoError leaves `local` untouched.
    ReturnCode answer = ReturnCode::NoError;
    int synchronizations = 0;
    // One entry per attempt, failed ones included. The avatar is stored by value, so a later
    // change through the caller's pointer can't alter what was recorded.
    std::vector<std::pair<std::string, PS::Avatar>> updates;
    Engine::Signal<>& ProfileUpdated() override { return updated_; }
    bool HasValidLocalProfile() override { return local != nullptr; }
    std::shared_ptr<PS::IProfile> GetLocalProfile() override { return local; }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}
    // Makes the default profile "Player 7" with avatar "a1" when there is none and `ensures` is
    // on; with `ensures` off the result is null. An existing profile is handed back unchanged.
    Fibers::Routine EnsureProfileExists(PS::ResultBox<std::shared_ptr<PS::IProfile>> result) override {
        if (!local && ensures) local = MakeProfile("Player 7", "a1");
        result->value = local;
        // With no co_yield in the body, this statement is what makes the function a coroutine.
        co_return;
    }
    // The count goes up before the first suspension, so a synchronization that is started and then
    // abandoned is still counted. The yield makes the caller really wait for the answer.
    Fibers::Routine Synchronize(PS::ResultBox<std::shared_ptr<PS::IProfile>> result) override {
        ++synchronizations;
        co_yield nullptr;
        result->value = local;
    }
    // Name, avatar and result are taken by value because the routine suspends: the copies live in
    // the coroutine frame, where references could dangle by the time it resumes.
    Fibers::Routine SetProfileInformation(std::string name, std::shared_ptr<PS::Avatar> avatar,
                                          PS::ResultBox<PS::ProfileRequestResult> result) override {
        // Recorded before the yield and before the answer is looked at, so the tests can tell
        // "sent and refused" (one update) from "not sent" (none).
        updates.emplace_back(name, *avatar);
        co_yield nullptr;
        result->value.ReturnCode = answer;
        // A failed update leaves the player's profile as it was.
        if (answer == ReturnCode::NoError) local = MakeProfile(name, avatar->Id.value_or(""));
    }
    Engine::Signal<>& ProfileSynchronized() override { return synchronized_; }
    // Switched off by the tests that need the player to stay without a profile, so that the editor
    // opens for creation.
    bool ensures = true;

private:
    // Handed out for subscribers, but this class doesn't raise them, even when `local` changes.
    Engine::Signal<> updated_, synchronized_;
};

// Records what the dialogs and spinners it makes are told to show, and answers dialogs by itself,
// so a flow that waits for a button goes on without a press. Dialogs and spinners keep a bare
// pointer back to this object, which therefore has to outlive them.
struct Dialogs final : SVC::ISharedViewControllersFactory {
    struct Dialog final : SVC::IBasicDialogViewController {
        Dialogs* owner;
        explicit Dialog(Dialogs* o) : owner(o) {}
        void ShowView(const std::string& header, const std::string& message,
                      const std::optional<std::string>& first,
                      const std::optional<std::string>& second) override {
            // One string per dialog: header, message, first button, second button, joined by bars.
            // A missing first button is written as nothing and a missing second one as "-", so a
            // dialog with a single OK button ends in "|OK|-".
            owner->shown.push_back(header + "|" + message + "|" + first.value_or("") + "|" +
                                   second.value_or("-"));
        }
        void ShowView(const std::string& h, const std::string& m, const std::string& b) override {
            ShowView(h, m, b, std::nullopt);
        }
        // Uses "Okay" where the expected records say "OK", so a caller that leaves out the button
        // text can be told apart from one that passes it.
        void ShowView(const std::string& h, const std::string& m) override { ShowView(h, m, "Okay"); }
        // Reports the first button after one suspension, as if the player had confirmed the dialog
        // a step later.
        Fibers::Routine WaitForResultAndClose(
            std::shared_ptr<Fibers::EnumeratorResult<SVC::BasicDialogResult>> result) override {
            co_yield nullptr;
            result->value = SVC::BasicDialogResult::FirstButtonClicked;
        }
    };
    // Showing adds one to the owner's count and closing takes one off, with no guard on either. A
    // count of 0 at the end of a flow therefore shows balance: a spinner left open gives 1, one
    // closed twice gives -1.
    struct Spinner final : SVC::ISpinnerViewController {
        Dialogs* owner;
        explicit Spinner(Dialogs* o) : owner(o) {}
        void ShowView(const std::string& message) override {
            ++owner->spinnersOpen;
            owner->spinnerTexts.push_back(message);
        }
        void UpdateMessage(const std::string&) override {}
        void CloseView() override { --owner->spinnersOpen; }
    };
    std::shared_ptr<SVC::IBasicDialogViewController> CreateBasicDialogViewController() override {
        return std::make_shared<Dialog>(this);
    }
    std::shared_ptr<SVC::ISpinnerViewController> CreateSpinnerViewController() override {
        return std::make_shared<Spinner>(this);
    }
    std::vector<std::string> shown;
    std::vector<std::string> spinnerTexts;
    int spinnersOpen = 0;
};

struct Connection final : KorvaneModules::RuntimeTools::IInternetConnectionStatus {
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

// The real templates; the last edit view made is kept to look at.
class EditAssets final : public IProfileViewsAssetModel {
public:
    ProfileViewsAssetModel real;
    // Reads as null once the view is destroyed, which is how the tests see that an editor has left
    // the screen.
    Engine::Ref<ProfileEditView> lastEditView;
    std::shared_ptr<ProfileView> CreateProfileView() override { return real.CreateProfileView(); }
    // The one place where `lastEditView` is set; the asynchronous creation below passes straight
    // through without noting its view. If the real model throws, the reference keeps its earlier
    // value.
    std::shared_ptr<ProfileEditView> CreateProfileEditView() override {
        auto view = real.CreateProfileEditView();
        lastEditView = view.get();
        return view;
    }
    std::shared_ptr<const ProfileStatDatabase> GetProfileStatDatabase() override {
        return real.GetProfileStatDatabase();
    }
    // Default-constructed strings rather than those of the real model, so the texts the tests
    // expect are the defaults of the type.
    std::shared_ptr<const ProfileEditViewStrings> GetProfileEditViewStrings() override {
        return std::make_shared<ProfileEditViewStrings>();
    }
    Fibers::Routine CreateProfileViewAsync(ProfileAssetResult<std::shared_ptr<ProfileView>> result) override {
        return real.CreateProfileViewAsync(std::move(result));
    }
    Fibers::Routine
    CreateProfileEditViewAsync(ProfileAssetResult<std::shared_ptr<ProfileEditView>> result) override {
        return real.CreateProfileEditViewAsync(std::move(result));
    }
    AvatarSelectorWidget* CreateProfileAvatarSelectorWidget() override {
        return real.CreateProfileAvatarSelectorWidget();
    }
    Fibers::Routine
    CreateProfileAvatarSelectorWidgetAsync(ProfileAssetResult<AvatarSelectorWidget*> result) override {
        return real.CreateProfileAvatarSelectorWidgetAsync(std::move(result));
    }
    Fibers::Routine GetProfileEditViewStringsAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileEditViewStrings>> result) override {
        return real.GetProfileEditViewStringsAsync(std::move(result));
    }
    Fibers::Routine GetProfileStatDatabaseAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileStatDatabase>> result) override {
        return real.GetProfileStatDatabaseAsync(std::move(result));
    }
};

// Written in the record format of Dialogs::Dialog: header, message, the one button, and "-" for
// the absent second.
const std::string MissingName = "Error|You need to choose a profile name.|OK|-";
const std::string MissingAvatar = "Error|You need to choose an avatar.|OK|-";

// Used both for the screen resolution and for the screenshot comparison, so the two sizes can't
// drift apart.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// Gives each test its own player, UI and doubles. Tests change the doubles (profile, connection,
// awards, catalogue) and then ask for a controller, which is built over those same shared objects,
// so one test can open several editors in turn against the same state.
class ProfileEditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver that is already set in the environment;
        // offscreen is just the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // Done before each test because one of them registers an empty template under the edit
        // view's path.
        RegisterProfileEditViewTemplates();
        // Three free pictures and one that must be earned, so a grid shows three unless a test
        // awards "gold1" or changes the catalogue.
        catalogue->Set({"a1", "a2", "a3", "gold1"});
    }

    // Each call makes a new factory over the shared catalogue, back end, awards and assets.
    std::shared_ptr<ProfileWidgetControllersFactory> Widgets() {
        return std::make_shared<ProfileWidgetControllersFactory>(catalogue, nullptr, backend, awards, assets);
    }
    // Each opening in these tests gets a controller of its own, so the outcome read afterwards
    // belongs to that edit alone. The strings object is shared with the data gatherer, and the
    // events object with the test's subscriptions.
    std::shared_ptr<ProfileEditViewController> Controller() {
        auto strings = std::make_shared<ProfileEditViewStrings>();
        return std::make_shared<ProfileEditViewController>(ProfileEditViewController::Services{
            connection, ui.viewPresenter, backend, Widgets(), assets,
            std::make_shared<CommandFactory>(backend, dialogs), dialogs,
            std::make_shared<ProfileEditViewDataGatherer>(backend, strings), strings, events});
    }
    // Steps the flow first and the player loop second, so whatever the flow creates or changes is
    // processed by the player in the same frame. The counts passed in leave room for the yields of
    // the doubles, such as the synchronization and the dialog answer.
    void Frames(Fibers::Fiber& fiber, int n) {
        for (int i = 0; i < n; ++i) {
            fiber.Step();
            player.Step(1.0 / 60);
        }
    }
    // Null before the first view is made and again after the last one is destroyed. Tests fetch it
    // anew after each opening, because an earlier pointer belongs to a destroyed view.
    ProfileEditView* Shown() { return assets->lastEditView.get(); }
    // Replaces the whole name through the form, without the keyboard. The single player frame lets
    // the view react before the confirm button is read; the flow's fiber is not stepped.
    void Type(ProfileEditView& view, const std::string& name) {
        view.input.get()->SetFieldValues({{ProfileEditView::PROFILE_NAME_INPUT_KEY, name}});
        player.Step(1.0 / 60);
    }
    bool ConfirmEnabled(ProfileEditView& view) { return view.confirmButton.get()->IsButtonEnabled(); }
    // Raises the click directly on the inner button, with no hit test and no look at whether it is
    // greyed. The test of a greyed confirm depends on this: the press arrives and must still have
    // no effect.
    void PressConfirm(ProfileEditView& view) { view.confirmButton.get()->button.get()->onClick().Invoke(); }
    // Collects the avatar widgets in child order and skips children without one, so an index
    // counts offered avatars: with the usual catalogue, index 2 is "a3".
    std::vector<AvatarSelectorWidget*> Grid(ProfileEditView& view) {
        std::vector<AvatarSelectorWidget*> widgets;
        Engine::Transform* grid = view.avatarsGrid.get()->transform();
        for (int i = 0; i < grid->childCount(); ++i)
            if (auto* widget = grid->GetChild(i)->gameObject()->GetComponent<AvatarSelectorWidget>())
                widgets.push_back(widget);
        return widgets;
    }

    // Declared first and so destroyed last: the UI and the doubles below are released while the
    // player still exists.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<Awards> awards = std::make_shared<Awards>();
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<EditAssets> assets = std::make_shared<EditAssets>();
    std::shared_ptr<ProfileViewsEvents> events = std::make_shared<ProfileViewsEvents>();
};

using AvatarSelectionTest = ProfileEditFixture;

// `selected` is the avatar that a save would send, `checked` the one marked as the profile's
// current avatar. They are kept apart because they can differ: without a profile the first offered
// avatar is selected and none is checked.
struct SelectionCase {
    const char* name;
    std::vector<const char*> catalogue;
    std::shared_ptr<PS::IProfile> profile;
    // Concerns the catalogue and not the offer: with only unearned pictures it is true although
    // `offered` is empty.
    bool hasAny;
    std::vector<std::string> offered;
    std::string selected; // "" for none
    std::string checked;  // "" for none
};

TEST_F(AvatarSelectionTest, SetUpOffersAwardedGameAvatarsAndSelectsTheProfilesOne) {
    // The first offered avatar is chosen only when there is no profile. A profile whose avatar
    // can't be found in the grid, because its type is "facebook" or because "gold1" is unearned,
    // leaves the selection empty instead of falling back to "a1".
    const SelectionCase cases[] = {
        {"empty catalogue", {}, nullptr, false, {}, "", ""},
        {"only unearned", {"gold1", "gold2"}, nullptr, true, {}, "", ""},
        {"no profile: the first", {"gold1", "a1", "a2"}, nullptr, true, {"a1", "a2"}, "a1", ""},
        {"the profile's avatar",
         {"a1", "a2", "a3"},
         MakeProfile("Brisa", "a2"),
         true,
         {"a1", "a2", "a3"},
         "a2",
         "a2"},
        {"another type", {"a1", "a2"}, MakeProfile("Brisa", "a2", "facebook"), true, {"a1", "a2"}, "", ""},
        {"not offered", {"a1", "gold1"}, MakeProfile("Brisa", "gold1"), true, {"a1"}, "", ""},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by hand because Set takes an initializer list and the case holds a vector.
        catalogue->sprites.clear();
        for (const char* id : c.catalogue)
            catalogue->sprites.push_back(std::make_shared<Sprite>(id));
        // Set before the selection controller is made and set up, so that the case's profile
        // decides what is selected and checked.
        backend->local = c.profile;
        auto factory = Widgets();
        auto selection = factory->CreateAvatarSelectionController();
        selection->Setup();
        EXPECT_EQ(selection->HasAnyAvatars(), c.hasAny);
        std::vector<std::string> offered;
        std::string checked;
        for (const auto& controller : selection->Controllers()) {
            offered.push_back(*controller->GetAvatar().Id);
            EXPECT_EQ(*controller->GetAvatar().Type, "game");
            if (controller->GetAvatarSelectorWidget()->checkMark.get()->activeSelf())
                checked = *controller->GetAvatar().Id;
        }
        EXPECT_EQ(offered, c.offered);
        // With nothing selected the avatar still has an Id, an empty one. The "?" makes an absent
        // Id fail here instead of passing for the empty string.
        EXPECT_EQ(selection->GetSelectedAvatar().Id.value_or("?"), c.selected);
        EXPECT_EQ(checked, c.checked);
        selection->TearDown();
    }
}

// Selection and check mark are separate states. The profile holds "a2" at index 1 and the taps go
// to "a3" at index 2: the frame follows the tap, the check mark stays where the profile is.
TEST_F(AvatarSelectionTest, ATapMovesTheOneSelectionAndTheCheckMarkStaysOnTheCurrentAvatar) {
    backend->local = MakeProfile("Brisa", "a2");
    // Earning the picture brings the offer from three to four and puts "gold1" at index 3.
    awards->awarded = {"gold1"};
    auto selection = Widgets()->CreateAvatarSelectionController();
    selection->Setup();
    const auto& controllers = selection->Controllers();
    ASSERT_EQ(controllers.size(), 4u) << "an awarded picture is offered";
    int raised = 0;
    auto counting = controllers[2]->Selected().Subscribe([&](AvatarSelectorWidgetController*) { ++raised; });
    for (int tap = 0; tap < 2; ++tap) { // the second tap hits the selected widget again
        controllers[2]->GetAvatarSelectorWidget()->PressRegistered();
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            // Controller and widget each have a selected state; both must agree, and exactly one
            // index may be on.
            EXPECT_EQ(controllers[i]->IsSelected(), i == 2) << i;
            EXPECT_EQ(controllers[i]->GetAvatarSelectorWidget()->IsSelected(), i == 2) << i;
        }
    }
    // The second tap raises Selected again although nothing changes, so a listener has to cope
    // with repeats. It doesn't toggle the selection off either.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(*selection->GetSelectedAvatar().Id, "a3");
    EXPECT_TRUE(controllers[1]->GetAvatarSelectorWidget()->checkMark.get()->activeSelf());
    EXPECT_FALSE(controllers[2]->GetAvatarSelectorWidget()->checkMark.get()->activeSelf());
    auto* image = controllers[2]->GetAvatarSelectorWidget()->GetUserImageWidget();
    EXPECT_TRUE(image->selectedFrame.get()->activeSelf());
    EXPECT_FALSE(image->defaultFrame.get()->activeSelf());

    // Torn down and locked widgets no longer listen.
    controllers[3]->SetLocked(true);
    controllers[3]->GetAvatarSelectorWidget()->PressRegistered();
    EXPECT_FALSE(controllers[3]->IsSelected());
    selection->TearDown();
    // After the teardown a tap on "a1" changes nothing and the last choice, "a3", stays selected.
    controllers[0]->GetAvatarSelectorWidget()->PressRegistered();
    EXPECT_FALSE(controllers[0]->IsSelected());
    EXPECT_TRUE(controllers[2]->IsSelected());
    // The teardown leaves the widgets alive, as the tap after it shows, and here no edit view owns
    // them. They are destroyed at once because no frame follows.
    for (const auto& controller : controllers)
        Engine::Object::DestroyImmediate(controller->GetAvatarSelectorWidget()->gameObject());
}

using ProfileEditFlowTest = ProfileEditFixture;

// Covers the confirm button in three openings: with a profile, without one, and without one when
// nothing is offered. The name rule and the avatar rule must both hold for the button to be
// enabled.
TEST_F(ProfileEditFlowTest, ConfirmNeedsThreeToFifteenUnitsAndWhenCreatingAChosenAvatar) {
    struct Case {
        const char* name;
        bool enabled;
    };
    // Both ends of the range are tried: 2 and 3 units, then 15 and 16. Three spaces pass because
    // this rule looks at length alone; a blank name is refused later, on saving. The emoji cases
    // rule out other ways of counting: by bytes the lone emoji would be 4 and pass, by code points
    // "a" plus emoji would be 2 and fail.
    const Case names[] = {{"ab", false},
                          {"abc", true},
                          {"abcdefghijklmno", true},
                          {"abcdefghijklmnop", false},
                          {"   ", true},
                          {"a\xF0\x9F\x98\x80", true}, // an emoji is two units: three in all
                          {"\xF0\x9F\x98\x80", false}};
    backend->local = MakeProfile("Brisa", "a2");
    auto controller = Controller();
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleLabel.get()->text(), "Edit Profile");
    EXPECT_EQ(view->confirmButton.get()->GetLabel(), "Save");
    EXPECT_EQ(view->CurrentName(), "Brisa") << "the profile's name is filled in";
    EXPECT_EQ(Grid(*view).size(), 3u) << "the unearned picture is left out";
    for (const Case& c : names) {
        Type(*view, c.name);
        EXPECT_EQ(ConfirmEnabled(*view), c.enabled) << c.name;
    }
    // Back to a name that is too short, so the button is grey when the press is forced through.
    Type(*view, "ab");
    PressConfirm(*view);
    Frames(fiber, 2);
    EXPECT_TRUE(backend->updates.empty()) << "a greyed confirm does nothing";
    view->closeButton.get()->onClick().Invoke();
    Frames(fiber, 4);
    EXPECT_TRUE(fiber.IsTerminated());

    // Creating: a valid name waits for a tap on an avatar.
    backend->local = nullptr;
    // Without this the back end would be free to supply its default profile and the view might not
    // open for creation.
    backend->ensures = false;
    controller = Controller();
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleLabel.get()->text(), "Create Profile");
    EXPECT_EQ(view->confirmButton.get()->GetLabel(), "Create");
    Type(*view, "Rook");
    EXPECT_TRUE(ConfirmEnabled(*view)) << "without a profile the first avatar was selected at hand-over";
    view->closeButton.get()->onClick().Invoke();
    Frames(fiber, 4);
    EXPECT_TRUE(fiber.IsTerminated());
    // Nothing is earned here, so the grid is empty and there is no first avatar to select. "Rook"
    // has a valid length, which leaves the missing avatar as the reason for the grey button.
    catalogue->Set({"gold1"});
    controller = Controller();
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    view = Shown();
    ASSERT_NE(view, nullptr);
    Type(*view, "Rook");
    EXPECT_FALSE(ConfirmEnabled(*view)) << "nothing chosen in an empty grid";
    // The editor is still waiting for the player, so its flow is stopped first and the view is
    // then removed at once, with no further frame.
    fiber.Terminate();
    Engine::Object::DestroyImmediate(view->gameObject());
}

// One edit from opening to end: what the profile holds, what the player does, how the back end
// answers, and what must be left behind.
struct EditCase {
    const char* what;
    std::string avatar; // the profile's avatar
    std::string typed;
    // Counts offered avatars, not catalogue entries. With -1 the selection made on opening stands.
    int tap;           // grid index to tap, or -1
    ReturnCode answer; // of the back end
    // Presses the close button instead of confirm, after the typing and the tap have been done.
    bool closeInstead;
    bool result;
    ProfileEditOutcome outcome;
    // The exact dialog records in order; empty means that the edit itself shows no dialog, as with
    // a server failure.
    std::vector<std::string> dialogs;
    // Calls that reached the back end. 0 with a Failed outcome means that the edit was refused
    // before anything was sent.
    std::size_t updates;
};

TEST_F(ProfileEditFlowTest, EveryEditEndsWithProfileUpdatedAndItsOutcome) {
    // Closing gives true although the typed name and the tap are dropped, so the result means "not
    // failed" and not "saved"; the outcome tells the two apart. " Brisa Vale " is 12 units with
    // its outer spaces and goes out untrimmed.
    const EditCase cases[] = {
        {"saved",
         "a2",
         " Brisa Vale ",
         2,
         ReturnCode::NoError,
         false,
         true,
         ProfileEditOutcome::Saved,
         {},
         1},
        {"server failed",
         "a2",
         "Rook",
         -1,
         ReturnCode::ValidationError,
         false,
         false,
         ProfileEditOutcome::Failed,
         {},
         1},
        {"blank name",
         "a2",
         "   ",
         -1,
         ReturnCode::NoError,
         false,
         false,
         ProfileEditOutcome::Failed,
         {MissingName},
         0},
        {"avatar not offered",
         "gold1",
         "Rook",
         -1,
         ReturnCode::NoError,
         false,
         false,
         ProfileEditOutcome::Failed,
         {MissingAvatar},
         0},
        {"closed", "a2", "Rook", 0, ReturnCode::NoError, true, true, ProfileEditOutcome::Closed, {}, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        backend->local = MakeProfile("Brisa", c.avatar);
        backend->answer = c.answer;
        // The back end and dialogs are shared by all the cases, so their records are emptied
        // before each one.
        backend->updates.clear();
        dialogs->shown.clear();
        int updatedEvents = 0;
        auto counting = events->ProfileUpdated().Subscribe([&] { ++updatedEvents; });
        auto controller = Controller();
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Starts as the opposite of what is expected, so a flow that ends without writing a result
        // fails the check.
        result->value = !c.result;
        Fibers::Fiber fiber;
        fiber.Start(controller->ShowView(result));
        Frames(fiber, 4);
        ProfileEditView* view = Shown();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(backend->synchronizations > 0, true) << "the profile is synchronized first";
        Type(*view, c.typed);
        // Goes through the widget's own press, so the selection changes as it would for a player's
        // tap.
        if (c.tap >= 0) Grid(*view)[static_cast<std::size_t>(c.tap)]->PressRegistered();
        if (c.closeInstead)
            view->closeButton.get()->onClick().Invoke();
        else
            PressConfirm(*view);
        Frames(fiber, 8);
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(result->value, c.result);
        EXPECT_EQ(controller->Outcome(), c.outcome);
        EXPECT_EQ(dialogs->shown, c.dialogs);
        // Exactly one event for each of these endings, whether saved, failed or closed. Listeners
        // therefore can't take the event as proof of a change.
        EXPECT_EQ(updatedEvents, 1);
        EXPECT_EQ(dialogs->spinnersOpen, 0) << "every spinner closed";
        EXPECT_EQ(Shown(), nullptr) << "the view is destroyed";
        ASSERT_EQ(backend->updates.size(), c.updates);
        if (c.updates == 1) {
            const auto& [name, avatar] = backend->updates.front();
            EXPECT_EQ(name, c.typed) << "sent as typed";
            // The one tap in a case that sends an update is on index 2, which is "a3"; without a
            // tap the profile's own avatar is sent again.
            EXPECT_EQ(avatar.Id.value_or(""), c.tap >= 0 ? "a3" : c.avatar);
            ASSERT_TRUE(avatar.Features.has_value()) << "the current avatar's features go along";
            // "hat" comes from the old profile's avatar. In the saved case the picture changes to
            // "a3" and the features still come along.
            EXPECT_NE(avatar.Features->Find("hat"), nullptr);
        }
        // After a refused or closed edit the name is still "Brisa"; only a save replaces it.
        EXPECT_EQ(backend->local->Name(), c.outcome == ProfileEditOutcome::Saved ? c.typed : "Brisa");
    }
}

// Two ways to end without a button press. Offline stops before the synchronization and the view,
// and raises no update event, unlike the endings in the test above.
TEST_F(ProfileEditFlowTest, OfflineOpensNothingAndADestroyedViewEndsAsDismiss) {
    backend->local = MakeProfile("Brisa", "a2");
    connection->connected = false;
    int updatedEvents = 0;
    auto counting = events->ProfileUpdated().Subscribe([&] { ++updatedEvents; });
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto controller = Controller();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(controller->Outcome(), ProfileEditOutcome::Offline);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(backend->synchronizations, 0);
    EXPECT_EQ(updatedEvents, 0);
    EXPECT_EQ(
        dialogs->shown,
        std::vector<std::string>{
            "No internet connection|You need to be connected to the internet to edit your profile.|OK|-"});

    connection->connected = true;
    controller = Controller();
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr);
    // Destroyed from outside while the flow waits. The flow has to notice within the next frames
    // and end by itself, with false and nothing sent.
    Engine::Object::Destroy(view->gameObject());
    Frames(fiber, 3);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(controller->Outcome(), ProfileEditOutcome::Dismiss);
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(backend->updates.empty());
}

// The teams tab runs the editor inside its open flow; leaving the tab stops that flow while the
// editor waits. The editor goes with it, so a later opening shows one live editor, not a dead one
// beneath or above it that answers no press.
TEST_F(ProfileEditFlowTest, AnEditStoppedFromOutsideTakesItsEditorAndTheNextOneCreates) {
    backend->local = nullptr;
    backend->ensures = false;
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Wraps the edit in an outer routine, so that stopping the fiber stops a nested flow. The
    // controller is a by-value parameter and lives in the coroutine frame. The captured `result`
    // is reached through the closure, which must outlive the routine; hence the named variable.
    auto open = [&](std::shared_ptr<ProfileEditViewController> controller) -> Fibers::Routine {
        co_yield controller->ShowView(result);
    };
    Fibers::Fiber flow;
    flow.Start(open(Controller()));
    Frames(flow, 4);
    // Held as a Ref and not a raw pointer, so that it can be asked after the destruction whether
    // the view still exists.
    Engine::Ref<ProfileEditView> first = Shown();
    ASSERT_TRUE(first);
    flow.Terminate();
    // One player frame completes the removal; the fiber isn't stepped again, so the stop itself
    // must have arranged it.
    player.Step(1.0 / 60);
    EXPECT_FALSE(first) << "the stopped editor stayed on screen";

    auto controller = Controller();
    flow.Start(open(controller));
    Frames(flow, 4);
    ProfileEditView* second = Shown();
    ASSERT_NE(second, nullptr);
    // No tap is needed: without a profile the first offered avatar is already selected, so a valid
    // name is enough to save.
    Type(*second, "Tidal Wren");
    PressConfirm(*second);
    Frames(flow, 4);
    ASSERT_EQ(backend->updates.size(), 1u);
    EXPECT_EQ(backend->updates[0].first, "Tidal Wren");
    EXPECT_EQ(controller->Outcome(), ProfileEditOutcome::Saved);
}

// A build whose edit template carries no view is broken: the lookup's error ends the flow, and nothing
// is shown or saved.
TEST_F(ProfileEditFlowTest, ATemplateWithoutItsViewRaisesAndShowsNothing) {
    // An empty builder: the template still creates an object, but one without the ProfileEditView
    // component.
    Engine::ObjectTemplates::Register(ProfileEditViewPath, [](Engine::GameObject&) {});
    backend->local = MakeProfile("Brisa", "a2");
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto controller = Controller();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    // The error is thrown inside the flow and comes out of the fiber's Step, through Frames, into
    // this test.
    try {
        Frames(fiber, 4);
        FAIL() << "the missing view must raise";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("No component on prefab implements interface"),
                  std::string::npos)
            << error.what();
    }
    // Creation threw before EditAssets could note a view, so the reference still has its initial
    // null.
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(backend->updates.empty());
}

// The window feeds the name field as a keyboard does: per key a key down, its text and a key up,
// several keys in one frame when the player types fast.
TEST_F(ProfileEditFlowTest, KeysTypedInTheWindowEditTheNameAndAClickOnSaveKeepsIt) {
    backend->local = MakeProfile("Brisa", "a2");
    auto controller = Controller();
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr);
    auto* field = view->input.get()->fields.front().get();
    // A click of the window's mouse, which stands for touch 0 there.
    Engine::Input::SetMouseActsAsTouch(true);
    // The position is queued ahead of the button, so the press lands on the field. Press and
    // release are then given frames of their own.
    Engine::Input::QueueMousePosition(TestSupport::Journeys::TapPoint(*field->gameObject()));
    Engine::Input::QueueMouseButton(0, true);
    Frames(fiber, 2);
    Engine::Input::QueueMouseButton(0, false);
    Frames(fiber, 2);
    ASSERT_NE(Engine::UI::TouchScreenKeyboard::current(), nullptr) << "the tap opens the keyboard";
    // Backspace passes no text, so just its down and up are queued.
    auto press = [](Engine::KeyCode key, const std::string& text) {
        Engine::Input::QueueKey(key, true);
        if (!text.empty()) Engine::Input::QueueText(text);
        Engine::Input::QueueKey(key, false);
    };
    struct Step {
        std::vector<std::pair<Engine::KeyCode, std::string>> keys; // all queued before one frame
        std::string name;                                          // once the frames settled
    };
    // Each step carries on from the name the one before left, starting at "Brisa". The last shows
    // that text and keys keep their order inside one frame: "Brook" plus "e", "e" and a Backspace
    // gives "Brooke", whereas handling the Backspace first would give "Brooee".
    const Step steps[] = {
        {{{Engine::KeyCode::Backspace, ""}}, "Bris"},
        {{{Engine::KeyCode::Backspace, ""}, {Engine::KeyCode::Backspace, ""}}, "Br"},
        {{{Engine::KeyCode::O, "o"}}, "Bro"},
        {{{Engine::KeyCode::O, "o"}, {Engine::KeyCode::K, "k"}}, "Brook"},
        {{{Engine::KeyCode::E, "e"}, {Engine::KeyCode::E, "e"}, {Engine::KeyCode::Backspace, ""}}, "Brooke"},
    };
    for (const Step& step : steps) {
        // All keys of a step are queued before any frame runs, so they arrive together.
        for (const auto& [key, text] : step.keys)
            press(key, text);
        Frames(fiber, 8);
        EXPECT_EQ(view->CurrentName(), step.name) << step.name;
    }
    // The click on Save closes the keyboard when it goes down, frames before it comes up: the
    // name typed is still there when the click lands.
    Engine::Input::QueueMousePosition(
        TestSupport::Journeys::TapPoint(*view->confirmButton.get()->button.get()->gameObject()));
    Engine::Input::QueueMouseButton(0, true);
    Frames(fiber, 3);
    EXPECT_EQ(view->CurrentName(), "Brooke");
    Engine::Input::QueueMouseButton(0, false);
    Frames(fiber, 4);
    // The setting is static and would outlive the fixture, so it is turned off ahead of the
    // closing checks, one of which can leave the test early.
    Engine::Input::SetMouseActsAsTouch(false);
    ASSERT_EQ(backend->updates.size(), 1u);
    EXPECT_EQ(backend->updates[0].first, "Brooke");
    EXPECT_TRUE(fiber.IsTerminated());
}

// Hangul and CJK typed into the name are drawn as they are typed, as the team name and chat fields
// draw them: the name field's label found no font for them and left them out ("하늘 Sky" read "Sky").
TEST_F(ProfileEditFlowTest, HangulAndCjkTypedIntoTheNameAreDrawn) {
    // The outcome depends on a font of the machine, so the test is skipped where that font file is
    // missing.
    if (!std::filesystem::exists(Engine::UI::kDesktopFontChain[1])) GTEST_SKIP() << "no CJK font installed";
    backend->local = MakeProfile("Brisa", "a2");
    auto controller = Controller();
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr);
    auto* field = view->input.get()->fields.front().get();
    Engine::Input::SetMouseActsAsTouch(true);
    Engine::Input::QueueMousePosition(TestSupport::Journeys::TapPoint(*field->gameObject()));
    Engine::Input::QueueMouseButton(0, true);
    Frames(fiber, 2);
    Engine::Input::QueueMouseButton(0, false);
    Frames(fiber, 2);
    Engine::Input::SetMouseActsAsTouch(false);
    // Five presses for the five letters of "Brisa", each with frames of its own.
    for (int i = 0; i < 5; ++i) {
        Engine::Input::QueueKey(Engine::KeyCode::Backspace, true);
        Engine::Input::QueueKey(Engine::KeyCode::Backspace, false);
        Frames(fiber, 2);
    }
    ASSERT_EQ(view->CurrentName(), "");
    // Text without a key event. It comes in two batches to show that the second is appended to the
    // first and that both scripts end up in one label.
    Engine::Input::QueueText("하늘 Sky");
    Frames(fiber, 4);
    Engine::Input::QueueText(" 潮汐");
    Frames(fiber, 8);
    ASSERT_EQ(view->CurrentName(), "하늘 Sky 潮汐");
    Engine::UI::RichTextLabel* label = field->label.get();
    ASSERT_NE(label, nullptr);
    // Brings the label up to date with the text just typed before its draw commands are read.
    label->ForceMeshUpdate();
    // Gathers the lines that would really be drawn, joined by bars. A character without a font
    // would be missing from the result and a wrapped name would contain a bar, so either makes the
    // comparison fail.
    std::string drawn;
    for (const auto& command : Engine::RichTextDrawCommands(*label, Engine::Rect(0, 0, 400, 80), 1.0f))
        for (const std::string& line : command.lines)
            drawn += (drawn.empty() ? "" : "|") + line;
    EXPECT_EQ(drawn, "하늘 Sky 潮汐");
}

TEST_F(ProfileEditFlowTest, ScreenshotOfTheEditView) {
    backend->local = MakeProfile("Brisa", "a2");
    auto controller = Controller();
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView(result));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr);
    // A grid of the game's avatars, laid out by the view itself: the current one checked, another
    // selected.
    const auto grid = Grid(*view);
    // Guards the index used next: a shorter grid stops the test here.
    ASSERT_EQ(grid.size(), 3u);
    grid[2]->PressRegistered();
    Frames(fiber, 2);
    TestSupport::ExpectScreenMatches("social/screenshots", "profile_edit_view.png", kWidth, kHeight);
    fiber.Terminate();
    Engine::Object::DestroyImmediate(view->gameObject());
}

// Follows the creator through three calls on one fiber: a new profile whose edit is closed, an
// existing profile, and a new profile whose edit fails. The state left in the back end by one call
// is the start of the next.
TEST_F(ProfileEditFlowTest, TheCreatorMakesADefaultProfileThenOpensTheEdit) {
    backend->ensures = true;
    // The services for the plain profile view are left empty because this test opens just the edit
    // view. The callback builds a fresh edit controller for each opening.
    auto factory = std::make_shared<ProfileViewControllersFactory>(ProfileViewController::Services{}, [this] {
        return std::shared_ptr<IProfileEditViewController>(Controller());
    });
    auto views = std::make_shared<ProfileViews>(factory);
    // Declared before the fiber and so destroyed after it, which keeps the creator alive for as
    // long as its routine may run.
    ProfileCreator creator(backend, views, dialogs);
    auto has = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(creator.TryCreateProfile(has));
    Frames(fiber, 4);
    ProfileEditView* view = Shown();
    ASSERT_NE(view, nullptr) << "a new profile is named in the edit view";
    EXPECT_EQ(view->CurrentName(), "Player 7");
    view->closeButton.get()->onClick().Invoke();
    Frames(fiber, 6);
    EXPECT_TRUE(fiber.IsTerminated());
    // A closed edit reports true, and the creator passes that on: "Player 7" stays as the profile,
    // which the next call then finds.
    EXPECT_TRUE(has->value) << "closing the edit keeps the default profile";
    EXPECT_TRUE(dialogs->shown.empty());

    // With a profile the creator opens nothing.
    fiber.Start(creator.TryCreateProfile(has));
    Frames(fiber, 2);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Shown(), nullptr);

    // A failed edit of the new profile: the creation error, no profile to go on with.
    backend->local = nullptr;
    backend->answer = ReturnCode::ValidationError;
    fiber.Start(creator.TryCreateProfile(has));
    Frames(fiber, 4);
    view = Shown();
    ASSERT_NE(view, nullptr);
    Type(*view, "Rook");
    PressConfirm(*view);
    Frames(fiber, 10);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(has->value);
    // The edit shows no dialog for a server failure, so this single record comes from the creator.
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{
                                  "Error|Profile creation went wrong, try again through settings.|OK|-"});
}

// The name the player typed for support is where a new profile's form starts: it is not asked for
// again in an empty field. A profile of the player's own keeps its name.
TEST(ProfileEditViewData, ANewProfileStartsFromTheNameGivenToSupport) {
    // A folder of its own keeps the stored preferences empty at the start, which the first check
    // relies on.
    TestSupport::TempFolder folder("profile-edit-support-name");
    Engine::PlayerPrefs::Open(folder.Path());
    KorvanePlayerPrefs::Initialize("00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(NameGivenToSupport(), "") << "nothing given yet";
    // The user object is a temporary and is gone after this statement, so the name read below has
    // to come from storage and not from memory.
    KorvaneModules::UserSupport::User(std::make_shared<KorvaneModules::UserSupport::UserStorageFactory>(), 50)
        .SetName("Wren");
    auto backend = std::make_shared<Backend>();
    auto strings = std::make_shared<ProfileEditViewStrings>();
    // The name source is passed as a function and the same gatherer is asked before and after a
    // profile appears, so each Get must look at the current state. The fixture's gatherer is built
    // without this source.
    ProfileEditViewDataGatherer gatherer(backend, strings, &NameGivenToSupport);
    EXPECT_EQ(gatherer.Get().ProfileName, "Wren");
    EXPECT_EQ(gatherer.Get().Title, strings->CreateProfileHeaderText);
    // The stored "Wren" is still there, but a profile's own name comes first.
    backend->local = MakeProfile("Rook", "a1");
    EXPECT_EQ(gatherer.Get().ProfileName, "Rook");
    // Closed while the temporary folder still exists, since the folder object goes away at the end
    // of the test.
    Engine::PlayerPrefs::Close();
}

} // namespace ProfileEditViewsTest
