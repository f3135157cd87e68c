// Program entry of Game003.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(3), Form1);
}
