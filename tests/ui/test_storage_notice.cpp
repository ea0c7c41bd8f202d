// Saves that fail are never silent: a lasting notice, worded by the cause, shows over every screen
// while they fail; the next change of progress tries again, and the first save that works clears it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StorageStatus.h"
#include "engine/Text.h"
#include "ui/StorageNotice.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class StorageNoticeTest : public UiFixture {
  protected:
    StorageNoticeTest() { AddCategory("Animals", 2); }
    bool Shown() const { return game.storageNotice->panel->ActiveInHierarchy(); }
    const std::string& Words() const { return game.storageNotice->text->text; }
    // The texts drawn this frame that start with `start`.
    std::vector<std::string> Drawn(const std::string& start) const {
        std::vector<std::string> out;
        for (const engine::DrawItem& item : scene->BuildDrawList())
            if (item.kind == engine::DrawItem::Kind::Text && item.text.rfind(start, 0) == 0)
                out.push_back(item.text);
        return out;
    }
};

const std::vector<std::string> kNotice{"Progress can't be saved: the storage is not available"};

TEST_F(StorageNoticeTest, ShowsWhileSavesFailAndGoesWithTheFirstSaveThatWorks) {
    Build();
    Click("main.play");
    Settle();
    EXPECT_TRUE(Drawn("Progress").empty());
    // The data folder's place is taken by a file: no save can be written there.
    const std::string folder = GameManager::DataFolder();
    TempFolder elsewhere;
    elsewhere.Write("blocked", "");
    GameManager::SetDataFolder(elsewhere / "blocked");
    Play("word:0");
    EXPECT_EQ(Drawn("Progress"), kNotice);
    Wait(5000);  // it lasts, on every screen
    EXPECT_EQ(Drawn("Progress"), kNotice);
    Click("game.back");
    Settle();
    EXPECT_EQ(Drawn("Progress"), kNotice);
    ClickRow(0, false);
    Settle();

    // The folder is back: the next change saves everything, the word found meanwhile too.
    GameManager::SetDataFolder(folder);
    Play("word:0");
    EXPECT_TRUE(Drawn("Progress").empty());
    const std::string saved = testsupport::ReadAll(GameManager::SaveDataPath());
    EXPECT_NE(saved.find("\"foundWords\":[True,True,False]"), std::string::npos) << saved;
}

TEST_F(StorageNoticeTest, IsWordedByTheCauseTheBrowserReports) {
    Build();
    struct Case {
        int code;
        const char* words;  // none: hidden
    };
    for (const Case& c :
         {Case{1, "Progress can't be saved: the disk is full"},
          Case{2, "Progress can't be saved: the storage is read-only"},
          Case{3, "Progress can't be saved: the storage is not available"}, Case{0, nullptr}}) {
        letterloom_report_storage(c.code);
        Step();
        EXPECT_EQ(Shown(), c.words != nullptr) << c.code;
        if (c.words) {
            EXPECT_EQ(Words(), c.words) << c.code;
        }
    }
}

}  // namespace
}  // namespace uitest
