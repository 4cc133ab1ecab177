#pragma once

#include "engine/base/Ref.h"
#include "game/types/IntegerPoint.h"

namespace crumbleton {

class BoardPreview;

// Lets the game play its own board: every half second of game time it joins one pair the rules
// say can be joined (`Game::findAvailablePair`), tapping the first square and then the second
// through the event dispatcher, as a player's taps arrive, so the board view selects, joins and
// plays its sounds. While the candies fly in a shuffle, and between a cleared board and the
// next one dealt, it waits. A board left without a joinable pair that the game has not shuffled
// (a deal without one, a shuffle that gave up) gets a shuffle asked for through the rules'
// no-pair callback. With a fixed random seed every session plays the same.
class Autoplay : public engine::Ref {
public:
    // Seconds of game time between two pairs.
    static constexpr float kPairInterval = 0.5f;

    // Plays the board of `preview` (not owned; it outlives the autoplay's schedule).
    static Autoplay* create(BoardPreview* preview);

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
    explicit Autoplay(BoardPreview* preview);
    void playOnePair();
    void tap(const IntegerPoint& square) const;

    BoardPreview* _preview;
    int _pairsJoined = 0;
    int _boardsCleared = 0;
};

}  // namespace crumbleton
