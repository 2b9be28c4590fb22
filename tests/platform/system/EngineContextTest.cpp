#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/RunState.h"
#include "platform/system/Context.h"

#include <gtest/gtest.h>
#include <string>

namespace EngineContextTest {

namespace {

struct Noted {
    std::string text;
};

// A state that asks the context for another while it is made.
struct Leaning {
    Leaning() : noted(System::Context::Get<Noted>()) {}
    Noted& noted;
};

class CountsDestroy : public Engine::ScriptBehaviour {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// What one context does to the engine's state, and whether the one around it still sees it.
void PlayAWhile() {
    Engine::GameObject::Create("left behind")->AddComponent<CountsDestroy>();
    Engine::Time::SetTimeScale(0.25f);
    Engine::Input::SetMouseActsAsTouch(true);
    Engine::Screen::SetResolution(640, 480);
    Engine::RunState::Get<Noted>().text = "inner run";
    Android::ClassRegistry::Register("test.LeftBehind", {});
    Android::DesktopDevice::Current().manufacturer = "inner";
    Engine::AudioOutput::Record({});
}

TEST(EngineContextTest, AContextLeavesNoSceneClockInputScreenRunDeviceOrAudioStateToTheOneAroundIt) {
    // Nothing is asked of the engine out here first: an inner context shares what the outer one
    // had already made (as a suite's tests share what it set up).
    CountsDestroy::destroyed = 0;
    {
        System::Context inner;
        PlayAWhile();
        ASSERT_EQ(Engine::Scene::GetRootGameObjects().size(), 1u);
        ASSERT_EQ(Engine::Time::timeScale(), 0.25f);
    }
    EXPECT_EQ(CountsDestroy::destroyed, 1) << "the inner scene's objects are destroyed with it";
    EXPECT_EQ(Engine::GameObject::Find("left behind"), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Engine::Input::mouseActsAsTouch());
    EXPECT_EQ(Engine::Screen::width(), Engine::Screen::kDefaultWidth);
    EXPECT_EQ(Engine::RunState::Get<Noted>().text, "");
    EXPECT_EQ(Android::ClassRegistry::Find("test.LeftBehind"), nullptr);
    EXPECT_NE(Android::ClassRegistry::Find(Android::DesktopClassNames::Player), nullptr)
        << "the desktop's own classes are there in every context";
    EXPECT_NE(Android::DesktopDevice::Current().manufacturer, "inner");
    EXPECT_TRUE(Engine::AudioOutput::History().empty());
}

TEST(EngineContextTest, AStateMayAskForAnotherWhileItIsMade) {
    System::Context context;
    Leaning& leaning = System::Context::Get<Leaning>();
    EXPECT_EQ(&leaning.noted, &System::Context::Get<Noted>());
}

} // namespace

} // namespace EngineContextTest
