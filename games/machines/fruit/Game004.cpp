// Program entry of Game004.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(4), Form1);
}
