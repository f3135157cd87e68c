// The launcher's rules that need neither the window nor the system: the
// program name of a game, the game servers' host names it accepts and the
// install question's lines.
#pragma once

#include <string>
#include <string_view>

// "Game%03d.exe".
std::string GameProgramName(int game);
// A host name (letters, digits, '-' inside dot-separated labels) or a numeric
// IPv4/IPv6 address; never blanks, control characters or a leading '-'.
bool IsValidGameHost(std::string_view host);
// The install question: trimmed, cut at every two-character "\n", pieces
// joined with line breaks.
std::string InstallQuestion(std::string_view text);
