#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds objects handed over by `Ref::autorelease` and releases each once when drained.
// The director drains the pool at the end of every frame; tests may drain it themselves.
class AutoreleasePool {
public:
    // The process-wide pool.
    static AutoreleasePool* getInstance();

    // Takes over one reference of the object until the next `clear`.
    void addObject(Ref* object);

    // Releases every object held, once per time it was added. Objects autoreleased while
    // the pool drains are kept for the next drain.
    void clear();

    // Whether the object is waiting in the pool.
    bool contains(const Ref* object) const;

    // The number of pending releases.
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
