// Files on disk: capped reads that open only regular files, atomic writes through temporaries of
// their own, kept copies that are never overwritten, the instance lock of a data folder, and the
// preference store on top of them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "storage_fixture.h"

using namespace engine;
using testsupport::TempFolder;

namespace {

namespace fs = std::filesystem;

// Lists only the folder's direct entries, by bare name. A dangling link is listed like any other
// entry, and the sorted set makes comparisons independent of the order in which the disk returns
// names.
std::set<std::string> Names(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Dir()))
        names.insert(entry.path().filename().string());
    return names;
}

// What may stand where a file is expected. Each is refused without being read: a FIFO would block
// the reader for ever, /dev/zero would fill memory.
struct Oddity {
    const char* name;
    // Puts the oddity at the given path. The makers expect nothing there yet: mkfifo, for one,
    // fails on a name that is taken. So both loops over the cases use a new folder each time.
    std::function<void(const std::string& path)> make;
    FileText::Status status;
    // Compared word for word, once as the reader's own problem text and once inside the preference
    // store's log line, so a change of wording has to be made here too.
    const char* problem;
};
// Built on the first call and then shared by the reader test and the preference test, so both face
// the same four cases.
const std::vector<Oddity>& Oddities() {
    static const std::vector<Oddity> cases = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         FileText::Status::NotRegular, "it is a FIFO, not a regular file"},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         FileText::Status::NotRegular, "it is a character device, not a regular file"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, FileText::Status::NotRegular,
         "it is a folder, not a regular file"},
        {"outsized",
         [](const std::string& p) {
             std::ofstream(p) << "{}";
             // Grows the two-byte file to 104,857,600 bytes, far above the cap of 65,536 that the
             // problem text names.
             fs::resize_file(p, 100u << 20);  // sparse: costs no disk
         },
         FileText::Status::TooLarge, "it is larger than 65536 bytes"},
    };
    return cases;
}

TEST(FileReadTest, ReadsSmallRegularFilesAndLinksToThem) {
    TempFolder folder;
    // 100 bytes read with a cap of 100 must succeed, so the cap is inclusive.
    folder.Write("f", std::string(100, 'a'));
    fs::create_symlink(folder / "f", folder / "link");
    for (const char* name : {"f", "link"}) {
        FileText read = ReadFileText(folder / name, 100);
        EXPECT_EQ(read.status, FileText::Status::Read) << name;
        EXPECT_EQ(read.text, std::string(100, 'a'));
    }
    // One byte over the cap refuses the whole file; it is not cut down to 99 bytes.
    EXPECT_EQ(ReadFileText(folder / "f", 99).status, FileText::Status::TooLarge);
    const FileText missing = ReadFileText(folder / "missing", 99);
    EXPECT_EQ(missing.status, FileText::Status::Missing);
    EXPECT_EQ(missing.problem, "it does not exist");
    // Links are followed, so one whose target does not exist counts as a missing file, not as
    // something that is not regular.
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    EXPECT_EQ(ReadFileText(folder / "dangling", 99).status, FileText::Status::Missing);
}

TEST(FileReadTest, RefusesWhatIsNotASmallRegularFileWithoutReadingIt) {
    for (const Oddity& c : Oddities()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "save.dat";
        c.make(path);
        const FileText read = ReadFileText(path, 64 * 1024);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_TRUE(read.text.empty());
        // Starts out false so that the check below shows the call set it for the outsized file and
        // left it false for the other three.
        bool tooLarge = false;
        // The optional-returning form gives no value for any of the four. The flag is how its
        // caller tells a file over the cap from the other refusals.
        EXPECT_FALSE(ReadTextFile(path, 64 * 1024, &tooLarge));
        EXPECT_EQ(tooLarge, c.status == FileText::Status::TooLarge);
    }
    // Resources (board files) go through the same reader.
    TempFolder assets;
    fs::create_directories(assets / "resources/WordGameBoardFiles");
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((assets / "resources/WordGameBoardFiles/Animals_1").c_str(), 0600), 0);
    // The root is set without any object of this test, so it outlives the temporary folder. The
    // old value is kept and put back for whatever runs later in this process.
    const std::string root = Resources::AssetsRoot();
    Resources::SetAssetsRoot(assets.Path());
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/Animals_1"));
    Resources::SetAssetsRoot(root);
}

TEST(CorruptCopyTest, NeverReusesAKeptCopysName) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    // The first copy carries no number; numbering starts at 2 for the second.
    EXPECT_EQ(CorruptCopyPath(path), path + ".corrupt");
    folder.Write("save.dat.corrupt", "1");
    // Together with the unnumbered copy this takes 999 names, so the next free one is 1000. The
    // search must neither stop at three digits nor fall back to a name in use.
    for (int n = 2; n <= 999; ++n) folder.Write("save.dat.corrupt." + std::to_string(n), std::to_string(n));
    EXPECT_EQ(CorruptCopyPath(path), path + ".corrupt.1000");
    // A dangling link or a folder holds its name too.
    fs::create_symlink(folder / "nowhere", path + ".corrupt.1000");
    // 1000 is now a dangling link and 1001 a folder, which leaves 1002. An existence test that
    // follows links would wrongly report 1000 as free.
    fs::create_directory(path + ".corrupt.1001");
    EXPECT_EQ(CorruptCopyPath(path), path + ".corrupt.1002");
    // Asking for a name changes nothing on disk: the last copy still holds its own number.
    EXPECT_EQ(testsupport::ReadAll(path + ".corrupt.999"), "999");
}

TEST(AtomicWriteTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    ASSERT_TRUE(WriteTextFileAtomic(path, "first"));
    // The target exists by now, so this write has to replace it, not just create it.
    ASSERT_TRUE(WriteTextFileAtomic(path, "second"));
    EXPECT_EQ(testsupport::ReadAll(path), "second");
    EXPECT_EQ(Names(folder), std::set<std::string>{"save.dat"});
    std::string error;
    // The parent folder is not created on demand. The write already fails at its temporary, and
    // the error names that path; only its fixed beginning is compared, because what follows
    // ".tmp." differs from write to write.
    EXPECT_FALSE(WriteTextFileAtomic(folder / "missing/x", "y", &error));
    EXPECT_NE(error.find("cannot create " + folder.Path() + "/missing/x.tmp."), std::string::npos) << error;
}

// Two writers of one file (two games on one folder, before the lock turned the second away) each
// write through their own temporary, so whatever a reader finds is one writer's whole text.
TEST(AtomicWriteTest, ConcurrentWritersNeverLeaveAShortFile) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    // The texts differ in both letter and length, so a mixture, a cut-off text or a short text
    // over the tail of a longer one equals neither.
    const std::string texts[2] = {std::string(200000, 'a'), std::string(150000, 'b')};
    // The file exists before the reader starts, so the reader never meets a missing file and
    // counts it as torn.
    ASSERT_TRUE(WriteTextFileAtomic(path, texts[0]));
    std::atomic<bool> stop{false};
    // The threads only count. The expectations are checked after every thread has been joined.
    std::atomic<int> failures{0}, torn{0};
    std::vector<std::thread> writers;
    for (const std::string& text : texts)
        writers.emplace_back([&, text] {
            for (int i = 0; i < 150; ++i)
                if (!WriteTextFileAtomic(path, text)) ++failures;
        });
    std::thread reader([&] {
        while (!stop) {
            const std::string seen = testsupport::ReadAll(path);
            if (seen != texts[0] && seen != texts[1]) ++torn;
        }
    });
    // The writers are joined before the reader is told to stop, so reading goes on until the last
    // of the 300 writes is done.
    for (std::thread& w : writers) w.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Names(folder), std::set<std::string>{"save.dat"});
}

TEST(AtomicWriteTest, StaleTemporariesOfTheNamedFilesAloneAreRemoved) {
    TempFolder folder;
    // The names to be removed: a listed file, or its kept copy with or without a number, followed
    // by ".tmp" alone or by ".tmp." and two numbers separated by a dot.
    const std::vector<std::string> stale = {"save.dat.tmp",
                                            "save.dat.tmp.4242.0",
                                            "prefs.json.tmp.17.3",
                                            "save.dat.corrupt.tmp.1.2",
                                            "save.dat.corrupt.12.tmp.99.0",
                                            "prefs.json.tmp"};
    // Near misses that must survive: a letter where a number belongs, a longer word after ".tmp",
    // a file that is not in the list, and a listed name with a character in front of it.
    const std::vector<std::string> kept = {"save.dat",          "save.dat.corrupt", "prefs.json",
                                           "notes.tmp",         "save.dat.tmp.x.1", "save.dat.tmpfile",
                                           "other.dat.tmp.1.1", "xsave.dat.tmp"};
    for (const std::string& name : stale) folder.Write(name, "partial");
    for (const std::string& name : kept) folder.Write(name, "keep");
    fs::create_directory(folder / "save.dat.tmp.5.5");                       // not a file this code made
    fs::create_symlink(folder / "save.dat", folder / "prefs.json.tmp.1.1");  // nor a link
    // The result counts the files removed, six here. The folder and the link match the pattern by
    // name but are neither removed nor counted.
    EXPECT_EQ(RemoveStaleTemporaries(folder.Path(), {"save.dat", "prefs.json"}), int(stale.size()));
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"save.dat.tmp.5.5", "prefs.json.tmp.1.1"});
    EXPECT_EQ(Names(folder), expected);
}

TEST(InstanceLockTest, OneHolderAtATimeAndReleasedWithTheObject) {
    TempFolder folder;
    std::unique_ptr<InstanceLock> first = LockDataFolder(folder.Path());
    ASSERT_EQ(first->Current(), InstanceLock::State::Held) << first->Detail();
    // This attempt comes from the same process, so the lock must also conflict within one process.
    // Classic fcntl record locks would not, since they belong to the process as a whole.
    std::unique_ptr<InstanceLock> second = LockDataFolder(folder.Path());
    EXPECT_EQ(second->Current(), InstanceLock::State::HeldElsewhere);
    // A refused lock reports the holder's process id, which here is the test's own.
    EXPECT_EQ(second->Detail(), "process " + std::to_string(::getpid()));
    // Another folder is another lock.
    TempFolder other;
    EXPECT_EQ(LockDataFolder(other.Path())->Current(), InstanceLock::State::Held);
    // Destroying the holder is what releases the lock. The refused object is still alive at this
    // point and must not stand in the way of the next attempt.
    first.reset();
    EXPECT_EQ(LockDataFolder(folder.Path())->Current(), InstanceLock::State::Held);
}

TEST(InstanceLockTest, AFolderThatCannotHoldALockSaysWhy) {
    TempFolder folder;
    // The folder is not created for the lock. The failure has a state of its own, so a caller can
    // tell "cannot lock" from "another game is running".
    const std::unique_ptr<InstanceLock> lock = LockDataFolder(folder / "missing");
    EXPECT_EQ(lock->Current(), InstanceLock::State::Unavailable);
    EXPECT_NE(lock->Detail().find("cannot open " + folder.Path() + "/missing/instance.lock"),
              std::string::npos)
        << lock->Detail();
}

TEST(InstanceLockTest, TheSystemDropsTheLockOfAKilledHolder) {
    TempFolder folder;
    // The child reports over this pipe once it has tried the lock, so the parent never looks too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<InstanceLock> lock = LockDataFolder(folder.Path());
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels as one byte.
        const char state = lock->Current() == InstanceLock::State::Held ? 'h' : 'x';
        (void)!write(ready[1], &state, 1);
        // The child never leaves this loop, so neither its lock object nor its copy of the
        // temporary folder is destroyed. Only the kill ends it, without any cleanup code.
        for (;;) pause();
    }
    char state = 0;
    // Blocks until the child has written its byte.
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(LockDataFolder(folder.Path())->Detail(), "process " + std::to_string(child));
    kill(child, SIGKILL);
    // Waits until the child is really gone. Taking the lock right after the signal could still
    // find it held.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(LockDataFolder(folder.Path())->Current(), InstanceLock::State::Held);
}

TEST(PrefsFileTest, WhatIsNotASmallRegularFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const Oddity& c : Oddities()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "prefs.json";
        c.make(path);
        // Must exist before the store is built, because the constructor does the logging.
        LogCapture log;
        Prefs prefs(path);  // returns: a FIFO is never opened for reading
        EXPECT_FALSE(prefs.HasKey("MutePreference"));
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_EQ(log.Texts(LogLevel::Error)[0], "Preferences file " + path + " could not be read (" +
                                                     c.problem + "); moved to " + path +
                                                     ".corrupt and starting with defaults.");
        // Looks at the name itself without following a link, so a link left behind would be
        // noticed whatever it points to.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        prefs.SetInt("MutePreference", 1);
        // A second store reads the value from disk while the first is still alive, so the setting
        // was saved without waiting for the destructor.
        EXPECT_EQ(Prefs(path).GetInt("MutePreference"), 1);
    }
}

TEST(PrefsFileTest, AMoveAsideThatFailsIsLoggedAsAFailure) {
    TempFolder folder;
    // The kept copy's name is too long for the file system, so only the move fails.
    const std::string path = folder / std::string(250, 'p');
    // 250 characters fit the usual limit of 255 for one name, but ".corrupt" makes it 258. The
    // content is not valid JSON, which is what makes the store try to move the file.
    folder.Write(std::string(250, 'p'), "{not json");
    LogCapture log;
    Prefs prefs(path);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string line = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(line.find("could not be moved aside (File name too long)"), std::string::npos) << line;
    // The log must not also claim success, and the file must keep its bytes, since no copy of them
    // was made.
    EXPECT_EQ(line.find("moved to"), std::string::npos) << line;
    EXPECT_EQ(testsupport::ReadAll(path), "{not json");
}

}  // namespace

// The browser build copies its in-memory files to persistent storage from this hook: it must see
// every finished write, with the new text already in place, and no failed one.
TEST_F(StorageTest, FileWrittenHookSeesEveryFinishedWriteAndNoFailedOne) {
    std::vector<std::pair<std::string, std::string>> seen;  // path, text on disk when the hook ran
    // Reading the file inside the hook shows that the new text was in place when the call came;
    // "?" would stand for a file that could not be read. The hook refers to a local list, so it is
    // removed before the test ends.
    SetFileWrittenHook(
        [&](const std::string& path) { seen.emplace_back(path, ReadTextFile(path).value_or("?")); });
    std::string save = (dir / "save.dat").string();
    EXPECT_TRUE(WriteTextFileAtomic(save, "one"));
    EXPECT_FALSE(WriteTextFileAtomic((dir / "missing" / "x").string(), "lost"));
    {
        // The block covers both the setting and the store's destruction; together they may cause
        // one hook call only.
        Prefs prefs((dir / "prefs.json").string());
        prefs.SetInt("MutePreference", 1);
    }
    EXPECT_TRUE(WriteTextFileAtomic(save, "two"));
    SetFileWrittenHook(nullptr);
    EXPECT_TRUE(WriteTextFileAtomic(save, "three"));  // removed: no call

    // Two direct writes and one from the store. The failed write and the one made after removal
    // are absent.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(save, std::string("one")));
    EXPECT_EQ(seen[1].first, (dir / "prefs.json").string());
    EXPECT_NE(seen[1].second.find("MutePreference"), std::string::npos);
    EXPECT_EQ(seen[2], std::make_pair(save, std::string("two")));
}
