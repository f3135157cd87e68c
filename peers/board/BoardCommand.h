// The commands of the board tool, apart from the program so tests run them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "ac/Board.h"

namespace boardtool {

// Runs one command on the board; writes what it did, or the usage; the exit
// code (0 done, 2 bad command).
int Run(ac::Board& board, const std::vector<std::string>& args, std::ostream& out);

void PrintUsage(std::ostream& out);

}  // namespace boardtool
