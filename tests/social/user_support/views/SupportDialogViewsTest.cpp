// The support dialogs as the controllers drive them: the closing rules, the link list, the
// screenshot preview's parts, the name prompt and the unread badge.

#include "social/user_support/views/SupportDialogViews.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "social/user_support/MessagesBadgeBehaviour.h"
#include "social/user_support/views/SupportAssetModel.h"

#include <gtest/gtest.h>

namespace SupportDialogViewsTest {

using namespace KorvaneModules::UserSupportForCanvas::View;
using KorvaneModules::UserSupport::Assets::AssetModel;

// Creates the dialogs straight from the asset model without presenting them, so the tests drive
// their methods and buttons and watch the events that a controller would receive.
class DialogsTest : public testing::Test {
protected:
    // Counts the contract's closing reports of a view.
    template <class View> int* CountClosings(View& view) {
        // The handler and `counts` share ownership of the number, so the plain pointer returned
        // stays valid until the fixture is destroyed, whatever becomes of the subscription.
        auto count = std::make_shared<int>(0);
        subs.push_back(view.ViewClosed().Subscribe([count] { ++*count; }));
        counts.push_back(count);
        return count.get();
    }

    static Engine::GameObject* Root(const std::shared_ptr<KorvaneModules::ViewFramework::IView>& view) {
        return view->ViewGameObject();
    }

    // The first button of the view named `name`.
    static void Tap(Engine::GameObject* root, const std::string& path) {
        // The path leads from the root through the children's names, such as `Card/OkButton`. A
        // failed assertion here leaves only this helper; the test that called it is marked as
        // failed but carries on.
        Engine::Transform* found = root->transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<Engine::UI::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick().Invoke();
    }

    // Declared first and so destroyed last, after the subscriptions and the asset model.
    Engine::Player player;
    AssetModel assets;
    std::vector<Engine::Subscription> subs;
    std::vector<std::shared_ptr<int>> counts;
};

// Closed and Close share one guard, so whichever comes first reports and the other stays silent.
// Switching the root off and on again arms the guard anew, which is what lets a dialog be shown a
// second time.
TEST_F(DialogsTest, ABaseViewReportsItsClosingOncePerEnabling) {
    auto view = assets.CreateBackupDismissConfirmationView();
    int* closings = CountClosings(*view);
    view->Closed();
    view->Close();
    EXPECT_EQ(*closings, 1);
    Root(view)->SetActive(false);
    Root(view)->SetActive(true);
    view->Closed();
    EXPECT_EQ(*closings, 2);
}

TEST_F(DialogsTest, TheAlertThePreviewAndThePermissionPromptEndOnlyThroughTheirOwnClose) {
    auto alert = assets.CreateAlertView();
    auto preview = assets.CreateImageUploadPreviewView();
    auto prompt = assets.CreateNotificationAuthorizationView();
    int* alertClosings = CountClosings(*alert);
    int* previewClosings = CountClosings(*preview);
    int* promptClosings = CountClosings(*prompt);
    std::vector<std::string> order;
    // Both handlers write to one list, because the order matters: a controller must hear of the
    // request before it hears that the prompt is gone.
    subs.push_back(prompt->RequestAuthorization().Subscribe([&] { order.push_back("request"); }));
    subs.push_back(prompt->ViewClosed().Subscribe([&] { order.push_back("closed"); }));
    alert->Closed();
    preview->Closed();
    prompt->Closed();
    // For these three dialogs the general Closed call is no closing at all. Checking this before
    // any button is tapped keeps later reports out of the sum.
    EXPECT_EQ(*alertClosings + *previewClosings + *promptClosings, 0);

    alert->Show("Request failed: SubmitRequest");
    auto* label =
        Root(alert)->transform()->Find("Card/Message/Text")->gameObject()->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(label->text(), "Request failed: SubmitRequest");
    Tap(Root(alert), "Card/OkButton");
    Tap(Root(alert), "Card/OkButton");
    EXPECT_EQ(*alertClosings, 2) << "no once-only guard on the alert's own close";
    preview->Hide();
    EXPECT_EQ(*previewClosings, 1);
    Tap(Root(prompt), "Card/AllowButton");
    EXPECT_EQ(*promptClosings, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"request", "closed"}));
}

TEST_F(DialogsTest, TheLinkListCutsLongNamesAndOneTapReportsTheLinkAndEndsTheList) {
    auto view = assets.CreateUrlsView();
    int* closings = CountClosings(*view);
    std::vector<std::string> clicked;
    subs.push_back(
        view->OnUrlClicked().Subscribe([&](const UrlModel& url) { clicked.push_back(url.RawUrl()); }));
    // `a.example/` has 10 characters, so with 50 more the name is exactly 60 long, the longest
    // that is shown whole. One more letter makes 61, which is cut back to 60 and given three dots.
    const std::string sixty = "a.example/" + std::string(50, 'a');
    view->ShowUrls({UrlModel("https://" + sixty), UrlModel("https://" + sixty + "b")});
    view->ShowUrls({UrlModel("https://www.three.example")});
    Engine::Transform* list = Root(view)->transform()->Find("Card/ItemList");
    ASSERT_EQ(list->childCount(), 3) << "a second call adds after the first";
    std::vector<std::string> labels;
    for (int i = 0; i < list->childCount(); ++i) {
        auto* row = list->GetChild(i)->gameObject();
        // The rows are added while the program runs, so they must take over the list's layer.
        EXPECT_EQ(row->layer(), list->gameObject()->layer());
        labels.push_back(row->GetComponent<UrlButton>()->label.get()->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{sixty, sixty + "...", "three.example"}));
    list->GetChild(1)->gameObject()->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    // The report carries the full address with its scheme, not the shortened label.
    EXPECT_EQ(clicked, std::vector<std::string>{"https://" + sixty + "b"});
    EXPECT_EQ(*closings, 1);
}

TEST_F(DialogsTest, ThePreviewSwitchesItsPartsAndProgressNeverBringsBackTheImage) {
    auto view = assets.CreateImageUploadPreviewView();
    auto* preview = dynamic_cast<ImageUploadPreviewView*>(view.get());
    auto shown = [](const Engine::Ref<Engine::GameObject>& object) { return object.get()->activeSelf(); };
    EXPECT_EQ(view->GetImage(), nullptr);
    view->Show();
    EXPECT_TRUE(shown(preview->imageIcon));
    EXPECT_TRUE(shown(preview->selectButton));
    EXPECT_FALSE(shown(preview->uploadButton));
    // Twice as wide as high, a shape that would be visibly distorted if the preview did not keep
    // the aspect ratio.
    auto picture = std::make_shared<Engine::Texture2D>(4, 2);
    view->SetImage(picture);
    EXPECT_EQ(view->GetImage(), picture);
    EXPECT_FALSE(shown(preview->imageIcon));
    EXPECT_TRUE(preview->imagePreview.get()->gameObject()->activeSelf());
    // The preview shows the very texture it was given, wrapped in a sprite, and not a copy.
    EXPECT_EQ(preview->imagePreview.get()->sprite()->texture(), picture);
    EXPECT_TRUE(preview->imagePreview.get()->preserveAspect());
    EXPECT_FALSE(shown(preview->selectButton));
    EXPECT_TRUE(shown(preview->uploadButton));
    view->ShowProgress();
    EXPECT_FALSE(preview->imagePreview.get()->gameObject()->activeSelf());
    EXPECT_FALSE(shown(preview->uploadButton));
    EXPECT_TRUE(shown(preview->loadingIndicator));
    // Ending the progress undoes only the indicator. The picture and the upload button stay
    // hidden, so HideProgress does not lead back to the state before ShowProgress.
    view->HideProgress();
    EXPECT_FALSE(shown(preview->loadingIndicator));
    EXPECT_FALSE(preview->imagePreview.get()->gameObject()->activeSelf());
    EXPECT_FALSE(shown(preview->uploadButton));
}

TEST_F(DialogsTest, TheNamePromptShowsTheFormsMessagesOrSubmitsTheName) {
    auto view = assets.CreateUserInformationInputView();
    auto* prompt = dynamic_cast<UserInformationInputView*>(view.get());
    int* closings = CountClosings(*view);
    std::vector<std::string> names;
    subs.push_back(view->Submit().Subscribe([&](const std::string& name) { names.push_back(name); }));
    player.Step(1.0 / 60);
    CanvasInputFieldsForm* form = prompt->form.get();
    CanvasInputField* field = form->fields[0].get();
    // Blanks alone count as an empty name, so the form has to trim before it checks.
    field->SetText("   ");
    // The text raised with the event plays no part: the name is read from the field, as the later
    // result `Robin` shows.
    form->Submit().Raise("ignored");
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(prompt->errorMessageLabel.get()->text(), "Your name cannot be empty\n");
    field->SetText(" Robin ");
    form->Submit().Raise("ignored");
    EXPECT_EQ(names, std::vector<std::string>{"Robin"});
    prompt->Dismiss();
    prompt->Close(3);
    // The contract's ViewClosed stays silent for both ways of leaving, so a controller cannot rely
    // on it for this prompt.
    EXPECT_EQ(*closings, 0) << "its own close event is not the contract's";
}

TEST_F(DialogsTest, TheBackupDialogueFillsBothPanelsAndKeepsAPanelWithoutASummary) {
    auto view = assets.CreateBackupDialogueView();
    auto* dialogue = dynamic_cast<BackupDialogueView*>(view.get());
    // A marker that would be lost if the panel were cleared or filled, which makes `left alone`
    // something the test can see.
    dialogue->backedUpUserSettingsRenderer.get()->levelsValue.get()->SetText("before");
    // The first summary belongs to the current panel and the second to the backed-up one. An
    // absent summary skips its panel, while the date is still written.
    view->ShowBackupDetails(KorvaneModules::UserSupport::BackupSummary{42, 1300}, std::nullopt, "2 days ago");
    auto* current = dialogue->currentUserSettingsRenderer.get();
    EXPECT_EQ(current->title.get()->text(), "Current");
    EXPECT_EQ(current->levelsTitle.get()->text(), "Progress");
    EXPECT_EQ(current->levelsValue.get()->text(), "42");
    EXPECT_EQ(current->coinsValue.get()->text(), "1300");
    EXPECT_EQ(dialogue->backedUpUserSettingsRenderer.get()->levelsValue.get()->text(), "before");
    EXPECT_EQ(dialogue->backupDateLabel.get()->text(), "Backed up: 2 days ago");
    int applied = 0;
    subs.push_back(view->Apply().Subscribe([&] { ++applied; }));
    Tap(Root(view), "Card/ApplyButton");
    EXPECT_EQ(applied, 1);
}

TEST_F(DialogsTest, AMissingTemplateFailsTheCreation) {
    // Takes the place of the usual template under the same name. The root exists but lacks the
    // parts the alert needs, and the creation must report this by throwing instead of returning a
    // half-built view.
    Engine::ObjectTemplates::Register("AlertView", [](Engine::GameObject& root) { root.SetName("Empty"); });
    EXPECT_THROW(assets.CreateAlertView(), System::InvalidOperationException);
}

TEST(SupportBadgeTest, TheBadgeShowsACountOfOneOrMore) {
    Engine::GameObject* root = Engine::GameObject::Create("Button");
    // Kept inactive while the parts are put together, so the behaviour does not start before its
    // badge and label are set.
    root->SetActive(false);
    auto* badgeImage =
        Engine::GameObject::Create("Badge", root->transform())->AddComponent<Engine::UI::Image>();
    auto* badge = root->AddComponent<KorvaneModules::UserSupport::MessagesBadgeBehaviour>();
    badge->badge = badgeImage;
    badge->label = badgeImage->gameObject()->AddComponent<Engine::UI::Text>();
    root->SetActive(true);
    EXPECT_FALSE(badgeImage->gameObject()->activeSelf()) << "hidden at creation";
    // The order makes the badge go away and come back: 3 shows it, 0 and -2 hide it, and 1, the
    // smallest visible count, shows it again.
    const std::pair<int, bool> cases[] = {{3, true}, {0, false}, {-2, false}, {1, true}};
    for (const auto& [count, visible] : cases) {
        badge->Refresh({count});
        EXPECT_EQ(badgeImage->gameObject()->activeSelf(), visible) << count;
        // The label is compared only while it can be seen; what it holds when the badge is hidden
        // is left open.
        if (visible) EXPECT_EQ(badge->label.get()->text(), std::to_string(count));
    }
    // Destroyed at once, since this test has no player whose next frame could carry out a delayed
    // destruction.
    Engine::Object::DestroyImmediate(root);
}

} // namespace SupportDialogViewsTest
