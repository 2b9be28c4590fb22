#pragma once

#include "core/analytics/IAnalytics.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "story/view_tutorials/TutorialViews.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/UserSettingsStub.h"

#include <memory>
#include <string>
#include <vector>

namespace ViewTutorialsTestSupport {

// A view's component on its own object.
class TestView final : public Engine::Component, public KorvaneModules::ViewFramework::IView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
};

// The component belongs to its game object, so the caller must not delete it, and the pointer goes
// dead when that object is destroyed.
inline TestView* MakeView(const std::string& name, Engine::Transform* parent = nullptr) {
    auto* object = Engine::GameObject::Create(name, parent);
    return object->AddComponent<TestView>();
}

// Keeps no list of its own: the order in which the signals are raised is all a listener has to
// work out which view is on top.
class TestPresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewShown() override { return shown; }
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewHidden() override { return hidden; }
    void ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        shown.Raise(view.get());
    }
    void HideInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        hidden.Raise(view.get());
    }
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        shown.Raise(view.get());
        co_return;
    }
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        hidden.Raise(view.get());
        co_return;
    }
    // Takes a plain pointer because the object owns its view, and raises the signal within the
    // call, with no routine to run.
    void Show(KorvaneModules::ViewFramework::IView* view) { shown.Raise(view); }
    void Hide(KorvaneModules::ViewFramework::IView* view) { hidden.Raise(view); }

    Engine::Signal<KorvaneModules::ViewFramework::IView*> shown, hidden;
};

// The save data's tutorial record alone, counting saves.
class TutorialSettings : public TestSupport::UserSettingsStub {
public:
    // Any other type gets null. The state is shared, not copied, so what the service records can
    // be read directly from the field.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(KorvaneModules::ViewTutorials::TutorialPersistableState) ? state : nullptr;
    }
    // Writes nothing; the count shows whether a save was asked for.
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<KorvaneModules::ViewTutorials::TutorialPersistableState> state =
        std::make_shared<KorvaneModules::ViewTutorials::TutorialPersistableState>();
    int saves = 0;
};

inline std::string EventName(const std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>& e) {
    return e->EventName();
}

inline std::string Parameter(const std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>& e,
                             const std::string& name) {
    // Tells three cases apart: the text of the first parameter with this name, "?" when its value
    // is not text, and "<absent>" when there is none.
    for (const auto& p : e->Parameters())
        if (p.name == name) return p.value.AsString() ? *p.value.AsString() : "?";
    return "<absent>";
}

} // namespace ViewTutorialsTestSupport
