// The support screens' form over support fields and the keyboard that keeps a cancelled text.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/input_fields/InputFieldsForm.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <gtest/gtest.h>

namespace CanvasInputFieldsFormTest {

namespace {

using Engine::UI::RichTextLabel;
using Engine::UI::TouchScreenKeyboard;
using namespace KorvaneModules::UserSupportForCanvas::View;

// Builds one form over two fields, each with its placeholder label on its own object, and records
// the form's change and submit events as plain texts. Only the name field has a limit.
class CanvasFormTest : public testing::Test {
protected:
    CanvasFormTest() {
        // The leading space belongs to the key: the message is joined straight onto the field's
        // label, giving "Dein Name fehlt".
        language.runtime->translations = {{"Your name", "Dein Name"}, {" cannot be empty", " fehlt"}};
        name = MakeField("Name", "Your name");
        name->characterLimit = 10;
        name->gameObject()->AddComponent<CanvasInputEmojiSanitizer>();
        name->gameObject()->AddComponent<CanvasInputDefaultOrEmptyValidator>();
        other = MakeField("Email", "E-mail");
        other->gameObject()->AddComponent<CanvasInputEmailValidator>();
        Engine::GameObject* formObject = Engine::GameObject::Create("Form");
        // The object sleeps until the fields are set, so that whatever the form does on waking
        // finds both of them.
        formObject->SetActive(false);
        keyboard = formObject->AddComponent<CanvasKeyboardHandler>();
        form = formObject->AddComponent<CanvasInputFieldsForm>();
        form->fields = {Engine::Ref<CanvasInputField>(name), Engine::Ref<CanvasInputField>(other)};
        formObject->SetActive(true);
        subs.push_back(
            form->InputChanged().Subscribe([this](const std::string& t) { changes.push_back(t); }));
        subs.push_back(form->Submit().Subscribe([this](const std::string& t) { submits.push_back(t); }));
        player.Step(0.016);
    }

    // The label goes on the object before the field and is never handed to it; the field takes its
    // default value from that label's text.
    CanvasInputField* MakeField(const std::string& id, const std::string& placeholder) {
        Engine::GameObject* go = Engine::GameObject::Create(id);
        go->AddComponent<RichTextLabel>()->SetText(placeholder);
        auto* field = go->AddComponent<CanvasInputField>();
        field->Id = id;
        return field;
    }

    UiWidgetTests::ScopedTranslations language;
    Engine::Player player;
    CanvasInputField* name = nullptr;
    CanvasInputField* other = nullptr;
    CanvasKeyboardHandler* keyboard = nullptr;
    CanvasInputFieldsForm* form = nullptr;
    std::vector<Engine::Subscription> subs;
    std::vector<std::string> changes;
    std::vector<std::string> submits;
};

TEST_F(CanvasFormTest, TheLimitCutsOnlyWhenItIsOneOrMore) {
    // The text has twelve letters: a limit of 10 leaves ten, while -1 and 0 leave all twelve.
    const std::pair<int, const char*> cases[] = {
        {10, "abcdefghij"}, {-1, "abcdefghijkl"}, {0, "abcdefghijkl"}};
    for (const auto& [limit, shown] : cases) {
        name->characterLimit = limit;
        name->SetText("abcdefghijkl");
        EXPECT_EQ(name->Text(), shown) << limit;
    }
    EXPECT_EQ(CanvasInputField().characterLimit, -1);
}

TEST_F(CanvasFormTest, APlaceholderOpensAnEmptyKeyboardAndComesBackWhenTheFieldIsLeftEmpty) {
    EXPECT_EQ(name->DefaultValue(), "Dein Name") << "the label's text, translated";
    // A field holding its own default value counts as unfilled, so selecting it empties it instead
    // of passing "Dein Name" to the keyboard.
    name->SetText(name->DefaultValue());
    name->OnSelected();
    EXPECT_EQ(name->Text(), "");
    ASSERT_NE(keyboard->keyboard(), nullptr);
    EXPECT_EQ(keyboard->keyboard()->text(), "");
    EXPECT_FALSE(keyboard->keyboard()->multiline()) << "a form's keyboard is single-line";
    // Selecting another field is what leaves the first; being empty, it takes its translated
    // placeholder back.
    other->OnSelected();
    EXPECT_EQ(name->Text(), "Dein Name");
    EXPECT_EQ(form->currentSelected(), other);
}

TEST_F(CanvasFormTest, ACancelledKeyboardKeepsTheTypedTextAndChangesTheFieldOnce) {
    name->SetText(name->DefaultValue());
    name->OnSelected();
    keyboard->keyboard()->Type("Ann");
    player.Step(0.016);
    keyboard->keyboard()->Cancel();
    // Only the three frames after the cancel are counted. One of them brings "Ann" to the field;
    // further reports of the same text find it already there and raise no change.
    changes.clear();
    for (int frame = 0; frame < 3; ++frame)
        player.Step(0.016);
    EXPECT_EQ(name->Text(), "Ann");
    EXPECT_EQ(changes, std::vector<std::string>{"Ann"}) << "Cancelled repeats, the field changes once";
    EXPECT_EQ(keyboard->keyboard()->text(), "Ann");
    // The game's own keyboard still empties a cancelled text.
    auto* plain =
        Engine::GameObject::Create("Plain")->AddComponent<KorvaneModules::RichText::KeyboardHandler>();
    std::vector<std::string> cancelled;
    auto sub = plain->Cancelled().Subscribe([&](const std::string& t) { cancelled.push_back(t); });
    plain->Show("draft");
    plain->keyboard()->Cancel();
    player.Step(0.016);
    EXPECT_EQ(cancelled, std::vector<std::string>{""});

    name->OnSelected();
    EXPECT_EQ(keyboard->keyboard()->text(), "Ann") << "a typed text reopens the keyboard on itself";
    keyboard->keyboard()->Submit();
    player.Step(0.016);
    EXPECT_EQ(submits, std::vector<std::string>{"Ann"});
}

TEST_F(CanvasFormTest, KeysTypedInTheFrameOfDoneReachTheFieldBeforeTheSubmit) {
    // The listener reads the form's values inside the submit callback, so a field updated just
    // after it would still give "An" here and fail the test.
    std::vector<std::string> namesAtSubmit;
    subs.push_back(form->Submit().Subscribe(
        [this, &namesAtSubmit](const std::string&) { namesAtSubmit.push_back(form->GetValues()["Name"]); }));
    name->SetText(name->DefaultValue());
    name->OnSelected();
    keyboard->keyboard()->Type("An");
    // Two frames are needed: the first ends by reading "An" from the keyboard, the second hands it
    // to the field.
    player.Step(0.016);
    player.Step(0.016);
    ASSERT_EQ(name->Text(), "An");
    keyboard->keyboard()->Type("na");
    keyboard->keyboard()->Submit();
    player.Step(0.016);
    EXPECT_EQ(submits, std::vector<std::string>{"Anna"});
    EXPECT_EQ(namesAtSubmit, std::vector<std::string>{"Anna"});
    EXPECT_EQ(changes.back(), "Anna");
}

TEST_F(CanvasFormTest, ValidationSanitizesFirstAndGivesOneLinePerFailingValidator) {
    // Three spaces trim to nothing and fail the empty check; "a@b" fails for want of a dot. Each
    // failure ends its own line.
    name->SetText("   ");
    other->SetText("a@b");
    EXPECT_FALSE(form->IsInputValid());
    EXPECT_EQ(form->GetErrorMessage(), "Dein Name fehlt\n'a@b' Is not a valid email address\n");
    // The last space is trimmed and the emoji removed, which leaves "Bo " with the inner space now
    // at the end; GetValues trims again and returns "Bo". The other field still holds "a@b", but
    // asking by id checks the named field alone.
    name->SetText("Bo \xF0\x9F\x98\x80 ");
    EXPECT_TRUE(form->IsInputValid("Name"));
    // Read trimmed, written back as cleaned: the word stays, the emoji goes.
    EXPECT_EQ(name->Text(), "Bo ");
    EXPECT_FALSE(form->IsInputValid("Nobody"));
    // An id without a field is passed over: "Unknown" does not turn up in the values.
    form->SetFieldValues({{"Email", "x.y@z"}, {"Unknown", "v"}});
    EXPECT_TRUE(form->IsInputValid());
    EXPECT_EQ(form->GetValues(), (std::map<std::string, std::string>{{"Name", "Bo"}, {"Email", "x.y@z"}}));
}

TEST_F(CanvasFormTest, ATapAnywhereHidesTheKeyboard) {
    name->OnSelected();
    Engine::Input::QueueMouseButton(0, true);
    player.Step(0.016);
    EXPECT_FALSE(keyboard->keyboard()->active());
    // Input is reached through static calls, so a button left down could carry over into a later
    // test.
    Engine::Input::QueueMouseButton(0, false);
    player.Step(0.016);
}

} // namespace

} // namespace CanvasInputFieldsFormTest
