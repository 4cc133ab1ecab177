#pragma once

namespace engine {

// The colour, depth and stencil bits the game asks of the drawing context.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The application object that a platform back end drives. The game derives one, creates it
// once per process and hands it to the back end, which calls it at five moments:
//   1. `initGLContextAttrs`, before the window and its drawing context exist;
//   2. `applicationDidFinishLaunching`, once, before the first frame;
//   3. `applicationDidEnterBackground`, when the window is minimised or the system sends the
//      application to the background;
//   4. `applicationWillEnterForeground`, when it comes back;
//   5. `applicationWillTerminate`, once, after the last frame of a launched application,
//      however the run ends (the window closed, `Director::end`, a termination signal, the
//      frames asked for are done), before the process ends.
// The back end stops the frame loop before calling (3) and restarts it before calling (4), so
// the hooks have the last word on whether frames run.
class Application {
public:
    // Becomes the process's application object (a later one replaces it, with a log line).
    Application();
    // Stops being the application object.
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object, or null when none exists.
    static Application* getInstance();

    // Sets the context attributes the back end asks for; the default keeps the defaults of
    // `GLContextAttrs`.
    virtual void initGLContextAttrs() {}
    // Sets up the game and shows its first scene; false stops the back end from running.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application went to the background.
    virtual void applicationDidEnterBackground() = 0;
    // The application returns to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    // The application is about to end: write what must survive (settings, metrics, analytics).
    // No frame runs after it; the default does nothing.
    virtual void applicationWillTerminate() {}

    // The status the process ends with once a launched application has run (0 unless set):
    // an application that fails after its launch (its first screen could not be built once
    // the artwork had loaded) sets it and ends the director, so the run reports the failure.
    int getExitStatus() const { return _exitStatus; }
    void setExitStatus(int status) { _exitStatus = status; }

    // The attributes the back end applies when it creates the drawing context.
    static const GLContextAttrs& getGLContextAttrs();
    // Replaces the attributes (call it from `initGLContextAttrs`).
    static void setGLContextAttrs(const GLContextAttrs& attrs);

private:
    int _exitStatus = 0;
};

}  // namespace engine
