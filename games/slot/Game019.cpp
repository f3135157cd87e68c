// Program entry of Game019.
#include "Main.h"

int main(int argc, char** argv) { return GameMain(argc, argv, Variant(19), Form1); }
