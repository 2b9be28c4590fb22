/*
 * Runs the haptic feedback system on simulated frames and compares what the vibrator was asked to
 * play with what the rules allow. A request passes the settings switch, a blocker that enforces a
 * pause between vibrations, and a cap on the type per device before it reaches the Thrumbles back
 * end. Sequences and console commands feed the same path from fibers that advance when the test
 * steps the player. Options, sequence databases and curves are JSON resources written by each
 * test. Compose must run before a test uses system or backEnd.
 */
#include "services/platform/haptics/HapticFeedback.h"

#include "core/fibers/FiberCtrl.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/HapticFeedbackConsoleCommands.h"
#include "services/platform/haptics/HapticFeedbackSequencePlayer.h"
#include "services/platform/haptics/HapticFeedbackSystem.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace HapticFeedbackTest {

using namespace KorvaneModules::HapticFeedback;
using Type = HapticFeedbackType;
using Effect = ::Thrumbles::AndroidPredefinedEffect;

// A device of a given type; nothing else is asked.
class Device final : public KorvaneModules::SystemInfoHelperModule::ISystemInfo {
public:
    explicit Device(std::string type) : type_(std::move(type)) {}
    // The cap on feedback types depends on this text, which is why Compose lets a test choose it.
    std::string GetDeviceType() override { return type_; }
    std::string GetDevice() override { return {}; }
    std::string GetModel() override { return {}; }
    std::string GetManufacturer() override { return {}; }
    std::string GetAdvertisingId() override { return {}; }
    std::string GetAdvertisingIdType() override { return {}; }
    std::string GetAppSetId() override { return {}; }
    std::string GetAndroidId() override { return {}; }
    std::string GetPackageName() override { return {}; }
    std::string GetVersionCode() override { return {}; }
    std::int32_t GetMajorVersion() override { return 0; }
    std::int32_t GetMinorVersion() override { return 0; }
    std::int32_t GetPatchVersion() override { return 0; }
    bool GetAdTrackingEnabled() override { return false; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return {}; }
    std::string GetDeviceId() override { return {}; }
    std::string GetIfa() override { return {}; }
    std::optional<std::string> GetIfv() override { return std::nullopt; }
    std::string GetTypeAllocationCode() override { return {}; }
    bool IsKindleFire() override { return false; }
    bool IsHuawei() override { return false; }
    bool IsTablet() override { return false; }
    std::string GetCurrentLocale() override { return {}; }
    std::string GetLocaleCountryCode() override { return {}; }
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override { return {}; }
    std::string GetStore() override { return {}; }
    KorvaneModules::SystemInfoHelperModule::Environment GetEnvironment() override { return {}; }
    KorvaneModules::SystemInfoModule::PackageType GetPackageType() override { return {}; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return {}; }
    KorvaneModules::SystemInfoHelperModule::Version GetOperatingSystemVersion() override { return {}; }
    std::string GetPreferredLocaleCountryCode() override { return {}; }
    std::string GetTimeZoneId() override { return {}; }
    std::int64_t GetAvailableStorage() override { return 0; }

private:
    std::string type_;
};

// Keeps the setting in memory. Tests flip the public flag directly, while the console commands go
// through Enable and Disable, and both act on the same object.
class Switch final : public IHapticFeedbackSettings {
public:
    bool IsEnabled() override { return on; }
    void Enable() override { on = true; }
    void Disable() override { on = false; }
    bool on = true;
};

// Writes the options asset as JSON. The Android cap is the numeric value of a HapticFeedbackType,
// and the iOS cap is 5 throughout, so tests vary just the delay and the Android limit.
std::string Options(double delay, int androidCap) {
    return R"({"delayBetweenVibrations": )" + std::to_string(delay) +
           R"(, "androidStrongestHapticFeedbackType": )" + std::to_string(androidCap) +
           R"(, "iOSStrongestHapticFeedbackType": 5})";
}

class HapticFeedbackTest : public ::testing::Test {
protected:
    // Ties the fibers to this fixture's player, so they advance when Frames steps it. The members
    // already exist when the constructor body runs.
    HapticFeedbackTest() { Fibers::FiberCtrl::AttachTo(player); }
    // Takes things down in reverse order of use: the back end, then the system whose decorator it
    // was given, then the fibers. All of this happens before the player member is destroyed.
    ~HapticFeedbackTest() override {
        backEnd.reset();
        system.reset();
        Fibers::FiberCtrl::Detach();
    }
    // May be called repeatedly, as the table tests do, and each call gives a fresh system and a
    // fresh list of vibrations. The options are written first so that the new system finds them.
    void Compose(const std::string& options, const std::string& deviceType = "Desktop") {
        root.Write("HapticFeedbackOptions.json", options);
        // The old back end was built on the old system's decorator, so it has to go before that
        // system is replaced.
        backEnd.reset();
        system = std::make_unique<HapticFeedbackSystem>(settings, std::make_shared<Device>(deviceType));
        backEnd = std::make_unique<KorvaneModules::Thrumbles::ThrumblesSystemComposer>(
            system->hapticFeedbackDecorator);
    }
    // What the vibrator played, as predefined effects.
    std::vector<Effect> Vibrations() const {
        // Reads the calls of the current back end and leaves out other kinds, such as waveforms,
        // so curves do not count as vibrations here.
        std::vector<Effect> effects;
        for (const auto& call : backEnd->Vibrator()->Calls())
            if (call.kind == "predefined") effects.push_back(static_cast<Effect>(call.effect));
        return effects;
    }
    static std::vector<Effect> Effects(std::initializer_list<Type> types) {
        // Translates through the same function the back end offers for its effects. The
        // comparisons thus check which type was chosen, not whether the translation table is
        // right.
        std::vector<Effect> effects;
        for (Type type : types)
            effects.push_back(KorvaneModules::Thrumbles::ThrumblesFeedback::AndroidEffect(type));
        return effects;
    }
    // At the default step of 0.05 s, 20 frames make one second. The timings in the tests are
    // worked out from this.
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i)
            player.Step(seconds);
    }
    // Gives the player a ready sequence, which bypasses the lookup by id in the databases.
    std::shared_ptr<HapticFeedbackSequence> Sequence(std::vector<HapticFeedbackSequenceStep> steps) {
        return std::make_shared<HapticFeedbackSequence>("test", std::move(steps));
    }

    TestSupport::ResourceRoot root;
    Engine::Player player;
    std::shared_ptr<Switch> settings = std::make_shared<Switch>();
    std::unique_ptr<HapticFeedbackSystem> system;
    std::unique_ptr<KorvaneModules::Thrumbles::ThrumblesSystemComposer> backEnd;
};

TEST_F(HapticFeedbackTest, AFeedbackInsideTheBlockAfterTheLastIsDropped) {
    struct Case {
        const char* name;
        double delayBetweenVibrations;
        float pause;
        std::size_t played;
    };
    // With a block of 0.5 s the second feedback comes 0.05 s after the first and is dropped,
    // leaving one. With a block of 0.1 s it comes 0.5 s later and plays, making two.
    for (const Case& c : {Case{"inside the block", 0.5, 0.05f, 1u}, Case{"after it", 0.1, 0.5f, 2u}}) {
        Compose(Options(c.delayBetweenVibrations, 5));
        system->hapticFeedbackSequencesPlayer->Play(
            Sequence({HapticFeedbackSequenceStep::SetHapticFeedback(Type::Light),
                      HapticFeedbackSequenceStep::SetDelay(c.pause),
                      HapticFeedbackSequenceStep::SetHapticFeedback(Type::Light)}),
            0.0f);
        EXPECT_TRUE(Vibrations().empty()) << c.name << ": a sequence first runs on the next frame";
        // One second of frames, enough for the longer pause of 0.5 s to end and the second
        // feedback to be tried.
        Frames(20);
        EXPECT_EQ(Vibrations().size(), c.played) << c.name;
    }
}

TEST_F(HapticFeedbackTest, IgnoringTheBlockerPlaysAndRearmsIt) {
    Compose(Options(0.5, 5));
    // The first Light plays and starts the 0.5 s block, and the second falls inside it. Heavy
    // ignores the block, plays, and starts the block afresh.
    system->hapticFeedback->StartHapticFeedback(Type::Light, false);
    system->hapticFeedback->StartHapticFeedback(Type::Light, false);
    system->hapticFeedback->StartHapticFeedback(Type::Heavy, true);
    Frames(8); // 0.4 s after the forced one
    system->hapticFeedback->StartHapticFeedback(Type::Light, false);
    // Brings the time since Heavy to 11 frames, or 0.55 s, just past the block. Medium plays,
    // which also shows that the Light dropped at 0.4 s did not start a new block.
    Frames(3);
    system->hapticFeedback->StartHapticFeedback(Type::Medium, false);
    EXPECT_EQ(Vibrations(), Effects({Type::Light, Type::Heavy, Type::Medium}));
}

// The Android option is Medium in each row. On Android it lowers Success to Medium and leaves
// Light alone, as Light is already below it. On FireOS Error becomes Heavy, so that limit does not
// come from this option, and on iOS Success passes unchanged.
TEST_F(HapticFeedbackTest, TypesAreCappedPerDeviceType) {
    struct Case {
        const char* device;
        Type asked, played;
    };
    for (const Case& c :
         {Case{"Android", Type::Success, Type::Medium}, Case{"Android", Type::Light, Type::Light},
          Case{"FireOS", Type::Error, Type::Heavy}, Case{"iOS", Type::Success, Type::Success}}) {
        Compose(Options(0.0, static_cast<int>(Type::Medium)), c.device);
        // Ignoring the blocker keeps timing out of the result, so any difference comes from the
        // cap.
        system->hapticFeedback->StartHapticFeedback(c.asked, true);
        EXPECT_EQ(Vibrations(), Effects({c.played})) << c.device;
    }
}

TEST_F(HapticFeedbackTest, SwitchedOffOrWithoutBackEndNothingPlays) {
    Compose(Options(0.0, 5));
    int started = 0;
    auto counted = system->hapticFeedbackEvents->OnVibrationStart().Subscribe([&] { ++started; });
    // Off wins even over a request that ignores the blocker, and no start event is raised for it:
    // the count of one below belongs to the request made after switching on again.
    settings->on = false;
    system->hapticFeedback->StartHapticFeedback(Type::Heavy, true);
    EXPECT_TRUE(Vibrations().empty());
    settings->on = true;
    system->hapticFeedback->StartHapticFeedback(Type::Heavy, true);
    EXPECT_EQ(started, 1);

    // Assembled by hand from its parts, with no Thrumbles composer to attach a back end. Such an
    // object has to report the device as unsupported and accept requests quietly.
    HapticFeedback bare(
        settings,
        std::make_shared<HapticFeedbackBlocker>(settings, std::make_shared<HapticFeedbackOptionsGetter>(),
                                                std::make_shared<HapticFeedbackTimer>()),
        std::make_shared<HapticFeedbackTypeClamper>(std::make_shared<Device>("Android"),
                                                    std::make_shared<HapticFeedbackOptionsGetter>()));
    EXPECT_FALSE(bare.IsDeviceSupported());
    bare.StartHapticFeedback(Type::Light, true); // nothing to play on, nothing fails
}

TEST_F(HapticFeedbackTest, SequencesAreFoundByIdOverEveryDatabase) {
    Compose(Options(0.0, 5));
    // The databases are written after Compose and are still found, so they are read at lookup and
    // not when the system is built.
    root.Write("HapticFeedbackSequencesDatabase/A.json",
               R"({"hapticFeedbackSequences": [{"Id": "Light", "steps": [{"hapticFeedbackType": 0}]}]})");
    root.Write("HapticFeedbackSequencesDatabase/B.json",
               R"({"hapticFeedbackSequences": [{"Id": "Double", "steps": [{"hapticFeedbackType": 2},
                   {"isDelayEntry": true, "delay": 0.2}, {"hapticFeedbackType": 1}]}]})");
    // "Double" is in the second database, so the search has to go past the first. The 0.1 s start
    // delay and the 0.2 s pause end at 0.3 s, well within the ten frames, or 0.5 s, stepped next.
    system->hapticFeedbackSequencesPlayer->Play("Double", 0.1f);
    Frames(10);
    EXPECT_EQ(Vibrations(), Effects({Type::Heavy, Type::Medium}));
    try {
        // The lookup happens inside Play, so the exception reaches the caller at once and not on a
        // later frame.
        system->hapticFeedbackSequencesPlayer->Play("Nope", 0.0f);
        FAIL() << "an unknown id throws";
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "[HapticFeedbackSequencesDatabase] Entry with id Nope not found.");
    }
}

TEST_F(HapticFeedbackTest, ADuplicateIdFailsTheFirstLookupAndKeepsWhatCameBefore) {
    // The ids are read in the order Tap, Light, Light, After. The second Light stops the reading,
    // so Tap is already indexed and After is not.
    root.Write("HapticFeedbackSequencesDatabase/A.json",
               R"({"hapticFeedbackSequences": [{"Id": "Tap", "steps": []}, {"Id": "Light", "steps": []}]})");
    root.Write(
        "HapticFeedbackSequencesDatabase/B.json",
        R"({"hapticFeedbackSequences": [{"Id": "Light", "steps": []}, {"Id": "After", "steps": []}]})");
    HapticFeedbackSequencesDatabaseGetter getter;
    try {
        // Tap exists and is not the duplicate, yet the lookup throws, because the first call
        // indexes all the databases before it answers.
        getter.Get("Tap");
        FAIL() << "the duplicate throws";
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "[HapticFeedbackSequencesDatabase] Found duplicated id entry: Light");
    }
    // A second lookup does not read the databases again but answers from what was indexed before
    // the failure. After comes behind the duplicate and therefore counts as unknown.
    EXPECT_EQ(getter.Get("Tap")->Id, "Tap");
    EXPECT_THROW(getter.Get("After"), System::KeyNotFoundException);
}

TEST(HapticFeedbackAssetsTest, BadDataIsLeftOutWithAnErrorAndMissingOptionsAreDefaults) {
    TestSupport::LogCapture logs;
    TestSupport::ResourceRoot root;
    // One entry has no id and another is the number 7, and neither becomes a sequence. "Ok"
    // survives but loses its type 9 and its negative delay, which leaves a single step of type 3,
    // or Error.
    root.Write(
        "HapticFeedbackSequencesDatabase/Bad.json",
        R"({"hapticFeedbackSequences": [{"steps": []}, {"Id": "Ok", "steps": [{"hapticFeedbackType": 9},
                   {"isDelayEntry": true, "delay": -1}, {"hapticFeedbackType": 3}]}, 7]})");
    root.Write("HapticFeedbackSequencesDatabase/Broken.json", "{");
    HapticFeedbackSequencesDatabaseGetter getter;
    auto ok = getter.Get("Ok");
    ASSERT_EQ(ok->Count(), 1);
    EXPECT_EQ(ok->Get(0)->hapticFeedbackType, Type::Error);
    // A lower bound, so further log lines do not break the test.
    EXPECT_GE(logs.Lines().size(), 4u);
    // No options asset was written under this root, so the getter has to fall back to the values
    // of a default-constructed object.
    HapticFeedbackOptionsGetter options;
    EXPECT_FLOAT_EQ(options.Get()->DelayBetweenVibrations(),
                    HapticFeedbackOptions().DelayBetweenVibrations());
}

// Adds a count of waveform calls, the kind that Vibrations leaves out. The console commands are
// static and take no system, so each test composes one before using those that play.
class HapticFeedbackConsoleTest : public HapticFeedbackTest {
protected:
    std::size_t Waveforms() const {
        std::size_t count = 0;
        for (const auto& call : backEnd->Vibrator()->Calls())
            count += call.kind == "waveform" ? 1 : 0;
        return count;
    }
};

TEST_F(HapticFeedbackConsoleTest, TheLoopDelayHasAFloorAndTheLoopPlaysThroughTheBlocker) {
    Compose(Options(0.3, 5));
    // Zero and negative delays are both raised to 0.0001, so the loop keeps a positive pause
    // between its vibrations.
    for (float asked : {0.0f, -2.0f}) {
        HapticFeedbackConsoleCommands::SetLoopedDelay(asked);
        EXPECT_FLOAT_EQ(HapticFeedbackConsoleCommands::LoopDelay(), 0.0001f) << asked;
    }
    HapticFeedbackConsoleCommands::SetLoopedDelay(0.1f);
    HapticFeedbackConsoleCommands::SetLoopedHapticType(Type::Heavy);
    TestSupport::LogCapture logs;
    HapticFeedbackConsoleCommands::StartVibrationLoop();
    EXPECT_TRUE(logs.Logged("Starting vibration sequence(20) of type Heavy with a 0.1 delay.]"));
    // Three seconds of frames, more than the two seconds that twenty vibrations 0.1 s apart take,
    // so the loop has finished when they are counted.
    Frames(60);
    // Twenty vibrations 0.1 s apart, with 0.3 s between those that may play: about one in three.
    const auto played = Vibrations();
    // Two seconds divided by the 0.3 s block give between six and seven vibrations. The range of 5
    // to 8 leaves room for the 0.05 s steps, which round the moments at which the loop and the
    // block move on.
    EXPECT_GE(played.size(), 5u);
    EXPECT_LE(played.size(), 8u);
    EXPECT_EQ(played.front(), Effects({Type::Heavy}).front());
}

TEST_F(HapticFeedbackConsoleTest, TheTestCurvePlaysWhenItsAssetIsThereAndSwitchingLogsTheState) {
    Compose(Options(0.0, 5));
    TestSupport::LogCapture logs;
    // Without the asset the command logs the problem and returns. It neither throws nor sends an
    // empty waveform.
    HapticFeedbackConsoleCommands::PlayTestCurve();
    EXPECT_TRUE(logs.Logged("Unable to load TestCurve asset"));
    EXPECT_EQ(Waveforms(), 0u);
    // Three lists of equal length describe the curve point by point: the second point is at 0.1 s
    // with intensity 1 and sharpness 0.5. Writing the asset now also shows that the failed attempt
    // above is not remembered.
    root.Write("HapticFeedback/TestCurve.json", R"({"times": [0, 0.1, 0.2], "intensities": [0.2, 1, 0],
        "sharpnesses": [0.5, 0.5, 0.5]})");
    HapticFeedbackConsoleCommands::PlayTestCurve();
    EXPECT_EQ(Waveforms(), 1u);

    // The commands change the very settings object the fixture passed to the system, which is why
    // the flag can be checked directly.
    HapticFeedbackConsoleCommands::TurnOff();
    EXPECT_FALSE(settings->on);
    HapticFeedbackConsoleCommands::TurnOn();
    EXPECT_TRUE(logs.Logged("HapticFeedback system is [Disabled]"));
    EXPECT_TRUE(logs.Logged("HapticFeedback system is [Enabled]"));
    HapticFeedbackConsoleCommands::IsDeviceSupported();
    EXPECT_TRUE(logs.Logged("IsDeviceSupported: [true]"));
    // An unknown id is not swallowed by the console command; the lookup's exception passes through
    // to the caller.
    EXPECT_THROW(HapticFeedbackConsoleCommands::Play("NoSuchSequence"), System::Exception);
}

} // namespace HapticFeedbackTest
