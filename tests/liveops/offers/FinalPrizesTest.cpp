/*
 * Checks which final prize an offer gets and which textures are fetched for it. Selection is
 * driven by the prizes known and unlocked, the stored shown counts and the configured limit.
 * Texture loading runs against a fake URL cache, with captured log messages telling a quiet miss
 * from a refused URL or a bad image. The last test joins both parts: the selected prize, or the
 * lack of one, decides which creative URLs become prerequisites.
 */
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace FinalPrizesTest {

namespace {

using namespace OffersTesting;

class FinalPrizesTest : public OffersFixture {
protected:
    static int NotHttps(const TestSupport::LogCapture& log) {
        int count = 0;
        for (const auto& m : log.Messages(TestSupport::LogCapture::Level::Error))
            if (m.find("not HTTPS") != std::string::npos) ++count;
        return count;
    }
    // Each character of the pool becomes one prize with that letter as its identifier, in pool
    // order. The selector is built anew on each call, so only the fixture's stored state carries
    // over from one pick to the next.
    std::optional<std::string> Pick(const std::string& pool,
                                    const std::string& templateName = "ThreeOffersPlusPrize") {
        auto metaData = std::make_shared<OfferMetaData>();
        metaData->Overview->OfferTemplate = templateName;
        auto& prizesList = *metaData->Template->Prize->FinalPrizes;
        for (char id : pool) {
            FinalPrize prize;
            prize.Identifier = std::string(1, id);
            prizesList.push_back(prize);
        }
        FinalPrizeSelector selector(prizes, config, Offers().customDataRetriever, templates);
        const auto picked = selector.Select(*metaData);
        return picked ? picked->Identifier : std::nullopt;
    }
    // Counts map to letters by position: {2, 1, 0} records A shown twice, B once and C not at all.
    // The new list replaces the earlier one.
    void Shown(std::vector<std::int32_t> counts) {
        std::vector<PrizeShown> shown;
        for (std::size_t i = 0; i < counts.size(); ++i)
            shown.push_back({std::string(1, static_cast<char>('A' + i)), counts[i]});
        TypeData()->PrizesShown = shown;
    }
};

TEST_F(FinalPrizesTest, PoolsRotateUnderTheShownLimit) {
    prizes->known = {"A", "B", "C"};
    offersConfig->MaxPrizeShownCount = 2;
    struct Case {
        std::vector<std::int32_t> shown;
        std::optional<std::string> picked;
    };
    // The least shown prize wins and the earlier one breaks a tie, so {1, 0, 0} gives B and {1, 1,
    // 1} gives A. At {2, 2, 2} each prize has reached the limit of 2 and nothing is left.
    for (const Case& c :
         std::vector<Case>{{{1, 0, 0}, "B"}, {{1, 1, 1}, "A"}, {{2, 2, 2}, std::nullopt}, {{2, 1, 0}, "C"}}) {
        Shown(c.shown);
        EXPECT_EQ(Pick("ABC"), c.picked) << c.shown[0] << c.shown[1] << c.shown[2];
    }
    Shown({0, 0});
    // A and B tie at 0, so A would win by order; being unlocked is what moves the choice to B.
    prizes->unlocked = {"A"};
    EXPECT_EQ(Pick("AB"), "B");
    // A single prize is taken even when unlocked; an unknown one is not.
    EXPECT_EQ(Pick("A"), "A");
    EXPECT_EQ(Pick("Z"), std::nullopt);
    // No final prize on the template, or no limit: nothing.
    EXPECT_EQ(Pick("ABC", "ThreeOffers"), std::nullopt);
    offersConfig->MaxPrizeShownCount = 0;
    EXPECT_EQ(Pick("BC"), std::nullopt);
}

TEST_F(FinalPrizesTest, TexturesComeOnlyFromHttpsAndWholeImages) {
    urlCache->sizes = {{"https://cdn.example/ok.png", 64}, {"https://cdn.example/tiny.png", 1}};
    TestSupport::LogCapture log;
    EXPECT_NE(Offers().textureFromUrlLoader->LoadTextureFromUrl("https://cdn.example/ok.png"), nullptr);
    EXPECT_EQ(Offers().textureFromUrlLoader->LoadTextureFromUrl("https://cdn.example/missing.png"), nullptr);
    // A missing image is a quiet null. This check has to come before the tiny image, whose error
    // stays in the same capture.
    EXPECT_FALSE(log.Count(TestSupport::LogCapture::Level::Error) > 0);
    EXPECT_EQ(Offers().textureFromUrlLoader->LoadTextureFromUrl("https://cdn.example/tiny.png"), nullptr);
    EXPECT_TRUE(log.Count(TestSupport::LogCapture::Level::Error) > 0);
    for (const char* url :
         {"http://cdn.example/ok.png", "file:///etc/passwd", "https:///nohost", "", "https://"})
        EXPECT_FALSE(IsFetchableTextureUrl(url)) << url;
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsFetchableTextureUrl("HTTPS://cdn.example/a.png"));
}

TEST_F(FinalPrizesTest, OfferTexturesFollowThePrizeOrTheNoPrizeCreatives) {
    // bg.png is left out of the cache. For the prized offer its URL must not appear among the
    // prerequisites at all, as the prize's own creatives take the place of the "noPrize" ones.
    prizes->known = {"chest"};
    urlCache->sizes = {{"https://cdn.example/prize.png", 8}, {"https://cdn.example/button.png", 8}};
    ListOffer(
        "prized",
        Meta(
            "OneOfferPlusPrize", {Tier("a", 2)},
            R"("template": {"noPrize": {"textureURL": "https://cdn.example/bg.png"}, "prize": {"finalPrizes": [{"identifier": "chest", "templateTextureURL": "https://cdn.example/prize.png", "buttonTextureURL": ""}]}})"),
        clock->now - 10, clock->now + 3600);
    ListOffer(
        "plain",
        OneCoinTier(
            R"("template": {"noPrize": {"textureURL": "http://cdn.example/bg.png", "buttonTextureURL": "https://cdn.example/button.png"}})"),
        clock->now - 10, clock->now + 3600);
    TestSupport::LogCapture log;
    const auto prereqs = Offers().prerequisitesProvider->GetAllPrerequisites();
    std::vector<std::string> ids;
    for (const auto& p : prereqs)
        ids.push_back(p->GetIdentifier());
    // The prize's template image only (its button URL is empty); the plain offer's HTTP URL refused once.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"https://cdn.example/prize.png", "https://cdn.example/button.png"}));
    EXPECT_EQ(NotHttps(log), 1);
    // A second pass meets the same HTTP URL again, but the count stays at 1, so a refusal is
    // logged once and not on every listing.
    Offers().prerequisitesProvider->GetAllPrerequisites();
    EXPECT_EQ(NotHttps(log), 1);

    // Each offer has one usable image, on opposite sides: the prized one lacks a button URL, and
    // the plain one has its main texture refused for using HTTP.
    EXPECT_NE(Offer("prized")->LoadTexture(), nullptr);
    EXPECT_EQ(Offer("prized")->LoadButtonTexture(), nullptr);
    EXPECT_NE(Offer("plain")->LoadButtonTexture(), nullptr);
    EXPECT_EQ(Offer("plain")->LoadTexture(), nullptr);
}

} // namespace

} // namespace FinalPrizesTest
