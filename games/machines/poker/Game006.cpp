// Program entry of Game006.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(6), Form1);
}
