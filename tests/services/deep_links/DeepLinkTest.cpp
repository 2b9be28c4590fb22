/*
 * Checks how a link's query is split into parameters and how a link is read from the command line,
 * each with a table of inputs and expected results.
 */
#include "services/deep_links/DeepLink.h"

#include "platform/engine/loop/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace DeepLinkTest {

using KorvaneModules::DeepLinks::CommandLineDeepLinkRetriever;
using KorvaneModules::DeepLinks::DeepLink;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Copies the parameters in iteration order, so that a case compares names, values and order in one
// check.
Parameters Of(const DeepLink& link) {
    Parameters out;
    for (const auto& [name, value] : link.GetParameters())
        out.emplace_back(name, value);
    return out;
}

TEST(DeepLink, ReadsQueryParametersAsWritten) {
    struct Case {
        const char* url;
        bool absolute;
        Parameters parameters;
    };
    // A value runs from the first equals sign, so a=1=2 gives 1=2. A name without one is dropped,
    // the first of two equal names wins, escapes stay encoded and the fragment is cut off. A link
    // that is not absolute has no parameters.
    const Case cases[] = {
        {"brisevale://open?game=puzzle&x=1", true, {{"game", "puzzle"}, {"x", "1"}}},
        {"https://host/path?a=1=2&flag&b=", true, {{"a", "1=2"}, {"b", ""}}},
        {"app:x?game=first&game=second", true, {{"game", "first"}}},
        {"app:x?game=a%20b#frag=1", true, {{"game", "a%20b"}}},
        {"app:x", true, {}},
        {"relative/path?game=a", false, {}},
        {"?game=a", false, {}},
        {"1app:x?game=a", false, {}},
        {"app: x?game=a", false, {}},
        {"app:", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const DeepLink link(c.url);
        EXPECT_EQ(link.IsAbsolute(), c.absolute) << c.url;
        EXPECT_EQ(Of(link), c.parameters) << c.url;
    }
}

TEST(CommandLineDeepLinkRetriever, ReadsTheDeepLinkOption) {
    struct Case {
        std::vector<std::string> args;
        std::string url;
    };
    const Case cases[] = {
        {{"--headless", "--deep-link", "app:x?game=a"}, "app:x?game=a"},
        {{"--deep-link=app:y"}, "app:y"},
        {{"--deep-link"}, ""},
        {{"--frames", "3"}, ""},
        {{}, ""},
    };
    // One retriever serves every case, so it must follow the current arguments and not keep an
    // earlier answer.
    CommandLineDeepLinkRetriever retriever;
    for (const auto& c : cases) {
        Engine::Application::SetCommandLineArgs(c.args);
        EXPECT_EQ(retriever.GetUrl(), c.url);
        EXPECT_EQ(retriever.HasDeepLink(), !c.url.empty());
    }
}

} // namespace DeepLinkTest
