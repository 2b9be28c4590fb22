// The support screens' controllers over the real views and mediator, against a recording service:
// what each opening asks of the service, the name road of a first message, the one failure alert,
// links, backups, the screenshot road and the new-messages placement.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/controllers/ConversationViewController.h"
#include "social/user_support/controllers/NewMessagesPopup.h"
#include "social/user_support/controllers/SupportDialogControllers.h"
#include "social/user_support/sync/SupportPushes.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "social/user_support/views/SupportDialogViews.h"
#include "social/user_support/views/SupportViewsComposition.h"
#include "tests/social/user_support/controllers/ControllerFakes.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace SupportControllersTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::View;
namespace V = KorvaneModules::UserSupportForCanvas::View;
using ControllerFakes::Message;
namespace M = KorvaneModules::UserSupport::Model;

// Stands for the device's push source: a test raises `received` to deliver a push.
class Pushes final : public IPushNotificationHandler {
public:
    Engine::Signal<const PushNotificationPayload&>& NotificationReceived() override { return received; }
    Engine::Signal<const PushNotificationPayload&> received;
};

// Records what the preview asks of the picture chooser, in order. The two flags steer the
// permission branch: by default picking is allowed at once, and with both false neither picking
// nor asking is possible.
class Selector final : public ImageUploading::IImageSelector {
public:
    void Select() override { asked.push_back("select"); }
    bool ShouldAskForPermission() override { return mayAsk; }
    void OpenNativePermissions() override { asked.push_back("settings"); }
    bool HasLoadImagePermission() override { return permitted; }
    void AskForPermission() override { asked.push_back("ask"); }
    const ImageLoaded& OnImageLoadedCallback() const override { return callback; }
    void SetOnImageLoadedCallback(ImageLoaded c) override { callback = std::move(c); }
    // Public so that a test can call it with a texture, playing the moment a picture has loaded.
    ImageLoaded callback;
    bool permitted = true, mayAsk = true;
    std::vector<std::string> asked;
};

// The data is recorded even when the restore is told to fail, so a failed restore can be told from
// one that was never tried.
class Restorer final : public IUserSupportBackupRestorer {
public:
    bool TryRestore(const std::string& data) override {
        restored.push_back(data);
        return succeeds;
    }
    std::vector<std::string> restored;
    bool succeeds = true;
};

// The two summaries differ in both numbers, so a dialogue that mixed up its current and backed-up
// sides would show the wrong text.
class Details final : public IUserSupportBackupDetailsProvider {
public:
    BackupSummary GetCurrentUserSettingsDetails() override { return {12, 300}; }
    BackupSummary GetNewBackupSummary(const std::string&) override { return {40, 900}; }
};

// Composes the real support views around the fakes. Outward effects such as logging, storing a
// status, the notification flow and quitting all write to the one `log`, so a test can check their
// order as well as their presence.
class SupportControllersTest : public testing::Test {
protected:
    SupportControllersTest() {
        // The final 0 leaves a driver already set in the environment alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(360, 780);
        SupportViewsDependencies d;
        d.service = service;
        d.pushNotificationHandler = pushes;
        d.viewPresenter = ui.viewPresenter;
        d.backupRestorer = restorer;
        d.userSettingsDetailsProvider = std::make_shared<Details>();
        // The id is read without a check, so a backup offer in these tests needs one; the Message
        // helper sets it.
        d.backupReporting.LogBackupApplied = [this](const M::Message& m) {
            log.push_back("applied:" + *m.Id);
        };
        d.backupReporting.StoreStatus = [this](bool ok, const M::Message& m) {
            log.push_back(std::string(ok ? "stored ok:" : "stored failed:") + *m.Id);
        };
        // There are two steps here: the outer function only builds the flow, and the inner one
        // writes the entry. "flow" in the log therefore means that the flow was run, not merely
        // prepared.
        d.notificationAuthorizationRequestFlow = [this](std::shared_ptr<IUserSupportViewControllerFactory>) {
            return [this] { log.push_back("flow"); };
        };
        // Recorded instead of carried out, so the test goes on and can see what came before the
        // quit.
        d.quit = [this] { log.push_back("quit"); };
        views = ComposeSupportViews(d);
    }
    // Two more frames let closing views finish, then the remaining routines are ended. This
    // happens in the destructor's body, while the service, log and views those routines may use
    // still exist.
    ~SupportControllersTest() override {
        Step(2);
        Fibers::FiberCtrl::TerminateAll();
    }

    // One frame is a player step followed by a forced update of the routines. Tests call it
    // wherever a closed view has to be really gone or a waiting routine has to move on.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }

    // The views on screen of one kind.
    template <class T> std::vector<T*> Shown() {
        std::vector<T*> found;
        // Searches the scene anew on each call. An object marked for destruction can still be
        // found in the scene, so it is skipped here; otherwise a view closed a moment ago would
        // count as shown.
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (T* view : root->GetComponentsInChildren<T>())
                if (!view->gameObject()->IsDestroyPending()) found.push_back(view);
        return found;
    }

    std::shared_ptr<IUIViewController> OpenConversation() {
        views.userSupportDisplayers->ShowView<ConversationViewController>();
        Step();
        return nullptr;
    }
    // Null when no conversation is on screen, which tests use as the sign that it has closed. The
    // pointer is good only as long as the view lives, so tests ask again instead of keeping it.
    V::ConversationView* Screen() {
        auto shown = Shown<V::ConversationView>();
        return shown.empty() ? nullptr : shown.front();
    }

    // Members are destroyed in reverse order: `views` goes first, while the log its callbacks
    // write to, the service and the interface still exist, and the player goes last.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<ControllerFakes::Service> service = std::make_shared<ControllerFakes::Service>();
    std::shared_ptr<Pushes> pushes = std::make_shared<Pushes>();
    std::shared_ptr<Restorer> restorer = std::make_shared<Restorer>();
    std::vector<std::string> log;
    SupportViews views;
};

TEST_F(SupportControllersTest, OpeningLoadsThenMarksReadAndRunsThePushPromptFlowOnce) {
    service->conversation->messages = {Message("1", "user", "Hello"), Message("2", "support", "Hi!", false)};
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    // No frame has run yet, so both requests leave within ShowView itself, and the read does not
    // wait for the load's answer. The load is entry 0 and the read entry 1.
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read"}));
    EXPECT_TRUE(log.empty()) << "the prompt waits for the opening's answers";
    EXPECT_TRUE(views.userSupportDisplayers->IsViewShowing<ConversationViewController>());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->loadingIndicator.get()->activeSelf()) << "mark-as-read shows the indicator";
    service->Succeed(0);
    service->Succeed(1);
    // Comparing the whole list also proves a single run: a flow started by each of the two answers
    // would leave two entries.
    EXPECT_EQ(log, std::vector<std::string>{"flow"});
    EXPECT_FALSE(Screen()->loadingIndicator.get()->activeSelf());
    // The player leaves: the screen and its controller end; a new opening loads again.
    Screen()->DismissClicked();
    // The dismissed screen needs a frame before it and its controller count as gone.
    Step();
    EXPECT_FALSE(views.userSupportDisplayers->IsViewShowing<ConversationViewController>());
    EXPECT_EQ(Screen(), nullptr);
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read", "load", "read"}));
}

TEST_F(SupportControllersTest, AReplyArrivingOnTheOpenScreenIsMarkedReadThereAndOnlyThere) {
    service->conversation->messages = {Message("1", "user", "Hello")};
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    // Only the read is answered. The load stays open for the whole test, and reloads are played by
    // raising `loaded` directly.
    service->Succeed(1);
    ASSERT_EQ(service->Asked(), (std::vector<std::string>{"load", "read"}));
    // A reload with nothing new asks nothing more.
    service->loaded.Raise();
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read"}));
    // The desk answers while the screen is open: the player reads it there.
    service->conversation->messages.push_back(Message("2", "support", "Hi!", false));
    service->loaded.Raise();
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read", "read"}));
    Screen()->DismissClicked();
    Step();
    // Closed, a later reply stays unread for the badge and the new-messages popup.
    service->conversation->messages.push_back(Message("3", "support", "Anything else?", false));
    service->loaded.Raise();
    // Message 3 is unread, just as message 2 was, but the closed controller no longer reacts, so
    // the list is the same as before the dismissal.
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read", "read"}));
}

TEST_F(SupportControllersTest, AThreadWithUnclaimedGiftsClaimsThemAllOnce) {
    // Opened on an empty thread, so the claim seen below can only come from the later signal and
    // not from the opening.
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    M::Message gift = Message("g", "support", "For you");
    gift.Attachments = std::vector<M::Attachment>{{"Inventory|Coin", 100, false}};
    service->conversation->messages = {gift};
    service->loaded.Raise();
    EXPECT_EQ(service->Asked().back(), "claim");
    // The fake changes no attachment, so the test marks the gift as claimed itself. The next
    // signal then finds nothing unclaimed.
    service->conversation->messages[0].Attachments->at(0).Claimed = true;
    service->loaded.Raise();
    const auto asked = service->Asked();
    // Counts over the whole history, because a second claim need not be the last request.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "claim"), 1);
}

// Follows a text through the name prompt: it is parked in the user's stored message, and
// submitting the name sends it.
TEST_F(SupportControllersTest, AFirstMessageWaitsForANameAndIsSentAsTyped) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step();
    Screen()->SubmitMessage().Raise("");
    EXPECT_EQ(Shown<V::UserInformationInputView>().size(), 0u)
        << "an empty text does nothing, even without a name";
    Screen()->SubmitMessage().Raise("  help me  ");
    ASSERT_EQ(Shown<V::UserInformationInputView>().size(), 1u);
    // The text waits here with its blanks while the prompt is open, and the send below must carry
    // exactly the same characters.
    EXPECT_EQ(service->user->stored, "  help me  ");
    // A single signal does both things: the name is set and the waiting text is sent, without the
    // player pressing send again.
    Shown<V::UserInformationInputView>()[0]->Submit().Raise("Robin");
    EXPECT_EQ(service->user->name, "Robin");
    EXPECT_EQ(service->Asked().back(), "submit:  help me  ");
    Step();
    EXPECT_EQ(Shown<V::UserInformationInputView>().size(), 0u) << "a submitted name ends the prompt";
    Screen()->SubmitMessage().Raise("  again  ");
    EXPECT_EQ(service->Asked().back(), "submit:again") << "with a name, the blanks go";
    // The last entry is the send just made; the opening's two requests and the first message come
    // before it.
    service->Fail(service->calls.size() - 1);
    EXPECT_EQ(Screen()->KeyboardText(), "again") << "a failed send keeps the text for the next reply";

    // A dismissed prompt stores nothing and sends nothing.
    service->user->name.clear();
    // Taken before the send, so any request caused by the prompt or by its end would show as a
    // difference.
    const std::size_t asked = service->calls.size();
    Screen()->SubmitMessage().Raise("third");
    Shown<V::UserInformationInputView>()[0]->Dismiss();
    Shown<V::UserInformationInputView>()[0]->Closed();
    EXPECT_EQ(service->calls.size(), asked);
    EXPECT_TRUE(service->user->name.empty());
}

// The opening's failure shows one alert, with no prompt beside it, and ends the screen with it;
// on a screen that opened, a failed send shows a new alert and keeps the screen.
TEST_F(SupportControllersTest, FailuresShowOneAlertAtATimeAndAFailedOpeningEndsTheScreen) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step();
    // Both requests of the opening fail, the load and then the read, yet the second failure adds
    // no second alert.
    service->Fail(0);
    service->Fail(1);
    ASSERT_EQ(Shown<V::AlertView>().size(), 1u);
    EXPECT_EQ(Shown<V::AlertView>()[0]->label.get()->text(), ConversationViewController::RequestFailedText)
        << "the service's own text is not shown";
    EXPECT_FALSE(Screen()->loadingIndicator.get()->activeSelf());
    EXPECT_TRUE(log.empty()) << "the notifications prompt beside a failed opening";
    // Dismissing the alert is what ends the screen; until then the conversation is still there
    // behind it.
    Shown<V::AlertView>()[0]->Dismiss();
    Step();
    EXPECT_EQ(Screen(), nullptr) << "the screen stays behind its opening's failure";
    EXPECT_FALSE(views.userSupportDisplayers->IsViewShowing<ConversationViewController>());

    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step();
    // The recorded calls of the failed opening remain at 0 and 1, so the second opening's load and
    // read are entries 2 and 3.
    service->Succeed(2);
    service->Succeed(3);
    EXPECT_EQ(log, std::vector<std::string>{"flow"});
    // The user has no name yet, so this text only brings up the name prompt and is not sent.
    Screen()->SubmitMessage().Raise("x");
    // Setting the field directly goes round the prompt, so "y" is sent at once and becomes the
    // last entry, the one that fails below.
    service->user->name = "Robin";
    Screen()->SubmitMessage().Raise("y");
    service->Fail(service->calls.size() - 1);
    EXPECT_EQ(Shown<V::AlertView>().size(), 1u) << "a failed send shows its alert";
    Shown<V::AlertView>()[0]->Dismiss();
    Step();
    EXPECT_NE(Screen(), nullptr) << "a failed send keeps the screen";
}

TEST_F(SupportControllersTest, ALinkListShowsTheFirstThreeLinksAndATapOpensOne) {
    // The three messages cover the cases: no link, more links than the list shows, and exactly
    // two.
    service->conversation->messages = {
        Message("plain", "support", "no links here"),
        Message("five", "support", "one.com two.com https://three.com four.com five.com"),
        Message("two", "support", "see www.x.org and https://y.org/z")};
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step();
    // Message rows start at child 1 of the list, so 1 is "plain", 2 is "five" and 3 is "two". The
    // tap goes through the row's own button, as a player's would.
    auto tapMessage = [this](int index) {
        Engine::Transform* list = Screen()->itemList.get()->transform();
        list->GetChild(index)->gameObject()->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    };
    tapMessage(1);
    EXPECT_TRUE(Shown<V::UrlsView>().empty());
    tapMessage(2);
    ASSERT_EQ(Shown<V::UrlsView>().size(), 1u);
    auto rows = [](V::UrlsView* view) {
        std::vector<std::string> labels;
        Engine::Transform* list = view->itemList.get();
        for (int i = 0; i < list->childCount(); ++i)
            labels.push_back(
                list->GetChild(i)->gameObject()->GetComponent<V::UrlButton>()->label.get()->text());
        return labels;
    };
    EXPECT_EQ(rows(Shown<V::UrlsView>()[0]), (std::vector<std::string>{"one.com", "two.com", "three.com"}));
    tapMessage(3);
    // Gives the replaced list a frame to go before the views are counted.
    Step();
    ASSERT_EQ(Shown<V::UrlsView>().size(), 1u) << "a second message's list replaces the first";
    V::UrlsView* list = Shown<V::UrlsView>()[0];
    EXPECT_EQ(rows(list), (std::vector<std::string>{"x.org", "y.org/z"}));
    // The click carries the whole address, and that is what must reach the device, not the
    // shortened label.
    list->OnUrlClicked().Raise(UrlModel("https://www.x.org"));
    EXPECT_EQ(Engine::Application::openedURLs().back(), "https://www.x.org");
}

TEST_F(SupportControllersTest, APushReloadsAnOpenScreenOnly) {
    // Built by hand instead of through the displayers, because the test needs a controller that
    // exists before it has a view.
    auto factory = std::make_shared<ConversationViewControllerFactory>(
        service, pushes, views.viewMediator, nullptr, views.urlParser, views.viewControllerFactory, nullptr);
    auto controller = factory->CreateViewController();
    pushes->received.Raise(PushNotificationPayload{});
    // Creating the controller already loads, which accounts for the single entry; the push added
    // nothing to it.
    EXPECT_EQ(service->Asked(), std::vector<std::string>{"load"}) << "no view yet: the push is ignored";
    controller->ShowView();
    pushes->received.Raise(PushNotificationPayload{});
    // Showing the view adds the first "read", and the push then adds another "load" and "read".
    EXPECT_EQ(service->Asked(), (std::vector<std::string>{"load", "read", "load", "read"}));
    // The test holds this controller itself, so it also closes it.
    controller->Close();
}

// Follows an accepted backup through two views: the offer's dialogue first, then a result view
// whose confirmation does the actual restore.
TEST_F(SupportControllersTest, ABackupRestoresAfterTheConfirmationAndTheAppQuitsWhateverTheOutcome) {
    M::Message offer = Message("b", "support", "Your progress");
    offer.Backup = std::make_shared<M::Backup>();
    offer.Backup->State = "pending";
    offer.Backup->Data = "{\"level\":40}";
    offer.Backup->LastModifiedAsString = "2026-12-20T10:00:00Z";
    service->conversation->messages = {offer};
    // The restore is made to fail, so the quit expected at the end cannot depend on success.
    restorer->succeeds = false;
    auto dialogue = views.viewControllerFactory->CreateBackupDialogueViewController();
    dialogue->ShowView();
    V::BackupDialogueView* view = Shown<V::BackupDialogueView>().at(0);
    // Levels are checked on the current side and coins on the backed-up side; with 12 and 300
    // against 40 and 900, swapped sides would fail.
    EXPECT_EQ(view->currentUserSettingsRenderer.get()->levelsValue.get()->text(), "12");
    EXPECT_EQ(view->backedUpUserSettingsRenderer.get()->coinsValue.get()->text(), "900");
    // Accepting only logs the choice and opens the result view. Nothing is restored until that
    // view is confirmed.
    view->Applied();
    EXPECT_EQ(log, std::vector<std::string>{"applied:b"}) << "logged before the restore";
    EXPECT_TRUE(restorer->restored.empty());
    V::BackupRestoreResultView* result = Shown<V::BackupRestoreResultView>().at(0);
    EXPECT_EQ(result->title.get()->text(), "Restoring!");
    result->Confirm();
    EXPECT_EQ(restorer->restored, std::vector<std::string>{"{\"level\":40}"});
    // The outcome is stored before the quit, since nothing after a real quit could be relied on to
    // run.
    EXPECT_EQ(log, (std::vector<std::string>{"applied:b", "stored failed:b", "quit"}));
}

TEST_F(SupportControllersTest, ABackupWithoutDataFailsAndIsDismissedAndClosingKeepsItPending) {
    M::Message offer = Message("e", "support", "Empty");
    offer.Backup = std::make_shared<M::Backup>();
    offer.Backup->State = "pending";
    offer.Backup->Data = "";
    service->conversation->messages = {offer};
    auto closing = views.viewControllerFactory->CreateBackupDialogueViewController();
    closing->ShowView();
    // Closing the dialogue asks nothing of the service, so the same offer is still pending for the
    // second dialogue below.
    Shown<V::BackupDialogueView>().at(0)->Closed();
    EXPECT_FALSE(closing->IsShowing());
    EXPECT_TRUE(service->calls.empty()) << "closed without applying: still pending";
    // Lets the first dialogue leave the scene, so that the lookup by position finds the second.
    Step();
    auto applying = views.viewControllerFactory->CreateBackupDialogueViewController();
    applying->ShowView();
    Shown<V::BackupDialogueView>().at(0)->Applied();
    EXPECT_EQ(Shown<V::BackupRestoreResultView>().at(0)->title.get()->text(), "Restoring backup failed!");
    // The dismissal is asked for as soon as the offer is applied, with no confirmation of the
    // result view in between.
    EXPECT_EQ(service->Asked(), std::vector<std::string>{"dismiss:e"});
    EXPECT_TRUE(log.empty()) << "nothing applied, nothing restored, no quit";

    // The backup was handled meanwhile: nothing pending is logged, never read.
    service->conversation->messages.clear();
    Step();
    // Made while the conversation is empty, so the service has no pending backup to hand out when
    // the dialogue is applied.
    auto stale = views.viewControllerFactory->CreateBackupDialogueViewController();
    stale->ShowView();
    // Takes the last dialogue found, in case another one is still in the scene.
    Shown<V::BackupDialogueView>().back()->Applied();
    // The history still holds just the dismissal from before, so this dialogue added none.
    EXPECT_EQ(service->Asked(), std::vector<std::string>{"dismiss:e"}) << "no message: nothing to dismiss";
    EXPECT_TRUE(restorer->restored.empty());
}

TEST_F(SupportControllersTest, AScreenshotWaitsForANameThenAPictureThenSends) {
    auto selector = std::dynamic_pointer_cast<ImageUploading::IImageSelector>(views.imageSelector);
    auto fake = std::make_shared<Selector>();
    // Built directly with the recording selector in place of the composed one, so no real chooser
    // is opened.
    auto preview = std::make_shared<ImagePreviewViewController>(views.viewMediator, fake, service);
    int closings = 0;
    auto closed = preview->ViewClosed().Subscribe([&] { ++closings; });
    preview->ShowView();
    V::ImageUploadPreviewView* view = Shown<V::ImageUploadPreviewView>().at(0);
    // Uploading before a picture is chosen has to be harmless: no request is made.
    view->OnUpload();
    EXPECT_TRUE(service->calls.empty()) << "no picture yet: nothing is sent";
    view->OnSelect();
    ASSERT_EQ(Shown<V::UserInformationInputView>().size(), 1u);
    // Closing without a name drops the pick as well; the selector has not been asked for anything.
    Shown<V::UserInformationInputView>()[0]->Closed();
    EXPECT_TRUE(fake->asked.empty()) << "closing the name view ends the pick";
    // Without this frame the closed name view might still be found first when the next one is
    // looked up.
    Step();
    view->OnSelect();
    // The name leads straight on to the chooser; the player does not have to select again.
    Shown<V::UserInformationInputView>().at(0)->Submit().Raise("Robin");
    EXPECT_EQ(fake->asked, std::vector<std::string>{"select"});
    // Calls what the controller registered with the selector, as if the chooser had delivered a
    // small picture.
    fake->callback(std::make_shared<Engine::Texture2D>(4, 4));
    ASSERT_NE(view->GetImage(), nullptr);
    view->OnUpload();
    EXPECT_EQ(service->Asked(), std::vector<std::string>{"image"});
    service->Fail(0, "The upload address is not secure");
    ASSERT_EQ(Shown<V::AlertView>().size(), 1u);
    // Unlike the conversation screen, which shows its own fixed text, the preview passes on the
    // service's message.
    EXPECT_EQ(Shown<V::AlertView>()[0]->label.get()->text(), "The upload address is not secure");
    EXPECT_EQ(closings, 0) << "the preview stays after a failure";
    // The picture survives the failure, so the retry needs no new pick and is recorded as entry 1.
    view->OnUpload();
    service->Succeed(1);
    EXPECT_EQ(closings, 1) << "a sent picture ends the preview";

    // Refused for good: the way to the settings.
    fake->permitted = false;
    fake->mayAsk = false;
    auto refused = std::make_shared<ImagePreviewViewController>(views.viewMediator, fake, service);
    refused->ShowView();
    Shown<V::ImageUploadPreviewView>().back()->OnSelect();
    Shown<V::RejectedPermissionRequestView>().at(0)->GoToNativeSettings();
    EXPECT_EQ(fake->asked.back(), "settings");
}

TEST_F(SupportControllersTest, ThePushPromptRegistersBeforeItEnds) {
    // Reports that asking is allowed and that nothing is registered yet. Of its methods only
    // RegisterForPush leaves a trace.
    class Push final : public KorvaneModules::PushNotifications::IPushNotification {
    public:
        Engine::Signal<const KorvaneModules::PushNotifications::PushNotificationData&>&
        PushNotificationReceived() override {
            return s;
        }
        Engine::Signal<const KorvaneModules::PushNotifications::PushNotificationData&>&
        PushNotificationOpened() override {
            return s;
        }
        bool ShouldAskForPermission() override { return true; }
        bool IsRegisteredForNotifications() override { return false; }
        bool IsPushNotificationsEnabled() override { return false; }
        std::optional<std::string> GetPlayerId() override { return std::nullopt; }
        void RegisterForPush() override { (*order).push_back("register"); }
        void
        RegisterTagsProvider(std::shared_ptr<KorvaneModules::PushNotifications::IPushTagProvider>) override {}
        void EnableSubscription() override {}
        void DisableSubscription() override {}
        std::string GetToken() override { return {}; }
        Engine::Signal<const KorvaneModules::PushNotifications::PushNotificationData&> s;
        std::vector<std::string>* order = nullptr;
    };
    auto push = std::make_shared<Push>();
    // Registration writes through this pointer, so it has to be set before the prompt is used.
    push->order = &log;
    NotificationAuthorizationViewController prompt(views.viewMediator, push);
    // Closing is written to the same list as the registration, so positions 0 and 1 give the order
    // of the two events.
    auto closed = prompt.ViewClosed().Subscribe([this] { log.push_back("closed"); });
    prompt.ShowView();
    Shown<V::NotificationAuthorizationView>().at(0)->RequestedAuthorization();
    EXPECT_EQ(log.front(), "register");
    EXPECT_EQ(log.at(1), "closed");
    EXPECT_FALSE(prompt.IsShowing());
}

TEST_F(SupportControllersTest, TheNewMessagesPlacementShowsThePopupOnlyForMessagesMeantToBeSeen) {
    // Returns whatever was registered, whichever placement is asked for, so the test can take the
    // runnable out and drive it itself.
    class Registry final : public KorvaneModules::Placements::IPlacementRunnableRegistry {
    public:
        void RegisterRunnable(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> r) override {
            runnables.push_back(std::move(r));
        }
        KorvaneModules::Placements::RunnableList GetAllRunnables(const std::string&) override {
            return runnables;
        }
        KorvaneModules::Placements::RunnableList GetPriorityRunnables(const std::string&) override {
            return {};
        }
        KorvaneModules::Placements::RunnableList runnables;
    };
    auto registry = std::make_shared<Registry>();
    // Registers its runnable on construction, which is why the registry already holds exactly one
    // on the next line.
    UserSupportForPlacementsSystem composer(views.userSupportDisplayers, service, registry);
    ASSERT_EQ(registry->runnables.size(), 1u);
    // Casting to a reference throws if another type was registered, so the test fails here instead
    // of going on with a null pointer.
    auto& placement =
        dynamic_cast<Placements::UserSupportNewMessagesPlacementRunnable&>(*registry->runnables.front());
    EXPECT_EQ(placement.ID(), "UserSupportNewMessages");
    // The conversation is still empty, so there is nothing to run for.
    EXPECT_FALSE(placement.WillRun());
    M::Message silent = Message("s", "support", "quiet", false);
    silent.IsSilent = true;
    service->conversation->messages = {silent};
    // WillRun and Run judge differently: an unread silent message is enough to start the run, but
    // the run itself then shows no popup and ends with false.
    ASSERT_TRUE(placement.WillRun()) << "silent messages count for running";
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber run(placement.Run(result));
    Step(2);
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(run.IsTerminated());
    EXPECT_TRUE(Shown<V::AvailableMessagesPopupView>().empty());

    // The silent message stays in the list, so the popup below is due to the visible one beside
    // it.
    service->conversation->messages.push_back(Message("n", "support", "Hello!", false));
    // The same result object is used again. It still holds false from the first run, so the true
    // checked next must come from this one, and it is there before any frame is stepped.
    Fibers::Fiber again(placement.Run(result));
    EXPECT_TRUE(result->value) << "a popup breaks the placement";
    ASSERT_EQ(Shown<V::AvailableMessagesPopupView>().size(), 1u);
    // Opens the conversation while the routine is still waiting; the placement is over only when
    // the player comes back out.
    Shown<V::AvailableMessagesPopupView>()[0]->GotoMessagesButtonClicked();
    Step();
    ASSERT_NE(Screen(), nullptr) << "the conversation opens over the popup";
    Screen()->DismissClicked();
    // More frames than usual, so that the end of the conversation can reach the popup and then the
    // routine behind it.
    Step(4);
    EXPECT_TRUE(Shown<V::AvailableMessagesPopupView>().empty()) << "leaving the conversation ends the popup";
    EXPECT_TRUE(again.IsTerminated());
}

} // namespace SupportControllersTest
