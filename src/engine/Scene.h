#pragma once
// Scene: the root of everything on screen and the frame loop. One frame, in this order:
//   0. answers from the network (HttpClient::Poll), so their callbacks run on the main loop
//   1. read queued input and dispatch it (clicks, drags)
//   2. creation hooks of components made since the last frame, then start hooks
//   3. update hooks, in hierarchy order
//   4. timed routines whose wait has passed
//   5. deferred destroys
//   6. the layout pass
// Drawing is the caller's: BuildDrawList() after Frame(), handed to a Renderer.
//
// Headless runs use the same scene with a ManualClock, RecordingAudio and RecordingPlatform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Routine.h"

namespace engine {

class EventSystem;
class HttpClient;
class Prefs;

// The main orthographic camera for objects outside the UI canvases.
struct Camera {
    Vec3 position{0, 0, -10};
    float orthographicSize = 5.0f;  // half the visible height, world units
};

// The edges of the screen the system keeps for itself (status bar, notch, rounded corners, home
// indicator), in screen pixels from each edge; zero where the app has the whole screen.
struct ScreenInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// What the scene runs on. Pointers are not owned; they must outlive the scene.
struct SceneServices {
    Clock* clock = nullptr;
    AudioBackend* audio = nullptr;
    Platform* platform = nullptr;
    Prefs* prefs = nullptr;
    HttpClient* http = nullptr;  // optional: without one, nothing in the scene reaches the network
};

class Scene {
  public:
    Scene(SceneServices services, int screenWidth, int screenHeight);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently created and still alive (class-wide helpers reach the clock and
    // camera through it).
    static Scene* Current();

    // --- nodes ---
    Node* CreateNode(const std::string& name, Node* parent = nullptr, bool rect = false);
    Node* CreateUINode(const std::string& name, Node* parent) { return CreateNode(name, parent, true); }
    const std::vector<std::shared_ptr<Node>>& Roots() const { return roots_; }
    Node* FindRoot(const std::string& name) const;

    // --- services ---
    Clock& GetClock() const { return *services_.clock; }
    AudioBackend& Audio() const { return *services_.audio; }
    Platform& GetPlatform() const { return *services_.platform; }
    Prefs& GetPrefs() const { return *services_.prefs; }
    // The HTTP client, or none (headless runs without network).
    HttpClient* Http() const { return services_.http; }
    Camera& MainCamera() { return camera_; }
    // Visible width of the main camera in world units: 2 x half-height x aspect.
    float WorldWidth() const;
    // Maps a world point to screen pixels through the main camera.
    Vec3 WorldToScreen(Vec3 world) const;
    Mat4 WorldToScreenMatrix() const;

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // Backdrops cover the whole screen; controls stay inside the insets (SafeArea, Canvas).
    // Negative values count as zero.
    void SetSafeInsets(ScreenInsets insets);
    const ScreenInsets& SafeInsets() const { return safeInsets_; }
    // The screen less the insets, in pixels; at least a pixel each way, however large the insets.
    float SafeWidth() const;
    float SafeHeight() const;

    // --- time ---
    double Time() const { return time_; }           // game time, seconds since the first frame
    float DeltaTime() const { return deltaTime_; }  // the current frame's duration, seconds
    long FrameCount() const { return frameCount_; }

    // --- the loop ---
    void PushPointer(const PointerEvent& e) { pendingInput_.push_back(e); }
    // Releases of the pointer dispatched so far (each press that has ended): tells an idle animation
    // that the player touched the screen.
    long PointerReleases() const { return pointerReleases_; }
    // A key press, seen by KeyPressed during the next frame.
    void PushKey(Key key) { pendingKeys_.push_back(key); }
    // True during the frame after the key was pushed (update hooks read it).
    bool KeyPressed(Key key) const;
    // Runs one frame of `dt` seconds of game time.
    void Frame(float dt);
    // Runs creation hooks of components made since the last flush (scene building, templates).
    void FlushAwake();
    // Runs the layout pass now (code that must read positions at once).
    void ForceLayout();
    DrawList BuildDrawList() const;
    // The same into `list`, reusing its items' storage (a frame loop keeps two lists).
    void BuildDrawList(DrawList& list) const;
    Color clearColor{0.1f, 0.1f, 0.12f, 1};

    EventSystem& Events() { return *events_; }

    // --- internals used by Node, Component and routines ---
    void QueueDestroy(std::shared_ptr<Node> node);
    void QueueDestroy(std::shared_ptr<Component> component);
    void RegisterComponent(Component* c);
    void AddRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    // Resumes a routine now (used when a routine is started: it runs to its first wait).
    void Resume(Routine::Handle h);
    std::shared_ptr<Node> TakeRoot(Node* node);
    void AdoptRoot(std::shared_ptr<Node> node, int index = -1);

  private:
    void RunStartAndUpdate();
    void RunRoutines();
    void RunDestroys();
    void CollectActive(Node* n, std::vector<std::shared_ptr<Component>>& out);

    SceneServices services_;
    int screenWidth_, screenHeight_;
    ScreenInsets safeInsets_;
    Camera camera_;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<std::shared_ptr<Component>> activeScratch_;  // RunStartAndUpdate's, kept for its storage
    std::vector<std::weak_ptr<Component>> unawoken_;
    struct RoutineEntry {
        std::weak_ptr<Component> owner;
        Component* ownerRaw;
        Routine routine;
    };
    std::vector<RoutineEntry> routines_;
    std::vector<std::shared_ptr<Node>> destroyNodes_;
    std::vector<std::shared_ptr<Component>> destroyComponents_;
    std::vector<PointerEvent> pendingInput_;
    std::vector<Key> pendingKeys_, keysThisFrame_;
    std::unique_ptr<EventSystem> events_;
    double time_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
    long pointerReleases_ = 0;
};

}  // namespace engine
