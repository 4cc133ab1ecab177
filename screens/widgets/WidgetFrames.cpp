/*
 * Fetches a named frame of a sheet for the panel widgets through the shared resources manager.
 */
#include "screens/widgets/WidgetFrames.h"

#include "framework/settings/ResourcesManager.h"

namespace crumbleton {

engine::SpriteFrame* widgetFrame(const std::string& sheet, const std::string& frame) {
    return framework::ResourcesManager::getInstance()->getSpriteFrame(sheet, frame, false);
}

}  // namespace crumbleton
