/*
 * Keeps one modal panel container per root layer and routes panel pushes, pops and scene changes
 * through that map. A push finds or makes the container, then either adds to the stack on screen
 * or fills the stack and presents it. The map is keyed by raw layer pointers, so an entry has to
 * go when its layer does; the listener that navigateToScene puts on a scene sees to that.
 */
#include "framework/ui/NavigationManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"

namespace framework {

NavigationManager* NavigationManager::getInstance() {
    static NavigationManager* instance = new NavigationManager();
    return instance;
}

engine::Layer* NavigationManager::getSceneRootLayer(engine::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

ModalPanelContainer* NavigationManager::getModalPanelContainer(engine::Layer* layer) {
    if (layer == nullptr) {
        layer = getSceneRootLayer(engine::Director::getInstance()->getRunningScene());
        if (layer == nullptr) {
            return nullptr;
        }
    }
    const auto found = _containers.find(layer);
    if (found != _containers.end()) {
        return found->second.get();
    }
    ModalPanelContainer* container = ModalPanelContainer::create(nullptr, layer);
    if (container == nullptr) {
        return nullptr;
    }
    // Dismissal empties the container but leaves its map entry, so the next push on this layer
    // reuses the same object.
    container->setOnDismissed([](ModalPanelContainer* dismissed) {
        dismissed->popToRoot(false);
        dismissed->setContentNode(nullptr);
    });
    _containers.emplace(layer, container);
    return container;
}

void NavigationManager::pushModalPanelToLayer(ModalPanelContent* content, engine::Layer* layer,
                                              bool animated) {
    ModalPanelContainer* container = getModalPanelContainer(layer);
    if (container == nullptr) {
        engine::log("NavigationManager: no root layer to show a panel on");
        return;
    }
    // Having a parent node is the test for being on screen.
    if (container->getParent() != nullptr) {
        container->pushContentNode(content, animated);
        return;
    }
    container->pushContentNode(content, false);
    container->present(animated);
}

void NavigationManager::pushModalPanel(ModalPanelContent* content, bool animated) {
    pushModalPanelToLayer(content, nullptr, animated);
}

bool NavigationManager::popModalPanel(bool animated) {
    // This lookup creates a container when the root layer has none yet, so even a pop can add a
    // map entry.
    ModalPanelContainer* container = getModalPanelContainer(nullptr);
    return container != nullptr && container->popOrDismiss(animated);
}

void NavigationManager::navigateToScene(CustomScene* scene) {
    if (scene == nullptr) {
        engine::log("NavigationManager: cannot navigate to a null scene");
        return;
    }
    // The fixed key means navigating to the same scene again replaces this listener instead of
    // adding a second. The root layer is looked up only when the listener runs.
    scene->getOnDestroyMultipleCallback().add(kDestroyListenerKey, [this](CustomScene* gone) {
        destroyModalPanelContainer(getSceneRootLayer(gone));
    });
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
        return;
    }
    director->replaceScene(engine::TransitionCrossFade::create(kSceneCrossFadeDuration, scene));
}

void NavigationManager::destroyModalPanelContainer(engine::Layer* layer) {
    // Erasing compares the pointer without dereferencing it, so null is harmless here.
    _containers.erase(layer);
}

}  // namespace framework
