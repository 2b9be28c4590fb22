// The "USS" console commands over a scripted support client and over the in-process fake back end:
// the report texts, which requests each command makes, and its failures.
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "platform/engine/render/Texture2D.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/user_support/console/UserSupportServiceConsoleCommands.h"
#include "social/user_support/service/SupportCoreService.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/social/user_support/SupportFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace UserSupportConsoleCommandsTest {

using namespace KorvaneModules::UserSupport;
using namespace SupportFakes;
using Commands = UserSupportServiceConsoleCommands;
using Strings = std::vector<std::string>;
using Level = KorvaneModules::KorvaneLogging::Level;

// A message from the player without gifts, files or a backup. It is the counterpart to Rich:
// claims find nothing in it, and it does not add to the unread count.
Model::Message Player(const char* id, const char* body) {
    Model::Message m;
    m.Id = id;
    m.Sender = Model::MessageSender::USER;
    m.Body = body;
    return m;
}

// A staff message with everything the report can show. One of its two gifts is already claimed, so
// a claim on it yields one item, Coin, and never Life.
Model::Message Rich(const char* id) {
    Model::Message m = Staff(id, false);
    m.Body = "Here you go";
    m.Attachments = std::vector<Model::Attachment>{{"Coin", 500, false}, {"Life", 1, true}};
    auto file = std::make_shared<Model::FileAttachment>();
    file->Type = "application/pdf";
    file->Url = "https://files.example/log.pdf";
    m.FileAttachments = std::vector<std::shared_ptr<Model::FileAttachment>>{file};
    m.Backup = std::make_shared<Model::Backup>();
    m.Backup->State = "pending";
    return m;
}

// Keeps the picture it is asked to upload.
class KeepingUploader final : public ImageUploading::IImageUploader {
public:
    // Calls exactly one of the callbacks before it returns, so tests need no waiting. An empty
    // error means success; a test sets the text to make the upload fail. The picture is kept in
    // both cases.
    std::shared_ptr<ImageUploading::ImageUploadRequest>
    Upload(std::shared_ptr<const Engine::Texture2D> image, std::function<void(const std::string&)> ok,
           std::function<void(const std::string&)> failed) override {
        uploaded = image;
        if (error.empty()) {
            ok("https://store.example/support/uid_1.png");
        } else {
            failed(error);
        }
        // The outcome has already been delivered at this point, so the returned request has no
        // work behind it.
        return std::make_shared<ImageUploading::ImageUploadRequest>(nullptr);
    }
    std::shared_ptr<const Engine::Texture2D> uploaded;
    std::string error;
};

// The commands are static and reach the service through a static member, which this fixture sets
// before each test and clears after it. The fixture's own pointer is what keeps the service alive.
class UserSupportConsoleCommandsTest : public ::testing::Test {
protected:
    UserSupportConsoleCommandsTest() { Commands::service = service; }
    // Clears the static so that a later test cannot reach the service of this one.
    ~UserSupportConsoleCommandsTest() override { Commands::service.reset(); }

    // Folds level and text into one string, so a single comparison checks both. Anything below
    // Error gets "I", which means a warning would look like an information line here.
    Strings Logged() const {
        Strings lines;
        for (const auto& line : log.Lines())
            lines.push_back(std::string(line.level >= Level::Error ? "E " : "I ") + line.message);
        return lines;
    }

    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<KeepingUploader> uploader = std::make_shared<KeepingUploader>();
    std::shared_ptr<MemoryUsers> users = std::make_shared<MemoryUsers>();
    // Takes the client, the uploader and the users declared above; they have to stay above it,
    // since members are initialized in order of declaration.
    std::shared_ptr<Service::UserSupportService> service = std::make_shared<Service::UserSupportService>(
        api, uploader, std::make_shared<SupportedAttachmentsCollector>(),
        std::make_shared<DataProviders::MessageMetaDataRegistry>(), users);
    TestSupport::LogCapture log;
};

// The whole report is compared as text. Read state, gifts, files and backup appear only under the
// staff message; the block for p1 ends after IsSilent. The unread count is 1 because only s1
// counts.
TEST_F(UserSupportConsoleCommandsTest, FetchMessagesReportsTheThreadWithTheStaffsDetailsOnly) {
    api->thread = {Player("p1", "My coins are gone"), Rich("s1")};
    // The scripted client answers inside the call, so the log can be read straight away.
    Commands::FetchMessages();
    EXPECT_EQ(Logged(),
              (Strings{"I [USS] User support messages loaded successfully.",
                       "I [USS] Conversation Fetched:\n\n"
                       "Total Messages: 2\n"
                       "Unread Messages: 1\n"
                       "--------------------\n"
                       "Message ID: p1\n"
                       "Sender: user\n"
                       "Content: My coins are gone\n"
                       "IsSilent: False\n"
                       "--------------------\n"
                       "Message ID: s1\n"
                       "Sender: support\n"
                       "Content: Here you go\n"
                       "IsSilent: False\n"
                       "Read: False\n"
                       "Attachments: 2\n"
                       "    Attachment ID: Coin, Amount: 500, Claimed: False\n"
                       "    Attachment ID: Life, Amount: 1, Claimed: True\n"
                       "File Attachments: 1\n"
                       "    File Attachment ID: application/pdf, URL: https://files.example/log.pdf\n"
                       "Has Backup: True\n"
                       "\tState: pending\n"
                       "--------------------\n"}));
    // The category matters beyond this test: the fixture on the back end picks out the commands'
    // lines by it.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.category, "UserSupport");
}

// A limit applies only when it is above zero and below the number of messages; otherwise the whole
// list is written.
TEST_F(UserSupportConsoleCommandsTest, TheMessageBlockTakesTheLastMessagesOnlyWhenFewerAreAsked) {
    for (int i = 0; i < 10; ++i)
        api->thread.push_back(Player(("p" + std::to_string(i)).c_str(), "hi"));
    struct Case {
        int last;
        Strings ids;
    };
    const std::vector<Model::Message> three(api->thread.begin(), api->thread.begin() + 3);
    // With ten messages a limit of 3 leaves p7, p8 and p9. With three messages the limits 0, -1
    // and 5 all leave the list whole.
    const Case cases[] = {
        {3, {"p7", "p8", "p9"}}, {0, {"p0", "p1", "p2"}}, {-1, {"p0", "p1", "p2"}}, {5, {"p0", "p1", "p2"}}};
    for (const Case& c : cases) {
        std::ostringstream sb;
        // Only the case with limit 3 uses the ten messages. On the list of three that limit would
        // cut nothing and the case would prove nothing.
        Commands::LogMessagesDetails(c.last == 3 ? api->thread : three, sb, c.last);
        Strings ids;
        // Reads the IDs back from the text. "Message ID: " is 12 characters long, so substr(12)
        // leaves just the ID.
        std::istringstream lines(sb.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Message ID: ", 0) == 0) ids.push_back(line.substr(12));
        EXPECT_EQ(ids, c.ids) << c.last;
    }
    log.Clear();
    Commands::FetchMessages();
    // The command shortens only the message blocks: the total still says 10, while the listing
    // begins at p7 and p6 is absent. The report is the last line logged, after the one about
    // loading.
    EXPECT_NE(Logged().back().find("Total Messages: 10\n"), std::string::npos);
    EXPECT_NE(Logged().back().find("Message ID: p7\n"), std::string::npos);
    EXPECT_EQ(Logged().back().find("Message ID: p6\n"), std::string::npos);
}

// Setting a name when there was none logs nothing, while replacing one logs both names. The seven
// expectations of the calls add up to five lines: one, none, one, one, and two for the submit.
TEST_F(UserSupportConsoleCommandsTest, TheNameIsSetReplacedAndShown) {
    Commands::LogDisplayName();
    Commands::SetDisplayName("Ann");
    Commands::LogDisplayName();
    Commands::SetDisplayName("Bea");
    Commands::SubmitMessage("hello there");
    EXPECT_EQ(Logged(), (Strings{"I [USS] User name is not set.", "I [USS] Current user name: Ann",
                                 "I [USS] Replacing user name: Ann with new name. Bea",
                                 "I [USS] Submitting message with username : Bea",
                                 "I [USS] Message submitted successfully."}));
    ASSERT_EQ(api->submitted.size(), 1u);
    EXPECT_EQ(api->submitted[0].Message, "hello there");
    EXPECT_EQ(api->submitted[0].Name, "Bea");
    // The command gives no context, and the field has to stay unset rather than become an empty
    // string.
    EXPECT_EQ(api->submitted[0].Context, std::nullopt);
}

// Each command first loads the thread, then looks up the ID, then makes its request. The cases
// stop it at each of these stages and check both what is logged and what was sent.
TEST_F(UserSupportConsoleCommandsTest, CommandsOnAMessageLoadTheThreadFindTheMessageAndReport) {
    struct Case {
        void (*command)(std::string);
        const char* id;
        // Name of the client call that is to fail, or null when all succeed. It is the name that
        // appears after "Request failed: " in the expected line.
        const char* failing;
        Strings lines;
        // Backup requests the client received. A request that fails is listed too, because it was
        // sent; a failed load or an unknown ID leaves this empty.
        Strings sent;
    };
    // The lookup is by exact case, so "S1" does not find s1. Claiming on p1, which has no gifts,
    // is a success with a count of 0 and its own text. On s1 the count is 1, as Life was claimed
    // before.
    const Case cases[] = {
        {&Commands::ApplyBackup,
         "s1",
         nullptr,
         {"I [USS] Backup applied successfully for message ID s1."},
         {"applied s1"}},
        {&Commands::DismissBackup,
         "s1",
         nullptr,
         {"I [USS] Backup dismissed successfully for message ID s1."},
         {"dismissed s1"}},
        {&Commands::ApplyBackup,
         "s1",
         "BackupApplied",
         {"E [USS] Failed to apply backup for message ID s1: Request failed: BackupApplied"},
         {"applied s1"}},
        {&Commands::DismissBackup,
         "s1",
         "DismissBackup",
         {"E [USS] Failed to dismiss backup for message ID s1: Request failed: DismissBackup"},
         {"dismissed s1"}},
        {&Commands::ApplyBackup, "S1", nullptr, {"E [USS] Message with ID S1 not found."}, {}},
        {&Commands::DismissBackup,
         "s1",
         "GetMessages",
         {"E [USS] Failed to fetch conversation: Request failed: GetMessages"},
         {}},
        {&Commands::ClaimAllAttachmentsInMessage,
         "s1",
         nullptr,
         {"I [USS] Attachments claimed successfully for message ID s1. Count: 1",
          "I [USS] Claimed Attachments for message ID s1:\nAttachment ID: Coin, Amount: 500\n"},
         {}},
        {&Commands::ClaimAllAttachmentsInMessage,
         "p1",
         nullptr,
         {"I [USS] Attachments claimed successfully for message ID p1. Count: 0",
          "I [USS] Claimed Attachments for message ID p1:\nNo attachments was claimed!\n"},
         {}},
        {&Commands::ClaimAllAttachmentsInMessage,
         "s1",
         "ClaimMessageAttachments",
         {"E [USS] Failed to claim attachments for message ID s1: Request failed: ClaimMessageAttachments"},
         {}},
        {&Commands::ClaimAllAttachmentsInMessage,
         "nope",
         nullptr,
         {"E [USS] Message with ID nope not found."},
         {}},
    };
    for (const Case& c : cases) {
        // The thread, the failing call, the recorded backups and the log are all set afresh, so
        // that no case depends on the ones before it.
        api->thread = {Player("p1", "hi"), Rich("s1")};
        api->failing = c.failing ? Strings{c.failing} : Strings{};
        api->backups.clear();
        log.Clear();
        c.command(c.id);
        EXPECT_EQ(Logged(), c.lines) << c.id << " " << (c.failing ? c.failing : "");
        EXPECT_EQ(api->backups, c.sent) << c.id;
    }
}

// Unlike the commands on a single message, this one does not load the thread. It works on what the
// last FetchMessages left, so a fetch has to come first for new gifts to be seen.
TEST_F(UserSupportConsoleCommandsTest, ClaimingEveryMessageUsesTheCachedThreadAndAsksNothingWithoutGifts) {
    api->thread = {Player("p1", "hi")};
    Commands::FetchMessages();
    log.Clear();
    api->thread = {Rich("s1")}; // on the server only: the cached thread has no gift
    Commands::ClaimAllAttachmentsInMessages();
    EXPECT_EQ(Logged(), Strings{"I [USS] No unclaimed attachments found."});
    EXPECT_TRUE(api->claims.empty());

    // A message without gifts sits between two with gifts, to show that it is left out of the
    // claim while the others keep their order.
    api->thread = {Rich("s1"), Player("p1", "hi"), Rich("s2")};
    Commands::FetchMessages();
    log.Clear();
    Commands::ClaimAllAttachmentsInMessages();
    EXPECT_EQ(api->claims, (Strings{"s1", "s2"}));
    // The count is of items, not messages, and equal items are not added up: s1 and s2 each give
    // one Coin of 500, listed on two lines.
    EXPECT_EQ(Logged(), (Strings{"I [USS] Attachments claimed successfully. Count: 2",
                                 "I [USS] Claimed Attachments:\nAttachment ID: Coin, Amount: 500\n"
                                 "Attachment ID: Coin, Amount: 500\n"}));
    log.Clear();
    // There is no fetch in between, and the cached thread still leads to a request. That is why
    // the failure line is expected and not the one about finding no attachments.
    api->failing = {"ClaimMessagesAttachments"};
    Commands::ClaimAllAttachmentsInMessages();
    EXPECT_EQ(Logged(),
              Strings{"E [USS] Failed to claim attachments: Request failed: ClaimMessagesAttachments"});
}

// The same group of commands runs twice, first with everything succeeding and then with every call
// failing, so each has both of its texts checked.
TEST_F(UserSupportConsoleCommandsTest, TheRestReportSuccessAndFailure) {
    api->unread = {Rich("s1")};
    Commands::GetUnreadMessages();
    Commands::MarkAsReadAllMessages();
    Commands::SubmitImage();
    const Strings lines = Logged();
    // Three commands give four lines, because the unread command logs its count and then a report.
    // The size is asserted before the lines are indexed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "I [USS] Unread Messages Count: 1");
    // rfind with position 0 matches only at the start, so this checks how the report opens and
    // leaves the rest of the block open.
    EXPECT_EQ(lines[1].rfind("I Unread Messages: 1\n--------------------\nMessage ID: s1\n", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2], "I [USS] All messages marked as read successfully.");
    EXPECT_EQ(lines[3], "I [USS] Image submitted successfully.");
    // The test picture: white where x AND y is not 0, mid grey elsewhere.
    ASSERT_TRUE(uploader->uploaded);
    EXPECT_EQ(uploader->uploaded->width(), 256);
    EXPECT_EQ(uploader->uploaded->height(), 256);
    // The first entry spells out std::tuple, from which the type of the braced ones is taken. By
    // bits, 3 AND 1 is 1 and 255 AND 255 is 255, so both are white; 2 AND 1 and 0 AND 255 are 0,
    // so both are grey.
    for (const auto& [x, y, white] :
         {std::tuple{3, 1, true}, {2, 1, false}, {0, 255, false}, {255, 255, true}}) {
        const Engine::Color pixel = uploader->uploaded->GetPixel(x, y);
        // The tolerance leaves room for a grey held in eight-bit steps, such as 128 / 255 = 0.502.
        // Alpha is compared exactly.
        EXPECT_NEAR(pixel.r, white ? 1.0f : 0.5f, 0.01f) << x << "," << y;
        EXPECT_NEAR(pixel.b, white ? 1.0f : 0.5f, 0.01f) << x << "," << y;
        EXPECT_EQ(pixel.a, 1.0f);
    }

    log.Clear();
    // The uploader is not part of the scripted client, so its failure is set separately through
    // its own error text.
    api->failing = {"FetchUnreadMessages", "MarkAsRead", "GetMessages", "SubmitMessage"};
    uploader->error = "no network";
    Commands::GetUnreadMessages();
    Commands::MarkAsReadAllMessages();
    Commands::FetchMessages();
    Commands::SubmitMessage("hi");
    Commands::SubmitImage();
    // Five commands give six lines: the submit announces itself before its request fails. No name
    // was set in this test, so that line ends after the colon and a blank.
    EXPECT_EQ(Logged(), (Strings{"E [USS] Failed to get unread messages: Request failed: FetchUnreadMessages",
                                 "E [USS] Failed to mark messages as read: Request failed: MarkAsRead",
                                 "E [USS] Failed to load user support messages: Request failed: GetMessages",
                                 "I [USS] Submitting message with username : ",
                                 "E [USS] Failed to submit message: Request failed: SubmitMessage",
                                 "E [USS] Failed to submit image: no network"}));
}

TEST_F(UserSupportConsoleCommandsTest,
       WithoutTheServiceEachCommandSaysSoAndOnlyADevelopmentBuildDeclaresThem) {
    // The game that owned the service is gone: the commands must not be what keeps it alive.
    service.reset();
    // With its owner gone, the static no longer leads to a service. Commands with and without an
    // argument must log one error each and do nothing more.
    Commands::FetchMessages();
    Commands::ApplyBackup("s1");
    EXPECT_EQ(Logged(), (Strings{"E [USS] The support service is not set up.",
                                 "E [USS] The support service is not set up."}));

    for (const bool development : {false, true}) {
        // A new registry for each pass, so that types registered in one cannot show up in the
        // other.
        KorvaneModules::ReflectionUtilities::TypeRegistry registry;
        KorvaneModules::RuntimeConsole::RegisterRuntimeConsoleTypes(registry);
        RegisterUserSupportConsoleCommandTypes(registry, development);
        Strings names;
        // The scanner and the collector both read the registry filled above, so only types
        // registered there can be found.
        for (const auto& command :
             KorvaneModules::RuntimeConsole::CommandCollector(
                 KorvaneModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry),
                 &registry)
                 .Collect()) {
            // These checks hold for each command found. When development is false none is found,
            // and the comparison of the names is what tests that pass.
            EXPECT_EQ(command.commandContext, "USS");
            EXPECT_EQ(command.commandDescription, "");
            EXPECT_EQ(command.options, KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None);
            names.push_back(command.commandName);
        }
        // Compares lists, so the order in which the commands are collected is fixed as well as
        // their names.
        EXPECT_EQ(names,
                  (development ? Strings{"SetDisplayName", "FetchMessages", "SubmitMessage",
                                         "GetUnreadMessages", "MarkAsReadAllMessages",
                                         "ClaimAllAttachmentsInMessage", "ClaimAllAttachmentsInMessages",
                                         "SubmitImage", "ApplyBackup", "DismissBackup", "LogDisplayName"}
                               : Strings{}));
    }
}

// "USS FetchMessages" as in the game: the support client over the web-service pipeline to the fake
// back end, the messages converted on a worker thread.
class UserSupportConsoleCommandsOnTheBackEndTest : public ::testing::Test {
protected:
    // Sets the same device part on both sides, as the two must agree, then builds the client and
    // the service on the request factory made by the initializers. The service is handed to the
    // commands last.
    UserSupportConsoleCommandsOnTheBackEndTest() {
        backend.SetSecretPart(TestSupport::FakeBackend::Device, "devicePart");
        p.providers->Register(
            std::make_shared<CloudTests::FakeProvider>(CloudTests::AuthenticationMode::Device, "devicePart"));
        auto api = std::make_shared<Cloud::CloudUserSupportAPI>(
            requests, std::make_shared<SupportedAttachmentsCollector>());
        service = std::make_shared<Service::UserSupportService>(
            api, std::make_shared<KeepingUploader>(), std::make_shared<SupportedAttachmentsCollector>(),
            std::make_shared<DataProviders::MessageMetaDataRegistry>(), std::make_shared<MemoryUsers>());
        Commands::service = service;
    }
    ~UserSupportConsoleCommandsOnTheBackEndTest() override { Commands::service.reset(); }
    // Called from the initializer of p, so that the back end is running before its URL is read.
    static TestSupport::FakeBackend& Started(TestSupport::FakeBackend& b) {
        b.Start();
        return b;
    }

    // Has to stay above p, whose initializer starts it; web and requests in turn build on what
    // precedes them.
    TestSupport::FakeBackend backend{CloudTests::Pipeline::SharedSecret};
    CloudTests::Pipeline p{
        Started(backend).BaseUrl(),
        std::make_shared<
            KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::RequestFactory> web =
        std::make_shared<KorvaneModules::KorvaneCloud::Api::RequestFactory>(p.interceptor);
    std::shared_ptr<Cloud::Requests::CloudRequestFactory> requests =
        std::make_shared<Cloud::Requests::CloudRequestFactory>(
            web, std::make_shared<KorvaneModules::RuntimeTools::ThreadEnumeratorFactory>());
    std::shared_ptr<Service::UserSupportService> service;
    CloudTests::FiberFrames frames;
    TestSupport::LogCapture log;

    // The commands' lines alone: the pipeline logs its requests too.
    std::vector<std::string> Support() const {
        // Builds a new list on each call and drops the level, so a test that cares about the level
        // has to look at log.Errors as well.
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.category == "UserSupport") lines.push_back(line.message);
        return lines;
    }
};

TEST_F(UserSupportConsoleCommandsOnTheBackEndTest, FetchMessagesAsksTheBackEndAndReportsItsThread) {
    backend.Script("/game/v2/user-support-conversations/get-all", R"({"messages": [
        {"_id": "m1", "sender": "support", "read": true, "body": "Hello!"},
        {"_id": "m2", "sender": "user", "read": false, "body": "My coins are gone"}]})");
    // Returns before the answer is there. The request and the conversion need frames to pass, so
    // the test has to run them before it reads the log.
    Commands::FetchMessages();
    // Two lines mean success: the note about loading and the report. An error from any category
    // also ends the wait, and its text is printed by the assertion that follows.
    ASSERT_TRUE(frames.Until([&] { return Support().size() >= 2 || !log.Errors().empty(); }));
    ASSERT_EQ(Support().size(), 2u) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(Support()[0], "[USS] User support messages loaded successfully.");
    const std::string report = Support()[1];
    // No message is unread: m1 is marked read, and m2 is the player's own, which does not count
    // although the reply says "read": false.
    EXPECT_EQ(report.rfind("[USS] Conversation Fetched:\n\nTotal Messages: 2\nUnread Messages: 0\n", 0), 0u)
        << report;
    EXPECT_NE(report.find("Message ID: m1\nSender: support\nContent: Hello!\nIsSilent: False\nRead: True\n"),
              std::string::npos);
    // The final dash is the start of the separator line. Finding it right after IsSilent shows
    // that no Read line is written for the player's message.
    EXPECT_NE(report.find("Message ID: m2\nSender: user\nContent: My coins are gone\nIsSilent: False\n-"),
              std::string::npos);

    // The next wait ends at the first support line, so the lines of the successful fetch must be
    // gone first.
    log.Clear();
    // The fault takes the place of the reply scripted for the same path at the start of the test.
    backend.FailPath("/game/v2/user-support-conversations/get-all",
                     TestSupport::FakeBackend::Fault{TestSupport::FakeBackend::Fault::Kind::ServerError});
    Commands::FetchMessages();
    ASSERT_TRUE(frames.Until([&] { return !Support().empty(); }));
    // Only the beginning is fixed here; what follows the colon is left open.
    EXPECT_EQ(Support().front().rfind("[USS] Failed to load user support messages: ", 0), 0u)
        << Support().front();
    const auto errors = log.Errors();
    // Support gives the text without its level, so the same line is looked up among the errors to
    // show that it was logged as one.
    EXPECT_NE(std::find(errors.begin(), errors.end(), Support().front()), errors.end()) << "at Error";
}

} // namespace UserSupportConsoleCommandsTest
