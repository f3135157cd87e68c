/*
 * Registers the slot check among those game_receive.cpp requires.
 */
#include "GameDecoders.h"
#include "SlotCheck.h"

CASINO_FUZZ_GAME(19, "slot", fuzz::CheckSlotMessage);
