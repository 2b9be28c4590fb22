/*
 * Checks which addresses may leave the program and how they reach the outside opener. IsOpenable
 * judges an address, Spawn either refuses it or starts the opener and returns a process id, and
 * Application::OpenURL passes addresses to the callback that is set. Spawn takes the opener's
 * path, so a script or /bin/true stands in for a browser here.
 */
#include "platform/engine/backend/DesktopUrlOpener.h"

#include "platform/engine/loop/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace DesktopUrlOpenerTest {

using Engine::DesktopUrlOpener;

TEST(DesktopUrlOpenerTest, OnlyWebAddressesWithAHostAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme matches in either case, the host must not be empty and blanks are refused. Shell
    // characters such as $(id) pass, since no shell reads the address.
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"Http://example.org", true},
        {"https://example.org/?a=$(id);b", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"mailto:someone@example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\t", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopUrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

TEST(DesktopUrlOpenerTest, TheAddressReachesTheOpenerAsItsOneArgumentUntouchedByAShell) {
    TestSupport::TempFolder folder;
    // The script writes its argument count and first argument beside itself, found through $0, so
    // the result does not depend on the working directory.
    const std::filesystem::path opener = folder.Write(
        "opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.txt\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned);x=`id`&y=*";
    const auto pid = DesktopUrlOpener::Spawn(url, opener.string());
    ASSERT_TRUE(pid.has_value());
    int status = 0;
    // Waiting reaps the child and makes sure args.txt is complete before it is read.
    ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folder.Read("args.txt"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(DesktopUrlOpenerTest, ARefusedAddressStartsNothingAndSaysWhy) {
    TestSupport::LogCapture log;
    // An empty result means no process was started, so there is no child to wait for.
    EXPECT_FALSE(DesktopUrlOpener::Spawn("file:///etc/passwd", "/bin/true").has_value());
    EXPECT_TRUE(log.Contains("only http and https addresses are opened"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

// A store page (the rating's "rate us") is the desktop working as set up: said, not an error.
TEST(DesktopUrlOpenerTest, AStorePageIsNotOpenedAndIsNoError) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(DesktopUrlOpener::Spawn("market://details?id=game", "/bin/true").has_value());
    EXPECT_NE(log.Text().find("the desktop has no app store"), std::string::npos);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST(DesktopUrlOpenerTest, TheApplicationHandsEveryAddressToTheOpenerSet) {
    std::vector<std::string> opened;
    Engine::Application::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
    Engine::Application::OpenURL("https://example.org/a");
    // The callback refers to the local vector, so it must be removed before the test ends. OpenURL
    // still records addresses in openedURLs without it.
    Engine::Application::SetURLOpener(nullptr);
    Engine::Application::OpenURL("https://example.org/b");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(Engine::Application::openedURLs().back(), "https://example.org/b");
}

} // namespace DesktopUrlOpenerTest
