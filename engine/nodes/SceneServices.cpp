/*
 * Creates the one shared holder on the first call and returns that same object from then on.
 */
#include "engine/nodes/SceneServices.h"

namespace engine {

SceneServices* SceneServices::getInstance() {
    static SceneServices* instance = new SceneServices();
    return instance;
}

}  // namespace engine
