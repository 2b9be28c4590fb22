/*
 * Checks how picture and frame requests reach a widget through registered providers, using a
 * widget that records what it is told to show. A picture request starts a fiber routine that runs
 * to its first yield inside the call and finishes when FiberCtrl::ForceUpdate resumes it; a frame
 * request takes effect within the call. The tests use that gap to replace or remove a widget
 * halfway. The last test covers the canvas side, where widgets come from a registered template.
 */
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/files/UserImagesUpdater.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace UserImagesTest {

using namespace KorvaneModules::UserImages;

// Picture calls are appended in order to one list, so a test can see both what was shown and what
// was cut off; the frame keeps just the latest value.
class Widget : public IUserImageWidget {
public:
    void ShowSprite(std::shared_ptr<const IUserImagesAvatarSprite>) override { shown.push_back("sprite"); }
    void ShowTexture(std::shared_ptr<Engine::Texture2D>) override { shown.push_back("texture"); }
    void ShowFrame(const std::string& frameObject) override { frame = frameObject; }
    void ShowLoading() override { shown.push_back("loading"); }
    void ShowDefault() override { shown.push_back("default"); }
    std::vector<std::string> shown;
    std::string frame;
};

// Shows "loading", waits a frame, then shows the picture named by the id.
class SlowProvider final : public IUserImageProvider {
public:
    SlowProvider(std::string type, std::string label) : type_(std::move(type)), label_(std::move(label)) {}
    std::string Type() const override { return type_; }
    Fibers::Routine UpdateUserImage(std::string id, IUserImageWidget* widget) override {
        widget->ShowLoading();
        // The yield leaves a gap in which a newer update or a removal can end the routine; without
        // it the label would be recorded at once and nothing could be superseded.
        co_yield nullptr;
        // The cast is unchecked, so this provider may only be given a Widget or a class derived
        // from it.
        static_cast<Widget*>(widget)->shown.push_back(label_ + ":" + id);
    }

private:
    std::string type_, label_;
};

class Frames final : public IUserImageFrameProvider {
public:
    Frames(std::string prefix, std::string label) : prefix_(std::move(prefix)), label_(std::move(label)) {}
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "gold1" fits both "gold" and "g", "green" fits only "g", and "silver" fits neither.
    bool SupportsFrame(const std::string& frameId) override { return frameId.rfind(prefix_, 0) == 0; }
    void UpdateUserImageFrame(const std::string& frameId, IUserImageWidget* widget) override {
        widget->ShowFrame(label_ + ":" + frameId);
    }

private:
    std::string prefix_, label_;
};

class UserImages : public ::testing::Test {
protected:
    // The order of registration matters: both picture providers claim "game" and both frame
    // prefixes fit "gold1", and the tests expect the label "first" in each case.
    void SetUp() override {
        composer.userImageProviderRegistry->Register(std::make_shared<SlowProvider>("game", "first"));
        composer.userImageProviderRegistry->Register(std::make_shared<SlowProvider>("game", "second"));
        composer.userImageFrameProviderRegistry->Register(std::make_shared<Frames>("gold", "first"));
        composer.userImageFrameProviderRegistry->Register(std::make_shared<Frames>("g", "second"));
    }
    // Routines hold a raw widget pointer across their yield, and members are destroyed in reverse
    // order, widgets before the updater, so both are reported as removed while they still exist.
    void TearDown() override {
        updater->NotifyUserImageWidgetRemoved(&widget);
        updater->NotifyUserImageWidgetRemoved(&other);
    }

    UserImagesSystemComposer composer;
    // Initialised from the composer, so it must stay declared after it.
    std::shared_ptr<IUserImagesUpdater> updater = composer.userImagesUpdater;
    Widget widget, other;
};

TEST_F(UserImages, ALaterUpdateOfAWidgetSupersedesItsEarlierOne) {
    updater->UpdateUserImageWidget({"game", "7", "gold1"}, &widget);
    // The routine for id 7 is still waiting at its yield here, so its "loading" is recorded but
    // "first:7" must not appear.
    updater->UpdateUserImageWidget({"game", "8", std::nullopt}, &widget);
    updater->UpdateUserImageWidget({"game", "9", std::nullopt}, &other);
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"loading", "loading", "first:8"}));
    EXPECT_EQ(widget.frame, "first:gold1")
        << "no frame id keeps the frame; the first supporting provider wins";
    EXPECT_EQ(other.shown, (std::vector<std::string>{"loading", "first:9"}));
    updater->UpdateUserImageWidget({std::nullopt, std::nullopt, "green"}, &other);
    EXPECT_EQ(other.frame, "second:green");
    updater->UpdateUserImageWidget({std::nullopt, std::nullopt, "silver"}, &other);
    EXPECT_EQ(other.frame, "second:green") << "a frame no provider knows leaves the frame";
}

TEST_F(UserImages, UnknownTypesAndMissingIdsFallBackToDefaults) {
    TestSupport::LogCapture log;
    updater->UpdateUserImageWidget({"facebook", "1", std::nullopt}, &widget);
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"default"}));
    EXPECT_TRUE(log.Empty()) << "no routine ran";
    // A known type without an id goes to the "default" provider, which has no portraits.
    updater->UpdateUserImageWidget({"game", std::nullopt, std::nullopt}, &other);
    EXPECT_EQ(other.shown, (std::vector<std::string>{"default"}));
    EXPECT_TRUE(log.Contains("A list of portraits hasn't been provided to the RandomHelper"));
    EXPECT_EQ(DefaultUserImageProvider::Seed(std::nullopt), -1);
    // Compares two calls instead of a fixed number: the same id has to give the same seed.
    EXPECT_EQ(DefaultUserImageProvider::Seed(std::string("abc")),
              DefaultUserImageProvider::Seed(std::string("abc")));
}

TEST_F(UserImages, ARemovalEndsTheRoutineAndTheNextUpdateStartsAfresh) {
    updater->NotifyUserImageWidgetRemoved(&widget); // never updated: nothing happens
    updater->UpdateUserImageWidget({"game", "1", std::nullopt}, &widget);
    updater->NotifyUserImageWidgetRemoved(&widget);
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"loading"}));
    updater->UpdateUserImageWidget({"game", "2", std::nullopt}, &widget);
    Fibers::FiberCtrl::ForceUpdate();
    // The list is not cleared between steps, so the first "loading" is left from the routine that
    // was removed.
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"loading", "loading", "first:2"}));
}

class TemplateWidget final : public Engine::ScriptBehaviour, public Widget {};
class Entry final : public UserImagesUpdaterDependent {};

TEST_F(UserImages, TheCanvasSideMakesWidgetsAndHandsTheUpdaterToEntries) {
    UserImagesForCanvasSystemComposer canvas(updater);
    // The template has to be registered before a widget is instantiated, since its callback is
    // what adds the component that the casts below look for.
    Engine::ObjectTemplates::Register(UserImageAssetModel::WidgetTemplate,
                                      [](Engine::GameObject& root) { root.AddComponent<TemplateWidget>(); });
    IUserImageWidget* made = canvas.userImageWidgetInstantiator->InstantiateUserImageWidget();
    auto* component = dynamic_cast<TemplateWidget*>(made);
    ASSERT_NE(component, nullptr);
    auto* entry = Engine::GameObject::Create("Entry")->AddComponent<Entry>();
    EXPECT_EQ(entry->ImagesUpdater(), updater);

    auto result = std::make_shared<Fibers::EnumeratorResult<IUserImageWidget*>>();
    // The routine hands its widget back through the shared result, which is read only after the
    // forced update.
    Fibers::Fiber fiber(UserImageAssetModel().CreateUserImageWidgetAsync(result));
    Fibers::FiberCtrl::ForceUpdate();
    ASSERT_NE(dynamic_cast<TemplateWidget*>(result->value), nullptr);
    // Each request must build a new object instead of returning the earlier one.
    EXPECT_NE(result->value, made);
    Engine::Object::DestroyImmediate(dynamic_cast<TemplateWidget*>(result->value)->gameObject());
    Engine::Object::DestroyImmediate(component->gameObject());
    Engine::Object::DestroyImmediate(entry->gameObject());
}

} // namespace UserImagesTest
