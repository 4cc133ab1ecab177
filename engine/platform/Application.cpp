/*
 * Keeps one process-wide pointer to the latest application object, beside context attributes that
 * are stored apart from it and so outlive it.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() {
    if (currentApplication != nullptr) {
        log("Application: a second application object replaces the first");
    }
    currentApplication = this;
}

Application::~Application() {
    // An application that has already been replaced must not clear the pointer to its successor.
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

}  // namespace engine
