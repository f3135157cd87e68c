// Program entry of Game023.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(23), Form1);
}
