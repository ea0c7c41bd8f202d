#pragma once
// HouseAdUnits: the house network's adapters, which give each slot the interface of its network and
// format (a Google banner view, an Audience rewarded video, ...), the two networks' clients that make
// them, and the video service's one-shot advert.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworks.h"
#include "ads/HouseAdUnit.h"

// The clients of the two networks, serving their adverts from `network` (not owned).
std::unique_ptr<GoogleAds::Client> MakeHouseGoogleClient(HouseAdNetwork* network);
std::unique_ptr<AudienceNetwork::Client> MakeHouseAudienceClient(HouseAdNetwork* network);

// One advert of the video service: shown as soon as it is filled; its result is reported once.
class VideoServiceAd : public HouseAdUnit {
  public:
    VideoServiceAd(HouseAdNetwork* n, const std::string& zone,
                   std::function<void(VideoAdService::ShowResult)> r)
        : HouseAdUnit(n, "video", "interstitial", zone), result_(std::move(r)) {}
    void Filled() override {
        if (!ShowFullScreen(true)) Report(VideoAdService::ShowResult::Failed);
    }
    void FailedToLoad(const std::string& m) override;
    void OnClosed(bool finished) override {
        Report(finished ? VideoAdService::ShowResult::Finished : VideoAdService::ShowResult::Skipped);
    }
    bool Reported() const { return !result_; }

  private:
    void Report(VideoAdService::ShowResult r) {
        auto result = std::move(result_);
        result_ = nullptr;
        if (result) result(r);
    }
    std::function<void(VideoAdService::ShowResult)> result_;
};
