#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "game/types/IntegerPoint.h"

namespace crumbleton {

class CellsGrid;
class PlayableScreen;

// Lets the game play its own board, on the screen where a round is played (by default the
// running game screen, `findRunningPlayableScreen`): every half second of game time it joins one pair the rules
// say can be joined (`Game::findAvailablePair`), tapping the first square and then the second
// through the event dispatcher, as a player's taps arrive, so the board view selects, joins and
// plays its sounds. While the candies fly in a shuffle, and between a cleared board and the
// next one dealt, it waits. A board left without a joinable pair that the game has not shuffled
// (a deal without one, a shuffle that gave up) gets a shuffle asked for through the rules'
// no-pair callback. While no playable screen runs (the menus), it waits. With a fixed random
// seed every session plays the same.
class Autoplay : public engine::Ref {
public:
    // Seconds of game time between two pairs.
    static constexpr float kPairInterval = 0.5f;

    // Finds the screen to play on, or null when none runs.
    using ScreenSource = std::function<PlayableScreen*()>;

    // Plays on the screens `source` finds (autoreleased); a screen it gives outlives the
    // frame it was found in.
    static Autoplay* create(ScreenSource source = findRunningPlayableScreen);

    // The running game screen: the layer of the menu controller's current menu when it is a
    // `PlayableScreen`; null otherwise (a menu, or a switch still under way).
    static PlayableScreen* findRunningPlayableScreen();

    ~Autoplay() override;

    // Starts playing: the first pair comes one interval from now.
    void start();
    // Stops playing. Called by the destructor too.
    void stop();

    // The pairs joined so far.
    int getPairsJoined() const { return _pairsJoined; }
    // The boards played empty so far.
    int getBoardsCleared() const { return _boardsCleared; }

private:
    explicit Autoplay(ScreenSource source);
    void playOnePair();
    static void tap(const CellsGrid* grid, const IntegerPoint& square);

    ScreenSource _source;
    int _pairsJoined = 0;
    int _boardsCleared = 0;
};

}  // namespace crumbleton
