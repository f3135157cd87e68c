/*
 * Builds a game's program name, decides whether a host name is acceptable and splits the install
 * question into lines. The functions are independent of one another and keep no state.
 */
#include "LaunchRules.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdio>

#include "wire/Messages.h"
#include "StartData.h"

namespace {

bool IsLabelChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes above 0x7F
    // may have as plain char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

}  // namespace

std::string GameProgramName(int game) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Game%03d.exe", game);
    return buf;
}

bool IsValidGameHost(std::string_view host) {
    if (host.empty() || host.size() > kGameHostFieldWidth) return false;
    const std::string h(host);
    // No host name may contain a colon, so such a text is either a numeric IPv6 address or
    // refused.
    if (h.find(':') != std::string::npos) {
        in6_addr a6;
        return inet_pton(AF_INET6, h.c_str(), &a6) == 1;
    }
    // Dotted labels of letters, digits and inner hyphens; a numeric IPv4
    // address is such a name too.
    size_t start = 0;
    // The bound includes the end of the text, so a trailing dot leaves an empty last label and
    // "a." is refused.
    while (start <= h.size()) {
        size_t end = h.find('.', start);
        if (end == std::string::npos) end = h.size();
        const std::string_view label(h.data() + start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!IsLabelChar(c)) return false;
        start = end + 1;
    }
    return true;
}

std::string InstallQuestion(std::string_view text) {
    std::string_view rest = TrimText(text);
    std::string question;
    // Looks for a backslash followed by the letter n, not for a line break, and then skips both
    // characters.
    for (size_t at; (at = rest.find("\\n")) != std::string_view::npos; rest.remove_prefix(at + 2)) {
        question += rest.substr(0, at);
        question += '\n';
    }
    question += rest;
    return question;
}
