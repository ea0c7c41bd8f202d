#pragma once
// HouseAdUrls: the rules of the house network's advert addresses. A load of a unit fetches
// {server}/{network}/{format}/{unit id}, the unit id percent-encoded as one path segment; without a
// server of its own the network asks the configuration's host.
#include <string>

namespace HouseAdUrls {

// Percent-encodes `s` for one path segment: letters, digits and -_.~ stay, every other byte is %XX.
std::string PathSegment(const std::string& s);
// scheme://host[:port] of a URL; empty when it has none.
std::string Origin(const std::string& url);
// The address a load fetches: `server` (trailing slashes dropped), else the origin of
// `configurationUrl`, then the network, the format and the encoded unit id.
std::string AdvertUrl(const std::string& server, const std::string& configurationUrl,
                      const std::string& network, const std::string& format, const std::string& unitId);

}  // namespace HouseAdUrls
