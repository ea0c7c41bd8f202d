// Core runtime: transforms, hierarchy, components, the frame loop and routines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Runs the engine core on a 540 x 960 Scene that is handed a manual clock, recording audio and
// platform objects, and preferences. The scene is given the addresses of those members, so it is
// declared last: it is built after them and torn down before them. Transform and hierarchy tests
// read results straight after each setter, while component hooks, deferred destruction and routine
// waits move on as the tests call FlushAwake or Frame.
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
    // Setting a world position runs the parent's transform backwards: the offset (-20, 0) turned
    // back by 90 degrees is (0, 20), and divided by the scale of 2 it is (0, 10).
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

    // n stands at (12, 22) with a world scale of 2 x 0.5 = 1. Keeping it there under b, which is
    // turned 45 degrees, takes new local values; passing false further down keeps the local values
    // and lets the world placement change.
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
        // A quaternion and its negative are the same rotation, and different angle triples can be
        // too, so the absolute dot product is compared with 1 rather than the angles with each
        // other.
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
    // The anchor is now at (-300, 100) from the root's centre, so landing on that centre takes an
    // anchored offset of (300, -100).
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
    // Awake reaches the inactive node too, and both awakes come before the first start. Start and
    // Update wait until the node is active.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "a:update"}));
    log.clear();
    NodeRef ref(n);
    n->Destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    h.scene.Frame(0.016f);
    // The destroyed node still gets this frame's update before its OnDestroy.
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
    // stamps refers to the component's own vector unless the caller passes one, which can then
    // still be read after the component is gone.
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
    // Nine steps reach 0.9 s, short of the first wait; the tenth resumes the routine.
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
    // Three more seconds would cover both waits on node m, so a second stamp in orphan would mean
    // its routine had been resumed. The same frames let w finish its 0.5 s wait.
    for (int i = 0; i < 30; ++i) h.scene.Frame(0.1f);
    EXPECT_EQ(orphan.size(), 1u);  // dropped with its owner: never resumed
    EXPECT_EQ(w->stamps.size(), 3u);
}
