#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/plugin/Plugin.h"
#include "engine/textures/Texture2D.h"
#include "framework/services/DetectedFace.h"
#include "framework/services/PollingUpdate.h"

namespace framework {

// Opens the device camera through the plugin "PluginCamera", takes a photo into a file and
// optionally receives the faces the platform detected in it, as JSON text. Both answers are
// polled: the photo callback gets the photo's path once the plugin has one, then the faces
// callback gets the faces' JSON. The manager is busy while either callback waits.
//
// A photo that never comes does not leave the manager busy: `takePhoto` starts a deadline
// (`kDefaultPhotoTimeout` seconds of frame time); when it passes, a waiting photo callback
// gets "" and a waiting faces callback "[]", and the manager is free again.
//
// Who polls: while busy, the manager runs `update` itself once per frame through a
// `PollingUpdate` on the director's scheduler and stops when it is free.
//
// Without the plugin every answer is false or "" and `takePhoto` returns false (the manager
// stays free). `getInstance` gives the process-wide manager (never destroyed); tests make
// their own instances, which load the plugin registered at that moment. Main thread only.
class CameraManager {
public:
    enum CameraFacing {
        kCameraFacingBack = 0,
        kCameraFacingFront = 1,
    };

    using ResultCallback = std::function<void(const std::string& result)>;

    // How long a photo may take before its callbacks are given up, in seconds.
    static constexpr float kDefaultPhotoTimeout = 30.0f;
    // The photo's file name in the writable folder.
    static constexpr const char* kPhotoFileName = "tmp_cam_photo.jpg";

    static CameraManager* getInstance();

    // A manager holding the plugin "PluginCamera" registered now; calls its "initCamera".
    CameraManager();
    ~CameraManager();

    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    // "back" and "front"; "" for any other value.
    static std::string getCameraFacingString(int facing);

    // Opens the camera facing `facing`; `anyFacingAllowed` lets the plugin take another.
    void openCamera(int facing, bool anyFacingAllowed);
    void closeCamera();
    bool isCameraActive();
    bool isCameraFacingSupported(int facing);

    // Asks the plugin for a photo of at most `maxSide` pixels a side, cropped to `ratio`,
    // with up to `facesToDetect` faces detected. False at once while busy; otherwise the
    // plugin's answer, and when it accepts, both callbacks wait (see the class comment).
    bool takePhoto(ResultCallback photoCallback, ResultCallback facesCallback, float ratio,
                   int maxSide, int facesToDetect);

    // The path of the photo taken, "" until it is ready.
    std::string getPhotoPath();
    // The detected faces as JSON text, "" until they are ready.
    std::string getDetectedFacesJSON();

    // Delivers the answers that are ready and gives up at the deadline.
    void update(float dt);

    // Forgets both callbacks (never called) and the deadline.
    void resetCallbacks();
    // Whether a photo or faces callback waits.
    bool isBusy() const;
    // Sets how long the next photos may take (tests use short deadlines).
    void setPhotoTimeout(float seconds) { _photoTimeout = seconds; }

    // Appends (retained) a face for each map in the JSON list `json`; anything else in the
    // list is skipped, and text that is not a JSON list adds nothing (logged).
    static void parseFacesJson(const std::string& json, engine::Vector<DetectedFace*>& faces);

    // A texture (autoreleased, not cached: the photo file is reused) of the picture file at
    // `path`, decoded by the installed codec; null with a log line when it cannot be read or
    // decoded.
    static engine::Texture2D* createTextureFromPath(const std::string& path);

private:
    void finishWaiting();

    engine::RefPtr<engine::Plugin> _plugin;
    ResultCallback _photoCallback;
    ResultCallback _facesCallback;
    float _photoTimeout = kDefaultPhotoTimeout;
    float _waited = 0.0f;
    PollingUpdate _polling;
};

}  // namespace framework
