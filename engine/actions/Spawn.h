#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions at the same time; its duration is the longest of theirs.
//
// A shorter piece gets its final update (t = 1) once its own duration has passed and is left
// alone afterwards; the longest pieces follow the spawn's progress directly (overshoot
// included); instant pieces are applied once, on the first update.
class Spawn : public ActionInterval {
public:
    // A spawn of the given actions (autoreleased); null with a log line when one is null.
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        if ((... || (actions == nullptr))) {
            logNullPiece();
            return nullptr;
        }
        return create(Vector<FiniteTimeAction*>{actions...});
    }

    // A spawn of the listed actions (autoreleased); null with a log line for a null entry.
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);

    // A spawn of two actions (autoreleased); null when either is null.
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    // Takes the pieces (retained); the duration is the longest of theirs.
    bool init(const Vector<FiniteTimeAction*>& actions);

    // Starts every piece.
    void startWithTarget(Node* target) override;

    // Stops the pieces that have not finished.
    void stop() override;

    // Brings every piece up to the spawn's progress `t`.
    void update(float t) override;

    // A spawn of copies of the pieces (autoreleased).
    Spawn* clone() const override;

    // A spawn of the reversed pieces, the shorter ones delayed so that all end together
    // (autoreleased); null when a piece has no reverse.
    Spawn* reverse() const override;

protected:
    Spawn() = default;

private:
    enum class PieceState : std::uint8_t { WAITING, RUNNING, FINISHED };

    static void logNullPiece();

    Vector<FiniteTimeAction*> _actions;
    std::vector<PieceState> _states;
};

}  // namespace engine
