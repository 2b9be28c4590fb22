/*
 * Checks that a settings provider counts as dirty from the moment its content differs from what
 * was last saved until it is marked saved. A state is handed to RecalculateState under a provider
 * name, IsDirty then answers for that name, and MarkSaved accepts the current content as the
 * stored one. The table concentrates on pairs that a careless flattening to text would confuse.
 */
#include "services/user_settings/DirtyTracking.h"

#include "core/json/JsonText.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace DirtyTrackingTest {

namespace {

using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// Dereferences the result of the parse directly, so the text has to be valid JSON.
Value Json(const char* text) {
    return *JsonText::Read(text);
}

TEST(DirtyTrackingTest, ProvidersAreDirtyWhenNewOrWhenTheirContentChanges) {
    struct Case {
        const char* before;
        const char* after;
        bool dirty;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[1,2]})", R"({"a":1,"b":[1,2]})", false},
        {R"({"a":1})", R"({"a":2})", true},
        {R"({"a":5})", R"({"a":"5"})", true},             // a number turned into text
        {R"({"a":1})", R"({"b":1})", true},               // a renamed key, the same value
        {R"({"d":{"x":1}})", R"({"d":{"y":1}})", true},   // a dictionary's key changed
        {R"({"a":[]})", R"({"a":{}})", true},             // empty list and empty object
        {R"({"a":[1,2]})", R"({"a":[2,1]})", true},       // list order
        {R"({"a":[[1],[]]})", R"({"a":[[],[1]]})", true}, // the same leaves in other lists
        {R"({"a":null})", R"({})", true},
        {R"({"a":true})", R"({"a":"True"})", true},
        {R"({"a":"x|y"})", R"({"a":"x","b":"y"})", true}, // a separator inside a text
    };
    for (const Case& c : cases) {
        // A new tracker for each case, because the first expectation needs a name it has not seen.
        Korvane::DirtyTrackingUsingMd5 tracking(std::make_shared<Korvane::PersistableStateAsString>());
        tracking.RecalculateState("p", Json(c.before));
        EXPECT_TRUE(tracking.IsDirty("p")) << "never seen before: " << c.before;
        tracking.MarkSaved("p");
        tracking.RecalculateState("p", Json(c.after));
        EXPECT_EQ(tracking.IsDirty("p"), c.dirty) << c.before << " -> " << c.after;
        // Computing the same content a second time must not clear the mark; that is left to
        // MarkSaved. Otherwise a change could be forgotten before it was written.
        tracking.RecalculateState("p", Json(c.after));
        EXPECT_EQ(tracking.IsDirty("p"), c.dirty) << "not saved yet: " << c.after;
        tracking.MarkSaved("p");
        tracking.RecalculateState("p", Json(c.after));
        EXPECT_FALSE(tracking.IsDirty("p")) << "unchanged since it was saved: " << c.after;
    }
}

// Checksums are kept per name. Both providers hold the same content, yet saving "a" must leave "b"
// dirty, and asking about a name that was never calculated throws.
TEST(DirtyTrackingTest, EachProviderKeepsItsOwnChecksumAndAnUnknownNameIsAnError) {
    Korvane::DirtyTrackingUsingMd5 tracking(std::make_shared<Korvane::PersistableStateAsString>());
    tracking.RecalculateState("a", Json(R"({"v":1})"));
    tracking.RecalculateState("b", Json(R"({"v":1})"));
    EXPECT_TRUE(tracking.IsDirty("b")) << "the same content under another name is new";
    tracking.MarkSaved("a");
    tracking.RecalculateState("a", Json(R"({"v":1})"));
    EXPECT_FALSE(tracking.IsDirty("a"));
    EXPECT_TRUE(tracking.IsDirty("b")) << "marking one saved leaves the other";
    EXPECT_THROW(tracking.IsDirty("c"), System::KeyNotFoundException);
}

} // namespace

} // namespace DirtyTrackingTest
