/*
 * Registers the blackjack check, instantiated for Game010, with game_receive.cpp.
 */
#include "BlackjackCheck.h"
#include "GameDecoders.h"

CASINO_FUZZ_GAME(10, "banker blackjack", fuzz::CheckBlackjackMessage<blackjack::Game010>);
