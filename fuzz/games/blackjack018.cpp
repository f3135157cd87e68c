/*
 * Registers the same blackjack check template, here instantiated for Game018.
 */
#include "BlackjackCheck.h"
#include "GameDecoders.h"

CASINO_FUZZ_GAME(18, "blackjack", fuzz::CheckBlackjackMessage<blackjack::Game018>);
