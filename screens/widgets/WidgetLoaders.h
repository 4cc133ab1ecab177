#pragma once

namespace engine {
class NodeLoaderLibrary;
}

namespace crumbleton {

// Registers the loaders of the panel widgets in `library` under their class names
// ("KrekerButton", "OnOffButton", "ScoresIcon", "TimeIcon"), so that layouts can build them.
void registerWidgetLoaders(engine::NodeLoaderLibrary* library);
// Removes what `registerWidgetLoaders` registered.
void unregisterWidgetLoaders(engine::NodeLoaderLibrary* library);

}  // namespace crumbleton
