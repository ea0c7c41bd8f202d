// Crash safety: the game plays in a child process, which is killed with SIGKILL at a random moment;
// then the files it left are checked, and the next child starts the game from them.
//
//   crash_kills [--kills N] [--seed S] [--dir DIR]
//
// The child plays the shipped game headless, as fast as it can, from its data folder: it opens the
// settings and flips the sound and music switches (prefs.json is rewritten), continues the next
// level, takes a hint and solves it (save.dat is rewritten for every word and the completion),
// and goes round again. After every frame it sends the parent the contents of save.dat and
// prefs.json whenever they changed. After each kill the parent requires of both files: each is
// either exactly the last contents the child reported or a newer state that reads (the save by the
// game's own reader) and keeps every completed level and preference key of the last one; no file
// was moved aside as corrupt; the stats file beside them reads; and the next child starts the game with at
// least the completed levels the files held. The kill comes 30 to 430 ms after the child has started the
// game. Every 25 kills the folder starts afresh, so the saves keep coming. The seed is printed and accepted
// back, so a failure replays.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScene.h"
#include "app/SceneData.h"
#include "app/ScriptDriver.h"
#include "core/GameManager.h"
#include "core/LenientJsonReader.h"
#include "core/PlayerStats.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/UIScreenController.h"

namespace fs = std::filesystem;
using namespace QuillmoorGames::WordGame;

namespace {

// ---- the child: plays until it is killed ----

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One message: a tag, the length, a newline, the bytes. Only the child writes the pipe, so a
// message cut short by the kill is the last one and the parent drops it.
void Send(int fd, char tag, const std::string& body) {
    std::string message = std::string(1, tag) + " " + std::to_string(body.size()) + "\n" + body;
    const char* p = message.data();
    size_t left = message.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n <= 0) _exit(3);
        p += n;
        left -= size_t(n);
    }
}

[[noreturn]] void Child(const fs::path& dir, int fd, bool playing) {
    engine::Log::SetStderrEnabled(false);
    GameManager::SetDataFolder(dir.string());
    engine::Resources::SetAssetsRoot(LETTERLOOM_ASSETS_DIR);
    SceneData data;
    std::vector<std::string> errors;
    if (!SceneData::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", data, errors)) _exit(4);
    engine::ManualClock clock;
    clock.SetLocal(engine::DateTime::FromParts(2025, 3, 10, 12, 0, 0));
    engine::RecordingAudio audio;
    audio.SetClipLength(0.2f);
    engine::RecordingPlatform platform;
    engine::Prefs prefs((dir / "prefs.json").string());
    engine::Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    GameScene game = BuildGameScene(scene, data);
    Send(fd, 'L', std::to_string(game.gameManager->CompletedLevels().size()));
    if (!playing) _exit(0);

    std::string save = ReadFile(dir / "save.dat"), preferences = ReadFile(dir / "prefs.json");
    auto frame = [&] {
        clock.AdvanceMs(50);
        scene.Frame(0.05f);
        std::string s = ReadFile(dir / "save.dat"), p = ReadFile(dir / "prefs.json");
        if (s != save) Send(fd, 'S', save = s);
        if (p != preferences) Send(fd, 'P', preferences = p);
    };
    const std::string cycle =
        "click:main.settings;wait:0.3;click:settings.sound;wait:0.1;click:settings.music;wait:0.1;"
        "click:settings.close;wait:0.3;click:main.play;wait:0.6;click:game.hint;wait:0.2;solve;wait:3";
    std::vector<ScriptDriver::Step> steps;
    std::string error;
    if (!ScriptDriver::Parse(cycle, steps, error)) _exit(5);
    for (;;) {
        ScriptDriver driver(steps, game);
        for (int i = 0; i < 400 && !driver.Finished(); ++i) {
            driver.BeforeFrame(scene);
            frame();
        }
        game.controller->Show(UIScreenController::MainScreenId, false, false, false, TweenStyle::EaseOut,
                              nullptr, std::any());
        for (int i = 0; i < 3; ++i) frame();
    }
}

// ---- the parent ----

struct Messages {
    std::optional<std::string> save, prefs;
    std::optional<size_t> loadedCompleted;
    int saves = 0, prefsWrites = 0;
};

// Appends what the pipe holds until `done(all)` is true or the pipe closes; false when it closed.
template <typename Done>
bool ReadUntil(int fd, std::string& all, Done done) {
    char buffer[65536];
    while (!done(all)) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        all.append(buffer, size_t(n));
    }
    return true;
}

Messages ParseMessages(const std::string& all) {
    Messages m;
    size_t at = 0;
    while (at < all.size()) {
        size_t eol = all.find('\n', at);
        if (eol == std::string::npos || eol < at + 2) break;
        const char tag = all[at];
        const size_t length = std::stoul(all.substr(at + 2, eol - at - 2));
        if (eol + 1 + length > all.size()) break;  // cut short by the kill
        std::string body = all.substr(eol + 1, length);
        at = eol + 1 + length;
        if (tag == 'S') m.save = body, ++m.saves;
        if (tag == 'P') m.prefs = body, ++m.prefsWrites;
        if (tag == 'L') m.loadedCompleted = std::stoul(body);
    }
    return m;
}

std::optional<std::set<std::string>> CompletedIn(const std::string& save) {
    std::optional<JsonValue> json = LenientJsonReader::Parse(save);
    if (!json || !json->AsMap()) return std::nullopt;
    const JsonValue::List* list = (*json)["completedLevels"].ReadList();
    if (!list) return std::nullopt;
    std::set<std::string> ids;
    for (const JsonValue& v : *list)
        if (const std::string* id = v.AsText()) ids.insert(*id);
    return ids;
}

std::optional<std::set<std::string>> KeysIn(const std::string& prefs) {
    nlohmann::json json = nlohmann::json::parse(prefs, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.insert(key);
    return keys;
}

bool Includes(const std::set<std::string>& big, const std::set<std::string>& small) {
    for (const std::string& s : small)
        if (!big.count(s)) return false;
    return true;
}

// Runs a child; kills it after `delayMs` (or waits for it when it is not playing).
Messages RunChild(const fs::path& dir, int delayMs, bool playing) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Child(dir, fds[1], playing);
    }
    close(fds[1]);
    // The kill comes `delayMs` after the game has started (a sanitizer build starts slowly), at
    // any moment of its play from then on.
    std::string all;
    ReadUntil(fds[0], all,
              [](const std::string& text) { return ParseMessages(text).loadedCompleted.has_value(); });
    if (playing) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
    }
    ReadUntil(fds[0], all, [](const std::string&) { return false; });
    Messages m = ParseMessages(all);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!playing && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) m.loadedCompleted.reset();
    return m;
}

struct Known {
    std::string save, prefs;  // what the folder held after the last check ("" when absent)
};

// The checks after one kill; returns the problems (none when the files are sound).
std::vector<std::string> Check(const fs::path& dir, const Messages& m, Known& known,
                               bool& newerThanReported) {
    std::vector<std::string> problems;
    newerThanReported = false;
    // Progress kept at start-up: the game read at least what the files held.
    const std::optional<std::set<std::string>> before = CompletedIn(known.save);
    if (!m.loadedCompleted) {
        problems.push_back("the game did not start from the folder");
    } else if (!known.save.empty() && before && *m.loadedCompleted < before->size()) {
        problems.push_back("the game started with " + std::to_string(*m.loadedCompleted) +
                           " completed levels, the save held " + std::to_string(before->size()));
    }
    const std::string reportedSave = m.save.value_or(known.save),
                      reportedPrefs = m.prefs.value_or(known.prefs);
    const std::string save = fs::exists(dir / "save.dat") ? ReadFile(dir / "save.dat") : "";
    const std::string prefs = fs::exists(dir / "prefs.json") ? ReadFile(dir / "prefs.json") : "";
    if (save != reportedSave) {
        newerThanReported = true;
        const auto now = CompletedIn(save), last = CompletedIn(reportedSave);
        if (!now)
            problems.push_back("save.dat does not read: " + save.substr(0, 200));
        else if (last && !Includes(*now, *last))
            problems.push_back("save.dat lost completed levels");
    }
    if (prefs != reportedPrefs) {
        newerThanReported = true;
        const auto now = KeysIn(prefs), last = KeysIn(reportedPrefs);
        if (!now)
            problems.push_back("prefs.json does not read: " + prefs.substr(0, 200));
        else if (last && !Includes(*now, *last))
            problems.push_back("prefs.json lost a key");
    }
    // The stats file beside them is written the same way: whatever the kill left reads.
    if (fs::exists(dir / PlayerStats::kFileName)) {
        std::string why;
        if (!PlayerStats::FromJson(ReadFile(dir / PlayerStats::kFileName), why))
            problems.push_back(std::string(PlayerStats::kFileName) + " does not read: " + why);
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos)
            problems.push_back("a file was kept aside as corrupt: " + entry.path().filename().string());
    known.save = save;
    known.prefs = prefs;
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 50;
    uint32_t seed = std::random_device{}();
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--dir")
            dir = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: crash_kills [--kills N] [--seed S] [--dir DIR]\n");
            return 2;
        }
    }
    const bool ownDir = dir.empty();
    if (ownDir) dir = fs::temp_directory_path() / ("letterloom-kills-" + std::to_string(getpid()));
    std::printf("crash_kills: %d kills, seed %u (replay with --seed %u)\n", kills, seed, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);

    Known known;
    int failures = 0, afterWrites = 0, betweenWriteAndReport = 0, saves = 0, prefsWrites = 0;
    for (int k = 0; k < kills; ++k) {
        if (k % 25 == 0) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            known = Known{};
        }
        const int delayMs = 30 + int(random() % 400);
        const Messages m = RunChild(dir, delayMs, true);
        bool newer = false;
        const std::vector<std::string> problems = Check(dir, m, known, newer);
        saves += m.saves;
        prefsWrites += m.prefsWrites;
        if (m.saves + m.prefsWrites > 0) ++afterWrites;
        if (newer) ++betweenWriteAndReport;
        for (const std::string& p : problems)
            std::printf("crash_kills: kill %d (after %d ms): %s\n", k, delayMs, p.c_str());
        if (!problems.empty()) ++failures;
    }
    // The last files start the game too.
    const Messages last = RunChild(dir, 0, false);
    bool newer = false;
    Known copy = known;
    for (const std::string& p : Check(dir, last, copy, newer)) {
        std::printf("crash_kills: after the last kill: %s\n", p.c_str());
        ++failures;
    }
    std::printf(
        "crash_kills: %d kills, %d with nothing lost; %d came after the child had written, %d between a "
        "write and its "
        "report; %d saves and %d preference writes seen\n",
        kills, kills - failures, afterWrites, betweenWriteAndReport, saves, prefsWrites);
    if (ownDir) fs::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
