// The preference store: typed values in one file, and every bad file kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "storage_fixture.h"

using namespace engine;

TEST_F(StorageTest, PrefsPersistTypedValuesAndSurviveACorruptFile) {
    std::string path = (dir / "prefs.json").string();
    {
        Prefs p(path);
        p.SetInt("MutePreference", 1);
        p.SetString("IsCanShow", "true");
        p.SetFloat("f", 0.5f);
    }
    Prefs again(path);
    EXPECT_EQ(again.GetInt("MutePreference"), 1);
    EXPECT_EQ(again.GetString("IsCanShow", "x"), "true");
    EXPECT_FLOAT_EQ(again.GetFloat("f"), 0.5f);
    EXPECT_EQ(again.GetInt("MusicPreference", 1), 1);
    EXPECT_EQ(again.GetInt("IsCanShow", 7), 7);  // stored as text, read as int: the fallback

    ASSERT_TRUE(WriteTextFileAtomic(path, "{not json"));
    LogCapture log;
    Prefs broken(path);
    EXPECT_FALSE(broken.HasKey("MutePreference"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
}

// Each bad file gets its own kept-aside copy; an outsized one is not read (nor rewritten on every
// change afterwards) but kept aside like an unreadable one.
TEST_F(StorageTest, PrefsKeepEveryBadFileAsideUnderItsOwnName) {
    const std::string path = (dir / "prefs.json").string();
    const std::string huge =
        R"({"MutePreference":{"i":1},"pad":{"s":")" + std::string(Prefs::kMaxFileBytes, 'x') + R"("}})";
    const std::string bad[] = {"{first", "[\"second\"]", huge};
    LogCapture log;
    for (const std::string& text : bad) {
        ASSERT_TRUE(WriteTextFileAtomic(path, text));
        Prefs p(path);
        EXPECT_FALSE(p.HasKey("MutePreference"));
        p.SetInt("MusicPreference", 0);  // a fresh, small file from here on
        EXPECT_LT(std::filesystem::file_size(path), 100u);
    }
    EXPECT_EQ(*ReadTextFile(path + ".corrupt"), "{first");
    EXPECT_EQ(*ReadTextFile(path + ".corrupt.2"), "[\"second\"]");
    EXPECT_EQ(*ReadTextFile(path + ".corrupt.3"), huge);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("larger than 65536 bytes"), std::string::npos) << errors[2];
    EXPECT_NE(errors[2].find("prefs.json.corrupt.3"), std::string::npos) << errors[2];
}

TEST_F(StorageTest, PrefsLeaveOutValuesTheyCannotKeep) {
    std::string path = (dir / "prefs.json").string();
    ASSERT_TRUE(WriteTextFileAtomic(
        path, R"({"big":{"i":4294967297},"huge":{"f":1e39},"ok":{"i":7},"neg":{"i":-2147483648}})"));
    Prefs p(path);
    EXPECT_FALSE(p.HasKey("big"));   // not wrapped to 1
    EXPECT_FALSE(p.HasKey("huge"));  // not infinity
    EXPECT_EQ(p.GetInt("ok"), 7);
    EXPECT_EQ(p.GetInt("neg"), -2147483647 - 1);
}
