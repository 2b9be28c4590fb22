/*
 * Checks that the desktop version of the Java bridge is as strict as a device: unknown names,
 * wrong result types and disposed objects throw AndroidJavaException instead of yielding a
 * default. Classes are looked up by name in ClassRegistry, which a test can override and reset.
 */
#include "platform/android/AndroidJava.h"

#include "platform/android/DesktopDevice.h"

#include <gtest/gtest.h>

namespace AndroidJavaTest {

namespace {

using namespace Android;

class AndroidJavaTest : public ::testing::Test {
protected:
};

TEST_F(AndroidJavaTest, UnknownClassesMethodsAndFieldsFailAsOnTheDevice) {
    EXPECT_THROW(AndroidJavaClass("com.example.Missing"), AndroidJavaException);
    EXPECT_THROW(AndroidJavaClass::NewObject("com.example.Missing"), AndroidJavaException);
    AndroidJavaClass version("android.os.Build$VERSION");
    EXPECT_THROW(version.GetStatic<std::int32_t>("RELEASE_CODENAME"), AndroidJavaException);
    EXPECT_THROW(version.CallStatic("nothing"), AndroidJavaException);
    // The class and the object are real here, so the failures below come from the missing member
    // and not from the lookup of the class.
    JavaObject point = AndroidJavaClass::NewObject("android.graphics.Point");
    EXPECT_THROW(point->Call("move"), AndroidJavaException);
    EXPECT_THROW(point->Get<std::int32_t>("z"), AndroidJavaException);
    // A result of another type than asked for is a failure, not a silent conversion.
    EXPECT_THROW(point->Get<std::string>("x"), AndroidJavaException);
}

TEST_F(AndroidJavaTest, ADisposedObjectRefusesFurtherUse) {
    JavaObject point = AndroidJavaClass::NewObject("android.graphics.Point");
    point->Dispose();
    EXPECT_THROW(point->Get<std::int32_t>("x"), AndroidJavaException);
}

TEST_F(AndroidJavaTest, RegisteredClassesReplaceDesktopOnesUntilReset) {
    // The new entry hides the desktop class of the same name, so SDK_INT reads 21 until Reset
    // brings back the one that answers with the device's apiLevel.
    ClassRegistry::Register("android.os.Build$VERSION",
                            {.StaticFields = {{"SDK_INT", []() -> JavaValue { return std::int32_t{21}; }}}});
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT"), 21);
    ClassRegistry::Reset();
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT"),
              DesktopDevice::Current().apiLevel);
}

TEST_F(AndroidJavaTest, WideningReadsAreAllowed) {
    JavaObject info = AndroidJavaClass::NewObject("android.app.ActivityManager$MemoryInfo");
    // Stored as 32 bits and read as 64, the 7 survives unchanged; reading a number as a string, as
    // tested above, throws.
    info->SetField("availMem", std::int32_t{7});
    EXPECT_EQ(info->Get<std::int64_t>("availMem"), 7);
}

} // namespace

} // namespace AndroidJavaTest
