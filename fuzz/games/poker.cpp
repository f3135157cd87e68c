/*
 * Registers the poker check from the header fruit also uses.
 */
#include "GameDecoders.h"
#include "MachineCheck.h"

CASINO_FUZZ_GAME(6, "poker", fuzz::CheckPokerMessage);
