// Where the lobby window's boards ask for a game.
#pragma once

// Where a released game row is asked for: RequestGame(game, stake level) of
// the launcher.
class GameRequester {
public:
    virtual void RequestGame(int game, int stake) = 0;

protected:
    ~GameRequester() = default;
};
