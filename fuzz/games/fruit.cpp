/*
 * Registers the fruit check, so framed messages reach it too.
 */
#include "GameDecoders.h"
#include "MachineCheck.h"

CASINO_FUZZ_GAME(4, "fruit", fuzz::CheckFruitMessage);
