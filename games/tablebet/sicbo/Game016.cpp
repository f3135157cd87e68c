// Program entry of Game016.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(16), Form1);
}
