#pragma once

#include <map>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "framework/ui/CustomScene.h"
#include "framework/ui/ModalPanelContainer.h"
#include "framework/ui/ModalPanelContent.h"

namespace framework {

// Gives every scene root layer its own `ModalPanelContainer`, made on first use, and switches
// scenes so that a scene's container goes away with the scene. Main thread only.
class NavigationManager {
public:
    // The key under which `navigateToScene` follows a scene's destruction.
    static constexpr const char* kDestroyListenerKey = "mpc";
    // The length of the cross-fade between scenes, in seconds.
    static constexpr float kSceneCrossFadeDuration = 0.5f;

    // The process-wide manager (made on first use, never destroyed).
    static NavigationManager* getInstance();

    // A manager holding no containers.
    NavigationManager() = default;
    NavigationManager(const NavigationManager&) = delete;
    NavigationManager& operator=(const NavigationManager&) = delete;

    // The first child of `scene` that is a layer, or null.
    static engine::Layer* getSceneRootLayer(engine::Scene* scene);

    // The container of `layer` (null: the running scene's root layer), made on first use with
    // no content and the layer as its parent node; null when there is no such layer. After a
    // dismissal the container drops its stack and content, ready for the next panel.
    ModalPanelContainer* getModalPanelContainer(engine::Layer* layer);
    // Pushes `content` onto the layer's container, presenting the container when it is not on
    // screen (the push then without animation, the presentation animated as asked).
    void pushModalPanelToLayer(ModalPanelContent* content, engine::Layer* layer, bool animated);
    // The same for the running scene's root layer.
    void pushModalPanel(ModalPanelContent* content, bool animated);
    // Pops or dismisses the running scene's panel; false when there was nothing to do.
    bool popModalPanel(bool animated);
    // Runs `scene` (directly when none runs yet, otherwise through a cross-fade) and drops its
    // root layer's container when the scene is destroyed.
    void navigateToScene(CustomScene* scene);
    // Drops the container of `layer`; nothing happens when there is none.
    void destroyModalPanelContainer(engine::Layer* layer);

    // Whether a container is held for `layer`.
    bool hasModalPanelContainer(engine::Layer* layer) const { return _containers.count(layer); }

private:
    std::map<engine::Layer*, engine::RefPtr<ModalPanelContainer>> _containers;
};

}  // namespace framework
