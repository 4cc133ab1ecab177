/*
 * Connects the class names used in layouts with the loaders that build the panel widgets.
 * Registering and unregistering share the same name constants, so a name cannot differ between the
 * two.
 */
#include "screens/widgets/WidgetLoaders.h"

#include "engine/layout/NodeLoaderLibrary.h"
#include "screens/widgets/KrekerButtonLoader.h"
#include "screens/widgets/OnOffButtonLoader.h"
#include "screens/widgets/PanelIconLoader.h"
#include "screens/widgets/ScoresIcon.h"
#include "screens/widgets/TimeIcon.h"

namespace crumbleton {

namespace {

constexpr const char* kKrekerButtonClass = "KrekerButton";
constexpr const char* kOnOffButtonClass = "OnOffButton";
constexpr const char* kScoresIconClass = "ScoresIcon";
constexpr const char* kTimeIconClass = "TimeIcon";

}  // namespace

void registerWidgetLoaders(engine::NodeLoaderLibrary* library) {
    library->registerNodeLoader(kKrekerButtonClass, KrekerButtonLoader::create());
    library->registerNodeLoader(kOnOffButtonClass, OnOffButtonLoader::create());
    // The two icons need no loader class of their own: the template is instantiated with the icon
    // type.
    library->registerNodeLoader(kScoresIconClass, PanelIconLoader<ScoresIcon>::create());
    library->registerNodeLoader(kTimeIconClass, PanelIconLoader<TimeIcon>::create());
}

void unregisterWidgetLoaders(engine::NodeLoaderLibrary* library) {
    // A widget added to the registration must be listed here too, or its loader stays in the
    // library.
    for (const char* name :
         {kKrekerButtonClass, kOnOffButtonClass, kScoresIconClass, kTimeIconClass}) {
        library->unregisterNodeLoader(name);
    }
}

}  // namespace crumbleton
