/*
 * Sets the class-wide settings to their starting values. ResetToDefaults empties the Google ids
 * and the store link, so ApplyDefaults has to come after it; the emptied ad_type makes
 * GoogleFirst() false.
 */
#include "ads/GameInfo.h"

void GameInfo::ResetToDefaults() {
    DataUrl = "http://config.letterloom.invalid/lumacrest/android";
    Version = "1";
    MoreGame.clear();
    ad_type.clear();
    GoogleBannerID.clear();
    GoogleInterstitialID.clear();
    GoogleRewardID.clear();
    facebook_banner.clear();
    facebook_inter.clear();
    facebook_reward.clear();
    UpdateLink.clear();
    UpdateMsg = "New Update Available";
}

// Leaves the other settings, ad_type included, as they were.
void GameInfo::ApplyDefaults(const std::string& googleBanner, const std::string& googleInterstitial,
                             const std::string& googleReward, const std::string& updateLink) {
    GoogleBannerID = googleBanner;
    GoogleInterstitialID = googleInterstitial;
    GoogleRewardID = googleReward;
    UpdateLink = updateLink;
}
