// The save file: its exact bytes, reading it back, and what happens to files that cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "game_fixture.h"

namespace coretest {
namespace {

using namespace std::string_literals;

// Puts a chosen text at save.dat, starts the game over it and checks what was loaded, logged, kept
// aside and written back. kExample fixes the exact bytes, while StateWith and SaveWithStates build
// variants that differ from a loadable file in a known place. The catalogue and the file must be
// ready before Build or Rebuild, since the load happens there. Two outcomes are kept apart: a file
// that is unusable as a whole is moved away and play starts anew, but a file with single bad parts
// is loaded without them, copied aside and left in place.
const Level kCatEmuDog{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}};
// The first list is the rows of the board and the second its words; a dot is an unused cell. Two
// letters on a side of 2 leave two such cells, which the save holds as tile state 0.
const Level kOx{{"OX", ".."}, {"OX"}};

// The save file of a player who completed Animals_0, started Animals_1, found CAT there and used one
// hint, with two hints left and two completions to go before the next interstitial.
const std::string kExample =
    "{\"currentHints\":2,\"activeCategory\":\"Animals\",\"activeLevelIndex\":1,\"ActiveDailyPuzzleIndex\":-1,"
    "\"NextDailyPuzzleAt\":\"00010101\",\"LevelsToCompleteBeforeAd\":2,\"savedBoardStates\":[{"
    "\"wordBoardId\":"
    "\"Animals_1\",\"wordBoardSize\":3,\"nextHintIndex\":2,\"words\":[\"CAT\",\"EMU\",\"DOG\"],"
    "\"foundWords\":[True,"
    "False,False],\"tileStates\":[1,1,1,2,2,2,2,2,2],\"tileLetters\":[\"C\",\"A\",\"T\",\"E\",\"M\",\"U\","
    "\"D\",\"O\","
    "\"G\"],\"hintLetters\":[\"1,0\"]}],\"completedLevels\":[\"Animals_0\"]}";

// The example's play state with one part replaced, for the invalid-state cases.
std::string StateWith(const std::string& part, const std::string& replacement) {
    // This text must stay the same as the state inside kExample: CAT found, EMU and DOG open, and
    // hint "1,0", meaning word 1, letter 0.
    std::string state =
        "{\"wordBoardId\":\"Animals_1\",\"wordBoardSize\":3,\"nextHintIndex\":2,\"words\":[\"CAT\",\"EMU\","
        "\"DOG\"],"
        "\"foundWords\":[True,False,False],\"tileStates\":[1,1,1,2,2,2,2,2,2],\"tileLetters\":[\"C\",\"A\","
        "\"T\","
        "\"E\",\"M\",\"U\",\"D\",\"O\",\"G\"],\"hintLetters\":[\"1,0\"]}";
    // An empty part asks for the unchanged state. Otherwise the first match alone is replaced, so
    // a part must be long enough to be unique: "\"D\"," hits the tile letter, since the word is
    // written "\"DOG\"".
    if (!part.empty()) {
        const size_t at = state.find(part);
        // A part that does not occur fails the test, so a misspelt case cannot pass by testing the
        // valid state.
        EXPECT_NE(at, std::string::npos) << part;
        state.replace(at, part.size(), replacement);
    }
    return state;
}

// A second valid state, for the OX board. Its two unused cells are real NUL characters between
// quotes, so the literal needs the s suffix: built from a plain char pointer, the string would end
// at the first NUL.
const std::string kOtherState =
    "{\"wordBoardId\":\"Animals_0\",\"wordBoardSize\":2,\"nextHintIndex\":0,\"words\":[\"OX\"],"
    "\"foundWords\":[false],"
    "\"tileStates\":[2,2,0,0],\"tileLetters\":[\"O\",\"X\",\"\0\",\"\0\"],\"hintLetters\":[]}"s;

// Wraps zero or more states, already joined by commas, in a complete save. Its 7 hints and
// countdown of 2 differ from the new-player 3 and 3, so a test can tell a loaded value from a
// default.
std::string SaveWithStates(const std::string& states) {
    return "{\"currentHints\":7,\"activeCategory\":\"Animals\",\"activeLevelIndex\":0,"
           "\"ActiveDailyPuzzleIndex\":-1,"
           "\"NextDailyPuzzleAt\":\"20240102\",\"LevelsToCompleteBeforeAd\":2,\"savedBoardStates\":[" +
           states + "],\"completedLevels\":[\"Animals_3\"]}";
}

class SaveFileTest : public GameFixture {
  protected:
    // Sets only the inputs and builds nothing, so a test can still write save.dat or add daily
    // puzzles first. The order of the levels gives the ids: OX is Animals_0 and CAT, EMU, DOG is
    // Animals_1.
    void SetUp() override {
        AddCategory("Animals", {kOx, kCatEmuDog});
        startingHints = 3;
        adLevelCompleteAmount = 3;
        // The day before the files' next daily puzzle (20240102).
        clock.SetLocal(engine::DateTime::FromParts(2024, 1, 1, 12, 0));
    }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 matches only at the start of the name, so numbered copies such
            // as save.dat.corrupt.2 count too and save.dat itself does not.
            if (name.rfind("save.dat.corrupt", 0) == 0) names.push_back(name);
        }
        // A directory iterator gives no fixed order, and the tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The 3 hints and the countdown of 3 are startingHints and adLevelCompleteAmount from SetUp.
    // An empty but readable object gives zeros instead, so this also tells a rejected file from
    // one with missing keys.
    void ExpectNewPlayer() const {
        EXPECT_EQ(gm->CurrentHints(), 3);
        EXPECT_EQ(gm->ActiveCategory(), "");
        EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), -1);
        EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 3);
        EXPECT_TRUE(gm->SavedBoardStates().empty());
        EXPECT_TRUE(gm->CompletedLevels().empty());
    }
};

TEST_F(SaveFileTest, PlayingTheExampleWritesItByteForByte) {
    Build();
    gm->StartLevel("Animals", 0);
    // This completion takes the countdown from 3 to 2 and adds Animals_0 to the completed levels.
    // It gives no hints, because the category still has an open level.
    CompleteLevel();  // the next level, Animals_1, is set up below the overlay
    ASSERT_EQ(gm->ActiveLevelIndex(), 1);
    FindWord(u"CAT");
    // The hint costs one of the three and is stored as "1,0". nextHintIndex ends at 2, the word
    // after EMU.
    gm->DisplayNextHint();  // passes over CAT, reveals EMU's first letter
    // The comparison covers key order, spacing and the capitalised True and False, so a change to
    // the writer's format shows here first.
    EXPECT_EQ(SaveText(), kExample);
}

TEST_F(SaveFileTest, TheExampleLoadsExactlyAndWritesBackUnchanged) {
    data.Write("save.dat", kExample);
    Build();
    EXPECT_EQ(gm->CurrentHints(), 2);
    EXPECT_EQ(gm->ActiveCategory(), "Animals");
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), -1);
    // "00010101" is 1 January of year 1, the value the file holds as long as no daily puzzle has
    // been completed.
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(1, 1, 1));
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 2);
    EXPECT_EQ(gm->CompletedLevels(), (std::map<std::string, bool>{{"Animals_0", true}}));
    ASSERT_EQ(gm->SavedBoardStates().size(), 1u);
    const BoardState& state = *gm->SavedBoardStates().at("Animals_1");
    // The expected state is built by hand and compared as a whole, so a field that is read wrongly
    // cannot hide behind checks of other fields.
    BoardState expected;
    expected.wordBoardId = "Animals_1";
    expected.wordBoardSize = 3;
    expected.nextHintIndex = 2;
    expected.words = {u"CAT", u"EMU", u"DOG"};
    expected.foundWords = {true, false, false};
    expected.tileStates = {
        TileState::Found,           TileState::Found,           TileState::Found,
        TileState::UsedButNotFound, TileState::UsedButNotFound, TileState::UsedButNotFound,
        TileState::UsedButNotFound, TileState::UsedButNotFound, TileState::UsedButNotFound};
    expected.tileLetters = {u'C', u'A', u'T', u'E', u'M', u'U', u'D', u'O', u'G'};
    // The text "1,0" becomes the pair word 1, letter 0.
    expected.hintLettersShown = {{1, 0}};
    EXPECT_EQ(state, expected);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    // Resuming the level shows the saved progress and saves the same bytes.
    gm->StartLevel("Animals", 1);
    Step();
    // Entering the level saves again. Equal bytes show that resuming neither resets progress nor
    // uses up a hint.
    EXPECT_EQ(SaveText(), kExample);
    // Nine tiles less the three of CAT, which was already found.
    EXPECT_EQ(TilesOnBoard(), 6);
    EXPECT_TRUE((*grid->GridTilesOf(u"CAT"))[2].displayed);
    EXPECT_TRUE((*grid->GridTilesOf(u"EMU"))[0].displayed);
    // Only the hinted first letter of EMU may show; its second letter guards against revealing the
    // whole word.
    EXPECT_FALSE((*grid->GridTilesOf(u"EMU"))[1].displayed);

    // And it plays on from there.
    PlayLevel();
    Wait(320);
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::CategoriesScreenId);
    // The 2 loaded hints plus 3 for finishing the category.
    EXPECT_EQ(gm->CurrentHints(), 5);  // the category is now complete
}

TEST_F(SaveFileTest, WriteThenReadGivesEveryValueBack) {
    AddDaily({kOx});
    Build();
    // In a leap year the midnight after 28 February is 29 February, so the date written and read
    // back also covers the leap day.
    clock.SetLocal(engine::DateTime::FromParts(2024, 2, 28, 21, 30));
    gm->StartDailyPuzzle();
    CompleteLevel();  // NextDailyPuzzleAt = 29 Feb 2024 00:00
    gm->StartLevel("Animals", 1);
    Step();
    FindWord(u"DOG");
    gm->DisplayNextHint();
    gm->DisplayNextHint();
    // Entering a level is enough to store its state, even with no word found. Animals_1 keeps its
    // own progress beside it.
    gm->StartLevel("Animals", 0);  // a second saved state, with empty cells
    // These are copies by value, so they can still be compared after Rebuild.
    const BoardState first = *gm->SavedBoardStates().at("Animals_1");
    const BoardState second = *gm->SavedBoardStates().at("Animals_0");
    const std::string written = SaveText();

    Rebuild();
    // Three to start with, three for the daily puzzle and two spent on hints, which makes 4.
    EXPECT_EQ(gm->CurrentHints(), 3 + 3 - 2);
    EXPECT_EQ(gm->ActiveCategory(), "Animals");
    EXPECT_EQ(gm->ActiveLevelIndex(), 0);
    // The daily puzzle's index stays 0 although a category level was started after it.
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), 0);
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 2);
    EXPECT_EQ(*gm->SavedBoardStates().at("Animals_1"), first);
    EXPECT_EQ(*gm->SavedBoardStates().at("Animals_0"), second);
    // The OX board has letters in cells 0 and 1 only, so cell 2 must come back as NUL and not as a
    // lost or shifted entry.
    EXPECT_EQ(second.tileLetters[2], u'\0');
    EXPECT_EQ(gm->CompletedLevels(), (std::map<std::string, bool>{{"DailyPuzzle_0", true}}));
    gm->StartLevel("Animals", 0);
    // Starting the same level again writes the file once more, and the two texts must agree in
    // every byte.
    EXPECT_EQ(SaveText(), written);
}

TEST_F(SaveFileTest, MissingKeysReadAsTheirEmptyValues) {
    clock.SetLocal(engine::DateTime::FromParts(2024, 6, 1, 9, 15));
    data.Write("save.dat", "{}");
    Build();
    // A missing key reads as zero and not as the new-player value: 0 hints instead of 3, and below
    // a daily index of 0 instead of -1.
    EXPECT_EQ(gm->CurrentHints(), 0);
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), 0);
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), 0);
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 0);
    // A missing date reads as the current local time, so the expected value is the clock's
    // setting.
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 6, 1, 9, 15));
    EXPECT_TRUE(gm->SavedBoardStates().empty());
    EXPECT_TRUE(gm->CompletedLevels().empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SaveFileTest, LenientValuesOfOtherWritersAreRead) {
    // The variations are a number in quotes, booleans in any letter case with or without quotes,
    // and blanks and line breaks between tokens. All of them must load without an error.
    data.Write("save.dat",
               "{ \"currentHints\" : \"4\", \"savedBoardStates\": [" +
                   StateWith("True,False,False", "\"TRUE\",false,FALSE") +
                   "],\n \"completedLevels\": [\"Animals_0\"], \"NextDailyPuzzleAt\": \"20240102\" }\n");
    Build();
    EXPECT_EQ(gm->CurrentHints(), 4);
    ASSERT_EQ(gm->SavedBoardStates().count("Animals_1"), 1u);
    EXPECT_EQ(gm->SavedBoardStates().at("Animals_1")->foundWords, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 1, 2));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SaveFileTest, AnUnusableFileIsMovedAsideAndTheGameStartsAsANewPlayer) {
    // The empty text stands last on purpose: the checks after the loop expect the kept copy to be
    // empty.
    const std::string cases[] = {
        "{\"currentHints\":2,",  // cut short
        "not json at all",       //
        "[1,2,3]",               // not an object
        "",
    };
    int round = 0;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // A fresh folder per round keeps the name save.dat.corrupt free. With a copy left from the
        // round before, the next one would get a number.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        data.Write("save.dat", text);
        log.Clear();
        Rebuild();
        ++round;
        ExpectNewPlayer();
        // The unusable file is moved, not copied, so save.dat is gone until the next save.
        EXPECT_FALSE(engine::FileExists(GameManager::SaveDataPath()));
        ASSERT_EQ(AsideFiles(), std::vector<std::string>{"save.dat.corrupt"});
        EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), text);
        // One error covers both facts: that the file cannot be used and the name under which it
        // was kept.
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot be used"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("save.dat.corrupt"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(round, 4);

    // Playing on writes a fresh save and leaves the copy alone; a second bad file gets its own name.
    gm->StartLevel("Animals", 0);
    EXPECT_TRUE(engine::FileExists(GameManager::SaveDataPath()));
    EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), "");
    data.Write("save.dat", "{oops");
    Rebuild();
    // The name without a number is taken, so the second copy gets .2 and the first is not
    // overwritten.
    EXPECT_EQ(AsideFiles(), (std::vector<std::string>{"save.dat.corrupt", "save.dat.corrupt.2"}));
    EXPECT_EQ(ReadAll(data / "save.dat.corrupt.2"), "{oops");
}

// One rule for a top-level value that cannot be used, whatever is wrong with it: that field takes its
// new-player value (a counter out of range its nearest bound), everything else of the file loads, the
// problem is logged and the file as read is kept aside.
TEST_F(SaveFileTest, AMistypedTopLevelValueTakesItsDefaultAndTheRestLoads) {
    // The default values are those of the file SaveWithStates makes, so a row lists only the
    // fields its bad value changes.
    struct Case {
        const char* key;
        const char* value;
        const char* logged;
        int hints = 7;
        const char* category = "Animals";
        int toAd = 2;
        size_t states = 1, completed = 1;
    };
    // Quotes around a number are accepted elsewhere, but " 12" with a leading blank is not an
    // integer. 99999999999 is a number, though too large, so it goes to the bound 99999 and not to
    // the default 3.
    const Case cases[] = {
        {"currentHints", "\" 12\"", "is not an integer; using 3.", 3},
        {"currentHints", "\"many\"", "is not an integer; using 3.", 3},
        {"currentHints", "[12]", "is not an integer; using 3.", 3},
        {"currentHints", "True", "is not an integer; using 3.", 3},
        {"currentHints", "99999999999", "is 99999999999, outside 0..99999; using 99999.", 99999},
        {"activeCategory", "[1]", "is not a text; no level is active.", 7, ""},
        {"activeLevelIndex", "{}", "is not an integer; using 0."},
        {"ActiveDailyPuzzleIndex", "\"x\"", "is not an integer; using -1."},
        {"LevelsToCompleteBeforeAd", "\"\"", "is not an integer; using 3.", 7, "Animals", 3},
        {"savedBoardStates", "{}", "is not a list; no play state is read.", 7, "Animals", 2, 0},
        {"completedLevels", "\"Animals_0\"", "is not a list; no completed level is read.", 7, "Animals", 2, 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        std::string file = SaveWithStates(kOtherState);
        const std::string k = c.key, key = "\"" + k + "\":";
        const size_t at = file.find(key) + key.size();
        // Finds the end of the old value. A plain value ends at the next comma and a flat list at
        // its first closing bracket. The list of states has brackets inside, so its end is
        // searched for just before completedLevels; the +1 keeps the closing bracket in the
        // replaced span.
        const size_t end = file[at] != '['           ? file.find(',', at)
                           : k == "savedBoardStates" ? file.find("],\"completedLevels\"", at) + 1
                                                     : file.find(']', at) + 1;
        file.replace(at, end - at, c.value);
        data.Write("save.dat", file);
        log.Clear();
        Rebuild();
        EXPECT_EQ(gm->CurrentHints(), c.hints);
        EXPECT_EQ(gm->ActiveCategory(), c.category);
        // 0 is both the file's value and the fallback, so in the activeLevelIndex row only the
        // logged text shows that the fallback was used. The same holds for -1 in the next check.
        EXPECT_EQ(gm->ActiveLevelIndex(), 0);
        EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), -1);
        EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), c.toAd);
        EXPECT_EQ(gm->SavedBoardStates().size(), c.states);
        EXPECT_EQ(gm->CompletedLevels().size(), c.completed);
        EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 1, 2));
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // The order matters for the checks below: errors[0] is the message about the value.
        ASSERT_EQ(errors.size(), 2u);  // the value, then the copy kept
        EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\" in "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_EQ(AsideFiles(), std::vector<std::string>{"save.dat.corrupt"});
        EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), file);
        // Here the file is copied aside and save.dat stays, unlike a file that cannot be read at
        // all.
        EXPECT_EQ(ReadAll(GameManager::SaveDataPath()), file);  // not rewritten until progress changes
    }
}

// A play state of a board the catalogue does not have (a category or a daily puzzle gone, a level
// index past the end) is dropped on load, hint letters and all, instead of being rewritten for ever.
TEST_F(SaveFileTest, PlayStatesOfBoardsTheCatalogueDoesNotHaveAreDropped) {
    AddDaily({kOx});
    // Makes a valid OX state under another id. The 11 characters replaced are the nine of
    // Animals_0 and its two quotes.
    auto named = [](const std::string& id) {
        std::string state = kOtherState;
        state.replace(state.find("\"Animals_0\""), 11, "\"" + id + "\"");
        return state;
    };
    // The catalogue has Animals_0, Animals_1 and DailyPuzzle_0. Of these five states, Birds_0 has
    // no category, and Animals_7 and DailyPuzzle_3 lie past the end of their lists, so two remain.
    const std::string file =
        SaveWithStates(StateWith("", "") + "," + named("Birds_0") + "," + named("Animals_7") + "," +
                       named("DailyPuzzle_3") + "," + named("DailyPuzzle_0"));
    data.Write("save.dat", file);
    Build();
    EXPECT_EQ(gm->SavedBoardStates().size(), 2u);
    EXPECT_EQ(gm->SavedBoardStates().count("Animals_1"), 1u);
    EXPECT_EQ(gm->SavedBoardStates().count("DailyPuzzle_0"), 1u);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Three dropped states and one line for the copy that was kept.
    ASSERT_EQ(errors.size(), 4u);
    for (const char* id : {"Birds_0", "Animals_7", "DailyPuzzle_3"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(std::string("(\"") + id + "\")") != std::string::npos &&
                   e.find("the catalogue has no such board") != std::string::npos;
        })) << id;
    EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), file);
    // The next save holds only what the catalogue has.
    gm->StartLevel("Animals", 1);
    EXPECT_EQ(SaveText().find("Birds_0"), std::string::npos);
    EXPECT_EQ(SaveText().find("Animals_7"), std::string::npos);
    EXPECT_EQ(SaveText().find("DailyPuzzle_3"), std::string::npos);
}

// A next daily puzzle later than the midnight after tomorrow (a clock that was wrong once, an edited
// file) is brought back to that midnight; tomorrow's and the day after's are kept as they are.
TEST_F(SaveFileTest, ADailyPuzzleLockedPastTheDayAfterTomorrowIsBroughtBack) {
    struct Case {
        const char* saved;
        engine::DateTime loaded;
        bool logged;
    };
    // The clock stands at noon on 1 January, so tomorrow is the 2nd and the latest midnight
    // allowed is the 3rd. 20240103 is exactly on the limit and stays; 20240104 is one day over and
    // becomes the 3rd.
    const Case cases[] = {
        {"20240102", engine::DateTime::FromParts(2024, 1, 2), false},
        {"20240103", engine::DateTime::FromParts(2024, 1, 3), false},
        {"20240104", engine::DateTime::FromParts(2024, 1, 3), true},
        {"20991231", engine::DateTime::FromParts(2024, 1, 3), true},
        {"99991231", engine::DateTime::FromParts(2024, 1, 3), true},
        {"20231225", engine::DateTime::FromParts(2023, 12, 25), false},  // past: available now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        std::string file = SaveWithStates("");
        file.replace(file.find("20240102"), 8, c.saved);
        data.Write("save.dat", file);
        log.Clear();
        Rebuild();
        EXPECT_EQ(gm->NextDailyPuzzleAt(), c.loaded);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // A corrected date logs two lines, the value and the kept copy. A date within the limit
        // logs nothing.
        ASSERT_EQ(errors.size(), c.logged ? 2u : 0u);
        if (c.logged) {
            EXPECT_NE(errors[0].find(std::string("is ") + c.saved +
                                     ", later than the midnight after tomorrow; using 20240103."),
                      std::string::npos)
                << errors[0];
            EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), file);
        }
        EXPECT_EQ(gm->CurrentHints(), 7);
        EXPECT_EQ(gm->CompletedLevels().count("Animals_3"), 1u);
    }
}

TEST_F(SaveFileTest, AnInvalidPlayStateIsDroppedWhileTheRestLoads) {
    struct Case {
        const char* name;
        std::string state;
        const char* problem;
    };
    // The three words give word indexes 0 to 2 and each has letters 0 to 2, so hints "3,0" and
    // "1,3" are just out of range, as is nextHintIndex 3. A side of 4 needs 4 x 4 = 16 cells,
    // which is why nine tile states no longer fit. Changing the last G to X keeps the count at
    // nine but leaves DOG without its G, so counting cells would not find it.
    const Case cases[] = {
        {"too few tile states", StateWith("[1,1,1,2,2,2,2,2,2]", "[1,1,1,2,2,2,2,2]"),
         "\"tileStates\" does not hold 9"},
        {"too many letters", StateWith("\"G\"]", "\"G\",\"H\"]"), "\"tileLetters\" does not hold 9"},
        {"letter of two characters", StateWith("\"D\",", "\"DD\","), "not one character"},
        {"empty letter", StateWith("\"D\",", "\"\","), "not one character"},
        {"tile state 3", StateWith("[1,1,1,2", "[3,1,1,2"), "outside 0..2"},
        {"tile state -1", StateWith("[1,1,1,2", "[-1,1,1,2"), "outside 0..2"},
        {"size 0", StateWith("\"wordBoardSize\":3", "\"wordBoardSize\":0"), "\"wordBoardSize\" is not"},
        {"size -3", StateWith("\"wordBoardSize\":3", "\"wordBoardSize\":-3"), "\"wordBoardSize\" is not"},
        {"size 4 for 9 cells", StateWith("\"wordBoardSize\":3", "\"wordBoardSize\":4"),
         "\"tileStates\" does not hold 16"},
        {"hint word out of range", StateWith("\"1,0\"", "\"3,0\""), "\"3,0\""},
        {"hint letter out of range", StateWith("\"1,0\"", "\"1,3\""), "\"1,3\""},
        {"negative hint", StateWith("\"1,0\"", "\"-1,0\""), "\"-1,0\""},
        {"hint without comma", StateWith("\"1,0\"", "\"10\""), "\"10\""},
        {"hint of three parts", StateWith("\"1,0\"", "\"1,0,2\""), "\"1,0,2\""},
        {"next hint out of range", StateWith("\"nextHintIndex\":2", "\"nextHintIndex\":3"), "nextHintIndex"},
        {"found words short", StateWith("True,False,False", "True,False"), "one boolean per word"},
        {"found word not a boolean", StateWith("True,False,False", "True,2,False"), "not a boolean"},
        {"no words", StateWith("[\"CAT\",\"EMU\",\"DOG\"]", "[]"), "\"words\""},
        {"repeated word", StateWith("\"EMU\"", "\"CAT\""), "twice"},
        {"empty word", StateWith("\"EMU\"", "\"\""), "not a word"},
        // The writer does not escape: such texts would make the next save unreadable.
        {"quote in a word", StateWith("\"EMU\"", "\"E\\\"U\""), "not a word"},
        {"backslash letter", StateWith("\"D\",", "\"\\\\\","), "not one character"},
        {"quote in the id", StateWith("\"Animals_1\"", "\"Ani\\\"mals_1\""), "wordBoardId"},
        {"no id", StateWith("\"wordBoardId\":\"Animals_1\",", ""), "wordBoardId"},
        {"not an object", "[1]", "not an object"},
        {"duplicate id", StateWith("\"Animals_1\"", "\"Animals_0\""), "already read"},
        // Letters that do not spell the words: such a board could never be cleared.
        {"a letter of no word", StateWith("\"G\"]", "\"X\"]"), "the tile letters do not spell the words"},
        {"two letters swapped for one", StateWith("\"O\",\"G\"]", "\"G\",\"G\"]"),
         "the tile letters do not spell the words"},
        {"a letter in an unused cell", StateWith("[1,1,1,2,2,2,2,2,2]", "[1,1,1,2,2,2,2,2,0]"), "disagree"},
        {"a board side over the limit", StateWith("\"wordBoardSize\":3", "\"wordBoardSize\":300"),
         "\"wordBoardSize\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        // The good state comes first. This makes the bad one number 2 in the error text, counted
        // from one, and lets the duplicate case collide with the Animals_0 already read.
        const std::string file = SaveWithStates(kOtherState + "," + c.state);
        data.Write("save.dat", file);
        log.Clear();
        Rebuild();
        // Everything else is there.
        EXPECT_EQ(gm->CurrentHints(), 7);
        EXPECT_EQ(gm->ActiveCategory(), "Animals");
        EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 1, 2));
        EXPECT_EQ(gm->CompletedLevels().count("Animals_3"), 1u);
        // Only the first state survives. The check of its words below shows that a duplicate id
        // does not overwrite the one read before it.
        ASSERT_EQ(gm->SavedBoardStates().size(), 1u);
        EXPECT_EQ(gm->SavedBoardStates().at("Animals_0")->words, (std::vector<std::u16string>{u"OX"}));
        // The bad one is named in an error, and the file as read is kept beside the save.
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // One line for the dropped state and one for the kept copy, in that order.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("Dropped saved play state 2"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), file);
        EXPECT_EQ(ReadAll(GameManager::SaveDataPath()), file);  // not rewritten until progress changes
    }
}

TEST_F(SaveFileTest, ADateThatIsNotEightDigitsMeansNow) {
    clock.SetLocal(engine::DateTime::FromParts(2024, 3, 5, 8, 0));
    // The texts have seven digits, nine digits, dashes within eight characters, month 13, 30
    // February, letters, and year 0. Length alone is therefore not enough: the digits must also
    // form a real date.
    const char* bad[] = {"2024035", "202403051", "2024-3-5", "20241301", "20240230", "abcdefgh", "00000101"};
    for (const char* date : bad) {
        SCOPED_TRACE(date);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        data.Write("save.dat", std::string("{\"currentHints\":5,\"NextDailyPuzzleAt\":\"") + date + "\"}");
        log.Clear();
        Rebuild();
        EXPECT_EQ(gm->CurrentHints(), 5);
        // The replacement is the time of the load, so it is checked as a range between the time
        // set above and the clock's present time.
        EXPECT_GE(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 3, 5, 8, 0));
        EXPECT_LE(gm->NextDailyPuzzleAt(), clock.LocalNow());
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_GE(errors.size(), 1u);
        EXPECT_NE(errors[0].find("NextDailyPuzzleAt"), std::string::npos);
    }
    // Missing or empty is not an error.
    for (const char* text : {"{\"currentHints\":5}", "{\"currentHints\":5,\"NextDailyPuzzleAt\":\"\"}"}) {
        data.Write("save.dat", text);
        log.Clear();
        Rebuild();
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        EXPECT_LE(gm->NextDailyPuzzleAt(), clock.LocalNow());
        EXPECT_GE(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 3, 5, 8, 0));
    }
}

TEST_F(SaveFileTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
    Build();
    gm->StartLevel("Animals", 1);
    const std::string before = SaveText();
    // Something that is not a file now stands where the save goes: the write must fail.
    std::filesystem::remove(GameManager::SaveDataPath());
    // A folder with something in it cannot be replaced by a file or removed by a plain remove, so
    // the write fails whichever way it goes about it.
    std::filesystem::create_directories(data / "save.dat/blocked");
    log.Clear();
    Step();
    FindWord(u"CAT");
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[GameManager] Could not write the save file"), std::string::npos) << errors[0];
    // The child folder is still there, so the failed save did not clear what stood in its way.
    EXPECT_TRUE(std::filesystem::is_directory(data / "save.dat/blocked"));
    // The word counts as found in memory even though it could not be saved.
    EXPECT_TRUE(gm->ActiveBoardState()->foundWords[0]);

    // Once the way is clear again the next save writes everything.
    std::filesystem::remove_all(data / "save.dat");
    FindWord(u"EMU");
    // CAT was found while saving failed and EMU afterwards. Both are in the file, because a save
    // writes the whole state and not just the last change.
    EXPECT_NE(SaveText().find("\"foundWords\":[True,True,False]"), std::string::npos);
    EXPECT_NE(before, SaveText());
}

// Counters from the file are brought into their sane ranges (and logged), so play never overflows them.
TEST_F(SaveFileTest, OutOfRangeCountersAreClampedOnLoadAndLogged) {
    struct Case {
        const char* key;
        const char* value;
        int hints, toAd, daily;  // what is loaded
    };
    // Hints go to 0 or kMaxHints and the countdown to 0 or adLevelCompleteAmount, which is 3. This
    // test adds no daily puzzle, so index 5 points at nothing and becomes -1, as does -2.
    const Case cases[] = {
        {"currentHints", "2147483647", GameManager::kMaxHints, 2, -1},
        {"currentHints", "-5", 0, 2, -1},
        {"LevelsToCompleteBeforeAd", "-2147483648", 7, 0, -1},
        {"LevelsToCompleteBeforeAd", "2147483647", 7, 3, -1},
        {"ActiveDailyPuzzleIndex", "5", 7, 2, -1},
        {"ActiveDailyPuzzleIndex", "-2", 7, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        std::string file = SaveWithStates("");
        const std::string key = "\"" + std::string(c.key) + "\":";
        const size_t at = file.find(key) + key.size();
        // The keys used here all have a plain value followed by a comma, so the next comma ends
        // the old value.
        file.replace(at, file.find(',', at) - at, c.value);
        data.Write("save.dat", file);
        log.Clear();
        Rebuild();
        EXPECT_EQ(gm->CurrentHints(), c.hints);
        EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), c.toAd);
        EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), c.daily);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_GE(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\" in "), std::string::npos) << errors[0];
        // The message must show the value as it stood in the file, not the one it was brought to.
        EXPECT_NE(errors[0].find(std::string(" is ") + c.value + ", outside"), std::string::npos)
            << errors[0];
        EXPECT_EQ(ReadAll(data / "save.dat.corrupt"), file);  // the file as read is kept
    }
}

// A count at the top saturates there instead of wrapping negative; a countdown loaded at the bottom
// still offers the interstitial and starts again.
TEST_F(SaveFileTest, CountersSaturateInPlay) {
    AddDaily({kOx});
    std::string file = SaveWithStates("");
    // One below the top, so a reward of more than one hint would pass it. The counts 16 and 28 are
    // the lengths of the two texts replaced.
    file.replace(file.find("\"currentHints\":7"), 16, "\"currentHints\":99998");
    file.replace(file.find("\"LevelsToCompleteBeforeAd\":2"), 28, "\"LevelsToCompleteBeforeAd\":-2147483648");
    data.Write("save.dat", file);
    Rebuild();
    gm->DoneVideoAds();
    EXPECT_EQ(gm->CurrentHints(), GameManager::kMaxHints);
    // The file opens the next daily puzzle on 2 January, so the clock is moved past that day
    // first.
    clock.SetLocal(engine::DateTime::FromParts(2024, 1, 3, 9, 0));
    gm->StartDailyPuzzle();
    CompleteLevel();  // the daily's +3 stays at the top; the countdown was due and starts again
    EXPECT_EQ(gm->CurrentHints(), GameManager::kMaxHints);
    // The bottom value was loaded as 0. The completion finds the countdown used up, asks for one
    // ad and sets it back to 3.
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 3);
    EXPECT_EQ(ads->requests, 1);
    // The comma after the number makes sure that 99999 is the whole value.
    EXPECT_NE(SaveText().find("\"currentHints\":99999,"), std::string::npos) << SaveText();
}

// A save far larger than any real one is not read into memory: it is kept aside like a corrupt one.
TEST_F(SaveFileTest, AnOutsizedSaveIsMovedAsideUnread) {
    std::string file = SaveWithStates(kOtherState);
    // The padding goes in before the closing brace, so the text is still one complete object and
    // only its size rules it out. The padding alone has kMaxSaveBytes characters, which puts the
    // file over the limit.
    file.insert(file.size() - 1, ",\"padding\":\"" + std::string(GameManager::kMaxSaveBytes, 'x') + "\"");
    data.Write("save.dat", file);
    Rebuild();
    // The file says 7 hints; the 3 expected here show that none of it was used.
    ExpectNewPlayer();
    EXPECT_EQ(AsideFiles(), std::vector<std::string>{"save.dat.corrupt"});
    EXPECT_EQ(std::filesystem::file_size(data / "save.dat.corrupt"), file.size());
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than 4194304 bytes"), std::string::npos) << errors[0];
}

// A FIFO or a folder named save.dat is not "no save": it is never read (a FIFO would block the
// start), it is moved aside with a line saying what it is, and the next save is a regular file.
TEST_F(SaveFileTest, WhatIsNotARegularFileIsMovedAsideUnreadWithAClearLine) {
    struct Case {
        const char* name;
        // The function returns void because ASSERT_EQ leaves its function with a plain return.
        std::function<void(const std::string&)> make;
        const char* what;
    } cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        c.make(data / "save.dat");
        log.Clear();
        Rebuild();
        ExpectNewPlayer();
        EXPECT_EQ(AsideFiles(), std::vector<std::string>{"save.dat.corrupt"});
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("cannot be used (") + c.what + ", not a regular file)"),
                  std::string::npos)
            << errors[0];
        // The move has freed the name, so this save can create an ordinary file there.
        gm->StartLevel("Animals", 0);
        EXPECT_TRUE(engine::FileExists(GameManager::SaveDataPath()));
    }
}

// A saved state that no longer fits its board file (the file was replaced) would never be solvable:
// it is dropped with an error and the level starts fresh.
TEST_F(SaveFileTest, AStateThatDoesNotMatchItsBoardFileStartsFresh) {
    struct Case {
        const char* name;
        std::string state;
    };
    // These states agree with themselves, so the checks at load cannot reject them. ACT, for
    // example, has the same letters as CAT, and only the comparison with the board file shows the
    // difference.
    const Case cases[] = {
        {"other word order", StateWith("[\"CAT\",\"EMU\",\"DOG\"]", "[\"DOG\",\"EMU\",\"CAT\"]")},
        {"letters elsewhere",
         StateWith("\"C\",\"A\",\"T\",\"E\",\"M\",\"U\"", "\"E\",\"M\",\"U\",\"C\",\"A\",\"T\"")},
        {"other words", StateWith("[\"CAT\",\"EMU\",\"DOG\"]", "[\"ACT\",\"EMU\",\"DOG\"]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        data.Write("save.dat", SaveWithStates(c.state));
        log.Clear();
        Rebuild();
        // The mismatch is found when the level starts, not at load, so the state must still be
        // present here.
        ASSERT_EQ(gm->SavedBoardStates().count("Animals_1"), 1u);  // valid on its own
        gm->StartLevel("Animals", 1);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // Dropping a state at this point logs a single line, with none about a kept copy.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"Animals_1\": it does not match its board file"), std::string::npos)
            << errors[0];
        ASSERT_NE(gm->ActiveBoardState(), nullptr);
        EXPECT_EQ(gm->ActiveBoardState()->words, (std::vector<std::u16string>{u"CAT", u"EMU", u"DOG"}));
        // The saved state had CAT found and one hint shown. Neither may carry over to the fresh
        // board.
        EXPECT_EQ(gm->ActiveBoardState()->foundWords, (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(gm->ActiveBoardState()->hintLettersShown.empty());
        PlayLevel();  // and it can be finished
        EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 1));
    }
}

TEST_F(SaveFileTest, ANewPlayerWithoutASaveFileAndAnEmptyStateList) {
    // Empty lists are valid values and must not be taken for damage: nothing is dropped and no
    // copy is kept.
    data.Write("save.dat", "{\"currentHints\":1,\"savedBoardStates\":[],\"completedLevels\":[]}");
    Build();
    EXPECT_EQ(gm->CurrentHints(), 1);
    EXPECT_TRUE(gm->SavedBoardStates().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace coretest
