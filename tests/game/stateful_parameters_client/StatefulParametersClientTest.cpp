#include "game/stateful_parameters_client/StatefulParametersClient.h"

#include <gtest/gtest.h>

namespace StatefulParametersClientTest {

namespace {

using namespace Client::StatefulParametersClient;

class CountedLives final : public ILivesCount {
public:
    std::int32_t GetLivesCount() override { return count; }
    std::int32_t count = 0;
};

TEST(StatefulParametersClientTest, EachEventReadsTheContextAndTheLivesInForce) {
    auto lives = std::make_shared<CountedLives>();
    StatefulParametersClientSystemComposer composer(lives);
    struct Event {
        std::int32_t livesBefore;
        std::int32_t userLives;
    };
    // An event with no lives left, then one after a refill, then one after a life is lost.
    const Event events[] = {{0, 0}, {5, 5}, {4, 4}};
    for (const Event& e : events) {
        lives->count = e.livesBefore;
        EXPECT_EQ(composer.analyticsContextProvider->GetContext(), "main");
        EXPECT_EQ(composer.livesAmountProvider->GetLivesAmount(), e.userLives);
    }
}

} // namespace

} // namespace StatefulParametersClientTest
