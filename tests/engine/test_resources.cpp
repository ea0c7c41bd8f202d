// Packaged resources found by name, never outside their folder, from files or a folder's bundle.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "storage_fixture.h"

using namespace engine;

TEST_F(StorageTest, ResourcesRefuseNamesLeavingTheFolder) {
    std::filesystem::create_directories(dir / "resources" / "WordGameBoardFiles");
    ASSERT_TRUE(WriteTextFileAtomic((dir / "resources" / "WordGameBoardFiles" / "Animals_1").string(), "x"));
    ASSERT_TRUE(WriteTextFileAtomic((dir / "secret").string(), "s"));
    Resources::SetAssetsRoot(dir.string());
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Animals_1").value_or(""), "x");
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/Nope"));
    for (const char* bad : {"../secret", "WordGameBoardFiles/../../secret", "/etc/passwd", "a\\b", "", "a//b",
                            "WordGameBoardFiles/", "./x", "C:x"})
        EXPECT_FALSE(Resources::IsSafeName(bad)) << bad;
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_TRUE(Resources::IsSafeName("WordGameBoardFiles/Big_Cats_12"));
}

// The web build packs a folder of resources into one bundle beside it: its resources are read from
// there (names, sizes and caps as from files), a name it lacks from the folder; a bundle that is
// not as the format says is logged once and the folder's files are read instead.
TEST_F(StorageTest, AFoldersResourcesAreReadFromItsBundle) {
    const std::filesystem::path boards = dir / "resources" / "WordGameBoardFiles";
    std::filesystem::create_directories(boards);
    ASSERT_TRUE(WriteTextFileAtomic((boards / "Only_File").string(), "from the folder\n"));
    const std::string bundle =
        "letterloom-bundle 1\nAnimals_1\t6\nEmpty\t0\nSpace_9\t11\n\n"
        "a,b,c\n"
        "d,e,f,g,h\n\n";
    ASSERT_TRUE(WriteTextFileAtomic((dir / "resources" / "WordGameBoardFiles.bundle").string(), bundle));
    Resources::SetAssetsRoot(dir.string());
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Animals_1").value_or("?"), "a,b,c\n");
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Empty").value_or("?"), "");
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Space_9").value_or("?"), "d,e,f,g,h\n\n");
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Only_File").value_or("?"), "from the folder\n");
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/Nope"));
    bool tooLarge = false;
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/Space_9", 10, &tooLarge));
    EXPECT_TRUE(tooLarge);

    struct Bad {
        const char* what;
        std::string bytes;
    };
    for (const Bad& bad : {Bad{"no header", "Animals_1\t6\n\na,b,c\n"},
                           Bad{"a size past the end", "letterloom-bundle 1\nAnimals_1\t60\n\na,b,c\n"},
                           Bad{"bytes beyond the list", "letterloom-bundle 1\nAnimals_1\t2\n\na,b,c\n"},
                           Bad{"a size that is no number", "letterloom-bundle 1\nAnimals_1\t6x\n\na,b,c\n"},
                           Bad{"a name twice", "letterloom-bundle 1\nA\t1\nA\t1\n\nxy"},
                           Bad{"an unended list", "letterloom-bundle 1\nAnimals_1\t6"}}) {
        SCOPED_TRACE(bad.what);
        EXPECT_FALSE(Resources::ReadBundle(bad.bytes).has_value());
        ASSERT_TRUE(
            WriteTextFileAtomic((dir / "resources" / "WordGameBoardFiles.bundle").string(), bad.bytes));
        LogCapture log;
        Resources::SetAssetsRoot(dir.string());
        EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/Animals_1"));
        EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/Only_File").value_or("?"), "from the folder\n");
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
}
