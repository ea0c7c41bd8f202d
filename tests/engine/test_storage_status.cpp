// What the storage notice follows: the cause of a failed write, told from its errno, and which of
// the stores' last outcomes is the one to show.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/StorageStatus.h"

namespace {

using engine::StorageFailure;
using engine::StorageStatus;

class StorageStatusTest : public ::testing::Test {
  protected:
    StorageStatusTest() { StorageStatus::Clear(); }
    ~StorageStatusTest() override { StorageStatus::Clear(); }
};

TEST_F(StorageStatusTest, TellsTheCauseOfAFailedWrite) {
    struct Case {
        int error;
        StorageFailure cause;
    };
    // A folder that does not exist tells nothing more, so only errno decides.
    for (const Case& c : {Case{ENOSPC, StorageFailure::Full}, Case{EDQUOT, StorageFailure::Full},
                          Case{EROFS, StorageFailure::ReadOnly}, Case{EACCES, StorageFailure::ReadOnly},
                          Case{EPERM, StorageFailure::ReadOnly}, Case{EIO, StorageFailure::Other},
                          Case{ENOTDIR, StorageFailure::Other}, Case{0, StorageFailure::Other}})
        EXPECT_EQ(StorageStatus::FromError(c.error, "/nonexistent/letterloom"), c.cause) << c.error;
}

TEST_F(StorageStatusTest, AFailureLastsUntilAWriteOfThatStoreWorks) {
    EXPECT_EQ(StorageStatus::Current(), StorageFailure::None);
    const uint64_t start = StorageStatus::Version();
    StorageStatus::Report("save.dat", StorageFailure::None);
    EXPECT_EQ(StorageStatus::Version(), start);  // nothing to tell

    StorageStatus::Report("save.dat", StorageFailure::Full);
    EXPECT_EQ(StorageStatus::Current(), StorageFailure::Full);
    const uint64_t failing = StorageStatus::Version();
    EXPECT_NE(failing, start);
    StorageStatus::Report("save.dat", StorageFailure::Full);  // the retry fails the same way
    EXPECT_EQ(StorageStatus::Version(), failing);

    // The latest failure is the one told; another store working does not clear this one.
    StorageStatus::Report("browser storage", StorageFailure::ReadOnly);
    EXPECT_EQ(StorageStatus::Current(), StorageFailure::ReadOnly);
    StorageStatus::Report("browser storage", StorageFailure::None);
    EXPECT_EQ(StorageStatus::Current(), StorageFailure::Full);
    StorageStatus::Report("save.dat", StorageFailure::None);
    EXPECT_EQ(StorageStatus::Current(), StorageFailure::None);
    EXPECT_NE(StorageStatus::Version(), failing);
}

TEST_F(StorageStatusTest, ThePageScriptReportsThroughOneEntryPoint) {
    struct Case {
        int code;
        StorageFailure shown;
    };
    for (const Case& c :
         {Case{1, StorageFailure::Full}, Case{2, StorageFailure::ReadOnly}, Case{3, StorageFailure::Other},
          Case{7, StorageFailure::Other}, Case{-1, StorageFailure::Other}, Case{0, StorageFailure::None}}) {
        letterloom_report_storage(c.code);
        EXPECT_EQ(StorageStatus::Current(), c.shown) << c.code;
    }
}

}  // namespace
