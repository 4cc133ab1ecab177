#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs.
//
// The sequence maps its own progress onto the pieces, so time left over when a piece ends
// within a frame goes to the next piece, and a piece that is passed within a frame still gets
// its final update (t = 1). Instant pieces are applied once, when the sequence's time reaches
// their place (a leading one on the first update, a trailing one on the last). Under an ease
// that overshoots, the last piece follows the overshoot and the first piece the undershoot;
// finished pieces are never run again.
class Sequence : public ActionInterval {
public:
    // A sequence of the given actions, in order (autoreleased); null with a log line when one
    // of them is null. No actions make an empty sequence that does nothing.
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        if ((... || (actions == nullptr))) {
            logNullPiece();
            return nullptr;
        }
        return create(Vector<FiniteTimeAction*>{actions...});
    }

    // A sequence of the listed actions (autoreleased); null with a log line for a null entry.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);

    // A sequence of two actions (autoreleased); null when either is null.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    // Takes the pieces (retained) and sums their durations.
    bool init(const Vector<FiniteTimeAction*>& actions);

    // Starts from the first piece.
    void startWithTarget(Node* target) override;

    // Stops the piece that is running.
    void stop() override;

    // Brings every piece up to the sequence's progress `t`.
    void update(float t) override;

    // A sequence of copies of the pieces (autoreleased).
    Sequence* clone() const override;

    // The reversed pieces in reverse order (autoreleased); null when a piece has no reverse.
    Sequence* reverse() const override;

protected:
    Sequence() = default;

private:
    static void logNullPiece();
    void startCurrent();
    void finishCurrent();

    Vector<FiniteTimeAction*> _actions;
    std::vector<float> _ends;  ///< the sequence time at which each piece ends
    std::size_t _current = 0;
    bool _currentStarted = false;
    bool _lastApplied = false;  ///< a trailing instant piece has been applied
};

}  // namespace engine
