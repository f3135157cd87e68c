// Line forms of the arcade log, for tests.
#pragma once

#include <cctype>
#include <string_view>

namespace arcadetest {

// '9' matches one digit, '+' one or more digits; every other character
// itself.
inline bool MatchesForm(std::string_view text, std::string_view form) {
    size_t t = 0;
    for (size_t f = 0; f < form.size(); ++f) {
        if (form[f] == '9' || form[f] == '+') {
            if (t >= text.size() || !std::isdigit(static_cast<unsigned char>(text[t])))
                return false;
            ++t;
            if (form[f] == '+')
                while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
        } else {
            if (t >= text.size() || text[t] != form[f]) return false;
            ++t;
        }
    }
    return t == text.size();
}

// The time stamp every stamped line begins with.
inline constexpr std::string_view kStamp = "9999/99/99/ 99:99:99.9999 ";

// A paying tick writes the sensor flag ("00" or "01", no line end) in front
// of the line that follows; the form is matched with or without it.
inline bool MatchesLine(std::string_view line, std::string_view form) {
    if (MatchesForm(line, form)) return true;
    return line.size() > 2 && line[0] == '0' && (line[1] == '0' || line[1] == '1') &&
           MatchesForm(line.substr(2), form);
}

}  // namespace arcadetest
