/*
 * Exercises text fields with their placeholder and counter labels, and the form that ties them to
 * one on-screen keyboard. Typed text is read from the keyboard at the end of a frame, reaches the
 * selected field in the next, and goes on to the form's listeners. Validation starts at the form:
 * sanitizers rewrite a field's text before validators judge it, and each failure adds a translated
 * line to the error message. Fields are built asleep and woken once their labels and limits are
 * set. One fixture makes loose fields, and a second builds on it a two-field form whose events are
 * recorded in order.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/input_fields/CanvasInputField.h"
#include "ui/input_fields/InputField.h"
#include "ui/input_fields/InputFieldsForm.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <gtest/gtest.h>

namespace InputFieldsTest {

namespace {

using namespace KorvaneModules::RichText;
using Engine::UI::RichTextLabel;
using Engine::UI::TouchScreenKeyboard;
using KorvaneModules::UserSupport::CanvasInputField;

// Supplies the translations, the running player and a field factory; each test wires and wakes its
// own fields.
class InputFieldsTest : public testing::Test {
protected:
    InputFieldsTest() {
        // The first key begins with a space because the message follows the field's placeholder
        // directly, as in "Name darf nicht leer sein". Texts without an entry, such as "Your
        // name", stay as they are.
        language.runtime->translations = {{" cannot be empty", " darf nicht leer sein"},
                                          {"Is not a valid email address", "ist keine gültige Adresse"}};
    }

    // A field (inactive until the test wakes it) whose label shows `placeholder`, with a counter
    // when `limit` is positive.
    template <class Field = InputField>
    Field* MakeField(const std::string& id, const std::string& placeholder, int limit = -1,
                     bool counter = false) {
        Engine::GameObject* go = Engine::GameObject::Create(id);
        // Asleep from the start, so the field does not wake before its id, limit and label are
        // filled in below.
        go->SetActive(false);
        auto* label = go->AddComponent<RichTextLabel>();
        label->SetText(placeholder);
        auto* field = go->AddComponent<Field>();
        field->Id = id;
        field->characterLimit = limit;
        field->label = Engine::Ref<RichTextLabel>(label);
        // The flag alone decides on a counter; a field can have a limit without one, as the name
        // field of the form tests does.
        if (counter) {
            // The counter hangs under the field's object, so it sleeps and wakes together with it.
            field->limitText = Engine::Ref<RichTextLabel>(
                Engine::GameObject::Create("Counter", go->transform())->AddComponent<RichTextLabel>());
        }
        return field;
    }

    UiWidgetTests::ScopedTranslations language;
    Engine::Player player;
};

TEST_F(InputFieldsTest, ALimitCutsTheTextInSixteenBitUnitsAndTheCounterShowsIt) {
    auto* field = MakeField<ColorChangingInputField>("Name", "Your name", 15, true);
    // A second label for typed text: the field shows either this one or the placeholder label,
    // depending on whether its text differs from the default value.
    auto* populated = Engine::GameObject::Create("Typed", field->transform())->AddComponent<RichTextLabel>();
    field->populatedLabel = Engine::Ref<RichTextLabel>(populated);
    field->gameObject()->SetActive(true);
    EXPECT_EQ(field->DefaultValue(), "Your name");
    EXPECT_FALSE(field->limitText.get()->enabled()) << "the counter waits for a selection";
    EXPECT_FALSE(populated->enabled());

    // Twenty letters against a limit of 15: the field keeps fifteen and the counter reads "15/15".
    field->SetText("abcdefghijklmnopqrst");
    EXPECT_EQ(field->Text(), "abcdefghijklmno");
    EXPECT_EQ(field->limitText.get()->text(), "15/15");
    EXPECT_EQ(populated->text(), "abcdefghijklmnopqrst") << "the populated label shows the text uncut";
    EXPECT_TRUE(populated->enabled());
    EXPECT_FALSE(field->Label()->enabled());
    // An emoji is two units; a pair is never cut in half.
    field->SetText("12345678901234\xF0\x9F\x98\x80");
    EXPECT_EQ(field->Text(), "12345678901234");
    // Text equal to the default value counts as the placeholder again, so the two labels swap
    // back.
    field->SetText("Your name");
    EXPECT_TRUE(field->Label()->enabled());
    EXPECT_FALSE(populated->enabled());
}

TEST_F(InputFieldsTest, SelectingClearsThePlaceholderAndDeselectingAnEmptyFieldPutsItBack) {
    auto* first = MakeField("First", "First name", 10, true);
    auto* second = MakeField("Last", "Last name");
    Engine::GameObject* formObject = Engine::GameObject::Create("Form");
    auto* keyboard = formObject->AddComponent<KeyboardHandler>();
    auto* form = formObject->AddComponent<InputFieldsForm>();
    // The list is filled while both fields still sleep; they are woken only afterwards.
    form->fields = {Engine::Ref<InputField>(first), Engine::Ref<InputField>(second)};
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    player.Step(0.016);
    // The handler is multi-line by default, so this shows that the form has switched it over
    // during the first frame.
    EXPECT_FALSE(keyboard->Multiline()) << "forms are single-line";

    first->OnSelected();
    EXPECT_EQ(form->currentSelected(), first);
    EXPECT_EQ(first->Text(), "");
    EXPECT_TRUE(first->limitText.get()->enabled());
    ASSERT_NE(keyboard->keyboard(), nullptr);
    EXPECT_EQ(keyboard->keyboard()->text(), "") << "a placeholder opens an empty keyboard";
    // Selecting the second field leaves the first, which is empty and so returns to its
    // placeholder and hides its counter.
    second->OnSelected();
    EXPECT_EQ(first->Text(), "First name");
    EXPECT_FALSE(first->limitText.get()->enabled());
    // A typed value opens the keyboard on itself.
    second->SetText("Smith");
    second->OnSelected();
    EXPECT_EQ(keyboard->keyboard()->text(), "Smith");
}

// A form with a limited name field and an email field that is sanitized and checked twice. All its
// events go into one list, so a test can check the order between kinds as well as the texts.
class FormTest : public InputFieldsTest {
protected:
    FormTest() {
        name = MakeField("Name", "Name", 5);
        email = MakeField("Email", "E-mail");
        name->gameObject()->AddComponent<CanvasInputField>();
        name->gameObject()->AddComponent<InputDefaultOrEmptyValidator>();
        email->gameObject()->AddComponent<CanvasInputField>();
        // The validators report in the order they are added here: the empty check's line comes
        // before the email check's in the error message.
        email->gameObject()->AddComponent<InputEmojiSanitizer>();
        email->gameObject()->AddComponent<InputDefaultOrEmptyValidator>();
        email->gameObject()->AddComponent<InputEmailValidator>();
        Engine::GameObject* formObject = Engine::GameObject::Create("Form");
        // The handler shares the form's object and is never assigned to the form explicitly.
        keyboard = formObject->AddComponent<KeyboardHandler>();
        form = formObject->AddComponent<InputFieldsForm>();
        form->fields = {Engine::Ref<InputField>(name), Engine::Ref<InputField>(email)};
        name->gameObject()->SetActive(true);
        email->gameObject()->SetActive(true);
        subs.push_back(form->InputChanged().Subscribe(
            [this](const std::string& t) { events.push_back("changed:" + t); }));
        subs.push_back(
            form->Submit().Subscribe([this](const std::string& t) { events.push_back("submit:" + t); }));
        subs.push_back(
            form->Cancelled().Subscribe([this](const std::string& t) { events.push_back("cancel:" + t); }));
        player.Step(0.016);
    }

    InputField* name = nullptr;
    InputField* email = nullptr;
    KeyboardHandler* keyboard = nullptr;
    InputFieldsForm* form = nullptr;
    std::vector<Engine::Subscription> subs;
    std::vector<std::string> events;
};

TEST_F(FormTest, KeystrokesReachTheSelectedFieldAndDoneAndCancelReachTheScreen) {
    name->OnSelected();
    player.Step(0.016);
    keyboard->keyboard()->Type("Alexander");
    // This frame still reports the empty text; the next one delivers "Alexander", which the limit
    // of 5 cuts to "Alexa" in the field while the event carries it uncut.
    player.Step(0.016); // the handler reads the keyboard's text after the frame's updates
    player.Step(0.016);
    EXPECT_EQ(name->Text(), "Alexa");
    // The field's cut text differs from the keyboard's on every frame: a change each frame.
    player.Step(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"changed:Alexander", "changed:Alexander"}));
    events.clear();
    keyboard->keyboard()->Submit();
    // The frame of Done delivers the text as a change first and only then as the submit.
    player.Step(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"changed:Alexander", "submit:Alexander"}));

    events.clear();
    email->OnSelected();
    player.Step(0.016);
    keyboard->keyboard()->Cancel();
    player.Step(0.016);
    // There is no change event: the emptied text equals what the selected field already holds.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel:"}));
    EXPECT_EQ(email->Text(), "");
}

TEST_F(FormTest, ValidatorsCheckTheSanitizedFieldsAndEveryFailureAddsItsMessage) {
    // Both fields still show their placeholders, which count as empty. "E-mail" fails the address
    // check as well, hence three lines from two fields.
    EXPECT_FALSE(form->IsInputValid());
    EXPECT_EQ(form->GetErrorMessage(), "Name darf nicht leer sein\n"
                                       "E-mail darf nicht leer sein\n"
                                       "'E-mail' ist keine gültige Adresse\n");
    form->SetFieldValues({{"Name", "Bo"}, {"Email", "  bo@example\xF0\x9F\x98\x80  "}, {"Other", "x"}});
    EXPECT_TRUE(form->IsInputValid("Name"));
    // Cleaning leaves "bo@example", which has an @ but no dot, so it is refused; the cleaned text
    // is written back even though validation fails.
    EXPECT_FALSE(form->IsInputValid("Email"));
    EXPECT_EQ(email->Text(), "bo@example") << "the emoji and the spaces are gone";
    EXPECT_FALSE(form->IsInputValid("Nobody"));
    // The check wants both an @ and a dot, in either order and with nothing required around them:
    // "@." and ".@" pass, "a@b" and "plain" do not.
    const std::pair<const char*, bool> emails[] = {{"a@b", false},   {"@.", true},    {"", false},
                                                   {"plain", false}, {"a.b@c", true}, {".@", true}};
    for (const auto& [text, valid] : emails) {
        email->SetText(text);
        EXPECT_EQ(form->IsInputValid("Email"), valid) << text;
    }
    // The loop's last text, ".@", is still in the field, so the whole form is valid and the
    // earlier messages are gone.
    EXPECT_TRUE(form->IsInputValid());
    EXPECT_EQ(form->GetErrorMessage(), "");
    EXPECT_EQ(form->GetValues(), (std::map<std::string, std::string>{{"Name", "Bo"}, {"Email", ".@"}}));
}

} // namespace

} // namespace InputFieldsTest
