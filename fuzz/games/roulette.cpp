/*
 * Registers the roulette check to run on each framed message.
 */
#include "GameDecoders.h"
#include "RouletteCheck.h"

CASINO_FUZZ_GAME(3, "roulette", fuzz::CheckRouletteMessage);
