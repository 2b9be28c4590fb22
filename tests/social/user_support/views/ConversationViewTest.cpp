// The support conversation screen: which entries a thread gives, in which order, what a tap on
// each reports, the reply's keyboard, and a picture of a thread with text, image and backup entries.

#include "social/user_support/views/ConversationView.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "platform/system/DateTime.h"
#include "services/cloud/request/PersistedStateHandler.h"
#include "services/files/UrlCaching.h"
#include "social/user_support/views/MessageClock.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"
#include "tests/support/ScreenshotCompare.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace ConversationViewTest {

using namespace KorvaneModules::UserSupportForCanvas::View;
namespace M = KorvaneModules::UserSupport::Model;
using Engine::UI::TouchScreenKeyboard;

// A player held in memory whose name and translation preference are public fields, so a test can
// change them without going through the view and can read back what the view stored. The stored
// message reads as empty and writes to it are dropped, so reply text that survives in these tests
// cannot have come from the user object.
class User final : public KorvaneModules::UserSupport::IUser {
public:
    std::string Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    std::string StoredMessage() const override { return {}; }
    void SetStoredMessage(const std::string&) override {}
    bool PrefersTranslation() const override { return prefersTranslation; }
    void SetPrefersTranslation(bool value) override { prefersTranslation = value; }
    // Derived from the name and not stored apart, so setting `name` to an empty string is enough
    // to make the user nameless.
    bool HasName() const override { return !name.empty(); }

    std::string name = "Robin";
    bool prefersTranslation = true;
};

// Every address is cached at once and gives a small striped picture.
class Cacher final : public KorvaneModules::UrlCaching::IUrlCacher {
public:
    // The outcome goes into the shared result before the routine ends, and the routine never
    // waits, so whoever runs it has the answer in the same round. With `cacheable` false it
    // completes normally but reports that nothing was cached.
    Fibers::Routine Cache(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override {
        success->value = cacheable;
        co_return;
    }
    // The address serves as its own path; no file stands behind it, since the picture is built in
    // memory by LoadTextureFromCache.
    std::string GetCachePath(const std::string& url) override { return url; }
    bool IsCached(const std::string&) override { return cacheable; }
    void Delete(const std::string&) override {}
    void DeleteCache() override {}
    std::vector<std::string> GetAllCached() override { return {}; }
    // Builds a new picture on each call, whatever `cacheable` says. A view that skipped the
    // caching result would therefore still get a picture, which is what lets the failure test tell
    // the two apart.
    std::shared_ptr<Engine::Texture2D> LoadTextureFromCache(const std::string&) override {
        auto texture = std::make_shared<Engine::Texture2D>(4, 4);
        std::vector<Engine::Color32> pixels;
        // The colour depends on the column alone: pixel 5 has 5 % 4 = 1 and is orange, pixel 6 has
        // 2 and is blue. All four rows are alike, so the picture looks the same whichever row
        // comes first.
        for (int i = 0; i < 16; ++i)
            pixels.push_back(i % 4 < 2 ? Engine::Color32(230, 120, 40, 255)
                                       : Engine::Color32(60, 90, 200, 255));
        texture->SetPixels32(pixels);
        texture->Apply();
        return texture;
    }
    bool cacheable = true;
};

// Both ways of asking hand out the one shared cacher, so a test that changes `cacheable` reaches
// the view whichever overload the view calls.
class Cachers final : public KorvaneModules::UrlCaching::IUrlCacherFactory {
public:
    std::shared_ptr<KorvaneModules::UrlCaching::IUrlCacher> Create() override { return cacher; }
    std::shared_ptr<KorvaneModules::UrlCaching::IUrlCacher> Create(const std::string&) override {
        return cacher;
    }
    std::shared_ptr<Cacher> cacher = std::make_shared<Cacher>();
};

// The stamp is relative to the moment of the call, so an age worked out from it stays about five
// minutes on whatever day the tests run. The Z is written because the time is taken in UTC.
std::string Recently() {
    return System::DateTime::UtcNow().AddMinutes(-5).ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
}

// Fills just the four fields a plain message needs. Translation, gifts, files and backup keep
// their defaults, and a test adds those it is about. The sender is a free string, which lets a
// test pass one that is neither the player nor the staff.
M::Message Text(const char* id, const char* sender, const std::string& body) {
    M::Message message;
    message.Id = id;
    message.Sender = sender;
    message.Body = body;
    message.CreatedAt = Recently();
    return message;
}

// The type is a MIME string, and it decides the entry: in the tests below image/png and image/jpeg
// give a picture, application/pdf a file entry.
std::shared_ptr<M::FileAttachment> File(const char* type, const char* url) {
    auto file = std::make_shared<M::FileAttachment>();
    file->Type = type;
    file->Url = url;
    return file;
}

// Gives each test a conversation view that is already presented and set up, and writes the events
// it raises into one list as `kind:value`. Keeping them in a single list lets a test check the
// order across different events as well as their contents.
class ConversationViewTest : public testing::Test {
protected:
    ConversationViewTest() {
        // The last argument 0 keeps a driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Set anew for each test, because the resolution is shared state and the bubble test
        // further down changes it.
        Engine::Screen::SetResolution(360, 780);
        view = assets.CreateConversationView();
        // On screen, so the list has its width.
        ui.viewPresenter->ShowInstantly(view);
        player.Step(1.0 / 60);
        // The same object as `view`, seen as its concrete class so that tests can reach its parts.
        // It is a plain pointer that owns nothing and is valid as long as `view` holds the object.
        screen = dynamic_cast<ConversationView*>(view.get());
        view->Init();
        // The cachers and the user are handed over before any test calls RenderMessages, since
        // building the entries draws on both: pictures come from the cacher, the greeting and the
        // translation choice from the user.
        view->SetupUrlCaching(cachers);
        view->SetUser(user);
        subs.push_back(view->SubmitMessage().Subscribe(
            [this](const std::string& t) { events.push_back("submit:" + t); }));
        // An absent id is recorded as an empty one, so such an event still appears in the list, as
        // `gift:`.
        subs.push_back(view->AttachmentClicked().Subscribe(
            [this](const M::Message& m) { events.push_back("gift:" + m.Id.value_or("")); }));
        subs.push_back(view->FileClicked().Subscribe([this](const std::shared_ptr<M::FileAttachment>& f) {
            events.push_back("file:" + f->Url.value_or(""));
        }));
        subs.push_back(view->BackupClicked().Subscribe([this](const std::shared_ptr<M::Backup>& b) {
            events.push_back("backup:" + b->State.value_or(""));
        }));
        subs.push_back(view->MessageClicked().Subscribe([this](IConversationEntry* e) {
            events.push_back("message:" + e->GetMessage().Id.value_or(""));
        }));
    }
    ~ConversationViewTest() override {
        // The subscriptions go first, so nothing that happens later in the teardown can call a
        // handler. Some handlers refer to locals of a test body, and those no longer exist at this
        // point.
        subs.clear();
        // The fibers are managed globally, not per view, so one still running would carry over
        // into the next test.
        Fibers::FiberCtrl::TerminateAll();
    }

    // The children of this transform are the entries in their order on the screen, so an index
    // into it is a position in the thread, with the greeting at 0.
    Engine::Transform* List() const { return screen->itemList.get()->transform(); }
    Engine::GameObject* EntryAt(int index) const { return List()->GetChild(index)->gameObject(); }

    // What each entry of the list is.
    std::vector<std::string> Kinds() const {
        // Each entry is recognised by the renderer component it carries, the first match deciding.
        // Reading the real children instead of the messages passed in also reveals entries left
        // over from an earlier render.
        std::vector<std::string> kinds;
        for (int i = 0; i < List()->childCount(); ++i) {
            Engine::GameObject* entry = EntryAt(i);
            if (entry->GetComponent<GreetingMessageRenderer>())
                kinds.push_back("greeting");
            else if (auto* text = entry->GetComponent<MessageRenderer>())
                kinds.push_back(text->GetMessage().IsFromSender(M::MessageSender::SUPPORT) ? "support"
                                                                                           : "user");
            else if (entry->GetComponent<ImageMessageRenderer>())
                kinds.push_back("image");
            else if (entry->GetComponent<FileMessageRenderer>())
                kinds.push_back("file");
            else if (entry->GetComponent<BackupMessageRenderer>())
                kinds.push_back("backup");
            else
                kinds.push_back("sent");
        }
        return kinds;
    }

    // Each round runs an engine frame and then the fibers. What a fiber finishes is therefore
    // first seen by the engine in the following round, so a test that needs both, such as one with
    // pictures, asks for at least two.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }

    // Calls the click handlers directly, without a pointer or a hit test, so it proves what a
    // button reports and not that a finger can reach it. The button must sit on the given object
    // itself, not on a child.
    static void Tap(Engine::GameObject* object) {
        object->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    }
    static std::string Shown(const Engine::Ref<Engine::UI::Text>& label) { return label.get()->text(); }

    // Members are destroyed in reverse order of declaration, so the engine's player, being first,
    // outlives the view and the presenter built on it.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    KorvaneModules::UserSupport::Assets::AssetModel assets;
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<Cachers> cachers = std::make_shared<Cachers>();
    std::shared_ptr<IConversationView> view;
    ConversationView* screen = nullptr;
    std::vector<Engine::Subscription> subs;
    std::vector<std::string> events;
};

// All four threads go through the same view, so each expected list also demands that the entries
// of the previous case are gone. The empty thread shows that without a last message there is no
// sent note either.
TEST_F(ConversationViewTest, TheSentNoteFollowsOnlyALastMessageThatIsNotTheStaffs) {
    struct Case {
        std::vector<M::Message> thread;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {{}, {"greeting"}},
        {{Text("1", "user", "Hi")}, {"greeting", "user", "sent"}},
        {{Text("1", "user", "Hi"), Text("2", "support", "Hello")}, {"greeting", "user", "support"}},
        {{Text("1", "someone", "?")}, {"greeting", "user", "sent"}},
    };
    for (const Case& c : cases) {
        view->RenderMessages(c.thread);
        Step();
        EXPECT_EQ(Kinds(), c.kinds) << c.thread.size();
    }
}

TEST_F(ConversationViewTest, AStaffMessageGivesItsTextThenItsFilesThenItsBackup) {
    M::Message staff = Text("s", "support", "Here you go");
    // Three files give two entries: the guide becomes the file entry and the picture the image
    // entry, while the second plain file, notes.txt, gets none.
    staff.FileAttachments = std::vector<std::shared_ptr<M::FileAttachment>>{
        File("application/pdf", "https://f.example/guide.pdf"),
        File("image/png", "https://f.example/shot.png"), File("text/plain", "https://f.example/notes.txt")};
    staff.Backup = std::make_shared<M::Backup>();
    staff.Backup->State = "pending";
    // With a picture attached, the player's message gives the picture alone; its text gets no
    // entry of its own.
    M::Message screenshot = Text("u", "user", "ignored text");
    screenshot.FileAttachments = std::vector<std::shared_ptr<M::FileAttachment>>{
        File("image/jpeg", "https://f.example/mine.jpg"), File("image/png", "https://f.example/second.png")};
    view->RenderMessages({screenshot, staff});
    Step(2);
    // These positions are used as indexes below: 1 is the player's picture, 2 the staff's text, 3
    // the guide, 4 the staff's picture and 5 the backup.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"greeting", "image", "support", "file", "image", "backup"}));

    auto* mine = EntryAt(1)->GetComponent<ImageMessageRenderer>();
    EXPECT_EQ(mine->FileAttachment()->Url, "https://f.example/mine.jpg") << "the first screenshot only";
    ASSERT_NE(mine->Image(), nullptr);
    EXPECT_FALSE(mine->loadingIndicator.get()->activeSelf());
    auto* quad = mine->imageQuad.get()->gameObject()->GetComponent<Engine::UI::RectTransform>();
    // 400 wide pictures: both sides add the margin of 25.
    const float half = screen->RenderWidth() * 0.5f;
    // Above 400 the two expected positions lie on opposite sides of the middle, over 225 and under
    // -175. On a much narrower list the checks for left and right would prove little.
    ASSERT_GT(half, 400);
    EXPECT_FLOAT_EQ(quad->anchoredPosition().x, half - 200 + 25) << "the player's picture sits on the right";
    auto* theirs = EntryAt(4)->GetComponent<ImageMessageRenderer>();
    EXPECT_FLOAT_EQ(theirs->imageQuad.get()
                        ->gameObject()
                        ->GetComponent<Engine::UI::RectTransform>()
                        ->anchoredPosition()
                        .x,
                    200 - half + 25)
        << "the staff's on the left";

    // Pictures take the tap on their quad, the other entries on their root object. The taps jump
    // about the list on purpose of the comparison, so the recorded order has to follow the taps
    // and not the positions.
    Tap(mine->imageQuad.get()->gameObject());
    Tap(EntryAt(3));
    Tap(theirs->imageQuad.get()->gameObject());
    Tap(EntryAt(5));
    Tap(EntryAt(2));
    EXPECT_EQ(events,
              (std::vector<std::string>{"file:https://f.example/mine.jpg", "file:https://f.example/guide.pdf",
                                        "file:https://f.example/shot.png", "backup:pending", "message:s"}));
    // The three pivots stand for the states of a backup, and the state `pending` must show its own
    // and hide the other two.
    auto* backup = EntryAt(5)->GetComponent<BackupMessageRenderer>();
    EXPECT_TRUE(backup->pendingPivot.get()->activeSelf());
    EXPECT_FALSE(backup->appliedPivot.get()->activeSelf());
    EXPECT_FALSE(backup->dismissedPivot.get()->activeSelf());
}

TEST_F(ConversationViewTest, APictureThatCannotBeHadKeepsItsLoadingIndicator) {
    // Must be set before the render, which is what starts the loading.
    cachers->cacher->cacheable = false;
    M::Message screenshot = Text("u", "user", "");
    screenshot.FileAttachments =
        std::vector<std::shared_ptr<M::FileAttachment>>{File("image/png", "https://x/y.png")};
    view->RenderMessages({screenshot});
    Step(2);
    auto* entry = EntryAt(1)->GetComponent<ImageMessageRenderer>();
    EXPECT_TRUE(entry->loadingIndicator.get()->activeSelf());
    // The cacher would still hand out a texture if asked, so an empty picture here shows that the
    // view heeded the failed caching.
    EXPECT_EQ(entry->Image(), nullptr);
}

TEST_F(ConversationViewTest, TheTranslateSwitchStoresThePreferenceAndRebuildsTheList) {
    M::Message staff = Text("s", "support", "Bonjour");
    // The user prefers translations by default, so both messages have a translated body to offer
    // and only the sender decides which text is shown.
    staff.BodyTranslated = "Hello";
    M::Message mine = Text("u", "user", "Salut");
    mine.BodyTranslated = "Hi";
    view->RenderMessages({mine, staff});
    Step();
    // Finds the entry again on every call. The switch rebuilds the list, so a renderer kept from
    // before the click must not be used after it.
    auto body = [this](int index) {
        return Shown(EntryAt(index)->GetComponent<MessageRenderer>()->messageLabel);
    };
    EXPECT_EQ(body(1), "Salut") << "the player's own words are never translated";
    EXPECT_EQ(body(2), "Hello");
    auto* toggle = EntryAt(2)->GetComponent<MessageRenderer>()->translateButton.get()->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    toggle->Click();
    // The preference is stored within the click itself, while the list is read only after another
    // frame.
    EXPECT_FALSE(user->prefersTranslation);
    Step();
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"greeting", "user", "support"})) << "rebuilt, not added to";
    EXPECT_EQ(body(2), "Bonjour");

    view->RenderMessages({Text("p", "support", "plain")});
    Step();
    EXPECT_FALSE(EntryAt(1)->GetComponent<MessageRenderer>()->translateButton.get()->activeSelf())
        << "no translation, no switch";
}

TEST_F(ConversationViewTest, AnUnclaimedGiftReactsToATapAndAClaimedOneShowsItsCheckMark) {
    M::Message open = Text("g1", "support", "A gift for you");
    open.Attachments = std::vector<M::Attachment>{{"Inventory|Coin", 100, false}};
    M::Message claimed = Text("g2", "support", "Claimed");
    // One claimed attachment is enough to mark the whole message as claimed, even though the coins
    // before it are not.
    claimed.Attachments =
        std::vector<M::Attachment>{{"Inventory|Coin", 100, false}, {"Inventory|Life", 1, true}};
    M::Message none = Text("g3", "support", "Nothing");
    none.Attachments = std::nullopt;
    view->RenderMessages({open, claimed, none});
    Step();
    auto gift = [this](int index) {
        return EntryAt(index)->GetComponent<MessageRenderer>()->GetAttachmentRenderer();
    };
    // The gift stays visible once claimed; the check mark is what tells the two states apart. A
    // message without attachments hides the gift.
    EXPECT_TRUE(gift(1)->gift.get()->activeSelf());
    EXPECT_FALSE(gift(1)->checkmark.get()->activeSelf());
    EXPECT_TRUE(gift(2)->gift.get()->activeSelf());
    EXPECT_TRUE(gift(2)->checkmark.get()->activeSelf());
    EXPECT_FALSE(gift(3)->gift.get()->activeSelf());
    // All three buttons are clicked but one event is expected, so the claimed and the empty gift
    // must swallow the tap.
    Tap(gift(1)->gameObject());
    Tap(gift(2)->gameObject());
    Tap(gift(3)->gameObject());
    EXPECT_EQ(events, std::vector<std::string>{"gift:g1"});
}

TEST_F(ConversationViewTest, ACancelledReplyKeepsItsTextAndASentOneClearsIt) {
    view->RenderMessages({});
    screen->OnReply();
    CanvasKeyboardHandler* keyboard = screen->KeyboardHandler();
    ASSERT_NE(keyboard->keyboard(), nullptr);
    keyboard->keyboard()->Type("My level is stuck");
    // The frames let the handler take over the typed text before the keyboard is cancelled.
    Step(2);
    keyboard->keyboard()->Cancel();
    Step();
    EXPECT_EQ(screen->KeyboardText(), "My level is stuck");
    screen->OnReply();
    // The keyboard is fetched through the handler at each use, so the test holds whether a second
    // reply reuses the old keyboard or opens another.
    EXPECT_EQ(keyboard->keyboard()->text(), "My level is stuck");
    keyboard->keyboard()->Submit();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"submit:My level is stuck"});
    // Clearing happens on sending only; after the cancellation above the same call still returned
    // the text.
    EXPECT_EQ(screen->KeyboardText(), "");
    view->HideKeyboard();
    EXPECT_FALSE(keyboard->keyboard()->active());
}

TEST_F(ConversationViewTest, TheGreetingNamesThePlayerOrDropsThePlaceholder) {
    const std::pair<const char*, const char*> cases[] = {{"Robin", "Hi Robin,\nHow can we help you?"},
                                                         {"", "Hi,\nHow can we help you?"}};
    for (const auto& [name, text] : cases) {
        // The name is changed directly and SetUser is not called again, so the greeting has to
        // read the user afresh at each render. For an empty name the space before the placeholder
        // must vanish too, giving `Hi,` and not `Hi ,`.
        user->name = name;
        view->RenderMessages({});
        Step();
        EXPECT_EQ(Shown(EntryAt(0)->GetComponent<GreetingMessageRenderer>()->label), text);
    }
}

TEST_F(ConversationViewTest, TheBusyIndicatorTakesThePlaceOfThePictureControl) {
    view->ShowLoadingIndicator();
    EXPECT_FALSE(screen->imageSelectorButton.get()->activeSelf());
    EXPECT_TRUE(screen->loadingIndicator.get()->activeSelf());
    view->HideLoadingIndicator();
    EXPECT_TRUE(screen->imageSelectorButton.get()->activeSelf());
    EXPECT_FALSE(screen->loadingIndicator.get()->activeSelf());
    int closings = 0;
    subs.push_back(view->ViewClosed().Subscribe([&] { ++closings; }));
    // Dismissing and closing are two ways to the same end, and together they must give a single
    // report.
    screen->DismissClicked();
    screen->Close(1);
    EXPECT_EQ(closings, 1);
}

// The server's clock as its last answer told it: `serverTime` when the device read `receivedAt`.
struct ServerInformation final : KorvaneModules::KorvaneCloud::RequestManagement::IServerInformation {
    // Both are Unix seconds. The case without a server answer leaves them at 0.
    std::int32_t serverTime = 0, receivedAt = 0;
    std::int32_t GetServerTime() override { return serverTime; }
    std::int32_t GetServerTimeReceived() override { return receivedAt; }
    std::optional<std::string> GetNonceSession() override { return std::nullopt; }
    std::string GetNonceValue() override { return {}; }
};

// A device clock that stands still, so the ages in a case are exact however long the test takes.
struct FixedClock final : KorvaneModules::RuntimeTools::IKorvaneDateTime {
    System::DateTime now;
    System::DateTime UtcNow() const override { return now; }
};

TEST_F(ConversationViewTest, AMessagesAgeIsReadAgainstTheServersClockWhereTheGameKnowsIt) {
    const auto device = std::make_shared<FixedClock>();
    // Passing through whole seconds drops the fraction, so the clock and the stamps agree exactly.
    // This matters for the case of exactly three days, where being a moment short would fall into
    // the second day.
    device->now = System::DateTime::FromUnixTimeSeconds(System::DateTime::UtcNow().ToUnixTimeSeconds());
    const std::int64_t deviceNow = device->now.ToUnixTimeSeconds();
    const auto stamp = [](std::int64_t unixSeconds) {
        return System::DateTime::FromUnixTimeSeconds(unixSeconds).ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
    };
    struct Case {
        const char* name;
        std::int64_t serverAhead;      // how far the server's clock runs ahead of the device's
        bool serverKnown;              // whether a server answer has told the game its time
        std::int64_t secondsBeforeNow; // the message's age on the server's clock
        std::string shown;
    };
    // In the first case the message was written 10800 - 300 = 10500 seconds ahead of the device's
    // clock, so its age makes sense only on the server's. In the third the device alone would
    // count 72 - 26 = 46 hours, less than two days, instead of three days.
    const Case cases[] = {
        {"a server three hours ahead", 3 * 3600, true, 5 * 60, "5 minutes ago"},
        {"older, on the same clock", 3 * 3600, true, 2 * 3600 + 60, "2 hours ago"},
        {"a server a day ahead", 26 * 3600, true, 3 * 24 * 3600, "3 days ago"},
        {"no server time yet: the device's clock", 0, false, 5 * 60, "5 minutes ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = std::make_shared<ServerInformation>();
        if (c.serverKnown) {
            // Told ten minutes ago; the device has counted those since.
            server->receivedAt = static_cast<std::int32_t>(deviceNow - 600);
            // The server's present time is this value plus the time since the answer: (deviceNow -
            // 600 + serverAhead) + 600 = deviceNow + serverAhead. A clock that left out those ten
            // minutes would make a message look too young.
            server->serverTime = static_cast<std::int32_t>(deviceNow - 600 + c.serverAhead);
        }
        // Each case gets its own clock, set before the render because the labels are made from it
        // there.
        view->SetupClock(std::make_shared<KorvaneModules::UserSupport::View::MessageClock>(server, device));
        M::Message message = Text("1", "support", "Hello");
        message.CreatedAt = stamp(deviceNow + c.serverAhead - c.secondsBeforeNow);
        view->RenderMessages({message});
        Step();
        ASSERT_EQ(Kinds(), (std::vector<std::string>{"greeting", "support"}));
        EXPECT_EQ(Shown(EntryAt(1)->GetComponent<MessageRenderer>()->dateLabel), c.shown);
    }
}

// A long message's bubble stays within the greeting's width, on a phone and in a desktop window:
// the bubbles ran to the window's edges.
TEST_F(ConversationViewTest, ALongMessagesBubbleKeepsTheScreensMargin) {
    // One unbroken word of wide letters, so there is no space at which the line could wrap.
    const std::string longText(160, 'w');
    for (const auto& [width, height] : {std::pair{360, 780}, std::pair{540, 960}}) {
        Engine::Screen::SetResolution(width, height);
        view->RenderMessages({Text("1", "user", longText), Text("2", "support", longText)});
        Step(2);
        // Corners 0 and 2 lie opposite each other, so their x values span the full width; taking
        // the smaller and the larger makes the order of the corners irrelevant.
        auto span = [](Engine::GameObject* object) {
            const auto corners = Engine::UI::RectTransform::Of(object)->GetWorldCorners();
            return std::pair{std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
        };
        ASSERT_EQ(Kinds(), (std::vector<std::string>{"greeting", "user", "support"}));
        // The greeting is measured anew at each resolution and serves as the column that both
        // bubbles must stay within.
        const auto [left, right] = span(EntryAt(0));
        for (int entry : {1, 2}) {
            const auto [from, to] = span(EntryAt(entry));
            EXPECT_GE(from, left) << Kinds()[entry] << " at " << width << "x" << height;
            EXPECT_LE(to, right) << Kinds()[entry] << " at " << width << "x" << height;
            // The lower limit keeps a collapsed bubble from passing the two checks above: in a
            // column 300 wide, the bubble must be wider than 180.
            EXPECT_GT(to - from, (right - left) * 0.6f) << "a long message takes most of the column";
        }
    }
}

// Stands outside the fixture and repeats its setup, because it needs no recorded events. The
// thread brings together a plain message, a picture, an unclaimed gift and a pending backup in one
// image.
TEST(ConversationViewScreenshotTest, AThreadWithTextImageAndBackupEntries) {
    constexpr int kWidth = 360;
    constexpr int kHeight = 780;
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(kWidth, kHeight);
    KorvaneModules::UserSupport::Assets::AssetModel assets;
    auto view = assets.CreateConversationView();
    // As the view mediator does: presented first, then filled.
    ui.viewPresenter->ShowInstantly(view);
    auto user = std::make_shared<User>();
    view->Init();
    view->SetupUrlCaching(std::make_shared<Cachers>());
    view->SetUser(user);
    M::Message question = Text("1", "user", "My coins vanished after the update.");
    M::Message screenshot = Text("2", "user", "");
    screenshot.FileAttachments =
        std::vector<std::shared_ptr<M::FileAttachment>>{File("image/png", "https://x/y.png")};
    M::Message answer =
        Text("3", "support", "Sorry about that! We found your progress and some coins for you.");
    answer.Attachments = std::vector<M::Attachment>{{"Inventory|Coin", 100, false}};
    answer.Backup = std::make_shared<M::Backup>();
    answer.Backup->State = "pending";
    view->RenderMessages({question, screenshot, answer});
    // Same order as the fixture's Step, the engine before the fibers. The picture is loaded by a
    // fiber, so frames must follow it before the screen is compared.
    for (int i = 0; i < 3; ++i) {
        player.Step(1.0 / 60);
        Fibers::FiberCtrl::ForceUpdate();
    }

    TestSupport::ExpectScreenMatches("social/screenshots", "support_conversation_view.png", kWidth, kHeight);
    // The view is destroyed while the player still exists, and the extra frame lets the
    // destruction be carried out before the fibers are ended.
    Engine::Object::Destroy(view->ViewGameObject());
    player.Step(1.0 / 60);
    Fibers::FiberCtrl::TerminateAll();
}

} // namespace ConversationViewTest
