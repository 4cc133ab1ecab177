#include "framework/services/CameraManager.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/settings/OJson.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginCamera";
// What a faces callback gets when no faces came.
constexpr const char* kNoFaces = "[]";

using engine::PluginParameter;

std::string formatFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

}  // namespace

CameraManager* CameraManager::getInstance() {
    static CameraManager* instance = new CameraManager();
    return instance;
}

CameraManager::CameraManager()
    : _plugin(engine::PluginRegistry::getInstance()->loadPlugin(kPluginName)),
      _polling([this](float dt) { update(dt); }) {
    if (_plugin) {
        _plugin->callVoid("initCamera");
    }
}

CameraManager::~CameraManager() = default;

std::string CameraManager::getCameraFacingString(int facing) {
    switch (facing) {
        case kCameraFacingBack:
            return "back";
        case kCameraFacingFront:
            return "front";
        default:
            return {};
    }
}

void CameraManager::openCamera(int facing, bool anyFacingAllowed) {
    if (!_plugin) {
        engine::log("CameraManager: no camera plugin to open the camera");
        return;
    }
    _plugin->callVoid("openCamera",
                      {PluginParameter::stringMap({{"facing", getCameraFacingString(facing)},
                                                   {"any_facing", anyFacingAllowed ? "true" : "false"}})});
}

void CameraManager::closeCamera() {
    if (_plugin) {
        _plugin->callVoid("closeCamera");
    }
}

bool CameraManager::isCameraActive() { return _plugin && _plugin->callBool("getIsCameraActive"); }

bool CameraManager::isCameraFacingSupported(int facing) {
    return _plugin && _plugin->callBool("isCameraFacingSupported",
                                        {PluginParameter::string(getCameraFacingString(facing))});
}

bool CameraManager::takePhoto(ResultCallback photoCallback, ResultCallback facesCallback,
                              float ratio, int maxSide, int facesToDetect) {
    if (isBusy()) {
        return false;
    }
    if (!_plugin) {
        engine::log("CameraManager: no camera plugin to take a photo");
        return false;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kPhotoFileName;
    const bool accepted = _plugin->callBool(
        "takePhoto", {PluginParameter::stringMap({{"path", path},
                                                  {"ratio", formatFloat(ratio)},
                                                  {"max_side", std::to_string(maxSide)},
                                                  {"detect_faces_count",
                                                   std::to_string(facesToDetect)}})});
    if (accepted) {
        _photoCallback = std::move(photoCallback);
        _facesCallback = std::move(facesCallback);
        _waited = 0.0f;
        if (isBusy()) {
            _polling.start();
        }
    }
    return accepted;
}

std::string CameraManager::getPhotoPath() {
    return _plugin ? _plugin->callString("getPhotoPath") : std::string();
}

std::string CameraManager::getDetectedFacesJSON() {
    return _plugin ? _plugin->callString("getDetectedFaces") : std::string();
}

void CameraManager::update(float dt) {
    if (isBusy()) {
        _waited += dt;
        if (_photoCallback) {
            const std::string path = getPhotoPath();
            if (!path.empty()) {
                ResultCallback callback = std::exchange(_photoCallback, nullptr);
                callback(path);
            }
        }
        if (!_photoCallback && _facesCallback) {
            const std::string json = getDetectedFacesJSON();
            if (!json.empty()) {
                ResultCallback callback = std::exchange(_facesCallback, nullptr);
                callback(json);
            }
        }
        if (isBusy() && _waited >= _photoTimeout) {
            engine::log("CameraManager: no photo after %g seconds; giving up", _photoTimeout);
            finishWaiting();
        }
    }
    if (!isBusy()) {
        _polling.stop();
    }
}

void CameraManager::finishWaiting() {
    ResultCallback photo = std::exchange(_photoCallback, nullptr);
    ResultCallback faces = std::exchange(_facesCallback, nullptr);
    if (photo) {
        photo("");
    }
    if (faces) {
        faces(kNoFaces);
    }
}

void CameraManager::resetCallbacks() {
    _photoCallback = nullptr;
    _facesCallback = nullptr;
    _waited = 0.0f;
    _polling.stop();
}

bool CameraManager::isBusy() const {
    return static_cast<bool>(_photoCallback) || static_cast<bool>(_facesCallback);
}

void CameraManager::parseFacesJson(const std::string& json, engine::Vector<DetectedFace*>& faces) {
    const engine::Value parsed = OJson::parseString(json);
    if (parsed.getType() != engine::Value::Type::VECTOR) {
        engine::log("CameraManager: the detected faces are not a JSON list");
        return;
    }
    for (const engine::Value& element : parsed.asValueVector()) {
        if (element.getType() == engine::Value::Type::MAP) {
            faces.pushBack(DetectedFace::create(element.asValueMap()));
        }
    }
}

engine::Texture2D* CameraManager::createTextureFromPath(const std::string& path) {
    engine::ImageCodec* codec = engine::Platform::getImageCodec();
    if (codec == nullptr) {
        engine::log("CameraManager: no image codec installed to read \"%s\"", path.c_str());
        return nullptr;
    }
    const std::vector<std::uint8_t> data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        engine::log("CameraManager: cannot read the photo \"%s\"", path.c_str());
        return nullptr;
    }
    engine::Image image;
    std::string error;
    if (!codec->decode(data, image, error)) {
        engine::log("CameraManager: cannot decode the photo \"%s\": %s", path.c_str(),
                    error.c_str());
        return nullptr;
    }
    return engine::Texture2D::createWithImage(path, std::move(image));
}

}  // namespace framework
