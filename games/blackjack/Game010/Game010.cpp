// Program entry of Game010: the banker table, one box a seat.
#include "Main.h"

int main(int argc, char** argv) {
    return BlackjackMain(argc, argv, blackjack::Game010());
}
