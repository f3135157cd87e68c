/*
 * Registers the baccarat check for the messages game_receive.cpp frames.
 */
#include "BaccaratCheck.h"
#include "GameDecoders.h"

CASINO_FUZZ_GAME(20, "baccarat", fuzz::CheckBaccaratMessage);
