// Program entry of Game018: one player on three boxes.
#include "Main.h"

int main(int argc, char** argv) {
    return BlackjackMain(argc, argv, blackjack::Game018());
}
