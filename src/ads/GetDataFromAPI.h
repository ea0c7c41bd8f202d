#pragma once
// GetDataFromAPI: fetches the remote configuration once per launch, copies it into GameInfo,
// switches on the advert object and shows or hides the update panel. The fetch is a two-step
// routine on the main loop: start the GET, yield frame by frame until it has finished, then read
// the answer. Any failure (no answer, a time-out, an error status, an empty or non-JSON body) is
// logged and leaves GameInfo at its defaults and the advert object inactive: no adverts that run.
// Without a configured address (the built-in one is a reserved name that never resolves) nothing is
// fetched: the same run without adverts, with one information line instead of an error.
#include <string>

#include "ads/WordData.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "services/SingletonComponent.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class GetDataFromAPI : public QuillmoorGames::WordGame::SingletonComponent<
                           GetDataFromAPI, QuillmoorGames::WordGame::SecondInstance::TakesOver> {
  public:
    // The live fetcher (not owned), set at creation; a later one takes over.
    static inline InstanceField inst;

    // Scene references: the update notice panel, the object carrying the advert components
    // (inactive until the configuration has arrived), the notice's text; not owned.
    engine::Node* Update_Panel = nullptr;
    engine::Node* ADObject = nullptr;
    engine::Text* UpdateMsg = nullptr;
    // The last parsed answer.
    WordData wordData;
    // Time-outs and the body cap of the fetch (scene data).
    engine::HttpLimits limits;

    // Applies wordData to GameInfo and decides the update panel. Called by the fetch routine.
    void GetData();
    // The update panel's button: opens GameInfo::UpdateLink (http, https and store links only).
    void OnUpdateButtonClick();

    // A version text as a single-precision number; empty reads as 0. False for anything that is
    // not one decimal number ("1.0.3").
    static bool TryParseVersion(const std::string& text, float& out);
    // The update notice shows at most this much of GameInfo::UpdateMsg (a one-line panel; the
    // shipped notice is 20 bytes), cut at a character boundary with an ellipsis.
    static constexpr std::size_t kMaxUpdateMsgBytes = 120;
    // Remote text as logged: one printable line (no control characters or terminal escapes), at
    // most `limit` bytes cut at a character boundary, then the full length.
    static std::string ForLog(const std::string& body, std::size_t limit = 600);
    // False for an empty address and for one whose host lies in the reserved .invalid domain.
    static bool IsConfiguredAddress(const std::string& url);

    bool AdvertsActivated() const { return adsActivated_; }

    void Start() override;

  private:
    engine::Routine FetchData();
    bool adsActivated_ = false;
};
