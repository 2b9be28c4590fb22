// A player far into the game writes to support in the composed game against the development
// server over loopback, as ./scripts/play runs it: support greets the player by the profile's name
// as it is after a rename, a message goes with a meta the server keeps (the whole save of a long
// game is ten times what it takes), and a message that cannot go says that it was the message,
// and is kept for the next reply.
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "core/json/JsonText.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "social/user_support/controllers/ConversationViewController.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportDialogViews.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/JourneyAgainstBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;
namespace SupportView = KorvaneModules::UserSupportForCanvas::View;

class SupportJourney : public BackendTests::JourneyAgainstBackend {
protected:
    // The save of a long game: the hints seen over thousands of levels alone run to many kilobytes.
    void PlayALongGame() {
        auto seen = Service<Korvane::IUserSettingsGetterFactory>()
                        ->GetUserSettings<DynamicLevelTutorials::PersistedDynamicTutorialState>()
                        ->Get();
        ASSERT_NE(seen, nullptr);
        for (int i = 0; i < 6000; ++i)
            seen->PlayedTutorialIds.push_back("level-hint-" + std::to_string(i) + "-after-the-first-move");
        Service<Korvane::IUserSettings>()->SaveLocalSettings();
        KorvaneModules::JSON::Hashtable privateSettings, publicSettings;
        Service<Korvane::IUserSettings>()->UserSettingsToHashTable(privateSettings, publicSettings);
        ASSERT_GT(KorvaneModules::JSON::JsonText::Write(KorvaneModules::JSON::Value(privateSettings)).size(),
                  100000u);
    }
    void OpenSupport() {
        ASSERT_TRUE(TapView("SettingsButton"));
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("SupportButton"); }, 300, "the settings"));
        const std::size_t since = logs->Lines().size();
        ASSERT_TRUE(TapView("SupportButton"));
        ASSERT_TRUE(StepUntil([&] { return Conversation() != nullptr && IsDrawn("ReplyButton"); }, 1800,
                              "the support conversation"));
        // A phone would be asked to allow notifications once the conversation is in: the desktop,
        // which shows none, is not.
        EXPECT_FALSE(AskedToStayInTouch(since)) << "the desktop asked to allow notifications";
        Settle();
    }
    SupportView::ConversationView* Conversation() {
        return FindShownComponent<SupportView::ConversationView>();
    }
    // Whether the conversation opened after log line `since` asks to allow notifications: it asks
    // once the server has answered both requests of its opening, which a slow answer holds back.
    bool AskedToStayInTouch(std::size_t since) {
        const auto answered = [&](const char* request) {
            const auto& lines = logs->Lines();
            for (std::size_t i = since; i < lines.size(); ++i)
                if (lines[i].message.find(request) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(StepUntil(
            [&] {
                return answered("user-support-conversations/get-all' completed with success") &&
                       answered("user-support-conversations/set-conversation-read' completed with success");
            },
            1800, "the conversation's opening answered"));
        for (int frame = 0; frame < 120 && !IsShown("NotificationAuthorizationView"); ++frame)
            Step();
        return IsShown("NotificationAuthorizationView");
    }
    std::string Greeting() {
        for (const std::string& text : TestSupport::Journeys::DrawnTexts(Conversation()->gameObject()))
            if (text.rfind("Hi", 0) == 0) return text;
        return "";
    }
    std::string InputLine() {
        Engine::Transform* line = Conversation()->transform()->Find("KeyboardInputLine");
        if (line == nullptr || !line->gameObject()->activeInHierarchy()) return "";
        return line->Find("Field/Typed/Text")->gameObject()->GetComponent<Engine::UI::Text>()->text();
    }
    void Write(const std::string& text) {
        ASSERT_TRUE(TapView("ReplyButton"));
        Engine::Input::QueueText(text);
        Step(3);
        ASSERT_EQ(InputLine(), text);
        ASSERT_TRUE(TapView("SendButton"));
    }
    std::string AlertText() {
        auto* alert = FindShownComponent<SupportView::AlertView>();
        return alert != nullptr && alert->label ? alert->label->text() : std::string();
    }

    // A player of that level, home at rest, with the profile support calls them by.
    void StartAgainst(BackendProcess& server, int level) {
        ASSERT_FALSE(server.Url().empty()) << "the server did not start";
        PointTheGameAt(server.Url());
        StartAt(level);
        ASSERT_FALSE(HasFatalFailure());
        CloseWhatOpensByItself();
        MakeProfile("Moss Badger");
    }

    TestSupport::TempFolder serverFolder{"support-journey-backend"};
};

TEST_F(SupportJourney, ALongGamesMessageGoesAndOneThatCannotGoIsKeptAndSaysSo) {
    BackendProcess server(serverFolder / "data");
    ASSERT_NO_FATAL_FAILURE(StartAgainst(server, 400));
    PlayALongGame();
    if (HasFatalFailure()) return;

    // Renamed since: support calls the player by the name of now.
    MakeProfile("Sky Finch");
    if (HasFatalFailure()) return;
    OpenSupport();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Greeting(), "Hi Sky Finch,\nHow can we help you?");
    Visit("support, greeting the renamed player");

    Write("My coins vanished after level 399");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(StepUntil(
        [&] {
            return TestSupport::Journeys::AnyDrawnTextContains("Thanks for writing to us") ||
                   !AlertText().empty();
        },
        1800, "support's answer"));
    EXPECT_EQ(AlertText(), "") << "the message did not go";
    Visit("the message sent, support answering");

    // The server gone: the message does not go, the player is told so, and it is kept.
    expectedLogProblems.push_back("Client side connection error");
    server.Stop();
    Write("Still no coins");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return !AlertText().empty(); }, 3000, "the failure told"));
    EXPECT_EQ(AlertText(), UserSupport::View::ConversationViewController::MessageNotSentText);
    Visit("a message that could not be sent");
    ASSERT_TRUE(TapView("OkButton"));
    ASSERT_TRUE(TapView("ReplyButton"));
    EXPECT_EQ(InputLine(), "Still no coins") << "the unsent text is offered again";
    Visit("the unsent text offered again");
    EXPECT_EQ(Service<UserSupport::Service::IWrapperUserSupportService>()->User()->StoredMessage(),
              "Still no coins")
        << "kept for the next opening too";
    Conversation()->DismissClicked();
    Step(3);

    // What the server kept of the first message: within its bound, the save's small records in
    // it and the large ones named.
    std::string error;
    const auto state = BackendTests::ReadStoredState(serverFolder / "data", error);
    ASSERT_TRUE(state) << error;
    const KorvaneModules::JSON::Hashtable* meta = nullptr;
    if (const auto* threads = state->support.Find("threads"); threads && threads->AsObject())
        for (const auto& [device, thread] : *threads->AsObject())
            if (const auto* messages = thread.AsObject()->Find("messages"); messages && messages->AsArray())
                for (const auto& message : *messages->AsArray())
                    if (const auto* sent = message.AsObject()->Find("meta"); sent && sent->AsObject())
                        meta = sent->AsObject();
    ASSERT_NE(meta, nullptr) << "no message with its meta reached the server";
    EXPECT_LE(KorvaneModules::JSON::JsonText::Write(KorvaneModules::JSON::Value(*meta)).size(), 16384u);
    ASSERT_NE(meta->Find("userSettings"), nullptr);
    const auto* leftOut = meta->Find("userSettingsLeftOut");
    ASSERT_TRUE(leftOut && leftOut->AsString());
    EXPECT_NE(leftOut->AsString()->find("PersistedDynamicTutorial"), std::string::npos)
        << *leftOut->AsString();
}

// "Stay in touch" asks for notifications at support's rhythm while the player has not allowed them:
// the first opening after a start, then every third. Once allowed, it never asks again, nor at the
// next start.
TEST_F(SupportJourney, StayInTouchAsksAtItsRhythmUntilAllowedAndKeepsTheAnswer) {
    // On a phone: the desktop, which shows no notifications, is never asked.
    beforeEachStart = [] { Android::DesktopNotificationsPlugin::Current().showsNotifications = true; };
    BackendProcess server(serverFolder / "data");
    ASSERT_NO_FATAL_FAILURE(StartAgainst(server, 20));
    // One opening of support from home; true when it asked. `answer` is the button it is answered with.
    const auto opening = [&](const char* answer) {
        if (!IsDrawn("SupportButton")) EXPECT_TRUE(TapView("SettingsButton"));
        EXPECT_TRUE(StepUntil([&] { return IsDrawn("SupportButton"); }, 300, "the settings"));
        const std::size_t since = logs->Lines().size();
        EXPECT_TRUE(TapView("SupportButton"));
        EXPECT_TRUE(StepUntil([&] { return Conversation() != nullptr && IsDrawn("ReplyButton"); }, 1800,
                              "the support conversation"));
        const bool asked = AskedToStayInTouch(since);
        if (asked) {
            Visit("stay in touch");
            EXPECT_TRUE(TapView(answer));
            EXPECT_TRUE(StepUntil([&] { return !IsShown("NotificationAuthorizationView"); }, 300, "closed"));
        }
        if (Conversation() != nullptr) Conversation()->DismissClicked();
        EXPECT_TRUE(StepUntil([&] { return Conversation() == nullptr; }, 300, "support closed"));
        Settle();
        return asked;
    };
    std::vector<bool> asked;
    for (int i = 0; i < 4; ++i)
        asked.push_back(opening("CloseButton"));
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false, true})) << "closed each time it asked";
    Restart();
    CloseWhatOpensByItself();
    EXPECT_TRUE(opening("AllowButton")) << "the first opening after a start";
    asked.clear();
    for (int i = 0; i < 3; ++i)
        asked.push_back(opening("CloseButton"));
    Restart();
    CloseWhatOpensByItself();
    asked.push_back(opening("CloseButton"));
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false, false})) << "asked again once allowed";
}

} // namespace
