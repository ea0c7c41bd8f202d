// Core runtime: transforms, hierarchy, components, the frame loop, routines, clocks and storage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct Headless {
    ManualClock clock;
    RecordingAudio audio;
    RecordingPlatform platform;
    Prefs prefs;
    Scene scene{{&clock, &audio, &platform, &prefs}, 540, 960};
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
    Headless h;
    Node* parent = h.scene.CreateNode("parent");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({10, 0, 0});
    // Scaled by 2 to 20, then turned a quarter counter-clockwise: (0, 20) from the parent.
    ExpectNear(child->Position(), {100, 70, 0});
    child->SetPosition({80, 50, 0});
    ExpectNear(child->LocalPosition(), {0, 10, 0});
}

TEST(Transform, ReparentKeepsWorldOrLocalPlacement) {
    Headless h;
    Node* a = h.scene.CreateNode("a");
    a->SetLocalPosition({10, 20, 0});
    a->SetLocalScale({0.5f, 0.5f, 1});
    Node* b = h.scene.CreateNode("b");
    b->SetLocalPosition({-30, 5, 0});
    b->SetLocalEulerAngles({0, 0, 45});
    Node* n = a->CreateChild("n");
    n->SetLocalPosition({4, 4, 0});
    n->SetLocalScale({2, 2, 1});
    Vec3 world = n->Position();
    Vec3 worldScale = n->LossyScale();

    n->SetParent(b, true);
    EXPECT_EQ(n->Parent(), b);
    ExpectNear(n->Position(), world);
    ExpectNear(n->LossyScale(), worldScale);
    EXPECT_NEAR(n->EulerAngles().z, 0.0f, 1e-3f);

    Vec3 local = n->LocalPosition();
    n->SetParent(a, false);
    ExpectNear(n->LocalPosition(), local);
    EXPECT_EQ(a->Child(0), n);
}

TEST(Transform, RotateAroundPoint) {
    Headless h;
    Node* n = h.scene.CreateNode("n");
    n->SetPosition({2, 0, 0});
    n->RotateAround({1, 0, 0}, {0, 0, 1}, 90);
    ExpectNear(n->Position(), {1, 1, 0});
    EXPECT_NEAR(n->EulerAngles().z, 90.0f, 1e-3f);
}

TEST(Transform, EulerRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 30}, Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 315}}) {
        Vec3 back = Quat::FromEuler(e).ToEuler();
        Quat a = Quat::FromEuler(e), b = Quat::FromEuler(back);
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        EXPECT_NEAR(dot, 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(RectTransform, AnchorsPivotAndSize) {
    Headless h;
    Node* root = h.scene.CreateUINode("root", nullptr);
    root->SetSize({400, 200});
    Node* c = root->CreateChild("c", true);
    c->SetAnchors({0, 1}, {0, 1});  // top-left
    c->SetPivot({0, 1});
    c->SetSize({50, 20});
    c->SetAnchoredPosition({10, -10});
    // Root pivot is the centre: its rectangle spans -200..200, -100..100.
    ExpectNear(c->LocalPosition(), {-190, 90, 0});
    Node* s = root->CreateChild("s", true);
    s->StretchToParent();
    EXPECT_FLOAT_EQ(s->Width(), 400);
    root->SetSize({600, 200});
    EXPECT_FLOAT_EQ(s->Width(), 600);  // stretched children follow the parent
    ExpectNear(c->LocalPosition(), {-290, 90, 0});
    c->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(c->AnchoredPosition(), Vec2(300, -100));
}

TEST(Hierarchy, SiblingOrderAndActiveFlags) {
    Headless h;
    Node* p = h.scene.CreateNode("p");
    Node* a = p->CreateChild("a");
    Node* b = p->CreateChild("b");
    Node* c = p->CreateChild("c");
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(0), b);
    EXPECT_EQ(p->Child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 2);
    p->SetActive(false);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_EQ(p->FindDescendant("b"), b);
}

namespace {
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":awake"); }
    void Start() override { log->push_back(tag + ":start"); }
    void Update() override { log->push_back(tag + ":update"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};
}  // namespace

TEST(FrameLoop, HooksRunInOrderAndDestroyIsDeferred) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still runs OnDestroy
    Headless h;
    Node* n = h.scene.CreateNode("n");
    n->AddComponent<Recorder>(&log, "a");
    Node* off = h.scene.CreateNode("off");
    off->SetActive(false);
    off->AddComponent<Recorder>(&log, "b");
    h.scene.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "a:update"}));
    log.clear();
    NodeRef ref(n);
    n->Destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    h.scene.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:destroy"}));
    EXPECT_FALSE(ref);
    off->SetActive(true);
    log.clear();
    h.scene.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "b:update"}));
}

namespace {
struct Waiter : Component {
    std::vector<double> own;
    std::vector<double>& stamps;
    explicit Waiter(std::vector<double>* out = nullptr) : stamps(out ? *out : own) {}
    Routine Steps() {
        stamps.push_back(GetScene().Time());
        co_await WaitSeconds(1.0);
        stamps.push_back(GetScene().Time());
        co_await WaitSeconds(0.5);
        stamps.push_back(GetScene().Time());
    }
};
}  // namespace

TEST(Routines, WaitInGameTimeAndDieWithTheirOwner) {
    Headless h;
    Node* n = h.scene.CreateNode("n");
    auto* w = n->AddComponent<Waiter>();
    h.scene.FlushAwake();
    w->StartRoutine(w->Steps());
    ASSERT_EQ(w->stamps.size(), 1u);  // runs to its first wait at once
    for (int i = 0; i < 9; ++i) h.scene.Frame(0.1f);
    EXPECT_EQ(w->stamps.size(), 1u);
    h.scene.Frame(0.1f);  // t = 1.0
    ASSERT_EQ(w->stamps.size(), 2u);
    EXPECT_NEAR(w->stamps[1], 1.0, 1e-6);

    std::vector<double> orphan;
    auto* w2 = h.scene.CreateNode("m")->AddComponent<Waiter>(&orphan);
    h.scene.FlushAwake();
    w2->StartRoutine(w2->Steps());
    w2->GetNode()->Destroy();
    for (int i = 0; i < 30; ++i) h.scene.Frame(0.1f);
    EXPECT_EQ(orphan.size(), 1u);  // dropped with its owner: never resumed
    EXPECT_EQ(w->stamps.size(), 3u);
}

TEST(DateTime, CalendarArithmetic) {
    DateTime y1;
    EXPECT_EQ(y1.ToYmd(), "00010101");
    DateTime eve = DateTime::FromParts(2026, 12, 31, 23, 59, 0);
    DateTime next = eve.Date().AddDays(1);
    EXPECT_EQ(next.ToYmd(), "20270101");
    EXPECT_EQ(next.Hour(), 0);
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28).AddDays(1).ToYmd(), "20240229");
    TimeSpan r = DateTime::FromParts(2026, 5, 1, 3, 4, 5) - DateTime::FromParts(2026, 5, 1);
    EXPECT_EQ(r.Hours(), 3);
    EXPECT_EQ(r.Minutes(), 4);
    EXPECT_EQ(r.Seconds(), 5);
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParseYmd("20270101", parsed));
    EXPECT_EQ(parsed, next);
    for (const char* bad : {"2027011", "2027-1-1", "20271301", "20270230", "00000101", "abcdefgh", ""})
        EXPECT_FALSE(DateTime::TryParseYmd(bad, parsed)) << bad;
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ToYmd(), "19700101");
}

TEST(Clock, ManualLocalTime) {
    ManualClock c(0, 3600000);
    EXPECT_EQ(c.LocalNow().Hour(), 1);
    c.SetLocal(DateTime::FromParts(2026, 12, 31, 23, 59, 30));
    c.AdvanceMs(31000);
    EXPECT_EQ(c.LocalNow().ToYmd(), "20270101");
}

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("letterloom_engine_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The browser build copies its in-memory files to persistent storage from this hook: it must see
// every finished write, with the new text already in place, and no failed one.
TEST_F(StorageTest, FileWrittenHookSeesEveryFinishedWriteAndNoFailedOne) {
    std::vector<std::pair<std::string, std::string>> seen;  // path, text on disk when the hook ran
    SetFileWrittenHook(
        [&](const std::string& path) { seen.emplace_back(path, ReadTextFile(path).value_or("?")); });
    std::string save = (dir / "save.dat").string();
    EXPECT_TRUE(WriteTextFileAtomic(save, "one"));
    EXPECT_FALSE(WriteTextFileAtomic((dir / "missing" / "x").string(), "lost"));
    {
        Prefs prefs((dir / "prefs.json").string());
        prefs.SetInt("MutePreference", 1);
    }
    EXPECT_TRUE(WriteTextFileAtomic(save, "two"));
    SetFileWrittenHook(nullptr);
    EXPECT_TRUE(WriteTextFileAtomic(save, "three"));  // removed: no call

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(save, std::string("one")));
    EXPECT_EQ(seen[1].first, (dir / "prefs.json").string());
    EXPECT_NE(seen[1].second.find("MutePreference"), std::string::npos);
    EXPECT_EQ(seen[2], std::make_pair(save, std::string("two")));
}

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

// The web build's bundle of the shipped board files (web/bundle_resources.py) holds every one of
// them byte for byte.
TEST_F(StorageTest, TheShippedBoardsBundleHoldsEveryBoardFile) {
    const std::filesystem::path shipped =
        std::filesystem::path(LETTERLOOM_TEST_ASSETS) / "resources" / "WordGameBoardFiles";
    std::filesystem::create_directories(dir / "resources");
    const std::string command = "python3 '" LETTERLOOM_SOURCE_DIR "/web/bundle_resources.py' --folder '" +
                                shipped.string() + "' --out '" +
                                (dir / "resources" / "WordGameBoardFiles.bundle").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Resources::SetAssetsRoot(dir.string());  // the bundle alone: no board files beside it
    int boards = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        const std::optional<std::string> file = ReadTextFile(entry.path().string());
        ASSERT_TRUE(file);
        EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/" + entry.path().filename().string()), file)
            << entry.path();
        ++boards;
    }
    EXPECT_GT(boards, 100);
}

TEST(PlatformLinks, OnlyWebAndStoreSchemes) {
    RecordingPlatform p;
    LogCapture log;
    EXPECT_TRUE(p.OpenURL("https://example.org/privacy"));
    EXPECT_TRUE(p.OpenURL("market://details?id=com.x"));
    EXPECT_TRUE(p.OpenURL("itms-apps://itunes.apple.com/app/id1"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://", "ftp://x"})
        EXPECT_FALSE(p.OpenURL(bad)) << bad;
    EXPECT_EQ(p.opened.size(), 3u);
}

TEST(ColorHex, OnlyHexDigitsAreRead) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::FromHex("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    for (const char* bad : {"#-1-1-1", "#+f+f+f", "# f f f", "#12345", "#1234567", "FF8000", "#GG0000", ""})
        EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}
