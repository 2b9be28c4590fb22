/*
 * Exercises a preference store whose keys are hashed and whose signed entries hold a value
 * followed by its signature. The base fixture opens the engine store in a temporary folder and
 * sets the secret; tests then write through the signed or plain calls and check the raw entry, the
 * file on disk or the captured log. The open store, the secret and the saver are all reached
 * through static calls, so a test that needs another secret first restarts the engine or lets a
 * Player end. A second fixture puts in a fake clock and drives the saver one step at a time.
 */
#include "core/signed_prefs/HmacHasher.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/PlayerPrefsFile.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace SignedPrefsTest {

namespace {

using KorvaneModules::KorvanePrefs::LocalStorageJSONObject;
using KorvaneModules::KorvanePrefs::PlayerPrefsSignedString;
using KorvaneModules::KorvanePrefs::PlayerPrefsUnsignedString;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

// Expected values below were computed with `openssl dgst -md5` and `openssl dgst -sha256 -hmac`.
constexpr const char* kSecret = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

class SignedPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(temp.Path());
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize(kSecret);
    }
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    // Reads beneath the signing layer, so the result still carries the signature, and nothing is
    // verified or deleted by looking.
    static std::string Raw(const std::string& name) {
        return Engine::PlayerPrefs::GetString(KorvanePlayerPrefs::HashName(name));
    }
    // Plants text under the hashed key without signing it, which is how the tests forge, shorten
    // or move entries.
    static void SetRaw(const std::string& name, const std::string& text) {
        Engine::PlayerPrefs::SetString(KorvanePlayerPrefs::HashName(name), text);
    }
    // As a fixture member the folder outlives TearDown, so the store is closed before its
    // directory goes.
    TempFolder temp;
};

// The two names differ only in letter case yet hash differently, so names are case-sensitive. The
// digests are written out because stored entries can only be found again while the hashing stays
// the same.
TEST_F(SignedPrefsTest, StoredKeysAreTheLowerCaseMd5OfTheName) {
    EXPECT_EQ(KorvanePlayerPrefs::HashName("ConfigurationPersistentConfiguration"),
              "6ac185f539dcbfb640c3a49d44e6e7ea");
    EXPECT_EQ(KorvanePlayerPrefs::HashName("configurationpersistentconfiguration"),
              "653093e54cd3a3ff97f154749d2935b1");
    // A domain-key object's name is domain and key joined without a separator.
    PlayerPrefsUnsignedString plain("Configuration", "PersistentConfiguration");
    plain.Save("x");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("6ac185f539dcbfb640c3a49d44e6e7ea"), "x");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("ConfigurationPersistentConfiguration"));
}

// One signing example. The signature covers the name as well as the value, so neither can be
// changed without computing the digits again.
struct Vector {
    const char* label;
    std::string name;
    std::string value;
    const char* signature;
};

// The string is 4100 bytes but 4098 UTF-16 units: 4095 for the letters, two for the pair, one for
// 'b'. A cut after 4096 units therefore falls between the two halves of the pair.
std::string CutPair() {
    return std::string(4095, 'a') + "\xF0\x9F\x98\x80" + "b";
} // U+1F600 at units 4096-4097

TEST_F(SignedPrefsTest, SignedEntriesMatchIndependentVectorsAndReadBack) {
    const Vector vectors[] = {
        {"ascii", "ApplicationLifeCycleBootSession", "{\"a\":1}",
         "dbdcd08e794640839623ce51aab9ae0dac76ed81df4b4f983a3310661b39fab9"},
        {"empty value", "EmptyName", "", "a50f338785e6b45861394b3a50dd5cfba30d4c5e6f7a044325708d3673a9811a"},
        {"non-ASCII", "NonAscii", "h\xC3\xA9llo \xE2\x82\xAC",
         "b9949426409c8dd95486b66c054b8de1066a4c0a9b1d44db343b8e6946f1c910"},
        // Signed as 4095 'a', EF BF BD, EF BF BD, 'b': not as the pair's own four bytes.
        {"surrogate pair cut by a piece boundary", "Pair", CutPair(),
         "861abd2d74d7390bbac9111d1699c9ed8351393c01d31a588436df196e8b5df7"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.label);
        KorvanePlayerPrefs::SetSignedString(v.name, v.value);
        // Value and signature are joined with no separator, so an empty value is stored as the 64
        // signature digits alone.
        EXPECT_EQ(Raw(v.name), v.value + v.signature);
        // The default differs from each value in the table, so an empty value that verifies can be
        // told from a read that fell back.
        EXPECT_EQ(KorvanePlayerPrefs::GetSignedString(v.name, "default"), v.value);
        EXPECT_TRUE(KorvanePlayerPrefs::HasKey(v.name));
    }
}

// Each half of the cut pair is encoded on its own and becomes EF BF BD, one at the end of the
// first piece and one at the start of the second.
TEST_F(SignedPrefsTest, PiecesCountUtf16CodeUnits) {
    const auto pieces = HmacHasher::Pieces(CutPair());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(4095, 'a') + "\xEF\xBF\xBD");
    EXPECT_EQ(pieces[1], "\xEF\xBF\xBD"
                         "b");
    // 4096 two-byte characters fill exactly one piece.
    std::string wide;
    // These 4097 characters take 8194 bytes. Counted in units they give pieces of 4096 and 1; a
    // limit of 4096 bytes would give three pieces.
    for (int i = 0; i < 4097; ++i)
        wide += "\xC3\xA9";
    const auto widePieces = HmacHasher::Pieces(wide);
    ASSERT_EQ(widePieces.size(), 2u);
    EXPECT_EQ(widePieces[1], "\xC3\xA9");
}

TEST_F(SignedPrefsTest, TamperedEntriesReadAsTheDefaultAndAreDeleted) {
    KorvanePlayerPrefs::SetSignedString("Source", "coins=10");
    const std::string good = Raw("Source");
    std::string upper = good;
    // The last 64 characters are the signature. Raising only these keeps the value intact and
    // shows that the comparison is case-sensitive.
    for (std::size_t i = upper.size() - 64; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(upper[i]));
    std::string editedValue = good;
    // Index 6 is the '1' of "coins=10", so the value becomes "coins=90" under its old signature.
    editedValue[6] = '9';
    std::string editedSignature = good;
    // Swaps the last digit for a different one that is still valid hex, so the entry is wrong in
    // content but not in form.
    editedSignature.back() = editedSignature.back() == '0' ? '1' : '0';
    // The copied entry is a correct one for "Source" and fails only because the name is part of
    // what is signed. The non-ASCII entry has 71 units, long enough to be checked rather than
    // passed over as too short.
    const struct {
        const char* label;
        std::string name;
        std::string stored;
    } cases[] = {
        {"edited value", "Target", editedValue},
        {"edited signature", "Target", editedSignature},
        {"upper-case signature digits", "Target", upper},
        {"copied from another name", "Target", good},
        {"non-ASCII where the signature belongs", "Target", std::string(70, 'x') + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetRaw(c.name, c.stored);
        // Created after the entry is planted and anew for each case, so it holds only what this
        // one read logs.
        TestSupport::LogCapture log;
        EXPECT_EQ(KorvanePlayerPrefs::GetSignedString(c.name, "default"), "default");
        // The failed read itself removed the entry; no delete was asked for here.
        EXPECT_FALSE(KorvanePlayerPrefs::HasKey(c.name));
        // The deletion leaves a trace, naming the entry and never its content.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, KorvaneModules::KorvaneLogging::Level::Warning);
        EXPECT_EQ(log.Lines()[0].category, "KorvanePrefs");
        EXPECT_THAT(log.Lines()[0].message, ::testing::HasSubstr("\"Target\""));
        EXPECT_THAT(log.Lines()[0].message, ::testing::Not(::testing::HasSubstr("coins")));
    }
    TestSupport::LogCapture log;
    // Rejecting the forged copies left the entry they were made from untouched, and a good read
    // logs nothing.
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Source", "default"), "coins=10");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SignedPrefsTest, EntriesShorterThanASignatureReadAsTheDefaultAndStay) {
    // One character less than a signature, so there is nothing to verify. Such an entry is left in
    // place, unlike one whose signature is wrong.
    SetRaw("Short", std::string(63, 'a'));
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Short", "default"), "default");
    EXPECT_TRUE(KorvanePlayerPrefs::HasKey("Short"));
    // 40 characters of two bytes each: 80 bytes but 40 code units, still too short.
    std::string wide;
    for (int i = 0; i < 40; ++i)
        wide += "\xC3\xA9";
    SetRaw("Wide", wide);
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Wide", "default"), "default");
    EXPECT_TRUE(KorvanePlayerPrefs::HasKey("Wide"));
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Absent", "default"), "default");
}

TEST_F(SignedPrefsTest, TheSecretIsSetOnceAndAnotherOneIsRefused) {
    // Repeating the secret already in force is allowed; only a different one is refused.
    EXPECT_NO_THROW(KorvanePlayerPrefs::Initialize(kSecret));
    EXPECT_THROW(KorvanePlayerPrefs::Initialize("another-secret"), System::InvalidOperationException);
    KorvanePlayerPrefs::SetSignedString("EmptyName", "");
    // Still the digits for the fixture's secret, so the refused call changed nothing.
    EXPECT_EQ(Raw("EmptyName"), "a50f338785e6b45861394b3a50dd5cfba30d4c5e6f7a044325708d3673a9811a");
    try {
        // A secret is already set here, yet the error is about the argument: emptiness is checked
        // before the clash with the earlier secret.
        KorvanePlayerPrefs::Initialize("");
        FAIL() << "an empty secret was accepted";
    } catch (const System::ArgumentException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Game secret cannot be null or empty"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("gameSecret"));
    }
}

TEST_F(SignedPrefsTest, SigningBeforeTheSecretIsSetFailsButShortReadsDoNot) {
    // A run that has opened its prefs but not set its secret yet.
    Engine::PlayerPrefs::Close();
    // Drops the secret that SetUp gave; the store is then opened again without one.
    TestSupport::RestartEngine();
    Engine::PlayerPrefs::Open(temp.Path());
    EXPECT_THROW(KorvanePlayerPrefs::SetSignedString("A", "v"), System::InvalidOperationException);
    // An absent or too short entry is answered with the default before the secret is needed.
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("A", "d"), "d");
    SetRaw("A", std::string(10, 'x'));
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("A", "d"), "d");
    // At 64 characters the entry could be an empty value with its signature, so it has to be
    // verified, and that needs the secret.
    SetRaw("A", std::string(64, 'x'));
    EXPECT_THROW(KorvanePlayerPrefs::GetSignedString("A", "d"), System::InvalidOperationException);
}

TEST_F(SignedPrefsTest, PlainValuesUseTheHashedKeyAndTheirDefaults) {
    EXPECT_FALSE(KorvanePlayerPrefs::GetBool("flag"));
    EXPECT_TRUE(KorvanePlayerPrefs::GetBool("flag", true));
    KorvanePlayerPrefs::SetBool("flag", true);
    // A bool is kept as an integer, with true as 1, under the same hashed key as other plain
    // values.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(KorvanePlayerPrefs::HashName("flag")), 1);
    KorvanePlayerPrefs::SetInt("n", 7);
    KorvanePlayerPrefs::SetFloat("f", 0.25f);
    EXPECT_EQ(KorvanePlayerPrefs::GetInt("n"), 7);
    EXPECT_EQ(KorvanePlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(KorvanePlayerPrefs::GetString("s"), "");
    KorvanePlayerPrefs::DeleteKey("n");
    // The default 3 comes back instead of the 7 stored earlier, so the key is really gone.
    EXPECT_EQ(KorvanePlayerPrefs::GetInt("n", 3), 3);
    EXPECT_FALSE(KorvanePlayerPrefs::SavePending()); // none of these asks for a save
}

TEST_F(SignedPrefsTest, ASignedObjectRemovesATamperedEntryOnLoad) {
    PlayerPrefsSignedString signedString("Domain", "Key");
    signedString.Save("value");
    // Without a saver the save reaches the disk at once.
    EXPECT_FALSE(KorvanePlayerPrefs::SavePending());
    // Searches the file's own text for the hashed key, so the check does not depend on what the
    // open store holds in memory.
    EXPECT_NE(
        ReadFile(temp.Path() / Engine::PlayerPrefs::FileName).find(KorvanePlayerPrefs::HashName("DomainKey")),
        std::string::npos);
    EXPECT_EQ(signedString.Load(), "value");
    // "other" is as long as "value", and substr(5) keeps the old signature, so the entry has the
    // right length and only fails verification.
    SetRaw("DomainKey", "other" + Raw("DomainKey").substr(5));
    // Exists looks only for the key and verifies nothing. It stays true for a tampered entry until
    // Load rejects and deletes it.
    EXPECT_TRUE(signedString.Exists());
    EXPECT_EQ(signedString.Load(), "");
    EXPECT_FALSE(signedString.Exists());
}

// The non-zero defaults let the test tell a freshly built record from a zeroed one.
struct Record {
    int count = 5;
    std::string label = "fresh";
};
// Gives each member its JSON name; count comes before label here, as in the text the test expects.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Record>& r) {
    r.Name("Tests.SignedPrefs.Record").Field("count", &Record::count).Field("label", &Record::label);
}

TEST_F(SignedPrefsTest, AJsonRecordLoadsAsAFreshRecordWhenNothingIsStored) {
    // The test and the record share this string object, so the JSON that the record writes can be
    // read back directly.
    auto text = std::make_shared<PlayerPrefsSignedString>("Tests", "Record");
    LocalStorageJSONObject<Record> record(text);
    const Record fresh = record.Load();
    EXPECT_EQ(fresh.count, 5);
    // Loading a fresh record does not store it.
    EXPECT_FALSE(record.Exists());

    record.Save(Record{9, "saved"});
    EXPECT_EQ(text->Load(), "{\"count\":9,\"label\":\"saved\"}");
    EXPECT_EQ(record.Load().label, "saved");
    record.Delete();
    EXPECT_FALSE(record.Exists());
}

// Runs the saver on a fake clock, so intervals pass without waiting. Each test calls Configure
// itself, because the base fixture sets up no saver.
class SaverTest : public SignedPrefsTest {
protected:
    void SetUp() override {
        SignedPrefsTest::SetUp();
        System::Clock::SetProcess(clock);
    }
    void TearDown() override {
        System::Clock::SetProcess(nullptr);
        SignedPrefsTest::TearDown();
    }
    // What a fresh process would read from disk.
    int OnDisk() {
        const auto decoded =
            Engine::PlayerPrefsFile::Decode(ReadFile(temp.Path() / Engine::PlayerPrefs::FileName));
        // Gives -1 when the file has no such key, so the tests use values from 0 up to keep the
        // two apart.
        const auto it = decoded.entries.find(KorvanePlayerPrefs::HashName("tick"));
        return it == decoded.entries.end() ? -1 : std::get<std::int32_t>(it->second);
    }
    // Sets a value, asks for a save and runs one saver step at the given time. The clock moves
    // first because the step decides by it; whether anything reaches the disk is up to that step.
    void RequestAt(double seconds, int value) {
        clock->SetUtcNow(start + System::TimeSpan::FromSeconds(seconds));
        KorvanePlayerPrefs::SetInt("tick", value);
        KorvanePlayerPrefs::Save();
        KorvanePlayerPrefs::SaverStep();
    }
    // Asks for no save of its own, so a write here serves a request that was already pending.
    void StepAt(double seconds) {
        clock->SetUtcNow(start + System::TimeSpan::FromSeconds(seconds));
        KorvanePlayerPrefs::SaverStep();
    }
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    // Initialised from clock, so it must stay declared after it.
    System::DateTime start = clock->UtcNow();
};

TEST_F(SaverTest, WritesAtMostOncePerIntervalAndAPauseWritesAtOnce) {
    KorvanePlayerPrefs::Configure(nullptr, 10);
    RequestAt(0, 0);
    EXPECT_EQ(OnDisk(), 0); // the first pending save goes out at the first step
    // Both requests fall within 10 s of the write at 0 s, so the file keeps 0 while 9 waits in
    // memory.
    RequestAt(3, 3);
    RequestAt(9, 9);
    EXPECT_EQ(OnDisk(), 0);
    EXPECT_TRUE(KorvanePlayerPrefs::SavePending());

    KorvanePlayerPrefs::PauseStep(true);
    EXPECT_EQ(OnDisk(), 9);
    EXPECT_TRUE(KorvanePlayerPrefs::SavePending()); // a pause leaves the request pending

    StepAt(10); // not strictly more than 10 s
    EXPECT_TRUE(KorvanePlayerPrefs::SavePending());
    // Changed without a new request. The one left pending carries it out, and finding 10 rather
    // than 9 on disk proves a second write took place.
    KorvanePlayerPrefs::SetInt("tick", 10);
    // The interval still counts from the write at 0 s, giving 10.5 s. Had the pause at 9 s
    // restarted it, only 1.5 s would have passed and nothing would be written.
    StepAt(10.5);
    EXPECT_EQ(OnDisk(), 10);
    EXPECT_FALSE(KorvanePlayerPrefs::SavePending());
    EXPECT_EQ(KorvanePlayerPrefs::LastLateUpdateSave(), start + System::TimeSpan::FromSeconds(10.5));
}

TEST_F(SaverTest, APausePredicateHoldsTheSaverBack) {
    bool hold = true;
    // Captures hold by reference, so the later change reaches the saver without another Configure.
    KorvanePlayerPrefs::Configure([&hold] { return hold; }, 10);
    RequestAt(0, 1);
    EXPECT_EQ(OnDisk(), -1);
    hold = false;
    // No time has passed, but the request is still pending and no earlier write starts an
    // interval, so it goes out at once.
    StepAt(0);
    EXPECT_EQ(OnDisk(), 1);
}

// A kill while the next write was under way leaves a torn temp file beside the last good store:
// the next run must read every signed entry as it was last saved, still verifying.
TEST_F(SignedPrefsTest, AKillBetweenWritesKeepsTheLastSavedSignedEntries) {
    PlayerPrefsSignedString session("ApplicationLifeCycle", "BootSession");
    session.Save("{\"CurrentSessionCompletedBoot\":true}");
    KorvanePlayerPrefs::SaveImmediate();
    const std::string lastGood = ReadFile(temp.Path() / Engine::PlayerPrefs::FileName);

    // The next run as the killed process left it: the good store and half a temp file.
    TempFolder afterKill;
    WriteFile(afterKill.Path() / Engine::PlayerPrefs::FileName, lastGood);
    // Half of a valid store, which must be neither loaded nor preferred to the whole file beside
    // it.
    WriteFile(afterKill.Path() / Engine::PlayerPrefs::TempFileName, lastGood.substr(0, lastGood.size() / 2));
    Engine::PlayerPrefs::Open(afterKill.Path());
    // The signature does not depend on the folder, so the copied entry verifies with the same name
    // and secret.
    EXPECT_EQ(session.Load(), "{\"CurrentSessionCompletedBoot\":true}");
    // Closed here because afterKill is destroyed at the end of this body, before TearDown runs.
    Engine::PlayerPrefs::Close();
}

// A changed secret once deleted every signed record, one warning each, and the player started over
// without a word: now one warning, and the old store is kept whole beside the new one.
TEST_F(SignedPrefsTest, AStoreSignedWithAnotherSecretIsSetAsideWholeWithOneWarning) {
    // Many records, so a warning or notice for each one would show up in the counts below.
    for (int i = 0; i < 41; ++i)
        KorvanePlayerPrefs::SetSignedString("Record" + std::to_string(i), "value " + std::to_string(i));
    // An unsigned value in the same store: it leaves with the rest, since the store is set aside
    // as a whole.
    KorvanePlayerPrefs::SetInt("Plain", 7);
    KorvanePlayerPrefs::SaveImmediate();
    Engine::PlayerPrefs::Close();
    const std::string written = ReadFile(temp.Path() / Engine::PlayerPrefs::FileName);

    TestSupport::RestartEngine(); // the next run, built with another secret
    KorvanePlayerPrefs::Initialize("another-secret");
    Engine::PlayerPrefs::Open(temp.Path());
    // Empties the queue so the later Take shows only what the reads raise. Both that notice and
    // the warning are caught after Open, so it is reading, not opening, that sets the store aside.
    Engine::PlayerNotices::Take();
    {
        TestSupport::LogCapture log;
        for (int i = 0; i < 41; ++i)
            EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Record" + std::to_string(i), "none"), "none");
        EXPECT_EQ(KorvanePlayerPrefs::GetInt("Plain", -1), -1) << "the store starts empty";
        const auto warnings = log.Messages(KorvaneModules::KorvaneLogging::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u) << log.Text();
        EXPECT_THAT(warnings[0], ::testing::HasSubstr("made with another game secret"));
        EXPECT_THAT(warnings[0], ::testing::HasSubstr(Engine::PlayerPrefs::SetAsideFileName));
        EXPECT_TRUE(log.Warnings().size() == 1u) << log.Text();
        EXPECT_EQ(Engine::PlayerNotices::Take(),
                  std::vector<std::string>{
                      "Your save could not be read by this copy of the game and was kept aside"})
            << "the player is told too, once";
    }
    const auto kept =
        Engine::PlayerPrefsFile::Decode(ReadFile(temp.Path() / Engine::PlayerPrefs::SetAsideFileName));
    ASSERT_TRUE(kept.ok) << kept.error;
    // Compares decoded entries, so the kept file has to match in content rather than byte for
    // byte.
    EXPECT_EQ(kept.entries, Engine::PlayerPrefsFile::Decode(written).entries) << "kept whole";

    // The game goes on with the new secret, and its store reads back without a word.
    KorvanePlayerPrefs::SetSignedString("Record0", "new");
    KorvanePlayerPrefs::SaveImmediate();
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(temp.Path());
    TestSupport::LogCapture log;
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("Record0", "none"), "new");
    EXPECT_TRUE(log.Warnings().empty()) << log.Text();
    // Neither saving the new store nor opening it again removes the one kept aside.
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / Engine::PlayerPrefs::SetAsideFileName));
}

// A process that plays several runs (the game's tests) meets each run's secret and saver as a new
// process would: what the first run set goes with its Player.
TEST_F(SignedPrefsTest, ASecondRunTakesItsOwnSecretAndStartsWithoutTheFirstRunsSaver) {
    {
        Engine::Player first;
        KorvanePlayerPrefs::SetSignedString("A", "v");
        // A predicate that is always true keeps the request pending, so there is saver state for
        // the end of this Player to clear.
        KorvanePlayerPrefs::Configure([] { return true; }, 10);
        KorvanePlayerPrefs::Save();
        EXPECT_TRUE(KorvanePlayerPrefs::SavePending()) << "the first run's saver holds the write back";
    }
    EXPECT_FALSE(KorvanePrefsExtensions::IsInitialized());
    EXPECT_FALSE(KorvanePlayerPrefs::SavePending());
    Engine::Player second;
    // Would throw if the first run's secret were still in force.
    KorvanePlayerPrefs::Initialize("another-secret");
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("A", "d"), "d")
        << "signed with the first run's secret, which this run does not know";
    KorvanePlayerPrefs::SetSignedString("B", "w");
    // The helper takes the value first and then the name, and signs with the secret now set.
    EXPECT_EQ(Raw("B"), "w" + KorvanePrefsExtensions::KorvanePlayerPrefsHash("w", "B"));
    KorvanePlayerPrefs::Save();
    EXPECT_FALSE(KorvanePlayerPrefs::SavePending()) << "no saver in this run: written at once";
}

} // namespace

} // namespace SignedPrefsTest
