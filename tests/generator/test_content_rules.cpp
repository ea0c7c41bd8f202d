// The content rules of a catalogue and the word lists they check against.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentLists.h"
#include "ContentRules.h"
#include "WordList.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;

// A 3 x 3 level, a 4 x 4 one and a 5 x 5 one per category unless a case says otherwise.
SceneCatalogue Parse(const std::string& json) {
    // An EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // parse the test goes on with an empty catalogue, and the first error is in the message if
    // there is one.
    std::vector<std::string> errors;
    std::optional<SceneCatalogue> catalogue = SceneCatalogue::Parse(json, errors);
    EXPECT_TRUE(catalogue) << (errors.empty() ? "" : errors[0]);
    return catalogue.value_or(SceneCatalogue{});
}

// Each problem ends in a newline, so no problems give an empty string, and an expected text that
// ends in a newline also pins the end of its line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Builds a word list in memory through the allow-list call, with "test" as its second argument, so
// no dictionary file is needed.
WordList Words(std::initializer_list<const char*> words) {
    WordList list;
    for (const char* w : words) list.AddAllowed(w, "test");
    return list;
}

// The relation has a direction: the second word must be formed from the first. SNOW to SNOWY
// counts, SNOWY to SNOW does not, and a word is no form of itself.
TEST(ContentRulesTest, DerivedFormsAreRecognisedWithoutCatchingUnrelatedWords) {
    struct Case {
        const char* base;
        const char* other;
        bool derived;
    };
    // The true rows cover plain endings, a doubled consonant (FOG, FOGGY), a dropped E (HIKE,
    // HIKING), Y to IES and F or FE to VES. The false rows mostly begin with the base by chance,
    // as PEAR does with PEA, so a prefix test is not enough; BOWWY shows that W is not doubled.
    const Case cases[] = {
        {"SNOW", "SNOWY", true},    {"FOG", "FOGGY", true},   {"SUN", "SUNNY", true},
        {"BREEZE", "BREEZY", true}, {"ICE", "ICY", true},     {"STORM", "STORMY", true},
        {"CHILL", "CHILLY", true},  {"SKI", "SKIING", true},  {"HIKE", "HIKING", true},
        {"SWIM", "SWIMMER", true},  {"CAT", "CATS", true},    {"BOX", "BOXES", true},
        {"BERRY", "BERRIES", true}, {"LEAF", "LEAVES", true}, {"KNIFE", "KNIVES", true},
        {"BAKE", "BAKER", true},    {"WOOL", "WOOLEN", true}, {"SKATE", "SKATING", true},
        {"SNOW", "SNOW", false},    {"CAT", "CATTLE", false}, {"PEA", "PEAR", false},
        {"PAN", "PANDA", false},    {"SNOWY", "SNOW", false}, {"TOW", "TOWEL", false},
        {"BOW", "BOWWY", false},    {"STAR", "START", false}, {"ANT", "ANTLER", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::IsDerivedForm(c.base, c.other), c.derived) << c.base << " / " << c.other;
}

// Small catalogues: the vocabulary and catalogue sizes of the shipped rules are cases of their own.
ContentRules::Limits Small() {
    // Only the two lower bounds are relaxed, which lets a case consist of one or two levels. The
    // other limits keep their defaults, and the expected messages below depend on them.
    ContentRules::Limits limits;
    limits.fewestCategoryWords = 1;
    limits.fewestLevels = 0;
    return limits;
}

// Runs the rules without a word list, so made-up or rare words in a case are not reported as
// unknown. Review lists are checked only when a test passes them.
std::string Problems(const std::string& json, const ContentLists* lists = nullptr,
                     const ContentRules::Limits& limits = Small()) {
    return Joined(ContentRules::Check(Parse(json), nullptr, lists, limits));
}

// Two daily puzzles that keep every rule, to stand beside a case's own.
constexpr const char* kGoodDaily =
    R"({"theme": "Falls from the sky", "words": ["RAIN", "SNOW", "HAIL", "SLEET", "DRIZZLE", "GRAUPEL"]},
       {"theme": "Seen on a clear night", "words": ["MOON", "STAR", "COMET", "PLANET", "METEOR", "GALAXY"]})";

TEST(ContentRulesTest, AGoodCatalogueHasNoProblems) {
    // The sizes follow from the letters: Pets has 9 and 14, for 3 x 3 and 4 x 4; Sea has 9, 13 and
    // 25, for 3 x 3, 4 x 4 and 5 x 5. Boards grow within a category, and Sea ends no smaller than
    // Pets. Both daily puzzles have 31 letters, just over the 30 required.
    const std::string json = std::string(R"({"categories": [
        {"name": "Pets", "displayName": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HAMSTER", "PONY", "RAT"]}]},
        {"name": "Sea", "levelInfos": [{"words": ["EEL", "RAY", "COD"]}, {"words": ["CRAB", "SEAL", "SQUID"]},
                                      {"words": ["OTTER", "WHALE", "SHARK", "OYSTER", "TUNA"]}]}],
        "dailyPuzzles": [)") +
                             kGoodDaily + "]}";
    // Exactly the 29 words used above. A word added to the catalogue has to be added here too, or
    // it is reported as unknown.
    const WordList words = Words(
        {"CAT",   "DOG",   "EMU",   "HAMSTER", "PONY",   "RAT",    "EEL",    "RAY",     "COD",    "CRAB",
         "SEAL",  "SQUID", "OTTER", "WHALE",   "SHARK",  "OYSTER", "TUNA",   "RAIN",    "SNOW",   "HAIL",
         "SLEET", "MOON",  "STAR",  "COMET",   "PLANET", "METEOR", "GALAXY", "DRIZZLE", "GRAUPEL"});
    // The whole output is compared with an empty string, so any new rule that this catalogue
    // breaks fails here.
    EXPECT_EQ(Joined(ContentRules::Check(Parse(json), &words, nullptr, Small())), "");
}

TEST(ContentRulesTest, EachBrokenRuleIsOneNamedProblem) {
    // The name appears in failure output only. The problem is a piece of the expected text, and
    // several cases leave off the end of the message.
    struct Case {
        const char* name;
        const char* json;
        const char* problem;
    };
    // A board is the smallest square that holds the letters: CAT, DOG and EMUS have 10, so 4 x 4,
    // and the 54 letters of the 7 x 7 case need 8 x 8, since 7 x 7 holds 49. BANANA repeats 3
    // letters because its 6 letters are 3 different ones. In the "no word new" case just OWL is
    // new, 1 of 4, where half would be 2.
    const Case cases[] = {
        {"short word", R"({"categories": [{"name": "A", "levelInfos": [{"words": ["OX", "CATDOG", "E"]}]}]})",
         "A_0: \"OX\" has 2 letters; words have 3 to 8"},
        {"long word",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT"]}, {"words": ["ELEPHANTS", "OWL"]}]}]})",
         "A_1: \"ELEPHANTS\" has 9 letters"},
        {"lower case", R"({"categories": [{"name": "A", "levelInfos": [{"words": ["Cat", "DOG", "EMU"]}]}]})",
         "A_0: \"Cat\" has characters other than the capital letters A-Z"},
        {"two categories",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}]},
                             {"name": "B", "levelInfos": [{"words": ["EEL", "RAY", "CAT"]}]}]})",
         "B_0: \"CAT\" is also in the category A (A_0); a word belongs to one category"},
        {"plural sibling",
         R"({"categories": [{"name": "W", "levelInfos": [{"words": ["SUN", "DEW", "ICE"]}, {"words": ["FOG", "SUNNY", "HAIL"]}]}]})",
         "W_1: \"SUNNY\" is a form of \"SUN\" (W_0) in the same category"},
        {"first board not 3 x 3",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMUS"]}]}]})",
         "A_0: the first level of the catalogue is a 3 x 3 board, not 4 x 4"},
        {"board shrinks",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HORSE", "TIGER", "MOOSE", "ZEBRA"]}, {"words": ["LION", "BEAR", "DEER"]}]}]})",
         "A_2: a 4 x 4 board after a 5 x 5 one; boards grow within a category"},
        {"fewer words on a larger board",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["GIRAFFE", "ELEPHANT"]}]}]})",
         "A_1: 2 words on a 4 x 4 board, fewer than a smaller board of the category has (3)"},
        {"larger than 7 x 7",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["ELEPHANT", "GIRAFFES", "CHEETAHS", "PANTHERS", "GORILLAS", "MONKEYS", "BUFFALO"]}]}]})",
         "A_1: 54 letters need a 8 x 8 board; the largest is 7 x 7"},
        {"later category ends smaller",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["LION", "BEAR", "DEER", "WOLF"]}]},
                             {"name": "B", "levelInfos": [{"words": ["EEL", "RAY", "COD"]}]}]})",
         "B: its largest board is 3 x 3, smaller than the 4 x 4 of A before it"},
        {"no word new",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["DOG", "CAT", "OWL", "EMU"]}]}]})",
         "A_1: 1 of 4 words are new to the category; a level brings at least half new words"},
        {"word inside another",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CUP", "CUPBOARD"]}]}]})",
         "A_0: \"CUP\" is inside \"CUPBOARD\" on the same board"},
        {"many repeats on a small board",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["BANANA", "PEAR", "FIG"]}]}]})",
         "A_1: \"BANANA\" repeats 3 letters; such words go on boards larger than 4 x 4"},
        {"own name as answer",
         R"({"categories": [{"name": "Fruit", "displayName": "Fruits", "levelInfos": [{"words": ["FIG", "YAM", "FRUIT"]}]}]})",
         "Fruit_0: \"FRUIT\" is a category's name; a label is never an answer"},
        {"shown name as answer",
         R"({"categories": [{"name": "Bugs", "displayName": "Insects", "levelInfos": [{"words": ["ANT", "BEE", "FLY"]}, {"words": ["INSECT", "MOTH", "WASP"]}]}]})",
         "Bugs_1: \"INSECT\" is a category's name"},
        {"another category's name",
         R"({"categories": [{"name": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}]},
                             {"name": "Farm", "levelInfos": [{"words": ["COW", "PETS", "HEN"]}]}]})",
         "Farm_0: \"PETS\" is a category's name"},
        {"later category starts too small",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}]}, {"name": "B", "levelInfos": [{"words": ["EEL", "RAY", "COD"]}]},
                             {"name": "C", "levelInfos": [{"words": ["ANT", "BEE", "FLY"]}]}, {"name": "D", "levelInfos": [{"words": ["FIG", "YAM", "PEA"]}]},
                             {"name": "E", "levelInfos": [{"words": ["OAK", "ELM", "ASH"]}]}, {"name": "F", "levelInfos": [{"words": ["TEA", "GIN", "RUM"]}]},
                             {"name": "G", "levelInfos": [{"words": ["SKI", "RUN", "ROW"]}]}, {"name": "H", "levelInfos": [{"words": ["SAW", "AXE", "AWL"]}]},
                             {"name": "I", "levelInfos": [{"words": ["JET", "CAR", "BUS"]}]}]})",
         "I_0: category 9 of the catalogue starts at 4 x 4 or larger, not 3 x 3"},
        {"daily too few words",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Lights in the night sky", "words": ["SUNSHINE", "MOONBEAM", "STARDUST", "STARLIGHT"]}]})",
         "DailyPuzzle_0: 4 words; a daily puzzle has 5 or more"},
        {"daily too few letters",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Lights in the night sky", "words": ["SUN", "MOON", "STAR", "COMET", "METEOR"]}]})",
         "DailyPuzzle_0: 22 letters; a daily puzzle has 30 or more"},
        {"daily theme a label",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Weather", "words": ["RAIN", "SNOW", "HAIL", "SLEET", "DRIZZLE", "GRAUPEL"]}]})",
         "DailyPuzzle_0: the theme \"Weather\" is a label; a theme is a clue of 3 words or more"},
        {"daily theme a category's shown name",
         R"({"categories": [{"name": "Sky", "displayName": "Up in the sky", "levelInfos": [{"words": ["SUN", "SKY", "FOG"]}]}],
             "dailyPuzzles": [{"theme": "Up in the sky!", "words": ["RAINBOW", "CLOUD", "KITE", "PLANE", "BALLOON"]}]})",
         "DailyPuzzle_0: the theme \"Up in the sky!\" is the label of the category Sky"},
        {"daily theme names an answer",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Build a snowman", "words": ["SNOW", "SLED", "MITTENS", "SCARF", "ICICLE", "CARROT"]}]})",
         "DailyPuzzle_0: the theme \"Build a snowman\" names its answer \"SNOW\" (in \"SNOWMAN\")"},
        {"daily theme names a plural of an answer",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Where boats sail", "words": ["BOAT", "HARBOR", "OCEAN", "RIVER", "CANAL", "LAKE"]}]})",
         "names its answer \"BOAT\" (in \"BOATS\")"},
        {"daily puzzles share two words",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Parts of a bike", "words": ["PEDAL", "SADDLE", "CHAIN", "SPOKE", "BRAKE", "HANDLE"]},
                                                {"theme": "Out on two wheels", "words": ["HELMET", "PEDAL", "CHAIN", "RIDER", "PUMP", "LIGHTS"]}]})",
         "DailyPuzzle_1: shares 2 words with DailyPuzzle_0 (PEDAL, CHAIN); two puzzles share at most 1"},
        {"daily theme twice",
         R"({"categories": [], "dailyPuzzles": [{"theme": "In the night sky", "words": ["RAIN", "SNOW", "HAIL", "SLEET", "DRIZZLE", "GRAUPEL"]},
                                                {"theme": "In the night sky", "words": ["MOON", "STAR", "COMET", "PLANET", "METEOR", "GALAXY"]}]})",
         "DailyPuzzle_1: the theme \"In the night sky\" is also DailyPuzzle_0"},
        {"daily derived sibling",
         R"({"categories": [], "dailyPuzzles": [{"theme": "A wet gray day", "words": ["RAIN", "RAINY", "PUDDLE", "UMBRELLA", "CLOUD", "DRIZZLE"]}]})",
         "DailyPuzzle_0: \"RAINY\" is a form of \"RAIN\""},
    };
    for (const Case& c : cases) {
        const std::string found = Problems(c.json);
        // Searches for the expected piece instead of comparing everything, since a catalogue this
        // small can break further rules. On failure all the problems found are printed.
        EXPECT_NE(found.find(c.problem), std::string::npos) << c.name << ":\n" << found;
    }
}

TEST(ContentRulesTest, CategoriesNeedAWideVocabularyOrFewerLevelsAndTheCatalogueItsLevels) {
    // Two levels with 5 distinct words: CAT and DOG come back in the second, which adds OWL and
    // YAK.
    const std::string json =
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["OWL", "DOG", "CAT", "YAK"]}]}]})";
    ContentRules::Limits limits = Small();
    struct Case {
        // Filled by position in the table below, so the order of these three matters.
        int32_t fewest, most, perLevel;
        const char* problem;  // "" for none
    };
    // A category may fall below the lower bound if it has enough words for its levels. With 5
    // words and a bound of 6, 3 per level asks for 2 * 3 = 6 and fails, while 2 per level asks for
    // 4 and passes. The upper bound has no such way out: 5 words against at most 4 is a problem.
    const Case cases[] = {
        {6, 80, 3, "A: 5 distinct words for 2 levels; a category has 6 to 80, or with fewer, 3 per level"},
        {6, 80, 2, ""},  // 5 words for 2 levels: enough at 2 a level
        {5, 80, 3, ""},
        {1, 4, 3, "A: 5 distinct words; a category has 1 to 4"},
    };
    // One limits object serves all cases, so each pass sets all three fields and nothing is left
    // from the case before.
    for (const Case& c : cases) {
        limits.fewestCategoryWords = c.fewest;
        limits.mostCategoryWords = c.most;
        limits.wordsPerLevel = c.perLevel;
        const std::string found = Problems(json, nullptr, limits);
        // An empty expected text means that no vocabulary problem may appear. That branch looks
        // for words common to the vocabulary messages, so problems of other rules do not disturb
        // it.
        if (*c.problem)
            EXPECT_NE(found.find(c.problem), std::string::npos) << found;
        else
            EXPECT_EQ(found.find("distinct words"), std::string::npos) << found;
    }
    // Starts again from the small limits, so the vocabulary bounds of the last case do not affect
    // the check on the number of levels.
    limits = Small();
    limits.fewestLevels = 3;
    EXPECT_NE(Problems(json, nullptr, limits)
                  .find("catalogue: 2 levels in the categories; the catalogue keeps 3 or more"),
              std::string::npos);
}

TEST(ContentRulesTest, CategoriesBringWordsBackRarely) {
    // CAT comes back in every level: its fourth level is one too many, and 3 of 12 slots repeat.
    const std::string recycled =
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["CAT", "OWL", "YAK"]},
                                                        {"words": ["CAT", "ELK", "APE"]}, {"words": ["CAT", "BEE", "FOX"]}]}]})";
    // CAT in three levels, 2 of 12 slots repeat: within both limits.
    const std::string varied =
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["CAT", "OWL", "YAK"]},
                                                        {"words": ["CAT", "ELK", "APE"]}, {"words": ["BEE", "FOX", "RAT"]}]}]})";
    struct Case {
        const std::string* json;
        int32_t percent;
        const char* comesBack;  // "" for none
        const char* repeats;    // "" for none
    };
    // The percentage is inclusive and not rounded down first: 3 of 12 is 25 %, which passes at 25
    // and fails at 20, and 2 of 12 is about 16.7 %, which fails at 16. The limit on levels per
    // word is separate, so the fourth CAT is reported even when the share is within bounds.
    const Case cases[] = {
        {&recycled, 20,
         "A_3: \"CAT\" comes back in a 4th level of the category; a word is in at most 3 levels",
         "A: 3 of 12 word slots repeat a word of an earlier level; at most 20 %"},
        {&recycled, 25, "A_3: \"CAT\" comes back in a 4th level", ""},
        {&varied, 20, "", ""},
        {&varied, 16, "", "A: 2 of 12 word slots repeat a word of an earlier level; at most 16 %"},
    };
    for (const Case& c : cases) {
        ContentRules::Limits limits = Small();
        limits.mostRepeatedPercent = c.percent;
        const std::string found = Problems(*c.json, nullptr, limits);
        // Pairs each expected text with a phrase that marks its rule. When the expected text is
        // empty the phrase must be absent, so a case checks both rules, including the one it
        // should not break.
        const std::pair<const char*, const char*> checks[] = {{c.comesBack, "comes back"},
                                                              {c.repeats, "word slots repeat"}};
        for (const auto& [expected, marker] : checks) {
            if (*expected)
                EXPECT_NE(found.find(expected), std::string::npos) << found;
            else
                EXPECT_EQ(found.find(marker), std::string::npos) << found;
        }
    }
}

TEST(ContentRulesTest, DailyPuzzlesMayUseCategoryWords) {
    // RAIN, SNOW, MOON and STAR are in a category and in the daily puzzles. Two categories sharing
    // a word would be a problem; here the whole output must be empty.
    const std::string json = std::string(R"({"categories": [
        {"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["RAIN", "SNOW", "MOON", "STAR"]}]}],
        "dailyPuzzles": [)") +
                             kGoodDaily + "]}";
    EXPECT_EQ(Problems(json), "");
}

TEST(ContentRulesTest, AShownNameOfSeveralWordsLabelsItsOwnCategoryOnly) {
    // CAT matches the last word of "Big cats" in the singular and is refused in that category. BIG
    // is in the same shown name but is an answer of another category, where a single word of a
    // longer name does not count as a label.
    const std::string json = R"({"categories": [
        {"name": "BigCats", "displayName": "Big cats", "levelInfos": [{"words": ["LION", "PUMA", "CAT"]}]},
        {"name": "Sizes", "displayName": "Sizes", "levelInfos": [{"words": ["BIG", "TINY", "WEE"]}]}]})";
    const std::string found = Problems(json);
    EXPECT_NE(found.find("BigCats_0: \"CAT\" is a category's name"), std::string::npos) << found;
    EXPECT_EQ(found.find("\"BIG\""), std::string::npos) << found;
}

// One catalogue sets off the review lists together, each through a word of its own, so that a
// message can be traced to the list that caused it.
TEST(ContentRulesTest, ReviewedListsRefuseWhatTheyName) {
    ContentLists lists;
    lists.AddBritish("NAPPY", "DIAPER");
    lists.AddTrademark("FRISBEE", "flying disc");
    lists.AddGendered("FIREMAN", "FIREFIGHTER");
    lists.AddSourcePair("PRUNE", "PLUM");
    // The first argument matches the category's name: answers of Countries must be on this list,
    // so FRANCE passes and ENGLAND does not.
    lists.AddClosed("Countries", "FRANCE");
    lists.AddScreened("RAPE");
    lists.AddScreened("COON");
    // GRAPE holds a screened word, and the exception clears it. RACCOON holds one as well but has
    // no exception, so it is reported.
    lists.AddException("GRAPE", "the fruit");
    // The flags mark US and British use, and a lower number means a more common word. COLOUR is
    // British alone with COLOR as its US partner, and the plurals are needed for the shown name
    // "Colours". QUASAR at 60 is too rare, while CAT at 10 is not.
    lists.AddScowlWord("COLOR", true, false, 10);
    lists.AddScowlWord("COLOUR", false, true, 10);
    lists.AddScowlWord("COLORS", true, false, 10);
    lists.AddScowlWord("COLOURS", false, true, 10);
    lists.AddScowlWord("CAT", true, false, 10);
    lists.AddScowlWord("QUASAR", true, false, 60);
    // Marks these words as common US ones, so that they are reported by the list under test and
    // not also for being rare.
    for (const char* common : {"NAPPY", "FRISBEE", "FIREMAN", "PRUNE", "PLUM", "GRAPE", "RACCOON", "FRANCE"})
        lists.AddScowlWord(common, true, false, 20);
    // The shown name "Colours" differs from the name "Mixed" on purpose: problems with a shown
    // name begin with the category alone, those with a word begin with the level's id.
    const std::string json = R"({"categories": [
        {"name": "Mixed", "displayName": "Colours", "levelInfos": [{"words": ["CAT", "COLOUR", "QUASAR"]},
            {"words": ["NAPPY", "FRISBEE", "FIREMAN"]}, {"words": ["PRUNE", "PLUM", "GRAPE", "RACCOON"]}]},
        {"name": "Countries", "levelInfos": [{"words": ["FRANCE", "ENGLAND"]}]}]})";
    const std::string found = Problems(json, &lists);
    for (const char* problem : {
             "Mixed: the shown name: \"COLOURS\" is a British spelling; the US spelling is COLORS",
             "Mixed_0: \"COLOUR\" is a British spelling; the US spelling is COLOR",
             "Mixed_0: \"QUASAR\" is not among the most common words",
             "Mixed_1: \"NAPPY\" is British English; the US word is DIAPER",
             "Mixed_1: \"FRISBEE\" is a trademark",
             "Mixed_1: \"FIREMAN\" is a gendered title; use the neutral one (FIREFIGHTER)",
             "Mixed_2: \"PRUNE\" is made from \"PLUM\", which is on the same board",
             "Mixed_2: \"RACCOON\" holds the screened word COON",
             "Countries_0: \"ENGLAND\" is not on the list of Countries",
         })
        EXPECT_NE(found.find(problem), std::string::npos) << problem << "\n" << found;
    // An exception is no problem, nor a common word, nor an answer of the closed list.
    for (const char* fine : {"_2: \"GRAPE\"", "_0: \"CAT\"", "_0: \"FRANCE\""})
        EXPECT_EQ(found.find(fine), std::string::npos) << fine << "\n" << found;
}

// An exception excuses only the hit that lies inside it. In GRAPERAPE the first hit is within
// GRAPE but the second is not, so the line is still refused; in PASSGRAPE the exception covers
// GRAPE and leaves the other hit.
TEST(ContentListsTest, LinesAreScreenedUnlessAnExceptionExplainsTheHit) {
    ContentLists lists;
    lists.AddScreened("RAPE");
    lists.AddScreened("ASS");
    lists.AddScreened("xx");  // too short to screen
    lists.AddException("GRAPE", "the fruit");
    lists.AddException("GRASS", "the lawn");
    const std::pair<const char*, const char*> cases[] = {
        {"GRAPE", ""},    {"XGRAPEY", ""},    {"RAPEX", "RAPE"}, {"GRAPERAPE", "RAPE"}, {"ZGRASSZ", ""},
        {"ASSET", "ASS"}, {"GRASASS", "ASS"}, {"XXXX", ""},      {"DOGCAT", ""},        {"PASSGRAPE", "ASS"},
    };
    for (const auto& [line, hit] : cases) {
        const std::vector<std::string> found = lists.ScreenedIn(line);
        EXPECT_EQ(found.empty() ? std::string() : found.front(), hit) << line;
    }
    // ScreenedInside ignores the exceptions and reports what a word holds, whereas ScreenedIn
    // leaves out the hits they explain.
    EXPECT_EQ(lists.ScreenedInside("GRAPE"), std::vector<std::string>{"RAPE"});
}

TEST(ContentListsTest, UsSpellingsComeFromTheUsualRespellings) {
    ContentLists lists;
    // GREY can be respelled as GERY, by turning RE into ER, or as GRAY. Both are listed, and GERY
    // has 95 against 20, so the test shows that the more common candidate wins.
    for (const char* us : {"COLOR", "THEATER", "GRAY", "GERY", "AX", "OMELET", "JEWELRY", "ARMOR"})
        lists.AddScowlWord(us, true, false, std::string(us) == "GERY" ? 95 : 20);
    // A respelling counts only if the result is a listed US word. QUEUE leads to none, so it has
    // no US spelling, written here as an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"COLOUR", "COLOR"},    {"THEATRE", "THEATER"},   {"GREY", "GRAY"},    {"AXE", "AX"},
        {"OMELETTE", "OMELET"}, {"JEWELLERY", "JEWELRY"}, {"ARMOUR", "ARMOR"}, {"QUEUE", ""}};
    for (const auto& [british, us] : cases) EXPECT_EQ(lists.UsSpelling(british).value_or(""), us) << british;
}

// Gives a test a folder of its own for word list files, since these lists are read from disk and
// their messages contain the path.
class WordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("letterloom_wordlist_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path, so a call can stand directly where a loader expects a file name.
    // Folders in the name must exist already. Binary mode keeps the line endings given by the
    // test.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string(), std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(WordListTest, DictionaryIgnoresCaseAndPossessives) {
    WordList list;
    std::string error;
    // Five lines give three words. The possessive is left out, not turned into CATS, the carriage
    // return after Mars is dropped and the blank line is skipped.
    ASSERT_TRUE(list.AddDictionary(Write("words", "cat\nCat's\nMars\r\ndog\n\n"), error)) << error;
    EXPECT_TRUE(list.Contains("CAT"));
    EXPECT_TRUE(list.Contains("MARS"));
    EXPECT_TRUE(list.Contains("DOG"));
    EXPECT_FALSE(list.Contains("CATS"));
    EXPECT_EQ(list.DictionarySize(), 3u);
    // A missing dictionary is an error, not an empty list, and the message names the package that
    // provides one.
    EXPECT_FALSE(list.AddDictionary((dir / "missing").string(), error));
    EXPECT_NE(error.find("wamerican"), std::string::npos) << error;
}

TEST_F(WordListTest, AllowListNeedsAReasonOnEveryLine) {
    WordList list;
    std::vector<std::string> problems;
    const std::string path = Write("allow.txt",
                                   "# reviewed theme words\n"
                                   "STARDUST  a common word for cosmic dust, missing from the lists\n"
                                   "PEELER\n"
                                   "sushi  lower case\n"
                                   "STARDUST again\n");
    // A false result does not empty the list. Lines in order are kept, so STARDUST is allowed
    // afterwards, while PEELER, which has no reason, is not.
    EXPECT_FALSE(list.AddAllowList(path, problems));
    EXPECT_EQ(Joined(problems), path + ":3: \"PEELER\" needs a reason after the word\n" + path +
                                    ":4: \"sushi\" is not a word of capital letters A-Z\n" + path +
                                    ":5: \"STARDUST\" is already allowed at " + path + ":2\n");
    EXPECT_TRUE(list.Contains("STARDUST"));
    EXPECT_FALSE(list.Contains("PEELER"));
}

TEST_F(WordListTest, TheCheckRefusesUnknownWordsAndStaleAllowEntries) {
    WordList list;
    std::string error;
    ASSERT_TRUE(list.AddDictionary(Write("words", "cat\ndog\nemu\nowl\n"), error));
    std::vector<std::string> problems;
    // Both lines are well formed, so loading succeeds. That DOGGO is unused can be seen only when
    // a catalogue is checked, and that OWL is superfluous only beside the dictionary; both are
    // therefore reported by Check.
    const std::string allow = Write("allow.txt", "DOGGO  test: unused\nOWL  test: in the lists already\n");
    ASSERT_TRUE(list.AddAllowList(allow, problems));
    const SceneCatalogue catalogue = Parse(
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["CAT", "ZYX", "OWL"]}]}]})");
    // Runs with the default limits, which this tiny catalogue may break as well, so the three
    // messages are searched for one by one.
    const std::string found = Joined(ContentRules::Check(catalogue, &list));
    EXPECT_NE(found.find("A_1: \"ZYX\" is not in the word lists nor in the allow-list\n"), std::string::npos)
        << found;
    EXPECT_NE(found.find(allow + ":1: \"DOGGO\" is not used by any level: drop it from the allow-list"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find(allow + ":2: \"OWL\" is in the word lists already"), std::string::npos) << found;
}

// Fills a whole lists folder in which several files have one bad line, to show that loading
// carries on after a problem and reports them all in one pass.
TEST_F(WordListTest, ListsFolderReportsEveryMalformedLine) {
    // Write does not make folders, so the two subfolders have to come first.
    fs::create_directories(dir / "lists" / "naughty-words");
    fs::create_directories(dir / "lists" / "closed");
    // Entries are put in capitals, so "bad" and "Rude" are screened. The phrase and the single
    // letter are passed over without a problem being reported.
    Write("lists/naughty-words/en.json", R"(["bad", "two words", "x", "Rude"])");
    Write("lists/rude_words.txt", "# project words\nPOO\n");
    // POOL is justified by POO from the project's own file, so exceptions must be checked after
    // both sources of screened words are loaded. CAT holds no screened word and is refused.
    Write("lists/screen_exceptions.txt", "POOL  swimming pool\nCAT  holds nothing\n");
    Write("lists/british_words.txt", "NAPPY DIAPER\nPRAM\n");
    Write("lists/trademarks.txt", "FRISBEE flying disc\nFRISBEE again\n");
    Write("lists/gendered_words.txt", "fireman FIREFIGHTER\n");
    // An empty list is accepted without a problem.
    Write("lists/common_words.txt", "");
    Write("lists/source_pairs.txt", "PRUNE plum\n");
    // The file name without its ending becomes the key of the closed list, here Countries.
    Write("lists/closed/Countries.txt", "FRANCE\nPERU\n");
    ContentLists lists;
    std::vector<std::string> problems;
    EXPECT_FALSE(lists.Load((dir / "lists").string(), problems));
    const std::string l = (dir / "lists").string() + "/";
    // The complete text is compared, so the order in which files are read is part of what is
    // tested, along with the path and line number of each problem.
    EXPECT_EQ(Joined(problems),
              l + "screen_exceptions.txt:2: \"CAT\" holds no screened word: drop it from the exceptions\n" +
                  l + "british_words.txt:2: \"PRAM\" needs a second column\n" + l +
                  "trademarks.txt:2: \"FRISBEE\" is listed already at " + l + "trademarks.txt:1\n" + l +
                  "gendered_words.txt:1: \"fireman\" is not a word of capital letters A-Z\n" + l +
                  "source_pairs.txt:1: the source \"plum\" is not a word of capital letters\n");
    // The good entries stay loaded although Load returned false, so the counts and the screening
    // can still be checked.
    EXPECT_EQ(lists.ScreenedCount(), 3u);  // BAD, RUDE and POO: phrases and short entries never match a line
    EXPECT_EQ(lists.ScreenedIn("XPOOLX"), std::vector<std::string>{});
    EXPECT_EQ(lists.Closed().at("Countries").size(), 2u);
    std::vector<std::string> missing;
    // A folder that does not exist fails with a message instead of counting as a set of empty
    // lists.
    EXPECT_FALSE(ContentLists().Load((dir / "nowhere").string(), missing));
    EXPECT_NE(Joined(missing).find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
