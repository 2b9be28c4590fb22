/*
 * Checks a button that can be greyed out: a gradient on an image gives its look, and clicks of an
 * engine Button are passed on through ButtonPressed unless the enabled flag blocks them. The
 * fixture puts the components on one inactive root and wires them by hand, so the button awakens
 * when a test activates that root. Awakening resets it to enabled, so a test that needs it
 * disabled must call DisableButton after activation.
 */
#include "ui/buttons/GrayableButton.h"

#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/FakeGradientImage.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>

namespace GrayableButtonTest {

namespace {

using Code::UI::GrayableButton;
using UiWidgetTests::FakeGradientImage;
using UiWidgetTests::SolidGradient;

class GrayableButtonTest : public UiWidgetTests::WidgetFrames {
protected:
    // Built inactive, as a template is, so the button awakens when shown.
    GrayableButtonTest() {
        root = Engine::GameObject::Create("Grayable");
        root->SetActive(false);
        clickable = root->AddComponent<Engine::UI::Button>();
        image = root->AddComponent<FakeGradientImage>();
        label = root->AddComponent<Engine::UI::Text>();
        button = root->AddComponent<GrayableButton>();
        button->button = clickable;
        button->image = image;
        button->text = label;
        // The two looks use different colours, so comparing the image's gradient tells which one
        // was applied last.
        button->enabledGradient = SolidGradient(Engine::Color(0.2f, 0.8f, 0.3f));
        button->disabledGradient = SolidGradient(Engine::Color(0.5f, 0.5f, 0.5f));
        // The handle is kept in a member, so it outlives this constructor and lasts through the
        // test body.
        pressed = button->ButtonPressed().Subscribe([this] { ++presses; });
    }

    Engine::GameObject* root = nullptr;
    Engine::UI::Button* clickable = nullptr;
    FakeGradientImage* image = nullptr;
    Engine::UI::Text* label = nullptr;
    GrayableButton* button = nullptr;
    int presses = 0;
    Engine::Subscription pressed;
};

TEST_F(GrayableButtonTest, AwakensEnabledEvenWhenDisabledBeforeItsFirstActivation) {
    // The grey look is applied at once even though the object is inactive; activation then
    // overrides both the look and the flag.
    button->DisableButton();
    EXPECT_EQ(image->gradient, button->disabledGradient);

    root->SetActive(true);
    EXPECT_TRUE(button->IsButtonEnabled());
    EXPECT_EQ(image->gradient, button->enabledGradient);
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 1);
}

TEST_F(GrayableButtonTest, ADisabledButtonLooksGreyAndSwallowsPresses) {
    root->SetActive(true);
    button->DisableButton();
    EXPECT_FALSE(button->IsButtonEnabled());
    EXPECT_EQ(image->gradient, button->disabledGradient);
    // The event is invoked directly on the engine button, so it is the flag in GrayableButton that
    // must hold the press back.
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 0);

    button->EnableButton();
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(image->gradient, button->enabledGradient);
}

TEST_F(GrayableButtonTest, TheFlagAloneLetsPressesThroughButKeepsTheGreyLook) {
    root->SetActive(true);
    button->DisableButton();
    // Counting the sets catches even a repeated assignment of the same gradient, which comparing
    // gradients alone would miss.
    const int looks = image->gradientSets;
    button->SetIsButtonEnabled(true);
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(image->gradientSets, looks);
    EXPECT_EQ(image->gradient, button->disabledGradient);
}

TEST_F(GrayableButtonTest, TheLabelIsTheTextOfItsLabel) {
    root->SetActive(true);
    button->SetLabel("Join");
    EXPECT_EQ(label->text(), "Join");
    EXPECT_EQ(button->GetLabel(), "Join");
}

TEST_F(GrayableButtonTest, WithoutImageOrLabelItStillPresses) {
    // Cleared before activation, so awakening, labelling and pressing all have to cope without
    // them.
    button->image = nullptr;
    button->text = nullptr;
    root->SetActive(true);
    button->SetLabel("ignored");
    EXPECT_EQ(button->GetLabel(), "");
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 1);
}

TEST_F(GrayableButtonTest, NoPressReachesAButtonDestroyedBeforeTheClick) {
    root->SetActive(true);
    // Destroys the one component and leaves the root and its engine button alive. The click must
    // then find no listener that leads to the destroyed object.
    Engine::Object::DestroyImmediate(button);
    clickable->onClick().Invoke();
    EXPECT_EQ(presses, 0);
}

} // namespace

} // namespace GrayableButtonTest
