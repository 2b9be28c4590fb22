/*
 * Makes the schedule of timed features and answers which of them a client may run.
 * SeedFeatureSchedule builds the first list relative to `now` and calls AddTemplateFeatures and
 * ExtendDailyOffers for their share; these two also work on a list that already has entries,
 * skipping what it holds. Each new entry draws its id from the caller's nextId, and its `meta` is
 * a JSON table shaped for that feature type and metaVersion. FeatureListAnswer changes nothing: it
 * sorts the schedule into five lists by the clock and by what the request body says. Times and
 * durations are in seconds.
 */
#include "backend/service/FeatureSchedule.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// 86,400 seconds. The type is 64 bits wide, so sums with `now` stay in 64 bits, and durations such
// as 3 * kDay (259,200) are cast down explicitly.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Reads a list of ids from a request body, which may hold anything: a missing member or one that
// is not a list gives an empty set, and entries that are not texts are skipped. Duplicates fall
// together, so an id sent twice is answered once.
std::set<std::string> Ids(const Hashtable& body, std::string_view key) {
    std::set<std::string> ids;
    const Value* list = body.Find(key);
    if (list && list->AsArray())
        for (const Value& id : *list->AsArray())
            if (id.AsString()) ids.insert(*id.AsString());
    return ids;
}

} // namespace

// One form for two readers: the saved state, from which FeatureOf in BackendState.cpp reads these
// same names, and the lists FeatureListAnswer sends. Renaming a member touches both, and states
// already saved would no longer load.
Hashtable ScheduledFeature::ToJson() const {
    return Hashtable{{"id", Value(id)},
                     {"type", Value(type)},
                     {"name", Value(name)},
                     {"startAt", Value(startAt)},
                     {"endAt", Value(endAt)},
                     {"maxDuration", Value(maxDuration)},
                     {"minDuration", Value(minDuration)},
                     {"meta", Value(meta)},
                     {"metaVersion", Value(metaVersion)}};
}

namespace {

// Must name the same types that AddTemplateFeatures schedules. A type added there but not here
// would not be recognised by IsTemplateFeatureType.
constexpr const char* kTemplateTypes[] = {"template-feature", "template-mini-game-feature",
                                          "template-progression-feature"};

} // namespace

// Compares the characters, not the pointers, since one side is a std::string. The match is exact,
// case included.
bool IsTemplateFeatureType(const std::string& type) {
    return std::find(std::begin(kTemplateTypes), std::end(kTemplateTypes), type) != std::end(kTemplateTypes);
}

// Adds each template type the schedule does not hold yet, so a second call adds nothing. A type
// counts as held even when its window is long over, so an ended template is not scheduled again
// while its entry stays in the list. nextId is called just for the entries added.
void AddTemplateFeatures(std::vector<ScheduledFeature>& schedule, std::int64_t now,
                         const std::function<std::string()>& nextId) {
    // Collected once, before anything is added. That is enough because the three types below
    // differ, so adding one cannot settle the question for another.
    std::set<std::string> held;
    for (const ScheduledFeature& feature : schedule)
        held.insert(feature.type);
    // The three feature templates (meta data version 2: "Domain|Item" reward ids). The template
    // feature's instances last ten minutes, so its end rewards are seen within a session; the
    // progression template's unlock level is the client's to check.
    const auto endRewards = [](std::int32_t coins, const char* booster) {
        // Two rewards: the given number of coins and one booster, whose name gets the domain in
        // front, so "BoosterShuffle" becomes "Inventory|BoosterShuffle".
        return Hashtable{
            {"EndRewards",
             Value(ArrayList{Hashtable{{"Id", Value("Inventory|Coin")}, {"Amount", Value(coins)}},
                             Hashtable{{"Id", Value(std::string("Inventory|") + booster)},
                                       {"Amount", Value(std::int32_t{1})}}})}};
    };
    // The window is an hour, far longer than one instance. With `now` at 1000 it opens at 1020 and
    // closes at 4620, while maxDuration is 600.
    if (!held.contains("template-feature"))
        schedule.push_back(ScheduledFeature{.id = nextId(),
                                            .type = "template-feature",
                                            .name = "Template feature",
                                            .startAt = now + 20,
                                            .endAt = now + 20 + 60 * 60,
                                            .maxDuration = 10 * 60,
                                            .minDuration = 60,
                                            .meta = endRewards(150, "BoosterClearRow"),
                                            .metaVersion = 2});
    // A window of seven days, with at most three days for an instance and at least an hour.
    if (!held.contains("template-mini-game-feature"))
        schedule.push_back(ScheduledFeature{.id = nextId(),
                                            .type = "template-mini-game-feature",
                                            .name = "Template mini-game",
                                            .startAt = now + 25,
                                            .endAt = now + 25 + 7 * kDay,
                                            .maxDuration = static_cast<std::int32_t>(3 * kDay),
                                            .minDuration = 60 * 60,
                                            .meta = endRewards(300, "BoosterShuffle"),
                                            .metaVersion = 2});
    // Opens at now + 15, before the two above although it is added after them: the schedule is in
    // the order of adding, not of start times.
    if (!held.contains("template-progression-feature"))
        schedule.push_back(ScheduledFeature{.id = nextId(),
                                            .type = "template-progression-feature",
                                            .name = "Template progression feature",
                                            .startAt = now + 15,
                                            .endAt = now + 15 + 7 * kDay,
                                            .maxDuration = static_cast<std::int32_t>(3 * kDay),
                                            .minDuration = 60 * 60,
                                            .meta = endRewards(200, "BoosterClearColumn"),
                                            .metaVersion = 2});
}

// Builds a new list and leaves storing it to the caller. Ids are drawn in the order of the entries
// below, so moving one changes which id each gets. Start times are spread from now + 10 (the team
// collection) to now + 50 (the battle royale), so nothing has begun at the moment of seeding but
// everything has within a minute.
std::vector<ScheduledFeature>
SeedFeatureSchedule(std::int64_t now, const std::function<std::string()>& nextId, bool templateFeatures) {
    std::vector<ScheduledFeature> schedule;
    // The framework's own test type: a week long, with a title and a reward in its meta data.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "TestFeature",
        .name = "Test feature",
        .startAt = now + 30,
        .endAt = now + 30 + 7 * kDay,
        .maxDuration = static_cast<std::int32_t>(3 * kDay),
        .minDuration = 60 * 60,
        .meta = Hashtable{{"title", Value("Test feature")}, {"rewardCoins", Value(std::int32_t{100})}},
        .metaVersion = 1});
    // None of the template types is in the list yet, so this adds all three or, without the flag,
    // none.
    if (templateFeatures) AddTemplateFeatures(schedule, now, nextId);
    // A season pass of ten stages (meta data version 4), a week long from within its first minute:
    // every stage three points on from the last, coins free and a booster premium, with a vault.
    ArrayList seasonStages;
    // Coins grow by 25 a stage: 25 at stage 0, 50 at stage 1, up to 250 at stage 9. "rp" is the
    // step from the stage before, not a running total: 0 for the first and 3 for the other nine,
    // 27 in sum.
    for (std::int32_t stage = 0; stage < 10; ++stage) {
        const auto item = [](const char* id, std::int32_t amount) {
            return Value(Hashtable{{"Id", Value(std::string("Inventory|") + id)}, {"Amount", Value(amount)}});
        };
        seasonStages.push_back(Value(Hashtable{{"sn", Value(stage)},
                                               {"rp", Value(std::int32_t{stage == 0 ? 0 : 3})},
                                               {"fr", Value(ArrayList{item("Coin", 25 * (stage + 1))})},
                                               {"pr", Value(ArrayList{item("BoosterClearRow", 1)})}}));
    }
    // The window is an hour longer than maxDuration, 608,400 seconds against 604,800, so seven
    // full days fit in it from any start within its first hour. `seasonStages` is moved into the
    // meta data here and must not be read afterwards.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "season-pass-2",
        .name = "Season pass",
        .startAt = now + 45,
        .endAt = now + 45 + 7 * kDay + 60 * 60,
        .maxDuration = static_cast<std::int32_t>(7 * kDay),
        .minDuration = 60 * 60,
        .meta = Hashtable{{"ss", Value(Hashtable{{"_type_", Value("SeasonPassClientStagesSetups")},
                                                 {"ve", Value(true)},
                                                 {"ss", Value(std::move(seasonStages))}})},
                          {"ps", Value(Hashtable{
                                     {"_type_", Value("SeasonPassClientPurchaseSetups")},
                                     {"ps", Value(ArrayList{Hashtable{{"pi", Value("season_pass_premium")},
                                                                      {"sp", Value(std::int32_t{0})}}})}})},
                          {"dn", Value("Season Pass")}},
        .metaVersion = 4});
    // A level climb against the server: three tiers of our own, four days of it; its joins are
    // bucketed by tier and level group and its competitors climb as the hours go by.
    const auto tier = [](std::int32_t index, std::int32_t levels, std::int32_t firstPrize) {
        // One span of ranks, both ends included, and the coins paid for it. The reward sits in a
        // list inside "RewardsPackage", a different shape from the `band` of the league further
        // down, so the two helpers cannot stand in for each other.
        const auto range = [](std::int32_t low, std::int32_t high, std::int32_t coins) {
            return Value(Hashtable{
                {"MinimumRank", Value(low)},
                {"MaximumRank", Value(high)},
                {"RewardsPackage",
                 Value(Hashtable{{"items", Value(ArrayList{Hashtable{{"id", Value("Inventory|Coin")},
                                                                     {"amount", Value(coins)}}})}})}});
        };
        // First place gets the whole prize, second and third half of it by integer division: 150
        // gives 75, 300 gives 150, 600 gives 300. An odd prize would round the half down.
        return Value(Hashtable{
            {"Tier", Value(index)},
            {"LevelsInTier", Value(levels)},
            {"RewardSetsInTier",
             Value(ArrayList{Hashtable{
                 {"RewardSet", Value("Climb")},
                 {"RankRewards", Value(ArrayList{range(1, 1, firstPrize), range(2, 3, firstPrize / 2)})}}})},
            {"bd", Value(ArrayList{})}});
    };
    // Tiers are numbered from 0 and ask for 3, 5 and 8 levels. "NumberOfWinners" is 3 because the
    // spans in `tier` pay ranks 1 to 3; change the two together.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "level-climb-tournament",
        .name = "Level climb",
        .startAt = now + 35,
        .endAt = now + 35 + 4 * kDay,
        .maxDuration = static_cast<std::int32_t>(3 * kDay),
        .minDuration = 60 * 60,
        .meta = Hashtable{{"Tiers", Value(ArrayList{tier(0, 3, 150), tier(1, 5, 300), tier(2, 8, 600)})},
                          {"ParticipationRewards", Value(ArrayList{})},
                          {"NumberOfWinners", Value(std::int32_t{3})},
                          {"LocalMode", Value(false)}},
        .metaVersion = 11});
    // The team event: its standings are kept per team (see Tournaments), a week of it from within its
    // first minute. Three tiers of three milestones (a team's tier picks its list), chests of coins
    // and boosters, and rank rewards for the team's best three collectors.
    const auto items = [](std::vector<std::pair<const char*, std::int32_t>> list) {
        // Wraps id and amount pairs into one "Reward" table. The ids come with their domain
        // already, since this list mixes "Inventory|" and "Boosters|" names.
        ArrayList entries;
        for (const auto& [id, amount] : list)
            entries.push_back(Value(Hashtable{{"id", Value(id)}, {"amount", Value(amount)}}));
        return Value(Hashtable{{"Reward", Value(Hashtable{{"items", Value(std::move(entries))}})}});
    };
    // `scale` multiplies the points asked and the coins paid, but not the boosters. Tier 1 has its
    // milestones at 100, 250 and 500 points for 100, 150 and 300 coins; tier 3 at 300, 750 and
    // 1500 points for 300, 450 and 900 coins, with the same one and two boosters.
    const auto collectionTier = [&](std::int32_t scale) {
        return Value(Hashtable{
            {"mr", Value(ArrayList{Value(Hashtable{{"rp", Value(100 * scale)},
                                                   {"r", items({{"Inventory|Coin", 100 * scale}})}}),
                                   Value(Hashtable{{"rp", Value(250 * scale)},
                                                   {"r", items({{"Inventory|Coin", 150 * scale},
                                                                {"Boosters|BoosterClearRow", 1}})}}),
                                   Value(Hashtable{{"rp", Value(500 * scale)},
                                                   {"r", items({{"Inventory|Coin", 300 * scale},
                                                                {"Boosters|BoosterShuffle", 2}})}})})}});
    };
    // "tmr" holds the tiers in the order of their scale, 1 to 3, and "lr" the coins by place: 500,
    // 300 and 150. Both are read by position, so the order of the entries matters. The window is
    // seven days, with three at most for an instance.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "team-collection",
        .name = "Team collection",
        .startAt = now + 10,
        .endAt = now + 10 + 7 * kDay,
        .maxDuration = static_cast<std::int32_t>(3 * kDay),
        .minDuration = 60 * 60,
        .meta = Hashtable{{"tmr", Value(ArrayList{collectionTier(1), collectionTier(2), collectionTier(3)})},
                          {"lr",
                           Value(ArrayList{items({{"Inventory|Coin", 500}}), items({{"Inventory|Coin", 300}}),
                                           items({{"Inventory|Coin", 150}})})}},
        .metaVersion = 1});
    // A level rush of five tiers, each instance three days long, at meta data version 6; the client checks
    // its unlock level. Each tier asks for more won levels and pays more, in a chest of its own look.
    const auto rushTier = [](std::int32_t levels, std::int32_t coins, const char* booster,
                             std::int32_t chest) {
        // The reward is a list of two, coins and one booster, under "Type" and "Amount", where the
        // team collection above writes "id" and "amount". Each type's meta data has its own
        // spelling, so a reward table cannot be copied from one feature to another unchanged.
        return Value(Hashtable{
            {"_type_", Value("LevelRushTier")},
            {"vs",
             Value(Hashtable{{"_type_", Value("LevelRushClientTierVisualSettings")}, {"cv", Value(chest)}})},
            {"numberOfLevels", Value(levels)},
            {"rewardsPackage",
             Value(Hashtable{
                 {"reward",
                  Value(ArrayList{Hashtable{{"Type", Value("Inventory|Coin")}, {"Amount", Value(coins)}},
                                  Hashtable{{"Type", Value(std::string("Inventory|") + booster)},
                                            {"Amount", Value(std::int32_t{1})}}})}})}});
    };
    // The window is four days and an instance lasts three at most, so a full one fits from any
    // start within the first day. Levels rise by one a tier, from 2 to 6, and coins from 50 to
    // 400.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "level-rush-2",
        .name = "Level rush",
        .startAt = now + 45,
        .endAt = now + 45 + 4 * kDay,
        .maxDuration = static_cast<std::int32_t>(3 * kDay),
        .minDuration = 60 * 60,
        .meta = Hashtable{{"apt", Value(std::int32_t{3})},
                          {"Tiers", Value(ArrayList{rushTier(2, 50, "BoosterPreLevel2", 0),
                                                    rushTier(3, 100, "BoosterPreLevel1", 1),
                                                    rushTier(4, 150, "BoosterClearRow", 1),
                                                    rushTier(5, 250, "BoosterShuffle", 2),
                                                    rushTier(6, 400, "BoosterClearColumn", 3)})}},
        .metaVersion = 6});
    // A battle royale, four days of it from within its first minute (meta data version 3): seven
    // won levels in a row out of fifty players, the pot shared among those left. The run is played on
    // the device; harder levels (by lower-cased difficulty) knock out more of the field, the last
    // levels of a run most of all.
    const auto weights = [](const char* levelType, std::int32_t low, std::int32_t high) {
        // The spans given below do not overlap: 8 to 12 for normal levels, 14 to 18 for hard and
        // 20 to 26 for superhard. So the lowest weight of a harder level is still above the
        // highest of an easier one.
        return Value(Hashtable{
            {"levelType", Value(levelType)},
            {"weightRange", Value(Hashtable{{"minWeight", Value(low)}, {"maxWeight", Value(high)}})}});
    };
    // A possible number of players left at the end, with its weight. Below, 3 and 4 players carry
    // weight 2, while 2 and 5 carry weight 1.
    const auto finalPlayers = [](std::int32_t players, std::int32_t weight) {
        return Value(Hashtable{{"amountOfPlayers", Value(players)}, {"weight", Value(weight)}});
    };
    // "weightMultipliers" has seven entries, 1, 1, 1, 2, 2, 3, 3, one for each of the seven wins
    // in "progressRequiredForCompletion". Changing the length of a run means changing the list as
    // well. The cooldown is 600 seconds, and the 5000 coins are the whole pot, not a share.
    schedule.push_back(
        ScheduledFeature{
            .id = nextId(),
            .type = "battle-royale",
            .name = "Battle royale",
            .startAt = now + 50,
            .endAt = now + 50 + 4 * kDay,
            .maxDuration = static_cast<std::int32_t>(3 * kDay),
            .minDuration = 60 * 60,
            .meta = Hashtable{{"progressRequiredForCompletion", Value(std::int32_t{7})},
                              {"startingNumberOfPlayers", Value(std::int32_t{50})},
                              {"cooldownTimerEnabled", Value(true)},
                              {"cooldownTimeDuration", Value(std::int32_t{10 * 60})},
                              {"rewards",
                               Value(Hashtable{{"items", Value(ArrayList{Hashtable{
                                                             {"id", Value("Inventory|Coin")},
                                                             {"amount", Value(std::int32_t{5000})}}})}})},
                              {"precalculatedSettings",
                               Value(Hashtable{
                                   {"finalPlayersAmount",
                                    Value(ArrayList{finalPlayers(2, 1), finalPlayers(3, 2),
                                                    finalPlayers(4, 2), finalPlayers(5, 1)})},
                                   {"levelTypeEliminationWeights",
                                    Value(ArrayList{weights("normal", 8, 12), weights("hard", 14, 18),
                                                    weights("superhard", 20, 26)})},
                                   {"progressEliminationWeightMultipliers",
                                    Value(Hashtable{{"weightMultipliers",
                                                     Value(ArrayList{Value(std::int32_t{1}),
                                                                     Value(std::int32_t{1}),
                                                                     Value(std::int32_t{1}),
                                                                     Value(std::int32_t{2}),
                                                                     Value(std::int32_t{2}),
                                                                     Value(std::int32_t{3}),
                                                                     Value(std::int32_t{3})})}})}})},
                              {"customSettings", Value(Hashtable{
                                                     {"_type_", Value("BattleRoyaleCustomSettings")},
                                                     {"d", Value("")}})}},
            .metaVersion = 3});
    // The first start lies 40 seconds ahead, so each of the four offer series gets its first day
    // and no more. Later calls must pass this same first start, not one worked out anew from their
    // own `now`, or they will not find these entries and will add the days again.
    ExtendDailyOffers(schedule, now + 40, now, nextId);
    // The end-of-content league for players past the last main level, three days of it at meta data
    // version 4; bots of the shipped models compete, and a late join pays a smaller prize.
    const auto band = [](std::int32_t low, std::int32_t high, std::int32_t coins) {
        // Ranks from `low` to `high`, both included. Here "Rewards" is the list itself, with no
        // table around it.
        return Value(Hashtable{{"MinimumRank", Value(low)},
                               {"MaximumRank", Value(high)},
                               {"Rewards", Value(ArrayList{Hashtable{{"id", Value("Inventory|Coin")},
                                                                     {"amount", Value(coins)}}})}});
    };
    // Ranks 1 to 10 are paid in either table. A late entry gets 100 coins for ranks 1 to 3 instead
    // of 500 or 250, and 50 for ranks 4 to 10 instead of 100. "LateEntryHours" is in hours, unlike
    // the durations of the entry itself.
    schedule.push_back(ScheduledFeature{
        .id = nextId(),
        .type = "eoc-tournament",
        .name = "EOC League",
        .startAt = now + 45,
        .endAt = now + 45 + 4 * kDay,
        .maxDuration = static_cast<std::int32_t>(3 * kDay),
        .minDuration = 60 * 60,
        .meta =
            Hashtable{{"lp", Value(std::int32_t{1})},
                      {"RankRewards", Value(ArrayList{band(1, 1, 500), band(2, 3, 250), band(4, 10, 100)})},
                      {"RankRewardsLateEntry", Value(ArrayList{band(1, 3, 100), band(4, 10, 50)})},
                      {"LateEntryHours", Value(std::int32_t{12})},
                      {"bd", Value(ArrayList{
                                 Hashtable{{"bmi", Value("steady")}, {"c", Value(std::int32_t{9})}},
                                 Hashtable{{"bmi", Value("eager")}, {"c", Value(std::int32_t{5})}}})}},
        .metaVersion = 4});
    return schedule;
}

namespace {

// `bare` leaves out the domain: Reward("Life", 3, true) names "Life", and without the flag it
// names "Inventory|Life".
Value Reward(const char* item, std::int32_t amount, bool bare = false) {
    return Value(
        Hashtable{{"Type", Value(std::string(bare ? "" : "Inventory|") + item)}, {"Amount", Value(amount)}});
}

// `title` is what the offer's card shows the player (a text the game translates).
Value Tier(const char* analyticsId, const char* title, std::int32_t type, const char* priceKey,
           const char* price, ArrayList rewards) {
    Hashtable tier{{"_type_", Value("OfferConfig")},
                   {"title", Value(title)},
                   {"analyticsId", Value(analyticsId)},
                   {"offerType", Value(type)}};
    // `priceKey` names the member that holds the price: "coinPrice" for a price in coins,
    // "iapIdentifier" for a store product. A free tier passes nullptr for both arguments, and then
    // `price` is not looked at and no price is written. Prices are texts, even in coins.
    if (priceKey) tier.Set(priceKey, Value(price));
    tier.Set("reward", Value(std::move(rewards)));
    return Value(std::move(tier));
}

// The part shared by the offers: which template draws the card, and the name and priority it goes
// by.
Hashtable Overview(const char* templateName, const char* analyticsId, const char* displayName,
                   std::int32_t priority) {
    return Hashtable{{"offerTemplate", Value(templateName)},
                     {"analyticsId", Value(analyticsId)},
                     {"notificationDisplayName", Value(displayName)},
                     {"priority", Value(priority)}};
}

enum class Shown { Home, HomeAndOutOfLives, OutOfMoves };

// Texture URLs are left empty, so the templates show their placeholder art. An offer shows on the
// home screen (popup, side button, shop), one with lives also on the out-of-lives screen; the
// moves offer only on the out-of-moves screen, where buying it plays on.
Hashtable NoTextures(Shown shown = Shown::Home) {
    // Home gives one location, HomeAndOutOfLives two with the home screen first, and OutOfMoves
    // just its own. The moves offer therefore stays off the home screen.
    ArrayList locations;
    if (shown != Shown::OutOfMoves)
        locations.push_back(Value(Hashtable{{"_type_", Value("HomeScreenLocationCustomSettings")}}));
    if (shown == Shown::HomeAndOutOfLives)
        locations.push_back(Value(Hashtable{{"_type_", Value("OutOfLivesLocationCustomSettings")}}));
    if (shown == Shown::OutOfMoves)
        locations.push_back(Value(Hashtable{{"_type_", Value("OutOfMovesLocationCustomSettings")}}));
    return Hashtable{
        {"noPrize", Value(Hashtable{{"textureURL", Value("")}, {"buttonTextureURL", Value("")}})},
        {"locations", Value(std::move(locations))}};
}

// One offer that comes back daily. `meta` is a plain function pointer, so the table of series can
// be constexpr and the meta data is built when an instance is added.
struct OfferSeries {
    // Also the key by which ExtendDailyOffers knows the days it has already scheduled. Renaming a
    // series makes its earlier days look missing, and they would be added a second time under the
    // new name.
    const char* name;
    Hashtable (*meta)(bool versionOne);
    // The first day's instance at meta data version 1.
    bool firstDayAtVersionOne;
};

// Three lives and one booster for 200 coins. `versionOne` changes nothing but the item names, and
// has to agree with the metaVersion the instance is given.
Hashtable CoinOffer(bool versionOne) {
    // Version 1 names its reward items without their domain.
    return Hashtable{{"overview", Value(Overview("OneOffer", "daily-coins", "Coin offer", 1))},
                     {"template", Value(NoTextures(Shown::HomeAndOutOfLives))},
                     {"offers", Value(ArrayList{Tier("coins", "Lives Pack", 1, "coinPrice", "200",
                                                     ArrayList{Reward("Life", 3, versionOne),
                                                               Reward("BoosterClearRow", 1, versionOne)})})},
                     {"purchaseCountConfig", Value(Hashtable{{"Amount", Value(std::int32_t{1})}})}};
}

// Shows the three ways a tier can be priced: type 2 is free, type 1 costs coins and type 0 is a
// store product. The parameter is unnamed because this series has one form; it is there to fit the
// pointer in OfferSeries.
Hashtable ThreeTierOffer(bool) {
    return Hashtable{
        {"overview", Value(Overview("ThreeOffers", "daily-tiers", "Triple offer", 2))},
        {"template", Value(NoTextures())},
        {"offers",
         Value(ArrayList{Tier("gift", "Free Gift", 2, nullptr, nullptr, ArrayList{Reward("Coin", 50)}),
                         Tier("coins", "Booster Pack", 1, "coinPrice", "300",
                              ArrayList{Reward("BoosterShuffle", 2), Reward("Life", 2)}),
                         Tier("store", "Mega Pack", 0, "iapIdentifier", "offer_triple",
                              ArrayList{Reward("Coin", 2000), Reward("BoosterClearColumn", 3)})})},
        {"purchaseCountConfig", Value(Hashtable{{"Amount", Value(std::int32_t{2})}})},
        {"purchaseAllConfig", Value(Hashtable{{"enabled", Value(true)},
                                              {"iapIdentifier", Value("offer_triple_all")},
                                              {"iapPriceBefore", Value("offer_triple_before")},
                                              {"priceReduction", Value("40")}})}};
}

// Out of moves, the pack is bought instead of the moves: its price is the first continue's, and
// the level goes on with the continue's moves. No tier is free, so no free gift plays on.
Hashtable MovesOffer(bool) {
    // One tier at 900 coins with a booster of each of two kinds. The pack itself lists no moves.
    return Hashtable{{"overview", Value(Overview("OneOffer", "daily-moves", "Moves offer", 1))},
                     {"template", Value(NoTextures(Shown::OutOfMoves))},
                     {"offers", Value(ArrayList{Tier("moves", "Play On Pack", 1, "coinPrice", "900",
                                                     ArrayList{Reward("BoosterClearRow", 1),
                                                               Reward("BoosterShuffle", 1)})})},
                     {"purchaseCountConfig", Value(Hashtable{{"Amount", Value(std::int32_t{3})}})}};
}

// A free tier of 100 coins. "LastChanceDuration" is 7,200 seconds, two hours of the offer's day.
Hashtable LastChanceOffer(bool) {
    return Hashtable{
        {"overview", Value(Overview("OneOffer", "daily-last-chance", "Last chance offer", 0))},
        {"template", Value(NoTextures())},
        {"offers", Value(ArrayList{Tier("free", "Last Chance Gift", 2, nullptr, nullptr,
                                        ArrayList{Reward("Coin", 100)})})},
        {"LastChance", Value(Hashtable{{"LastChanceAvailable", Value(true)},
                                       {"LastChanceDuration", Value(std::int32_t{2 * 60 * 60})}})}};
}

// Within one call a series gets its missing days before the next series begins, so the order here
// decides the order of ids. A row added later has no days in the schedule yet, so the next call
// gives it each day since the first start, past ones included.
constexpr OfferSeries kOfferSeries[] = {
    {"Daily coin offer", &CoinOffer, true},
    {"Daily three-tier offer", &ThreeTierOffer, false},
    {"Daily last-chance offer", &LastChanceOffer, false},
    {"Daily moves offer", &MovesOffer, false},
};

} // namespace

// Brings each series up to date: it goes through the days from the first to the current one and
// adds those the schedule lacks. Calling it again with the same `firstStart` on the same day adds
// nothing, and a call after several days without one fills the gap.
void ExtendDailyOffers(std::vector<ScheduledFeature>& schedule, std::int64_t firstStart, std::int64_t now,
                       const std::function<std::string()>& nextId) {
    // Every day that has begun; the first is scheduled before it begins.
    const std::int64_t lastDay = now < firstStart ? 0 : (now - firstStart) / kDay;
    // With `firstStart` at 100 and `now` at 216,100, the difference of 216,000 divided by kDay is
    // 2, so days 0, 1 and 2 are looked at. Before the first start the day is set to 0 outright,
    // because a `now` more than a day early would give a negative number and the loop would
    // schedule nothing.
    for (const OfferSeries& series : kOfferSeries)
        for (std::int64_t day = 0; day <= lastDay; ++day) {
            // Counted from the first start and not from `now`, so the same day gives the same
            // second on each call. The comparison below needs that, as it asks for an equal
            // startAt.
            const std::int64_t start = firstStart + day * kDay;
            // The type is compared as well as the name, so a feature of another type that happens
            // to share the name does not pass for an offer.
            const bool held = std::any_of(schedule.begin(), schedule.end(), [&](const ScheduledFeature& f) {
                return f.type == "offer" && f.name == series.name && f.startAt == start;
            });
            // Left before nextId is called, so a day already scheduled uses up no id.
            if (held) continue;
            // True for day 0 of the coin offer and for nothing else in the table. It picks both
            // the form of the meta data and the metaVersion below, which must agree, or a client
            // would read the item names in the wrong form.
            const bool versionOne = series.firstDayAtVersionOne && day == 0;
            // An instance ends at the second its successor starts, so a series runs on from day to
            // day without a gap.
            schedule.push_back(ScheduledFeature{.id = nextId(),
                                                .type = "offer",
                                                .name = series.name,
                                                .startAt = start,
                                                .endAt = start + kDay,
                                                .maxDuration = 0,
                                                .minDuration = 60,
                                                .meta = series.meta(versionOne),
                                                .metaVersion = versionOne ? 1 : 3});
        }
}

// Puts each feature into one list at most. The tests run in a fixed order: ended by the clock,
// ended by the client, type unknown to the client, meta data too new, not yet begun, and what is
// left is available. An earlier test wins, so a feature of an unknown type is unsupported even
// before its start.
Hashtable FeatureListAnswer(const std::vector<ScheduledFeature>& schedule, std::int64_t now,
                            const Hashtable& body) {
    const std::set<std::string> running = Ids(body, "running");
    const std::set<std::string> clientEnded = Ids(body, "ended");
    const Value* acceptedValue = body.Find("acceptedVersions");
    // Without an "acceptedVersions" object no type counts as known, and each feature still open
    // ends up in "unsupported".
    const Hashtable* accepted = acceptedValue ? acceptedValue->AsObject() : nullptr;

    ArrayList available, upcoming, unavailable, unsupported, ended;
    // Gathers each id of the schedule, ended ones too, so that the last loop can tell an id the
    // schedule has dropped from one already dealt with here.
    std::set<std::string> known;
    for (const ScheduledFeature& feature : schedule) {
        known.insert(feature.id);
        if (feature.HasEnded(now)) {
            // An ended feature is reported just to a client that named it. One that it named in
            // both lists is still reported once.
            if (running.count(feature.id) || clientEnded.count(feature.id))
                ended.push_back(Value(feature.id));
            continue;
        }
        // The client is done with this one while its window is still open. It goes into no list:
        // offering it again would start it anew, and calling it ended would be too early.
        if (clientEnded.count(feature.id)) continue;
        const Value* version = accepted ? accepted->Find(feature.type) : nullptr;
        // A version that is not a finite number counts as missing, like a type the client did not
        // name.
        const std::optional<double> acceptedVersion = version ? version->AsFiniteNumber() : std::nullopt;
        // With metaVersion 4, a client that accepts 3 gets the feature as unavailable, while one
        // that accepts 4 or 5 goes on to the test of the start time. A feature whose startAt
        // equals `now` has begun and is available.
        if (!acceptedVersion) {
            unsupported.push_back(Value(feature.ToJson()));
        } else if (feature.metaVersion > *acceptedVersion) {
            unavailable.push_back(Value(feature.ToJson()));
        } else if (feature.startAt > now) {
            upcoming.push_back(Value(feature.ToJson()));
        } else {
            available.push_back(Value(feature.ToJson()));
        }
    }
    // Ids the schedule no longer holds are over for good: the client may forget them.
    for (const std::string& id : clientEnded)
        if (!known.count(id)) ended.push_back(Value(id));
    // The five members are there even when empty. "ended" holds bare ids, the other four whole
    // features.
    return Hashtable{{"available", Value(std::move(available))},
                     {"upcoming", Value(std::move(upcoming))},
                     {"unavailable", Value(std::move(unavailable))},
                     {"unsupported", Value(std::move(unsupported))},
                     {"ended", Value(std::move(ended))}};
}

} // namespace Backend
