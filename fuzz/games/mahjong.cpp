/*
 * Registers the mahjong check that mahjong_messages.cpp also calls directly.
 */
#include "GameDecoders.h"
#include "MahjongCheck.h"

CASINO_FUZZ_GAME(23, "mahjong", fuzz::CheckMahjongMessage);
