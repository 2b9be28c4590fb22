// The feature-list answer of the development back end: lists from its clock, the client's running
// and ended ids honoured, and a schedule that reads back from the state file.
#include "backend/service/FeatureSchedule.h"

#include "backend/service/BackendState.h"
#include "core/json/JsonText.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/level_rush/game/LevelRushFeatureSide.h"
#include "tests/support/economy/RewardScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace FeatureScheduleTest {

namespace {

using Backend::ScheduledFeature;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

constexpr std::int64_t kNow = 1'700'000'000;

ScheduledFeature Feature(std::string id, std::int64_t startAt, std::int64_t endAt,
                         std::string type = "TestFeature", std::int32_t metaVersion = 1) {
    return ScheduledFeature{.id = std::move(id),
                            .type = std::move(type),
                            .name = "A feature",
                            .startAt = startAt,
                            .endAt = endAt,
                            .maxDuration = 3600,
                            .minDuration = 60,
                            .meta = Hashtable{{"title", Value("T")}},
                            .metaVersion = metaVersion};
}

Value Texts(std::vector<std::string> ids) {
    ArrayList list;
    for (auto& id : ids)
        list.push_back(Value(std::move(id)));
    return Value(std::move(list));
}

std::vector<std::string> IdsOf(const Hashtable& answer, const char* key) {
    std::vector<std::string> ids;
    for (const Value& entry : *answer.Find(key)->AsArray())
        ids.push_back(entry.AsString() ? *entry.AsString() : *entry.AsObject()->Find("id")->AsString());
    return ids;
}

TEST(FeatureScheduleTest, TheListsFollowTheClockAndTheClientsRunningAndEndedIds) {
    const std::vector<ScheduledFeature> schedule{
        Feature("live", kNow - 10, kNow + 100),
        Feature("starts-now", kNow, kNow + 100),
        Feature("soon", kNow + 1, kNow + 100),
        Feature("endless", kNow - 10, 0),
        Feature("over-running", kNow - 100, kNow),
        Feature("over-ended", kNow - 100, kNow - 1),
        Feature("over-unknown-to-client", kNow - 100, kNow - 1),
        Feature("ended-by-client", kNow - 10, kNow + 100),
        Feature("other-type", kNow - 10, kNow + 100, "NotBuilt"),
        Feature("newer-meta", kNow - 10, kNow + 100, "TestFeature", 2),
    };
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"TestFeature", Value(1)}})},
                         {"running", Texts({"live", "over-running", "gone-running"})},
                         {"ended", Texts({"over-ended", "ended-by-client", "gone-ended"})}};
    const Hashtable answer = Backend::FeatureListAnswer(schedule, kNow, body);
    EXPECT_EQ(IdsOf(answer, "available"), (std::vector<std::string>{"live", "starts-now", "endless"}));
    EXPECT_EQ(IdsOf(answer, "upcoming"), std::vector<std::string>{"soon"});
    EXPECT_EQ(IdsOf(answer, "unavailable"), std::vector<std::string>{"newer-meta"});
    EXPECT_EQ(IdsOf(answer, "unsupported"), std::vector<std::string>{"other-type"});
    // A live instance the client ended stays unlisted and is not ended for it: so it never comes
    // back as new.
    EXPECT_EQ(IdsOf(answer, "ended"), (std::vector<std::string>{"over-running", "over-ended", "gone-ended"}));
}

TEST(FeatureScheduleTest, ARecordCarriesEveryKeyOfTheClientsFeatureRecord) {
    const Hashtable answer = Backend::FeatureListAnswer(
        {Feature("live", kNow - 10, kNow + 100)}, kNow,
        Hashtable{{"acceptedVersions", Value(Hashtable{{"TestFeature", Value(1)}})}});
    EXPECT_EQ(
        JsonText::Write(*answer.Find("available")),
        R"([{"id":"live","type":"TestFeature","name":"A feature","startAt":1699999990,"endAt":1700000100,)"
        R"("maxDuration":3600,"minDuration":60,"meta":{"title":"T"},"metaVersion":1}])");
}

TEST(FeatureScheduleTest, TheSeedStartsEachInstanceWithinAMinuteWithItsOwnId) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(kNow, [&] { return "feature-" + std::to_string(++next); });
    ASSERT_FALSE(seed.empty());
    for (const ScheduledFeature& feature : seed) {
        EXPECT_GT(feature.startAt, kNow);
        EXPECT_LE(feature.startAt, kNow + 60);
        EXPECT_GT(feature.endAt, feature.startAt + feature.maxDuration);
    }
    EXPECT_EQ(seed.front().id, "feature-1");
    EXPECT_EQ(seed.front().type, "TestFeature");
}

TEST(FeatureScheduleTest, TheSeedHoldsTheFeatureTemplatesOnlyWhenAskedFor) {
    int next = 0;
    const auto nextId = [&] { return "f" + std::to_string(++next); };
    const auto plain = Backend::SeedFeatureSchedule(kNow, nextId);
    EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const ScheduledFeature& f) {
        return Backend::IsTemplateFeatureType(f.type);
    }));
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(),
                            [](const ScheduledFeature& f) { return f.type == "season-pass-2"; }));

    // Added later to a schedule that lacks them, once each however often it is asked.
    auto schedule = plain;
    Backend::AddTemplateFeatures(schedule, kNow, nextId);
    Backend::AddTemplateFeatures(schedule, kNow, nextId);
    EXPECT_EQ(schedule.size(), plain.size() + 3);
    EXPECT_EQ(std::count_if(schedule.begin(), schedule.end(),
                            [](const ScheduledFeature& f) { return Backend::IsTemplateFeatureType(f.type); }),
              3);
}

TEST(FeatureScheduleTest, TheSeedHoldsTheThreeFeatureTemplatesWithQualifiedEndRewards) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(
        kNow, [&] { return "f" + std::to_string(++next); }, /*templateFeatures=*/true);
    std::map<std::string, ScheduledFeature> byType;
    for (const ScheduledFeature& feature : seed)
        byType.emplace(feature.type, feature);
    ASSERT_EQ(byType.count("template-feature"), 1u);
    ASSERT_EQ(byType.count("template-mini-game-feature"), 1u);
    ASSERT_EQ(byType.count("template-progression-feature"), 1u);
    EXPECT_EQ(byType.at("template-feature").maxDuration, 600) << "ends ten minutes after it starts";
    for (const char* type :
         {"template-feature", "template-mini-game-feature", "template-progression-feature"}) {
        const ScheduledFeature& feature = byType.at(type);
        EXPECT_EQ(feature.metaVersion, 2) << type;
        const ArrayList* rewards = feature.meta.Find("EndRewards")->AsArray();
        ASSERT_NE(rewards, nullptr) << type;
        ASSERT_FALSE(rewards->empty());
        for (const Value& reward : *rewards) {
            const std::string id = *reward.AsObject()->Find("Id")->AsString();
            EXPECT_EQ(id.rfind("Inventory|", 0), 0u) << id;
            EXPECT_GT(*reward.AsObject()->Find("Amount")->AsFiniteNumber(), 0);
        }
    }
    // Offered as available once started, to a client that accepts version 2 of all three; one
    // that accepts version 1 only finds the progression template unavailable.
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"template-feature", Value(2)},
                                                              {"template-mini-game-feature", Value(2)},
                                                              {"template-progression-feature", Value(2)}})}};
    const Hashtable answer = Backend::FeatureListAnswer(seed, kNow + 60, body);
    EXPECT_EQ(IdsOf(answer, "available"), (std::vector<std::string>{"f2", "f3", "f4"}));
    const Hashtable older{{"acceptedVersions", Value(Hashtable{{"template-progression-feature", Value(1)}})}};
    EXPECT_EQ(IdsOf(Backend::FeatureListAnswer(seed, kNow + 60, older), "unavailable"),
              (std::vector<std::string>{"f4"}));
}

TEST(FeatureScheduleTest, TheScheduleReadsBackFromTheStateAndAnOlderStateHasNone) {
    Backend::BackendState state;
    std::string error;
    auto read = Backend::BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->features) << "not seeded yet";
    state.features = {Feature("a", kNow, kNow + 100), Feature("b", kNow - 5, 0, "Other", 3)};
    read = Backend::BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->features, state.features);
    state.features = std::vector<ScheduledFeature>{};
    read = Backend::BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(read && read->features);
    EXPECT_TRUE(read->features->empty()) << "an emptied schedule stays empty";
}

TEST(FeatureScheduleTest, AScheduledFeatureOfTheWrongShapeRefusesTheStateFile) {
    Backend::BackendState state;
    state.features = {Feature("a", kNow, kNow + 100)};
    Value root = *JsonText::Read(state.ToJson());
    Hashtable& feature = *(*root.AsObject()->Find("features")->AsArray())[0].AsObject();
    feature.Set("maxDuration", Value(3e9));
    std::string error;
    EXPECT_FALSE(Backend::BackendState::FromJson(JsonText::Write(root), error));
    EXPECT_NE(error.find("maxDuration"), std::string::npos) << error;
}

} // namespace

namespace {

std::vector<ScheduledFeature> OffersOf(const std::vector<ScheduledFeature>& schedule) {
    std::vector<ScheduledFeature> offers;
    for (const ScheduledFeature& feature : schedule)
        if (feature.type == "offer") offers.push_back(feature);
    return offers;
}

TEST(FeatureScheduleTest, OfferSeriesStartWithinAMinuteAndRepeatDaily) {
    int next = 0;
    const auto nextId = [&] { return "f" + std::to_string(++next); };
    auto schedule = Backend::SeedFeatureSchedule(kNow, nextId);
    const auto first = OffersOf(schedule);
    ASSERT_EQ(first.size(), 4u);
    std::vector<std::int32_t> versions;
    for (const ScheduledFeature& offer : first) {
        EXPECT_GT(offer.startAt, kNow);
        EXPECT_LE(offer.startAt, kNow + 60);
        EXPECT_EQ(offer.endAt, offer.startAt + 24 * 60 * 60);
        versions.push_back(offer.metaVersion);
    }
    EXPECT_EQ(versions, (std::vector<std::int32_t>{1, 3, 3, 3}))
        << "the coin offer's first day exercises the upgrade";
    // Version 1 names bare items; the days after name them with their domain.
    const auto rewardOf = [](const ScheduledFeature& offer) {
        const Value& tier = offer.meta.Find("offers")->AsArray()->front();
        return *tier.AsObject()->Find("reward")->AsArray()->front().AsObject()->Find("Type")->AsString();
    };
    EXPECT_EQ(rewardOf(first[0]), "Life");

    // Listing again the same day adds nothing; a day on, one more of each, at version 3.
    Backend::ExtendDailyOffers(schedule, first[0].startAt, kNow + 600, nextId);
    EXPECT_EQ(OffersOf(schedule).size(), 4u);
    Backend::ExtendDailyOffers(schedule, first[0].startAt, first[0].startAt + 24 * 60 * 60 + 5, nextId);
    Backend::ExtendDailyOffers(schedule, first[0].startAt, first[0].startAt + 24 * 60 * 60 + 9, nextId);
    const auto twoDays = OffersOf(schedule);
    ASSERT_EQ(twoDays.size(), 8u);
    for (std::size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(twoDays[i].metaVersion, 3);
        EXPECT_EQ(twoDays[i].startAt, twoDays[i - 4].startAt + 24 * 60 * 60);
        EXPECT_EQ(twoDays[i].name, twoDays[i - 4].name);
        EXPECT_NE(twoDays[i].id, twoDays[i - 4].id);
    }
    EXPECT_EQ(rewardOf(twoDays[4]), "Inventory|Life");
    // A client that accepts offers at version 3 finds the day's four available.
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"offer", Value(3)}})}};
    const Hashtable answer = Backend::FeatureListAnswer(schedule, first[0].startAt + 24 * 60 * 60 + 10, body);
    EXPECT_EQ(answer.Find("available")->AsArray()->size(), 4u);
}

TEST(FeatureScheduleTest, TheThreeTierOfferHasEachPriceTypeAndBuyAll) {
    int next = 0;
    const auto offers =
        OffersOf(Backend::SeedFeatureSchedule(kNow, [&] { return "f" + std::to_string(++next); }));
    ASSERT_EQ(offers.size(), 4u);
    const Hashtable& tiers = offers[1].meta;
    EXPECT_EQ(*tiers.Find("overview")->AsObject()->Find("offerTemplate")->AsString(), "ThreeOffers");
    std::vector<double> types;
    for (const Value& tier : *tiers.Find("offers")->AsArray())
        types.push_back(*tier.AsObject()->Find("offerType")->AsFiniteNumber());
    EXPECT_EQ(types, (std::vector<double>{2, 1, 0}));
    EXPECT_EQ(*tiers.Find("purchaseAllConfig")->AsObject()->Find("enabled"), Value(true));
    // Empty texture URLs: the placeholder art shows.
    EXPECT_EQ(*tiers.Find("template")->AsObject()->Find("noPrize")->AsObject()->Find("textureURL"),
              Value(""));
    EXPECT_EQ(*offers[2].meta.Find("LastChance")->AsObject()->Find("LastChanceAvailable"), Value(true));
    // The moves offer is for the out-of-moves screen alone, and none of its tiers is free: buying
    // it plays on.
    const Hashtable& moves = offers[3].meta;
    const ArrayList& locations = *moves.Find("template")->AsObject()->Find("locations")->AsArray();
    ASSERT_EQ(locations.size(), 1u);
    EXPECT_EQ(*locations[0].AsObject()->Find("_type_")->AsString(), "OutOfMovesLocationCustomSettings");
    for (const Value& tier : *moves.Find("offers")->AsArray())
        EXPECT_NE(*tier.AsObject()->Find("offerType")->AsFiniteNumber(), 2)
            << "a free tier plays on for nothing";
}

TEST(FeatureScheduleTest, TheSeedHoldsAWeekOfSeasonPassWithTenStagesAtMetaVersionFour) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(kNow, [&] { return "f" + std::to_string(++next); });
    const auto season = std::find_if(seed.begin(), seed.end(),
                                     [](const ScheduledFeature& f) { return f.type == "season-pass-2"; });
    ASSERT_NE(season, seed.end());
    EXPECT_EQ(season->metaVersion, 4);
    EXPECT_LE(season->startAt, kNow + 60);
    EXPECT_GE(season->endAt - season->startAt, 7 * 24 * 60 * 60);
    const Hashtable* stages = season->meta.Find("ss")->AsObject();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(*stages->Find("_type_")->AsString(), "SeasonPassClientStagesSetups");
    const ArrayList* list = stages->Find("ss")->AsArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 10u);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Hashtable& stage = *(*list)[i].AsObject();
        EXPECT_EQ(*stage.Find("sn")->AsFiniteNumber(), static_cast<double>(i)) << "numbered in order from 0";
        EXPECT_EQ(*stage.Find("rp")->AsFiniteNumber(), i == 0 ? 0.0 : 3.0) << "reached from the first point";
        EXPECT_FALSE(stage.Find("fr")->AsArray()->empty()) << "a free reward at every stage";
    }
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"season-pass-2", Value(4)}})}};
    const auto available = IdsOf(Backend::FeatureListAnswer(seed, kNow + 60, body), "available");
    EXPECT_NE(std::find(available.begin(), available.end(), season->id), available.end());
}

} // namespace

namespace {

TEST(FeatureScheduleTest, TheSeedHoldsALevelRushOfFiveTiersAtTheClientsMetaVersion) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(kNow, [&] { return "f" + std::to_string(++next); });
    const auto rush = std::find_if(seed.begin(), seed.end(),
                                   [](const ScheduledFeature& f) { return f.type == "level-rush-2"; });
    ASSERT_NE(rush, seed.end());
    EXPECT_EQ(rush->metaVersion, Client::LevelRush::LevelRushFeatureHandler::CurrentMetaDataVersion);
    EXPECT_LE(rush->startAt, kNow + 60) << "within a minute of the first start";
    EXPECT_EQ(rush->meta.Find("tg"), nullptr) << "no theme: the default bundle";
    EXPECT_EQ(*rush->meta.Find("apt")->AsFiniteNumber(), 3);
    const ArrayList& tiers = *rush->meta.Find("Tiers")->AsArray();
    ASSERT_EQ(tiers.size(), 5u);
    double lastLevels = 0;
    for (const Value& tier : tiers) {
        const Hashtable& t = *tier.AsObject();
        EXPECT_EQ(*t.Find("_type_")->AsString(), "LevelRushTier");
        EXPECT_EQ(*t.Find("vs")->AsObject()->Find("_type_")->AsString(), "LevelRushClientTierVisualSettings");
        const double levels = *t.Find("numberOfLevels")->AsFiniteNumber();
        EXPECT_GT(levels, lastLevels) << "each tier asks for more";
        lastLevels = levels;
        for (const Value& reward : *t.Find("rewardsPackage")->AsObject()->Find("reward")->AsArray())
            EXPECT_EQ(reward.AsObject()->Find("Type")->AsString()->rfind("Inventory|", 0), 0u);
    }
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"level-rush-2", Value(6)}})}};
    EXPECT_EQ(IdsOf(Backend::FeatureListAnswer(seed, kNow + 60, body), "available"),
              std::vector<std::string>{rush->id});
}

} // namespace

namespace {

TEST(FeatureScheduleTest, TheSeedHoldsABattleRoyaleTheRunCanBePlayedFrom) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(kNow, [&] { return "f" + std::to_string(++next); });
    const auto royale = std::find_if(seed.begin(), seed.end(),
                                     [](const ScheduledFeature& f) { return f.type == "battle-royale"; });
    ASSERT_NE(royale, seed.end());
    EXPECT_EQ(royale->metaVersion, 3);
    EXPECT_LE(royale->startAt, kNow + 60) << "within a minute of the first start";
    EXPECT_GE(royale->endAt - royale->startAt, 2 * 24 * 60 * 60) << "runs for some days";

    const Hashtable& meta = royale->meta;
    const double levels = *meta.Find("progressRequiredForCompletion")->AsFiniteNumber();
    const double players = *meta.Find("startingNumberOfPlayers")->AsFiniteNumber();
    EXPECT_GT(levels, 0);
    const ArrayList& items = *meta.Find("rewards")->AsObject()->Find("items")->AsArray();
    ASSERT_FALSE(items.empty()) << "a feature without rewards is no data on the client";
    for (const Value& item : items) {
        EXPECT_EQ(item.AsObject()->Find("id")->AsString()->rfind("Inventory|", 0), 0u);
        EXPECT_GT(*item.AsObject()->Find("amount")->AsFiniteNumber(), 0);
    }
    const Hashtable& settings = *meta.Find("precalculatedSettings")->AsObject();
    for (const Value& candidate : *settings.Find("finalPlayersAmount")->AsArray()) {
        const double left = *candidate.AsObject()->Find("amountOfPlayers")->AsFiniteNumber();
        EXPECT_GE(left, 1);
        EXPECT_LT(left, players) << "the field must shrink over a run";
    }
    // The client matches lower-cased difficulties; a capitalised one would never weigh in.
    for (const Value& entry : *settings.Find("levelTypeEliminationWeights")->AsArray()) {
        const std::string type = *entry.AsObject()->Find("levelType")->AsString();
        EXPECT_TRUE(type == "normal" || type == "hard" || type == "superhard") << type;
        const Hashtable& range = *entry.AsObject()->Find("weightRange")->AsObject();
        EXPECT_LE(*range.Find("minWeight")->AsFiniteNumber(), *range.Find("maxWeight")->AsFiniteNumber());
    }
    EXPECT_EQ(settings.Find("progressEliminationWeightMultipliers")
                  ->AsObject()
                  ->Find("weightMultipliers")
                  ->AsArray()
                  ->size(),
              static_cast<std::size_t>(levels))
        << "one multiplier per level of a run";
    EXPECT_EQ(*meta.Find("customSettings")->AsObject()->Find("_type_")->AsString(),
              "BattleRoyaleCustomSettings");

    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"battle-royale", Value(3)}})}};
    EXPECT_EQ(IdsOf(Backend::FeatureListAnswer(seed, kNow + 60, body), "available"),
              std::vector<std::string>{royale->id});
}

} // namespace

TEST(FeatureScheduleTest, TheSeedHoldsOneEndOfContentLeagueWithQualifiedRewardsAndShippedBots) {
    int next = 0;
    const auto seed = Backend::SeedFeatureSchedule(kNow, [&] { return "f" + std::to_string(++next); });
    const ScheduledFeature* league = nullptr;
    for (const ScheduledFeature& feature : seed)
        if (feature.type == "eoc-tournament") {
            ASSERT_EQ(league, nullptr) << "one instance only";
            league = &feature;
        }
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->metaVersion, 4) << "the client's current version: no upgrade runs";
    EXPECT_GT(*league->meta.Find("LateEntryHours")->AsFiniteNumber(), 0);
    for (const char* key : {"RankRewards", "RankRewardsLateEntry"}) {
        const ArrayList* bands = league->meta.Find(key)->AsArray();
        ASSERT_NE(bands, nullptr) << key;
        ASSERT_FALSE(bands->empty()) << key;
        double previousHigh = 0;
        for (const Value& band : *bands) {
            const Hashtable& b = *band.AsObject();
            EXPECT_EQ(*b.Find("MinimumRank")->AsFiniteNumber(), previousHigh + 1) << key << ": bands meet";
            previousHigh = *b.Find("MaximumRank")->AsFiniteNumber();
            for (const Value& reward : *b.Find("Rewards")->AsArray())
                EXPECT_EQ(reward.AsObject()->Find("id")->AsString()->rfind("Inventory|", 0), 0u) << key;
        }
    }
    const ArrayList* bots = league->meta.Find("bd")->AsArray();
    ASSERT_NE(bots, nullptr);
    ASSERT_FALSE(bots->empty());
    const Hashtable body{{"acceptedVersions", Value(Hashtable{{"eoc-tournament", Value(4)}})}};
    const auto available = IdsOf(Backend::FeatureListAnswer(seed, kNow + 60, body), "available");
    EXPECT_NE(std::find(available.begin(), available.end(), league->id), available.end());
}

namespace {

// The items a value pays: "Domain|Item" texts, and the bare "Type" of a reward entry (the version-1
// form of the coin offer).
void CollectPaidItems(const Value& value, std::set<std::string>& items) {
    if (const std::string* text = value.AsString()) {
        const std::size_t bar = text->find('|');
        if (bar != std::string::npos && bar > 0 && bar + 1 < text->size() &&
            text->find(' ') == std::string::npos)
            items.insert(*text);
        return;
    }
    if (const ArrayList* list = value.AsArray()) {
        for (const Value& element : *list)
            CollectPaidItems(element, items);
        return;
    }
    if (const Hashtable* table = value.AsObject()) {
        const Value* type = table->Find("Type");
        if (type != nullptr && type->AsString() != nullptr && table->Find("Amount") != nullptr)
            items.insert(*type->AsString());
        for (const auto& [name, field] : *table)
            CollectPaidItems(field, items);
    }
}

} // namespace

// What the back end's features and offers pay is an item the game can show: each has a player's
// name in the display table, so no reward view shows an id.
TEST(FeatureScheduleTest, EveryItemTheScheduleOffersIsOneTheGameNames) {
    TestSupport::GameResources resources;
    int next = 0;
    auto schedule = Backend::SeedFeatureSchedule(kNow, [&] { return "feature-" + std::to_string(++next); });
    Backend::ExtendDailyOffers(schedule, kNow, kNow, [&] { return "offer-" + std::to_string(++next); });
    std::set<std::string> items;
    for (const ScheduledFeature& feature : schedule)
        CollectPaidItems(Value(feature.meta), items);
    EXPECT_TRUE(items.contains("Inventory|Coin"));
    for (const std::string& item : items)
        EXPECT_FALSE(Client::InventoryItems::ItemDisplayName(item).empty()) << item << " has no name to show";
}

} // namespace FeatureScheduleTest
