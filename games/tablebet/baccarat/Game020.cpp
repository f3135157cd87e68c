// Program entry of Game020.
#include "Main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, Variant(20), Form1);
}
