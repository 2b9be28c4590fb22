/*
 * Tests what the player is told they will lose on leaving a level, and how that is reported. Each
 * consequence carries a widget and up to three message texts; the populator moves the widgets
 * under a display node and composes one message from the texts. A fallback populator wraps it for
 * the case of an empty list. The reporter sends analytics events and records the leading
 * consequence in a shared state. The fixture installs a translation fake that puts angle brackets
 * round a text, so expected strings show which parts were translated.
 */
#include "game/level_end_flow/LevelEndConsequences.h"

#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/level_end_flow/LevelEndFlowTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace LevelEndConsequencesTest {

using namespace LevelEndFlowTestSupport;

class LevelEndConsequencesTest : public ::testing::Test {
protected:
    // The translations are installed before anything is populated, because the populator's texts
    // are expected to come back through them. The widget node and the text are separate children
    // of the root, so widgets can be counted without the text object being among them.
    LevelEndConsequencesTest() {
        L::SetRuntime(translations);
        translations->otherwise = [](const std::string& text) { return "<" + text + ">"; };
        Engine::GameObject* root = Engine::GameObject::Create("Display");
        display = root->AddComponent<ConsequencesDisplay>();
        display->consequencesNode = Engine::GameObject::Create("Node", root->transform());
        Engine::GameObject* text = Engine::GameObject::Create("Text", root->transform());
        display->consequenceText = text->AddComponent<Engine::UI::Text>();
    }

    // The three texts serve for a consequence that stands alone, one that comes first of several,
    // and one that comes second. The widget is named after the id, which must be read before it is
    // moved into the result.
    LevelEndConsequence Consequence(std::string id, std::string only, std::string firstOfTwo,
                                    std::string second) {
        Engine::GameObject* widget = Engine::GameObject::Create(id + "Widget");
        return {std::move(id), widget->transform(), std::move(only), std::move(firstOfTwo),
                std::move(second)};
    }
    // The widgets the display holds, leaving out those on their way out.
    std::vector<std::string> Widgets() const {
        // An object marked for destruction can still be listed as a child, so without this filter
        // a second Populate could seem to have kept the old widgets. Names come back in child
        // order, which lets tests check placement too.
        std::vector<std::string> names;
        Engine::Transform* node = display->consequencesNode->transform();
        for (int i = 0; i < node->childCount(); ++i)
            if (!node->GetChild(i)->gameObject()->IsDestroyPending())
                names.push_back(node->GetChild(i)->gameObject()->name());
        return names;
    }
    const std::string& Text() const { return display->consequenceText->text(); }
    bool TextShown() const { return display->consequenceText->gameObject()->activeSelf(); }

    Engine::Player player;
    std::shared_ptr<UiWidgetTests::FixedTranslations> translations =
        std::make_shared<UiWidgetTests::FixedTranslations>();
    ConsequencesDisplay* display = nullptr;
    ConsequencesPopulator populator;
};

TEST_F(LevelEndConsequencesTest, TheMessageComesFromTheFirstTwoConsequences) {
    struct Case {
        const char* name;
        LevelEndConsequences list;
        std::string text;
    };
    // With three entries, the first's text becomes "<a life and {0}>" and the second's "<your
    // streak>" goes into the placeholder, giving "<a life and <your streak>>". The third adds a
    // widget but no words. Without a placeholder the second text is simply left out.
    const Case cases[] = {
        {"none", {}, ""},
        {"one", {Consequence("Lives", "lose a life", "a life and {0}", "a life")}, "<lose a life>"},
        {"three",
         {Consequence("Lives", "only", "a life and {0}", "a life"),
          Consequence("WinStreak", "only", "a streak and {0}", "your streak"),
          Consequence("LevelRush", "only", "a rush and {0}", "your rush")},
         "<a life and <your streak>>"},
        {"no placeholder",
         {Consequence("Lives", "", "a life, no more", ""), Consequence("WinStreak", "", "", "your streak")},
         "<a life, no more>"},
        {"no message", {Consequence("Lives", "", "", "")}, ""},
    };
    // Translations keep the placeholder, which the second's translated text fills.
    translations->otherwise = [](const std::string& text) { return text.empty() ? "" : "<" + text + ">"; };
    // All rows share one display, so each also checks that nothing remains from the row before. An
    // empty message must hide the text object, and the row without a message still expects its
    // widget. The translation set just above keeps empty text empty, since the fixture's own would
    // turn it into "<>".
    for (const Case& c : cases) {
        populator.Populate(*display, c.list);
        EXPECT_EQ(Text(), c.text) << c.name;
        EXPECT_EQ(TextShown(), !c.text.empty()) << c.name;
        EXPECT_EQ(Widgets().size(), c.list.size())
            << c.name << ": populating again removes the earlier widgets";
    }
}

TEST_F(LevelEndConsequencesTest, WidgetsArePlacedInListOrderKeepingTheirLocalValues) {
    LevelEndConsequences list{Consequence("Lives", "a", "", ""), Consequence("WinStreak", "", "", "")};
    // Set before the widget is given its new parent. Reparenting that kept the world position
    // could change the local values, so this offset must survive Populate unchanged.
    list[0].Widget->SetLocalPosition({10, 20, 0});
    populator.Populate(*display, list);
    EXPECT_EQ(Widgets(), (std::vector<std::string>{"LivesWidget", "WinStreakWidget"}));
    EXPECT_EQ(list[0].Widget->localPosition(), Engine::Vector3(10, 20, 0));
}

TEST_F(LevelEndConsequencesTest, TheQuitFallbackAsksAndShowsTheInfiniteLifeWidgetWhenTheBundleIsThere) {
    TestSupport::TempFolder empty;
    // The two asset sources differ in folder alone: one points at the shipped bundles, the other
    // at an empty temporary folder where the bundle cannot be found.
    auto shipped = std::make_shared<Client::Consequences::ConsequencesAssets>(
        std::make_shared<Client::Consequences::ShippedConsequencesFeatureAssets>(
            ShippedBundles(), AssetDelivery::AssetIdentifier("ConsequencesDefault")));
    auto missing = std::make_shared<Client::Consequences::ConsequencesAssets>(
        std::make_shared<Client::Consequences::ShippedConsequencesFeatureAssets>(
            empty.Path(), AssetDelivery::AssetIdentifier("ConsequencesDefault")));
    auto inner = std::make_shared<ConsequencesPopulator>();

    // An empty list triggers the fallback, which asks the quit question and adds a widget loaded
    // from the bundle.
    UnlimitedLivesFallbackPopulator(inner, shipped).Populate(*display, {});
    EXPECT_EQ(Text(), "<Are you sure you want to quit?>");
    EXPECT_EQ(Widgets(), std::vector<std::string>{"InfiniteLifeWidget"});

    // The display still holds the widget from the previous call, so the empty result also shows
    // that the fallback clears what was there. A missing bundle costs the widget but not the
    // question.
    UnlimitedLivesFallbackPopulator(inner, missing).Populate(*display, {});
    EXPECT_EQ(Text(), "<Are you sure you want to quit?>");
    EXPECT_EQ(Widgets(), std::vector<std::string>{}) << "the question alone";

    // With a consequence in the list the wrapper leaves the work to the inner populator, so
    // neither the question nor the infinite life widget appears.
    UnlimitedLivesFallbackPopulator(inner, shipped)
        .Populate(*display, {Consequence("Lives", "lose", "", "")});
    EXPECT_EQ(Text(), "<lose>");
    EXPECT_EQ(Widgets(), std::vector<std::string>{"LivesWidget"});
}

TEST_F(LevelEndConsequencesTest, ReportsNameEveryConsequenceAndRecordTheFirstShown) {
    auto configuration = std::make_shared<TestSupport::FakeConfiguration>();
    Consequences::ConsequencesSystemComposer consequences(configuration);
    Consequences::ConsequencesViewSystemComposer consequencesView(consequences.consequencesConfigGetter,
                                                                  consequences.consequenceRegistry);
    // The cast yields the same object the view composer holds, under the type whose recorded
    // values the test reads. The reporter writes to it, so the checks below see its changes
    // directly.
    auto state = std::dynamic_pointer_cast<Consequences::ConsequenceState>(consequencesView.consequenceState);
    auto analytics = std::make_shared<Analytics::RecordingAnalytics>();
    LevelEndConsequenceReporter reporter(analytics, state);
    // WinStreak is placed ahead of Lives so that the recorded identifier proves to be the first in
    // the list and not a fixed favourite.
    LevelEndConsequences three{Consequence("WinStreak", "", "", ""), Consequence("Lives", "", "", ""),
                               Consequence("LevelRush", "", "", "")};
    // Showing both logs the entries and updates the state, while dismissing just logs. Three
    // entries reported twice therefore give six events, in call order and then in list order.
    reporter.ReportShown(three);
    EXPECT_EQ(state->HighestPriorityIdentifier(), "WinStreak");
    EXPECT_TRUE(state->HasShownConsequences());
    reporter.ReportDismissed(three);
    EXPECT_EQ(state->HighestPriorityIdentifier(), "WinStreak") << "dismissal leaves the state";
    std::vector<std::string> logged;
    for (const auto& event : analytics->events) {
        const auto parameters = event->Parameters();
        // An assertion that stops the test, because the lines after it index the first parameter.
        ASSERT_EQ(parameters.size(), 1u);
        EXPECT_EQ(parameters[0].name, "ConsequenceId");
        EXPECT_TRUE(parameters[0].required);
        // Joins the event name and the id into one string, such as "consequenceWidgetShown:Lives",
        // so a single comparison covers names, ids and order.
        logged.push_back(event->EventName() + ":" + *parameters[0].value.AsString());
    }
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "consequenceWidgetShown:WinStreak", "consequenceWidgetShown:Lives",
                          "consequenceWidgetShown:LevelRush", "consequenceWidgetDismissed:WinStreak",
                          "consequenceWidgetDismissed:Lives", "consequenceWidgetDismissed:LevelRush"}));

    // Emptied so that the last check sees events from the next call alone. Reporting an empty list
    // logs nothing, yet it still overwrites the state: the identifier goes from "WinStreak" to an
    // empty string.
    analytics->events.clear();
    reporter.ReportShown({});
    EXPECT_EQ(state->HighestPriorityIdentifier(), "");
    EXPECT_TRUE(analytics->events.empty());
}

} // namespace LevelEndConsequencesTest
