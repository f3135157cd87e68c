/*
 * Collects the six-byte link-layer addresses that getifaddrs reports and formats them as
 * upper-case hex text.
 */
#include "win/Adapters.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstdio>

namespace win {

std::vector<std::array<uint8_t, 6>> AdapterAddresses() {
    std::vector<std::array<uint8_t, 6>> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface is listed once per address family and may have no address at all; the
        // AF_PACKET entry is the one carrying the hardware address.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        if (ll->sll_halen != 6) continue;
        std::array<uint8_t, 6> a{};
        std::copy(ll->sll_addr, ll->sll_addr + 6, a.begin());
        // An all-zero address identifies no adapter.
        if (std::all_of(a.begin(), a.end(), [](uint8_t b) { return b == 0; })) continue;
        out.push_back(a);
    }
    ::freeifaddrs(list);
    return out;
}

std::string FormatAdapterAddress(const std::array<uint8_t, 6>& a) {
    // Twelve hex digits, five colons and the terminating zero make 18.
    char buf[18];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", a[0], a[1], a[2], a[3], a[4],
                  a[5]);
    return buf;
}

std::vector<std::string> AdapterAddressTexts() {
    std::vector<std::string> out;
    for (const auto& a : AdapterAddresses()) out.push_back(FormatAdapterAddress(a));
    return out;
}

}  // namespace win
