/*
 * Covers components of which one per type is registered, at the creation hook. A second one is
 * handled by policy: by default it warns and the first stays registered, while the two other
 * policies remove the newcomer's node or let the newcomer take over. `Instance()` warns when
 * nothing is registered; the `inst` field reads the same registration silently. Registration is
 * static, so a test that expects absence relies on earlier scenes having been torn down.
 */
#include <gtest/gtest.h>

#include "headless_scene.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

// Stand-ins for the game's single-instance components.
class GameManagerProbe : public SingletonComponent<GameManagerProbe> {
  public:
    // The base hook does the registering, so an override that skips it leaves the type without an
    // instance. It returns normally for a duplicate too, which is why the second probe still
    // counts one awakening.
    void Awake() override {
        SingletonComponent<GameManagerProbe>::Awake();
        ++awakened;
    }
    int awakened = 0;
};

class NamedProbe : public SingletonComponent<NamedProbe> {
  public:
    // Hides the name derived from the type, so the warning shows this text instead of
    // `NamedProbe`.
    static std::string TypeName() { return "QuillmoorGames.WordGame.GameManager"; }
};

// Stand-ins for the advert managers, which keep their accessors as fields.
class NetworkManagerProbe : public SingletonComponent<NetworkManagerProbe, SecondInstance::DestroysItsNode> {
  public:
    // Holds no pointer set by the tests: it follows the registration and compares equal to null
    // once the instance is gone.
    static inline InstanceField inst;
};

class DispatcherProbe : public SingletonComponent<DispatcherProbe, SecondInstance::TakesOver> {
  public:
    static inline InstanceField inst;
};

}  // namespace QuillmoorGames::WordGame

using namespace QuillmoorGames::WordGame;
using engine::LogLevel;

namespace {
// This message ends in a full stop, the duplicate one does not.
const std::string kNullWarning =
    "[SingletonComponent] Returning null instance for component of type "
    "QuillmoorGames.WordGame.GameManagerProbe.";
const std::string kDuplicateWarning =
    "[SingletonComponent] Instance already set for type QuillmoorGames.WordGame.GameManagerProbe";
}  // namespace

class SingletonComponentTest : public HeadlessScene {
  protected:
    GameManagerProbe* Make(const char* name) {
        auto* c = scene->CreateNode(name)->AddComponent<GameManagerProbe>();
        // `AddComponent` alone does not register; the creation hook waits for this flush.
        scene->FlushAwake();
        return c;
    }
    // gtest builds a new fixture for each test, so the counts start from zero.
    engine::LogCapture log;
};

TEST_F(SingletonComponentTest, AbsentInstanceWarnsOncePerReadWithDottedName) {
    EXPECT_FALSE(GameManagerProbe::Exists());
    EXPECT_EQ(log.Lines().size(), 0u) << "Exists never logs";
    EXPECT_EQ(GameManagerProbe::Instance(), nullptr);
    // The second read must warn again, so the warning is not limited to the first miss.
    EXPECT_EQ(GameManagerProbe::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNullWarning), 2u);
}

TEST_F(SingletonComponentTest, TypeMayNameItself) {
    EXPECT_EQ(NamedProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[SingletonComponent] Returning null instance for component of type "
                             "QuillmoorGames.WordGame.GameManager."));
}

TEST_F(SingletonComponentTest, RegistersAtCreationHook) {
    auto* first = scene->CreateNode("manager")->AddComponent<GameManagerProbe>();
    EXPECT_FALSE(GameManagerProbe::Exists()) << "registration waits for the creation hook";
    scene->FlushAwake();
    EXPECT_EQ(first->awakened, 1);
    EXPECT_TRUE(GameManagerProbe::Exists());
    EXPECT_EQ(GameManagerProbe::Instance(), first);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SingletonComponentTest, SecondComponentWarnsAndFirstStaysInCharge) {
    GameManagerProbe* first = Make("a");
    GameManagerProbe* second = Make("b");
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicateWarning), 1u);
    EXPECT_EQ(GameManagerProbe::Instance(), first);
    EXPECT_EQ(second->awakened, 1) << "the newcomer stays alive";
    // Destruction is deferred, so a frame has to pass before survival means anything.
    Step(16);
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(SingletonComponentTest, DestroyedComponentCountsAsAbsent) {
    GameManagerProbe* first = Make("a");
    first->Destroy();
    // `Destroy` only flags the component at first, so the lookup has to test the flag and not just
    // the pointer.
    EXPECT_FALSE(GameManagerProbe::Exists()) << "absent as soon as it is flagged";
    Step(16);
    EXPECT_FALSE(GameManagerProbe::Exists());
    EXPECT_EQ(GameManagerProbe::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNullWarning), 1u);

    GameManagerProbe* next = Make("b");
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicateWarning), 0u) << "a destroyed one does not block";
    EXPECT_EQ(GameManagerProbe::Instance(), next);
}

TEST_F(SingletonComponentTest, ComponentGoesWithItsDestroyedObject) {
    GameManagerProbe* first = Make("a");
    first->GetNode()->Destroy();
    Step(16);
    EXPECT_FALSE(GameManagerProbe::Exists());
    EXPECT_EQ(GameManagerProbe::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, ASecondNetworkManagerSilentlyRemovesItsOwnNode) {
    EXPECT_EQ(NetworkManagerProbe::inst, nullptr);
    engine::Node* a = scene->CreateNode("a");
    auto* first = a->AddComponent<NetworkManagerProbe>();
    scene->FlushAwake();
    engine::Node* b = scene->CreateNode("b");
    b->CreateChild("child");
    b->AddComponent<NetworkManagerProbe>();
    scene->FlushAwake();
    Step(16);
    EXPECT_EQ(NetworkManagerProbe::inst, first);
    // Calling the operator by name yields the raw pointer without dereferencing it.
    EXPECT_EQ(NetworkManagerProbe::inst.operator->(), first);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(scene->FindRoot("b"), nullptr) << "the newcomer's node is gone";
    EXPECT_EQ(log.Lines().size(), 0u) << "neither the field nor the removal logs";
    a->Destroy();
    Step(16);
    EXPECT_EQ(NetworkManagerProbe::inst, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// One registration is kept, not a stack. Once the second dispatcher is destroyed the field reads
// null, although the first is still alive.
TEST_F(SingletonComponentTest, ALaterDispatcherTakesOverAndTheEarlierOneDoesNotComeBack) {
    auto* first = scene->CreateNode("a")->AddComponent<DispatcherProbe>();
    scene->FlushAwake();
    EXPECT_EQ(DispatcherProbe::inst, first);
    auto* second = scene->CreateNode("b")->AddComponent<DispatcherProbe>();
    scene->FlushAwake();
    EXPECT_EQ(DispatcherProbe::inst, second);
    second->GetNode()->Destroy();
    Step(16);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(DispatcherProbe::inst, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// What `type_info::name()` returns depends on the compiler, so the exact text is pinned here; the
// warnings above are matched against the same form.
TEST(DottedTypeName, ReplacesScopeSeparators) {
    EXPECT_EQ(DottedTypeName(typeid(GameManagerProbe)), "QuillmoorGames.WordGame.GameManagerProbe");
    EXPECT_EQ(DottedTypeName(typeid(engine::Component)), "engine.Component");
}
