// The support screens opened by controller type, and the mediator that shows and ends their views.

#include "social/user_support/controllers/SupportDisplayers.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "social/user_support/controllers/ConversationsViewMediator.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "social/user_support/views/SupportDialogViews.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace SupportDisplayersTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::View;

// Tests the registry that opens support screens by controller type, the mediator that shows and
// ends their views, and the shortening of a link into its label. The registry tests run on fakes:
// Factory hands out Controllers and keeps them in a list, so a test can count creations and close
// a screen from inside. The mediator test runs on the composed UI and steps the player before it
// checks what closing a view has done.
class Controller final : public IUIViewController {
public:
    Engine::Signal<>& ViewClosed() override { return closed; }
    void ShowView() override { showing = true; }
    bool IsShowing() const override { return showing; }
    // The flag drops before the signal is raised, so a listener that asks IsShowing while handling
    // the signal already gets false.
    void Close() override {
        showing = false;
        closed.Raise();
    }
    Engine::Signal<> closed;
    bool showing = false;
};

class Factory final : public IViewControllerFactory {
public:
    // The list shares ownership, so a controller stays usable by the test after the displayer lets
    // it go, and its size is the number of creations.
    std::shared_ptr<IUIViewController> CreateViewController() override {
        made.push_back(std::make_shared<Controller>());
        return made.back();
    }
    std::vector<std::shared_ptr<Controller>> made;
};

TEST(SupportDisplayersTest, OneLiveControllerPerKindMadeOnDemandAndForgottenOnClosing) {
    auto factory = std::make_shared<Factory>();
    UserSupportDisplayers displayers;
    displayers.Register<ConversationViewController>(std::make_shared<ClosableViewDisplayer>(factory));
    EXPECT_FALSE(displayers.IsViewShowing<ConversationViewController>());
    displayers.CloseView<ConversationViewController>(); // nothing live: nothing happens
    displayers.ShowView<ConversationViewController>();
    displayers.ShowView<ConversationViewController>();
    ASSERT_EQ(factory->made.size(), 1u) << "a second show leaves the same controller";
    EXPECT_TRUE(displayers.IsViewShowing<ConversationViewController>());
    displayers.CloseView<ConversationViewController>();
    EXPECT_FALSE(displayers.IsViewShowing<ConversationViewController>());
    displayers.ShowView<ConversationViewController>();
    EXPECT_EQ(factory->made.size(), 2u) << "a closed controller is forgotten";
    // Goes round the displayers, so the false below has to come from the controller itself,
    // through its signal or its flag.
    factory->made[1]->Close(); // the screen closes itself
    EXPECT_FALSE(displayers.IsViewShowing<ConversationViewController>());
}

TEST(SupportDisplayersTest, AnUnknownOrTwiceRegisteredTypeIsRefusedByName) {
    UserSupportDisplayers displayers;
    auto displayer = std::make_shared<ClosableViewDisplayer>(std::make_shared<Factory>());
    displayers.Register<ConversationViewController>(displayer);
    try {
        displayers.Register<ConversationViewController>(displayer);
        // Reached only when the second Register returns normally; it must throw rather than
        // replace or ignore.
        ADD_FAILURE() << "registered twice";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "UserSupport IUIViewController with type "
                  "KorvaneModules.UserSupport.View.ConversationViewController already "
                  "registered into UserSupportDisplayers");
    }
    const std::string unknown = "UserSupport IUIViewController with type "
                                "KorvaneModules.UserSupport.View.PopupViewController isn't registered in "
                                "UserSupportDisplayers";
    // The unary plus turns each lambda into a plain function pointer. Three lambdas have three
    // different types, and the braced list could not be deduced without a common one.
    for (auto call : {+[](UserSupportDisplayers& d) { d.ShowView<PopupViewController>(); },
                      +[](UserSupportDisplayers& d) { d.CloseView<PopupViewController>(); },
                      +[](UserSupportDisplayers& d) { (void)d.IsViewShowing<PopupViewController>(); }}) {
        try {
            call(displayers);
            ADD_FAILURE() << "an unregistered type answered";
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), unknown);
        }
    }
}

TEST(SupportMediatorTest, AViewIsShownAtOnceAndHiddenBeforeItsControllersHearItClose) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    ConversationsViewMediator mediator(ui.viewPresenter, std::make_shared<Assets::AssetModelFactory>());
    std::vector<std::string> seen;
    auto shown = ui.viewPresenter->ViewShown().Subscribe(
        [&](KorvaneModules::ViewFramework::IView*) { seen.push_back("shown"); });
    auto hidden = ui.viewPresenter->ViewHidden().Subscribe(
        [&](KorvaneModules::ViewFramework::IView*) { seen.push_back("hidden"); });
    auto alert = mediator.ShowAlertView();
    auto other = mediator.ShowAlertView();
    EXPECT_NE(alert, other) << "every showing makes a new view";
    // Taken before the dismissal, because it must watch the object across its destruction: the
    // shared pointer alert still holds the view, while this reference reads null afterwards.
    Engine::Ref<Engine::GameObject> object(alert->ViewGameObject());
    auto closed = alert->ViewClosed().Subscribe([&] { seen.push_back("controller"); });
    dynamic_cast<KorvaneModules::UserSupportForCanvas::View::AlertView*>(alert.get())->Dismiss();
    // The order of events and the destruction are both checked only after this frame.
    player.Step(1.0 / 60);
    // Two views opened give two "shown" entries, one dismissal gives one "hidden" and then
    // "controller". The second alert is still open and adds nothing more.
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "shown", "hidden", "controller"}));
    EXPECT_EQ(object.get(), nullptr) << "a closed view is destroyed";

    auto file = std::make_shared<Model::FileAttachment>();
    file->Url = "https://files.example/guide.pdf";
    mediator.ShowFileAttachmentView(file);
    EXPECT_EQ(Engine::Application::openedURLs().back(), "https://files.example/guide.pdf");
    // This alert was never dismissed, so the test destroys its object by hand and steps once more
    // before going on.
    Engine::Object::Destroy(other->ViewGameObject());
    player.Step(1.0 / 60);

    // A view still open when its mediator goes ends by itself.
    std::shared_ptr<IAlertView> orphan;
    {
        ConversationsViewMediator gone(ui.viewPresenter, std::make_shared<Assets::AssetModelFactory>());
        orphan = gone.ShowAlertView();
    }
    // The mediator is already destroyed here, so dismissing must work without it; the shared
    // pointer taken inside the block keeps the view.
    dynamic_cast<KorvaneModules::UserSupportForCanvas::View::AlertView*>(orphan.get())->Dismiss();
    Engine::Object::Destroy(orphan->ViewGameObject());
    player.Step(1.0 / 60);
}

TEST(SupportLinksTest, ALinksLabelLosesItsSchemeAndItsLeadingWww) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.example.com/help", "example.com/help"},
        {"http://a.example/x?to=http://b.example", "a.example/x?to=b.example"},
        {"www.example.com/www.page", "example.com/page"},
        {"https://example.com/www.x", "example.com/www.x"},
        {"ftp://example.com", "ftp://example.com"},
    };
    for (const auto& [raw, name] : cases)
        EXPECT_EQ(UrlModel(raw).Name(), name) << raw;
}

} // namespace SupportDisplayersTest
