// The decoders of every game that registers them, for the targets that feed
// game-server messages (game_receive). A game adds one source to
// fuzz/games/ with one line:
//
//   CASINO_FUZZ_GAME(19, "slot", fuzz::CheckSlotMessage);
//
// and names it with its library in fuzz/CMakeLists.txt (casino_fuzz_game).
// A check runs every decoder of the game on one message and aborts when a
// promise of a decoder breaks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fuzz {

using MessageCheck = void (*)(std::span<const uint8_t> msg);

struct GameDecoders {
    int game = 0;
    const char* name = "";
    MessageCheck check = nullptr;
};

inline std::vector<GameDecoders>& RegisteredGames() {
    static std::vector<GameDecoders> games;
    return games;
}

inline bool RegisterGameDecoders(GameDecoders d) {
    RegisteredGames().push_back(d);
    return true;
}

// Every registered game's decoders on one message.
inline void CheckEveryGame(std::span<const uint8_t> msg) {
    for (const auto& g : RegisteredGames()) g.check(msg);
}

}  // namespace fuzz

#define CASINO_FUZZ_GAME(game, name, check)                  \
    [[maybe_unused]] static const bool kFuzzGameRegistered = \
        ::fuzz::RegisterGameDecoders({game, name, check})
