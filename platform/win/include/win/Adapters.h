#pragma once
// Hardware addresses of the network adapters, in the system's order;
// loopback and adapters without a six-byte address are left out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {

std::vector<std::array<uint8_t, 6>> AdapterAddresses();
// "%02X:%02X:%02X:%02X:%02X:%02X" for each.
std::vector<std::string> AdapterAddressTexts();
std::string FormatAdapterAddress(const std::array<uint8_t, 6>& a);

}  // namespace win
