// The test game as a program, started by hand or by a test.
#include "TestGame.h"

int main(int argc, char** argv) { return GameMain(argc, argv, TestGameVariant(), Form1); }
