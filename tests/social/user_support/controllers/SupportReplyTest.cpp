// A reply written as a player writes it: the composed support screens over the real service and a
// scripted back end, driven only by taps and typed keys. The desktop has no on-screen keyboard, so
// the conversation shows the typed text in a line of its own; a first message waits for the name.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/controllers/ConversationViewController.h"
#include "social/user_support/metadata/ClientMetaData.h"
#include "social/user_support/sync/SupportPushes.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportDialogViews.h"
#include "social/user_support/views/SupportViewsComposition.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/social/user_support/SupportAccount.h"
#include "tests/social/user_support/SupportFakes.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace SupportReplyTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::Service;
using namespace KorvaneModules::UserSupport::View;
using namespace SupportFakes;
namespace V = KorvaneModules::UserSupportForCanvas::View;

// Follows a support reply from the tap on the reply button to the submission that reaches the back
// end, including the name prompt, cancelling and the keys that send. The fixture wires the views
// to the service in its constructor; a test then shows the conversation, runs a few frames and
// acts through Tap and Type, which queue input and step the player and the fibers together.
// Results are read from the texts on screen and from the list of submissions in the scripted API.
class NoPushes final : public IPushNotificationHandler {
public:
    Engine::Signal<const PushNotificationPayload&>& NotificationReceived() override { return received; }
    // Nothing in these tests raises it, so no push interferes with a reply.
    Engine::Signal<const PushNotificationPayload&> received;
};

class SupportReplyTest : public testing::Test {
protected:
    SupportReplyTest() {
        // The last argument is 0, so a video driver already set in the environment is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The same size is given to the screenshot comparison, so the two must change together.
        Engine::Screen::SetResolution(540, 960);
        // The collector was already handed to the core service when the members were built; the
        // provider is added to that shared object.
        supported->AddProvider(std::make_shared<DefaultSupportedAttachments>());
        SupportViewsDependencies d;
        d.service = service;
        d.pushNotificationHandler = std::make_shared<NoPushes>();
        d.viewPresenter = ui.viewPresenter;
        d.backupReporting.LogBackupApplied = [](const Model::Message&) {};
        d.backupReporting.StoreStatus = [](bool, const Model::Message&) {};
        d.quit = [] {};
        views = ComposeSupportViews(d);
    }
    // Two more frames let closing views finish while the fixture's members still exist. The fibers
    // are then ended because their controller is static and would carry them into the next test.
    ~SupportReplyTest() override {
        Step(2);
        Fibers::FiberCtrl::TerminateAll();
    }

    // One round is a sixtieth of a second for the player, followed by one update of the fibers, so
    // work started by input can advance in the same round.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }

    // Searches every root of the scene for active views. Objects waiting to be destroyed are
    // skipped, as a prompt just closed would otherwise still count as shown.
    template <class T> std::vector<T*> Shown() {
        std::vector<T*> found;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (T* view : root->GetComponentsInChildren<T>())
                if (!view->gameObject()->IsDestroyPending() && view->gameObject()->activeInHierarchy())
                    found.push_back(view);
        return found;
    }

    // A tap in the middle of the named object as the pointer gives it, once it takes taps (a
    // dialog just opened waits a moment), then a few frames; false when it is not on screen.
    bool Tap(Engine::GameObject* root, const std::string& path) {
        // A null root is accepted, so a missing view gives false instead of a crash. The path is
        // relative to the root, and an inactive object counts as not found.
        Engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
        if (found == nullptr || !found->gameObject()->activeInHierarchy()) return false;
        // Waits 60 frames at most, one second of game time, then taps whether or not the object
        // has become interactable.
        for (int frame = 0;
             frame < 60 && !Engine::UI::CanvasGroup::EffectOn(found->gameObject()).interactable; ++frame)
            Step(1);
        auto* rect = Engine::UI::RectTransform::Of(found->gameObject());
        auto* canvas = found->gameObject()->GetComponentInParent<Engine::UI::Canvas>()->rootCanvas();
        // Brings the canvas up to date before the corners are read, so the tap is aimed at the
        // current layout.
        canvas->UpdateRoot();
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector2 low = canvas->CanvasWorldToScreen(corners[0]);
        const Engine::Vector2 high = canvas->CanvasWorldToScreen(corners[2]);
        // Corners 0 and 2 are opposite, so their average is the middle: (40, 100) and (240, 160)
        // give a tap at (140, 130).
        Engine::Input::QueueTap({(low.x + high.x) / 2, (low.y + high.y) / 2});
        Step(3);
        // Says only that the tap was queued and frames were run; whether anything reacted is for
        // the caller to check.
        return true;
    }
    // Names no target, so a field must have been tapped, or a reply opened, before the call.
    void Type(const std::string& text) {
        Engine::Input::QueueText(text);
        Step(2);
    }

    // The echo of the keyboard in the conversation: empty when it is hidden.
    std::string InputLine() {
        // Needs a conversation on screen, since the result of Conversation is used unchecked.
        Engine::Transform* line = Conversation()->transform()->Find("KeyboardInputLine");
        if (line == nullptr || !line->gameObject()->activeInHierarchy()) return "";
        // Returns what the line displays, which is the prompt "Type your message" while nothing
        // has been typed.
        return line->Find("Field/Typed/Text")->gameObject()->GetComponent<Engine::UI::Text>()->text();
    }
    std::string Greeting() {
        Engine::Transform* list = Conversation()->itemList.get()->transform();
        // Looks only in the first entry of the list, for a text that begins with "Hi"; rfind with
        // position 0 tests the start of the string and nothing further.
        for (auto* text : list->GetChild(0)->gameObject()->GetComponentsInChildren<Engine::UI::Text>())
            if (text->text().rfind("Hi", 0) == 0) return text->text();
        return "";
    }
    V::ConversationView* Conversation() {
        auto shown = Shown<V::ConversationView>();
        return shown.empty() ? nullptr : shown.front();
    }

    // Declared first, so it is built before the members below and destroyed after them.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<MemoryUsers> users = std::make_shared<MemoryUsers>();
    std::shared_ptr<SupportedAttachmentsCollector> supported =
        std::make_shared<SupportedAttachmentsCollector>();
    std::shared_ptr<UserSupportService> core = std::make_shared<UserSupportService>(
        api, std::make_shared<ScriptedUploader>(), supported,
        std::make_shared<DataProviders::MessageMetaDataRegistry>(), users);
    // The game's account has no display name: the support name is the one the player gives.
    std::shared_ptr<KorvaneModules::AccountModule::FakeAccount> account =
        std::make_shared<KorvaneModules::AccountModule::FakeAccount>();
    // These wrappers read core and account in their initialisers, so both must be declared above.
    // They wrap the same core, which is how a reply typed in the views ends up in the scripted
    // API.
    std::shared_ptr<WrapperUserSupportService> service = std::make_shared<WrapperUserSupportService>(
        core, std::make_shared<WrapperConversation>(core->Conversation()),
        std::make_shared<WrapperUser>(core->User(), account), std::make_shared<RecordingListener>());
    SupportViews views;
};

TEST_F(SupportReplyTest, AFirstReplyIsTypedInTheLineAskedANameThenSentWithIt) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step(3);
    V::ConversationView* screen = Conversation();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Greeting(), "Hi,\nHow can we help you?") << "no name yet: the placeholder goes";
    EXPECT_EQ(InputLine(), "") << "no keyboard, no line";

    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    EXPECT_EQ(InputLine(), "Type your message") << "the reply opens a keyboard the player can see";
    // Two separate bursts show that later keys are added to the text and do not replace it.
    Type("My coins ");
    Type("vanished");
    EXPECT_EQ(InputLine(), "My coins vanished");
    EXPECT_TRUE(api->submitted.empty());
    TestSupport::ExpectScreenMatches("social/screenshots", "support_reply_typing.png", 540, 960);

    ASSERT_TRUE(Tap(screen->gameObject(), "KeyboardInputLine/SendButton"));
    EXPECT_EQ(InputLine(), "") << "sending closes the keyboard";
    EXPECT_TRUE(api->submitted.empty()) << "a first message waits for a name";
    auto prompts = Shown<V::UserInformationInputView>();
    ASSERT_EQ(prompts.size(), 1u) << "the name prompt comes up";

    Engine::GameObject* prompt = prompts.front()->gameObject();
    ASSERT_TRUE(Tap(prompt, "Card/Form/Name"));
    Type("Robin");
    EXPECT_EQ(InputLine(), "") << "the prompt's own keyboard is not echoed beneath it";
    // Done releases the reply that was held back; nothing has been submitted until this tap.
    ASSERT_TRUE(Tap(prompt, "Card/DoneButton"));
    Step(3);
    ASSERT_EQ(api->submitted.size(), 1u) << "sent once, with the text as typed";
    EXPECT_EQ(api->submitted[0].Message.value_or(""), "My coins vanished");
    EXPECT_EQ(api->submitted[0].Name.value_or(""), "Robin");
    EXPECT_TRUE(Shown<V::UserInformationInputView>().empty());

    // The next reply goes at once, trimmed, and the greeting now names the player.
    api->thread = {Staff("1", true)};
    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    EXPECT_EQ(InputLine(), "Type your message") << "a sent text is not offered again";
    Type("  thanks  ");
    // The header is no send button, yet leaving the keyboard this way sends the reply. The spaces
    // typed around "thanks" are gone from the submission.
    ASSERT_TRUE(Tap(screen->gameObject(), "Header"));
    Step(3);
    ASSERT_EQ(api->submitted.size(), 2u) << "a tap elsewhere finishes the keyboard too";
    EXPECT_EQ(api->submitted[1].Message.value_or(""), "thanks");
    // The name given with the first message is kept, so the second does not ask for it.
    EXPECT_TRUE(Shown<V::UserInformationInputView>().empty());
    EXPECT_EQ(Greeting(), "Hi Robin,\nHow can we help you?");
}

// A fast typist taps Done in the frame of the name's last keys: the name goes with all of them.
TEST_F(SupportReplyTest, KeysTypedInTheFrameOfTheDoneTapAreInTheNameSent) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step(3);
    V::ConversationView* screen = Conversation();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    Type("Hello");
    ASSERT_TRUE(Tap(screen->gameObject(), "KeyboardInputLine/SendButton"));
    auto prompts = Shown<V::UserInformationInputView>();
    ASSERT_EQ(prompts.size(), 1u);
    Engine::GameObject* prompt = prompts.front()->gameObject();
    ASSERT_TRUE(Tap(prompt, "Card/Form/Name"));
    Type("An");
    // Queued without a step, unlike Type, so "na" and the tap on Done are handled in the same
    // frame. The field holds only "An" until then, and the full name is sent only if the keys are
    // applied before the tap.
    Engine::Input::QueueText("na");
    ASSERT_TRUE(Tap(prompt, "Card/DoneButton"));
    Step(3);
    ASSERT_EQ(api->submitted.size(), 1u);
    EXPECT_EQ(api->submitted[0].Name.value_or(""), "Anna");
}

// Return sends the reply as the send button does, never a new line in it.
TEST_F(SupportReplyTest, ReturnSendsTheReply) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step(3);
    V::ConversationView* screen = Conversation();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    Type("Stuck on level 9");
    // The press and the release are queued in separate frames, as a real key would give them.
    Engine::Input::QueueKey(Engine::KeyCode::Return, true);
    Step(1);
    Engine::Input::QueueKey(Engine::KeyCode::Return, false);
    Step(3);
    auto prompts = Shown<V::UserInformationInputView>();
    // The prompt is the proof that Return sent the reply, as a first message stops there for a
    // name. If it is absent, the failure text prints what the input line still holds.
    ASSERT_EQ(prompts.size(), 1u) << "not sent: the input line shows \"" << InputLine() << "\"";
    ASSERT_TRUE(Tap(prompts.front()->gameObject(), "Card/Form/Name"));
    Type("Robin");
    ASSERT_TRUE(Tap(prompts.front()->gameObject(), "Card/DoneButton"));
    Step(3);
    ASSERT_EQ(api->submitted.size(), 1u);
    EXPECT_EQ(api->submitted[0].Message.value_or(""), "Stuck on level 9");
}

TEST_F(SupportReplyTest, EscapeBacksOutKeepingTheTextForTheNextReply) {
    views.userSupportDisplayers->ShowView<ConversationViewController>();
    Step(3);
    V::ConversationView* screen = Conversation();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    Type("half a");
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Step(1);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    Step(2);
    EXPECT_EQ(InputLine(), "");
    EXPECT_TRUE(Shown<V::UserInformationInputView>().empty()) << "a cancelled reply is not sent";
    ASSERT_TRUE(Tap(screen->gameObject(), "ReplyBar/ReplyButton"));
    EXPECT_EQ(InputLine(), "half a");
    // The backspace removes the "a", leaving "half " with its space, so the result also shows that
    // the kept text can be edited and not only displayed.
    Type("\bthought");
    EXPECT_EQ(InputLine(), "half thought");
    EXPECT_TRUE(api->submitted.empty());
}

} // namespace SupportReplyTest
