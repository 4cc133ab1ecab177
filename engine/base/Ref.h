#pragma once

namespace engine {

// Base of every reference-counted engine and game object.
//
// A new object starts with one reference owned by its creator. `release` drops a reference
// and deletes the object when none is left; `autorelease` hands the creator's reference to
// the current autorelease pool, which releases it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();

    // Drops one reference; deletes the object when this was the last.
    void release();

    // Puts the object into the current autorelease pool, which releases it once when drained.
    Ref* autorelease();

    // The number of references held, including those of autorelease pools.
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

}  // namespace engine
