/*
 * Decides whether an address text points at this machine or a private network by parsing it to
 * bytes and comparing leading bits. IPv4 is tried first, then IPv6; a host name parses as neither
 * and is not looked up.
 */
#include "engine/Http.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool IsLocalV4(const uint8_t a[4]) {
    return a[0] == 127 || a[0] == 10 || a[0] == 0 ||  // loopback, private, "this network"
           (a[0] == 172 && (a[1] & 0xF0) == 16) ||    // 172.16/12
           (a[0] == 192 && a[1] == 168) ||            // 192.168/16
           (a[0] == 169 && a[1] == 254) ||            // link-local
           (a[0] == 100 && (a[1] & 0xC0) == 64);      // shared address space 100.64/10
}

}  // namespace

bool IsLocalAddress(const std::string& ip) {
    uint8_t v4[4];
    if (inet_pton(AF_INET, ip.c_str(), v4) == 1) return IsLocalV4(v4);
    uint8_t v6[16];
    if (inet_pton(AF_INET6, ip.c_str(), v6) != 1) return false;
    static const uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::memcmp(v6, kMappedPrefix, 12) == 0) return IsLocalV4(v6 + 12);
    bool zeroPrefix = true;  // :: and ::1
    for (int i = 0; i < 15; ++i) zeroPrefix = zeroPrefix && v6[i] == 0;
    if (zeroPrefix && v6[15] <= 1) return true;
    return (v6[0] & 0xFE) == 0xFC ||                   // unique local fc00::/7
           (v6[0] == 0xFE && (v6[1] & 0xC0) == 0x80);  // link-local fe80::/10
}

}  // namespace engine
