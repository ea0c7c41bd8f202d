/*
 * Owns the node tree and drives it one frame at a time. Pointer events, keys, new components and
 * destroy requests gather in queues, and Frame drains each at a fixed point. A queue is moved out
 * before it is walked, so hooks may add to it meanwhile. Nodes are held by their parent or by the
 * root list, while routines sit in a separate list and refer to their owner weakly. Destruction
 * marks nodes first, runs hooks next and releases memory last.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/DrawListBuilder.h"
#include "engine/EventSystem.h"
#include "engine/Http.h"
#include "engine/LayoutPass.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene(SceneServices services, int screenWidth, int screenHeight)
    : services_(services), screenWidth_(screenWidth), screenHeight_(screenHeight) {
    assert(services_.clock && services_.audio && services_.platform && services_.prefs);
    events_ = std::make_unique<EventSystem>(*this);
    g_current = this;
}

Scene::~Scene() {
    // Destruction hooks run for everything still alive, children before their parents' removal.
    for (auto& root : roots_) root->MarkDestroyed();
    // Strong references gathered up front let the hooks alter the tree without disturbing this
    // walk.
    std::vector<std::shared_ptr<Component>> all;
    std::function<void(Node*)> collect = [&](Node* n) {
        for (auto& c : n->components_) all.push_back(c);
        for (auto& ch : n->children_) collect(ch.get());
    };
    for (auto& root : roots_) collect(root.get());
    for (auto& c : all) c->OnDestroy();
    // Coroutine frames go before the nodes, because their locals may still refer to them.
    routines_.clear();
    roots_.clear();
    // A scene created later has already taken this slot and must keep it.
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}

Node* Scene::CreateNode(const std::string& name, Node* parent, bool rect) {
    // The returned pointer is not owning; the parent's child list or the root list holds the node.
    std::shared_ptr<Node> n(new Node(this, name, rect));
    Node* raw = n.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(n));
    } else {
        roots_.push_back(std::move(n));
    }
    return raw;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

std::shared_ptr<Node> Scene::TakeRoot(Node* node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& r) { return r.get() == node; });
    assert(it != roots_.end());
    // This copy keeps the node alive once its list entry is erased.
    std::shared_ptr<Node> n = *it;
    roots_.erase(it);
    return n;
}

void Scene::AdoptRoot(std::shared_ptr<Node> node, int index) {
    node->parent_ = nullptr;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(node));
    else
        roots_.insert(roots_.begin() + index, std::move(node));
}

float Scene::WorldWidth() const {
    // A 1920 x 1080 screen with half-height 5 gives 2 x 5 x 1.778, about 17.8 units.
    float aspect = screenHeight_ > 0 ? float(screenWidth_) / float(screenHeight_) : 1.0f;
    return 2.0f * camera_.orthographicSize * aspect;
}

Mat4 Scene::WorldToScreenMatrix() const {
    // With height 1080 and half-height 5 this is 108 pixels per unit, so a point one unit right of
    // the camera lands 108 pixels right of the screen's centre.
    float ppu = screenHeight_ / (2.0f * camera_.orthographicSize);
    Mat4 m = Mat4::TRS({screenWidth_ * 0.5f, screenHeight_ * 0.5f, 0}, Quat{}, {ppu, ppu, 1});
    Mat4 t = Mat4::TRS({-camera_.position.x, -camera_.position.y, 0}, Quat{}, {1, 1, 1});
    // The right-hand matrix applies first: move relative to the camera, then scale and centre.
    return m * t;
}

Vec3 Scene::WorldToScreen(Vec3 world) const {
    return WorldToScreenMatrix().TransformPoint(world);
}

void Scene::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Scene::SetSafeInsets(ScreenInsets insets) {
    insets.top = std::max(insets.top, 0.0f);
    insets.right = std::max(insets.right, 0.0f);
    insets.bottom = std::max(insets.bottom, 0.0f);
    insets.left = std::max(insets.left, 0.0f);
    safeInsets_ = insets;
}

float Scene::SafeWidth() const {
    return std::max(float(screenWidth_) - safeInsets_.left - safeInsets_.right, 1.0f);
}

float Scene::SafeHeight() const {
    return std::max(float(screenHeight_) - safeInsets_.top - safeInsets_.bottom, 1.0f);
}

void Scene::RegisterComponent(Component* c) {
    // The component must already be held by a shared_ptr, or the weak reference is empty and Awake
    // is never reached from here. A component freed before the flush simply drops out.
    unawoken_.push_back(c->weak_from_this());
}

void Scene::FlushAwake() {
    // Awake may create more components; keep going until none is left.
    while (!unawoken_.empty()) {
        auto batch = std::move(unawoken_);
        unawoken_.clear();
        for (auto& w : batch)
            if (auto c = w.lock())
                if (!c->awoken_ && !c->destroyed_) {
                    // Set before the call, so a second entry for the same component cannot wake it
                    // again.
                    c->awoken_ = true;
                    c->Awake();
                }
    }
}

void Scene::ForceLayout() {
    RunLayoutPass(*this);
}

DrawList Scene::BuildDrawList() const {
    return engine::BuildDrawList(*this);
}

void Scene::BuildDrawList(DrawList& list) const {
    engine::BuildDrawList(*this, list);
}

void Scene::CollectActive(Node* n, std::vector<std::shared_ptr<Component>>& out) {
    // An inactive or destroyed node hides its whole subtree, not just its own components.
    if (!n->active_ || n->destroyed_) return;
    for (auto& c : n->components_)
        if (c->enabled_ && !c->destroyed_ && c->awoken_) out.push_back(c);
    for (auto& ch : n->children_) CollectActive(ch.get(), out);
}

void Scene::RunStartAndUpdate() {
    // Reused from frame to frame; emptied after, so nothing is kept alive by it.
    std::vector<std::shared_ptr<Component>>& active = activeScratch_;
    active.clear();
    for (auto& root : roots_) CollectActive(root.get(), active);
    // Every start hook runs before the first update. Components created by these hooks are not in
    // the list and wait for the next frame.
    for (auto& c : active) {
        if (c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    for (auto& c : active) {
        // A component started this frame gets its first update in the same frame; one that was
        // deactivated by an earlier update is skipped.
        if (!c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
        c->Update();
    }
    active.clear();
}

void Scene::AddRoutine(Component* owner, Routine routine) {
    if (routine.Done()) return;
    // Taken before the move empties the routine. The handle stays valid even if the routine's
    // first stretch starts others and the vector reallocates.
    Routine::Handle h = routine.GetHandle();
    routines_.push_back({owner->weak_from_this(), owner, std::move(routine)});
    Resume(h);
}

void Scene::Resume(Routine::Handle h) {
    h.promise().waitFrame = false;
    h.resume();
}

void Scene::StopRoutines(Component* owner) {
    // Only the coroutine is destroyed here. The empty entry counts as done and RunRoutines erases
    // it later, so indices stay valid if this is called during that loop.
    for (auto& r : routines_)
        if (r.ownerRaw == owner) r.routine.Reset();
}

void Scene::RunRoutines() {
    // Routines started while this step runs wait for the next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto& entry = routines_[i];
        if (entry.routine.Done()) continue;
        auto owner = entry.owner.lock();
        if (!owner || owner->destroyed_) {
            entry.routine.Reset();
            continue;
        }
        // The handle is copied because resuming may add routines and move the entries, so the
        // entry reference must not be used after Resume.
        auto h = entry.routine.GetHandle();
        auto& p = h.promise();
        // The tolerance absorbs rounding in the summed time: a hundred steps of 0.01f reach about
        // 0.99999998, which still ends a one-second wait.
        if (p.waitFrame || time_ + 1e-5 >= p.wakeAt) {
            Resume(h);
        }
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r.routine.Done(); }),
        routines_.end());
}

void Scene::QueueDestroy(std::shared_ptr<Node> node) {
    destroyNodes_.push_back(std::move(node));
}

void Scene::QueueDestroy(std::shared_ptr<Component> component) {
    destroyComponents_.push_back(std::move(component));
}

void Scene::RunDestroys() {
    // Hooks may queue further destroys, so this repeats until both queues are empty.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) {
            Node* n = c->node_;
            c->OnDestroy();
            StopRoutines(c.get());
            if (n) {
                auto& list = n->components_;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& n : nodes) {
            // A node already marked, such as one queued twice, is not torn down again.
            if (n->destroyed_) continue;
            n->MarkDestroyed();
            std::vector<Component*> all;
            std::function<void(Node*)> collect = [&](Node* x) {
                for (auto& c : x->components_) all.push_back(c.get());
                for (auto& ch : x->children_) collect(ch.get());
            };
            collect(n.get());
            for (Component* c : all) {
                c->OnDestroy();
                StopRoutines(c);
            }
            // Detaching comes last, so the hooks still find the node in its place in the tree.
            n->DetachFromParent();
        }
    }
}

void Scene::Frame(float dt) {
    deltaTime_ = dt;
    // Time advances first, so callbacks, hooks and routines in this frame all read the same new
    // time.
    time_ += dt;
    ++frameCount_;

    if (services_.http) services_.http->Poll();

    // Replaces the previous frame's keys, so a press lasts one frame; a key pushed from now on
    // waits for the next.
    keysThisFrame_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    auto input = std::move(pendingInput_);
    pendingInput_.clear();
    for (const auto& e : input) {
        // Counted before dispatch, so handlers of the release already see the new total.
        if (e.type == PointerEvent::Type::Up) ++pointerReleases_;
        events_->Dispatch(e);
    }

    FlushAwake();
    RunStartAndUpdate();
    RunRoutines();
    // Destroys precede layout, so removed nodes take no space in this frame's result.
    RunDestroys();
    RunLayoutPass(*this);
}

bool Scene::KeyPressed(Key key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

}  // namespace engine
