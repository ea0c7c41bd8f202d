#pragma once
// RewardedVideoOffer: what a press on a watch-video control does (the game screen's video control,
// the hints popup's WATCH VIDEO). The request always goes to the advert dispatcher, which shows a
// loaded video (and pays through the network's reward event) or starts a load. With no video loaded
// on either network the press is not silent: the player reads "No video right now", and the first
// network is asked to load one again every `retrySeconds`, up to `retries` times, so a later press
// can play one. It stops asking once a video is ready.
#include "engine/Routine.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

class RewardedVideoOffer : public SingletonComponent<RewardedVideoOffer> {
  public:
    static constexpr const char* kNoVideo = "No video right now";

    float retrySeconds = 15;
    int retries = 4;

    // A rewarded video is loaded on either network.
    static bool Ready();
    // The press of a watch-video control (after its click sound).
    static void Request();

    // Load requests sent while retrying (the tests read it).
    int RetriesSent() const { return retriesSent_; }
    bool Retrying() const { return retrying_; }

  private:
    void Press();
    engine::Routine KeepTrying();
    int retriesSent_ = 0;
    bool retrying_ = false;
};

}  // namespace QuillmoorGames::WordGame
