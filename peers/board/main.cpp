// board: drives the simulated cabinet board from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "BoardCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path file = ac::Board::DefaultPath();
    // Recognised only as the first argument and with a path after it. Otherwise it stays in the
    // list and is rejected as an unknown command.
    if (args.size() >= 2 && args[0] == "--file") {
        file = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    std::string error;
    auto board = ac::Board::Open(file, &error);
    if (!board) {
        std::cerr << "board: " << error << "\n";
        // Differs from the 2 that Run gives for a bad command.
        return 1;
    }
    return boardtool::Run(*board, args, std::cout);
}
