// The ads-off gift: found only when unclaimed under its exact name, and filtered from every list.
#include "social/user_support/service/AdsOffProcessor.h"

#include <gtest/gtest.h>

namespace AdsOffProcessorTest {

// Runs one processor over five messages, first searching the vector and then filtering that same
// vector in place. The search has to come first, since the filter leaves no ads-off gift to find.
// The claimed flag decides the search but not the filter, and name matching respects case in both.
TEST(AdsOffProcessorTest, FindsUnclaimedAdsOffExactlyAndFiltersEveryOne) {
    using KorvaneModules::UserSupport::Attachments::AdsOffProcessor;
    using KorvaneModules::UserSupport::Model::Attachment;
    using KorvaneModules::UserSupport::Model::Message;
    auto with = [](const char* id, std::vector<Attachment> attachments) {
        Message m;
        m.Id = id;
        m.Attachments = std::move(attachments);
        return m;
    };
    std::vector<Message> messages = {with("a", {{"AdsOff", 1, false}, {"Coin", 5, false}}),
                                     with("b", {{"adsoff", 1, false}}), with("c", {{"AdsOff", 1, true}}),
                                     with("d", {{"AdsOff", 1, false}, {"AdsOff", 1, true}})};
    messages.push_back(with("e", {}));
    // The helper sets a list even when given none, so only this reset makes the list absent
    // instead of empty.
    messages.back().Attachments.reset();
    AdsOffProcessor processor;
    const auto found = processor.FindMessagesWithUnclaimedAdsOff(messages);
    // "d" holds a claimed and an unclaimed gift, yet is found once.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Id, "a");
    EXPECT_EQ(found[1].Id, "d");

    processor.FilterAdsOff(messages);
    ASSERT_EQ(messages[0].Attachments->size(), 1u);
    EXPECT_EQ(messages[0].Attachments->at(0).Name, "Coin");
    EXPECT_EQ(messages[1].Attachments->size(), 1u); // "adsoff" is another name
    EXPECT_TRUE(messages[2].Attachments->empty());
    EXPECT_TRUE(messages[3].Attachments->empty());
    EXPECT_FALSE(messages[4].Attachments.has_value());
}

} // namespace AdsOffProcessorTest
