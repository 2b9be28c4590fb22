/*
 * Supplies random numbers, strings, names and portraits, with its state in function-local statics:
 * one generator and one portrait list. Integers, lists, strings and drawn seeds all go through
 * RandomInteger, so they share one sequence with RandomFloat, and an extra call anywhere shifts
 * the values that follow. Names and portraits are picked by reducing a seed to an index, so an
 * explicit seed does not touch the generator. Portraits have to be supplied through
 * SetPortraitList before one can be returned.
 */
#include "foundation/runtime_tools/RandomHelper.h"

#include "base/logging/Log.h"
#include "base/random/SeededRandom.h"
#include "foundation/runtime_tools/LogCategory.h"

#include <chrono>
#include <cstdlib>

namespace {

using KorvaneModules::Random::SeededRandom;

// Built on first use, so no other static initialisation has to run before it. The mask keeps the
// low 31 bits of the clock count, which makes the starting seed non-negative.
SeededRandom& Generator() {
    // Time-seeded like the platform default; SetMainSeed makes it repeatable.
    static SeededRandom random(
        static_cast<std::int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    return random;
}

// Returned by mutable reference so that SetPortraitList can replace the contents; it starts out
// empty.
std::vector<RandomHelper::Portrait>& Portraits() {
    static std::vector<RandomHelper::Portrait> portraits;
    return portraits;
}

// Maps a seed of either sign to an index below count, which must not be zero. The signed 64-bit
// casts matter: mixed with an unsigned count, a negative seed would turn into a huge positive
// number. With count 199, seeds 200 and -200 both give 1.
std::size_t IndexFor(std::int32_t seed, std::size_t count) {
    return static_cast<std::size_t>(
        std::llabs(static_cast<std::int64_t>(seed) % static_cast<std::int64_t>(count)));
}

} // namespace

// The order is part of the result: inserting, removing or moving an entry changes which name a
// given seed yields. Built once, on the first call.
const std::vector<std::string>& RandomHelper::NamePool() {
    static const std::vector<std::string> names = {
        "James",     "Mary",      "John",      "Patricia", "Robert",     "Jennifer",  "Michael",
        "Linda",     "William",   "Elizabeth", "David",    "Barbara",    "Richard",   "Susan",
        "Joseph",    "Jessica",   "Thomas",    "Sarah",    "Charles",    "Karen",     "Christopher",
        "Nancy",     "Daniel",    "Lisa",      "Matthew",  "Betty",      "Anthony",   "Margaret",
        "Mark",      "Sandra",    "Donald",    "Ashley",   "Steven",     "Kimberly",  "Paul",
        "Emily",     "Andrew",    "Donna",     "Joshua",   "Michelle",   "Kenneth",   "Dorothy",
        "Kevin",     "Carol",     "Brian",     "Amanda",   "George",     "Melissa",   "Edward",
        "Deborah",   "Ronald",    "Stephanie", "Timothy",  "Rebecca",    "Jason",     "Sharon",
        "Jeffrey",   "Laura",     "Ryan",      "Cynthia",  "Jacob",      "Kathleen",  "Gary",
        "Amy",       "Nicholas",  "Shirley",   "Eric",     "Angela",     "Jonathan",  "Helen",
        "Stephen",   "Anna",      "Larry",     "Brenda",   "Justin",     "Pamela",    "Scott",
        "Nicole",    "Brandon",   "Emma",      "Benjamin", "Samantha",   "Samuel",    "Katherine",
        "Gregory",   "Christine", "Frank",     "Debra",    "Alexander",  "Rachel",    "Raymond",
        "Catherine", "Patrick",   "Carolyn",   "Jack",     "Janet",      "Dennis",    "Ruth",
        "Jerry",     "Maria",     "Tyler",     "Heather",  "Aaron",      "Diane",     "Jose",
        "Virginia",  "Adam",      "Julie",     "Henry",    "Joyce",      "Nathan",    "Victoria",
        "Douglas",   "Olivia",    "Zachary",   "Kelly",    "Peter",      "Christina", "Kyle",
        "Lauren",    "Walter",    "Joan",      "Ethan",    "Evelyn",     "Jeremy",    "Judith",
        "Harold",    "Megan",     "Keith",     "Cheryl",   "Christian",  "Andrea",    "Roger",
        "Hannah",    "Noah",      "Martha",    "Gerald",   "Jacqueline", "Carl",      "Frances",
        "Terry",     "Gloria",    "Sean",      "Ann",      "Austin",     "Teresa",    "Arthur",
        "Kathryn",   "Lawrence",  "Sara",      "Jesse",    "Janice",     "Dylan",     "Jean",
        "Bryan",     "Alice",     "Joe",       "Madison",  "Jordan",     "Doris",     "Billy",
        "Abigail",   "Bruce",     "Julia",     "Albert",   "Judy",       "Willie",    "Grace",
        "Gabriel",   "Denise",    "Logan",     "Amber",    "Alan",       "Marilyn",   "Juan",
        "Beverly",   "Wayne",     "Danielle",  "Roy",      "Theresa",    "Ralph",     "Sophia",
        "Randy",     "Marie",     "Eugene",    "Diana",    "Vincent",    "Brittany",  "Russell",
        "Natalie",   "Elijah",    "Isabella",  "Louis",    "Charlotte",  "Bobby",     "Rose",
        "Philip",    "Alexis",    "Nathaniel",
    };
    return names;
}

void RandomHelper::SetMainSeed(std::int32_t seed) {
    Generator().Seed(seed);
}

std::int32_t RandomHelper::RandomInteger(std::int32_t min, std::int32_t max) {
    return Generator().Range(min, max);
}

float RandomHelper::RandomFloat() {
    return Generator().GetNextFloat();
}

// A count of zero or less gives an empty list and leaves the generator alone, so min and max are
// not checked then either.
std::vector<std::int32_t> RandomHelper::RandomIntegerList(std::int32_t count, std::int32_t min,
                                                          std::int32_t max) {
    std::vector<std::int32_t> values;
    for (std::int32_t i = 0; i < count; ++i)
        values.push_back(RandomInteger(min, max));
    return values;
}

std::string RandomHelper::RandomString(std::int32_t minLength, std::int32_t maxLength,
                                       std::string_view characterPool) {
    // The length is drawn before the characters, and swapping the two would change the text a
    // given main seed produces. Bounds 3 and 6 give 3, 4 or 5 characters; a negative length gives
    // an empty string.
    const std::int32_t length = RandomInteger(minLength, maxLength);
    std::string text;
    for (std::int32_t i = 0; i < length; ++i) {
        // The upper bound is exclusive, so the pool's size keeps the index on its last character
        // at most. The pool needs at least one character whenever the length is above zero.
        text += characterPool[static_cast<std::size_t>(
            RandomInteger(0, static_cast<std::int32_t>(characterPool.size())))];
    }
    return text;
}

std::string RandomHelper::RandomName(std::int32_t seed) {
    // -1 is reserved as the request for a random pick and becomes a seed from 0 to 999. Seed 1
    // gives "Mary", and so does 200, as 200 mod 199 is 1.
    if (seed == -1) seed = RandomInteger(0, 1000);
    return NamePool()[IndexFor(seed, NamePool().size())];
}

void RandomHelper::SetPortraitList(std::vector<Portrait> portraits) {
    Portraits() = std::move(portraits);
}

RandomHelper::Portrait RandomHelper::RandomPortrait(std::int32_t seed) {
    const auto& portraits = Portraits();
    // Tested before a seed is drawn, so a call without portraits leaves the random sequence as it
    // was; it also keeps a zero count from reaching IndexFor.
    if (portraits.empty()) {
        KorvaneModules::KorvaneLogging::Log::Warning(
            KorvaneModules::RuntimeTools::LogCategory::Instance(),
            [] { return std::string("A list of portraits hasn't been provided to the RandomHelper"); });
        return nullptr;
    }
    if (seed == -1) seed = RandomInteger(0, 1000);
    return portraits[IndexFor(seed, portraits.size())];
}
