/*
 * Drives CameraManager with a scripted camera plugin and checks when a photo request is accepted,
 * answered, given up or forgotten. A test sets the photo path or the face list that the plugin
 * will report, then runs frames; the manager picks the results up and calls back into one shared
 * list of answers. Further tests cover the facing texts, the parsing of the face list and the
 * making of a texture from a picture file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Vector.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "framework/services/CameraManager.h"
#include "tests/framework/services/FakePlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using engine::PluginStringMap;
using framework::CameraManager;
using framework::DetectedFace;
using servicestest::FakePlugin;

class CameraManagerTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        plugin = servicestest::registerFake<FakePlugin>("PluginCamera");
        plugin->answerBool("takePhoto", true);
        // The script reads the member when it is called, not when it is set up, so a test makes
        // the photo ready by assigning photoPath. An empty string means there is no photo yet.
        plugin->scriptString("getPhotoPath", [this](const engine::PluginParameters&) {
            return photoPath;
        });
        plugin->scriptString("getDetectedFaces", [this](const engine::PluginParameters&) {
            return facesJson;
        });
    }

    // A photo request whose answers land in `answers` as "photo:<path>" and "faces:<json>".
    bool takePhoto(CameraManager& camera) {
        // Both callbacks append to the same list, which makes the order of the photo and the faces
        // visible to the tests.
        return camera.takePhoto([this](const std::string& path) { answers.push_back("photo:" + path); },
                                [this](const std::string& json) { answers.push_back("faces:" + json); },
                                0.75f, 640, 2);
    }

    engine::RefPtr<FakePlugin> plugin;
    std::string photoPath;
    std::string facesJson;
    std::vector<std::string> answers;
};

TEST_F(CameraManagerTest, APhotoIsRequestedOnceAndItsPathComesBeforeTheFaces) {
    CameraManager camera;
    // Constructing the manager is enough to send "initCamera"; no photo has been asked for yet.
    EXPECT_EQ(plugin->methodNames(), std::vector<std::string>{"initCamera"});
    ASSERT_TRUE(takePhoto(camera));
    EXPECT_TRUE(camera.isBusy());
    const auto requests = plugin->callsOf("takePhoto");
    ASSERT_EQ(requests.size(), 1u);
    // The numbers travel as text: 0.75f arrives with six decimals as "0.750000", 640 as "640".
    EXPECT_EQ(requests[0].map(),
              (PluginStringMap{{"path", engine::FileUtils::getInstance()->getWritablePath() +
                                            "tmp_cam_photo.jpg"},
                               {"ratio", "0.750000"},
                               {"max_side", "640"},
                               {"detect_faces_count", "2"}}));
    // The fake would answer true again, so this refusal comes from the manager itself; the
    // unchanged call count below shows that the plugin was not asked.
    EXPECT_FALSE(takePhoto(camera)) << "busy";
    EXPECT_EQ(plugin->callsOf("takePhoto").size(), 1u);

    // The faces are ready first, but wait for the photo.
    facesJson = "[{\"confidence\":0.5}]";
    frame();
    EXPECT_TRUE(answers.empty());
    photoPath = "/data/photo.jpg";
    frame();
    // Both answers arrive in the same frame, with the photo first although the faces were ready a
    // frame earlier.
    EXPECT_EQ(answers, (std::vector<std::string>{"photo:/data/photo.jpg",
                                                 "faces:[{\"confidence\":0.5}]"}));
    EXPECT_FALSE(camera.isBusy());
    EXPECT_TRUE(takePhoto(camera));
}

TEST_F(CameraManagerTest, APhotoThatNeverComesFreesTheManagerAtTheDeadline) {
    CameraManager camera;
    camera.setPhotoTimeout(2.0f);
    ASSERT_TRUE(takePhoto(camera));
    // 19 frames of 0.1 s make about 1.9 s, still short of the 2 s deadline.
    for (int i = 0; i < 19; ++i) {
        frame(0.1f);
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(camera.isBusy());
    // Two more frames bring the sum to about 2.1 s. One would aim at exactly 2.0, and since 0.1f
    // is not exact in binary, the sum could land on either side of it.
    frame(0.1f);
    frame(0.1f);
    // Giving up still answers both callbacks: an empty path for the photo and an empty JSON list,
    // not an empty text, for the faces.
    EXPECT_EQ(answers, (std::vector<std::string>{"photo:", "faces:[]"}));
    EXPECT_FALSE(camera.isBusy());

    // Free again: a new photo is taken, and its own deadline counts from its request.
    answers.clear();
    ASSERT_TRUE(takePhoto(camera));
    photoPath = "/data/p.jpg";
    frame(1.5f);
    EXPECT_EQ(answers, std::vector<std::string>{"photo:/data/p.jpg"});
    // The arrival of the photo does not restart the clock: 1.5 + 1.0 = 2.5 s since the request is
    // past the 2 s limit, though only 1.0 s has gone by since the photo came.
    frame(1.0f);
    EXPECT_EQ(answers, (std::vector<std::string>{"photo:/data/p.jpg", "faces:[]"}))
        << "faces that never come are given up as an empty list";
    EXPECT_FALSE(camera.isBusy());
}

TEST_F(CameraManagerTest, TheDefaultDeadlineIsThirtySecondsOfFrameTime) {
    CameraManager camera;
    ASSERT_TRUE(takePhoto(camera));
    // Time is fed straight to update, so the sums are plain: 29.9 s is still waiting, and 29.9 +
    // 0.2 = 30.1 s is past the deadline.
    camera.update(29.9f);
    EXPECT_TRUE(camera.isBusy());
    camera.update(0.2f);
    EXPECT_FALSE(camera.isBusy());
    EXPECT_EQ(answers, (std::vector<std::string>{"photo:", "faces:[]"}));
}

TEST_F(CameraManagerTest, ARefusedOrImpossiblePhotoLeavesTheManagerFree) {
    // First the plugin is there but refuses the photo; after the registry is cleared below, a
    // second manager is built with no plugin to find.
    plugin->answerBool("takePhoto", false);
    {
        CameraManager camera;
        EXPECT_FALSE(takePhoto(camera));
        EXPECT_FALSE(camera.isBusy());
    }
    engine::PluginRegistry::getInstance()->clear();
    CameraManager camera;
    EXPECT_FALSE(takePhoto(camera));
    EXPECT_FALSE(camera.isBusy());
    EXPECT_FALSE(camera.isCameraActive());
    EXPECT_FALSE(camera.isCameraFacingSupported(CameraManager::kCameraFacingFront));
    // Without a plugin the queries fall back to false or an empty text, and the open and close
    // calls simply return.
    EXPECT_EQ(camera.getPhotoPath(), "");
    EXPECT_EQ(camera.getDetectedFacesJSON(), "");
    camera.openCamera(CameraManager::kCameraFacingBack, true);
    camera.closeCamera();
    // 60 s is twice the default deadline, so a request wrongly left waiting would have been given
    // up by now and would show in the answers.
    frame(60.0f);
    EXPECT_TRUE(answers.empty());
}

TEST_F(CameraManagerTest, ResetCallbacksForgetsTheWaitingCallbacks) {
    CameraManager camera;
    ASSERT_TRUE(takePhoto(camera));
    camera.resetCallbacks();
    EXPECT_FALSE(camera.isBusy());
    photoPath = "/data/p.jpg";
    // The photo is ready and 40 s exceeds the default 30 s, so a callback that was kept would be
    // called either way, by delivery or by the deadline.
    frame(40.0f);
    EXPECT_TRUE(answers.empty());
}

TEST_F(CameraManagerTest, TheCameraCallsCarryTheFacingTexts) {
    // The script looks at the first parameter as a string, so this query has to send the facing as
    // a plain text, unlike "openCamera", which sends a map.
    plugin->scriptBool("isCameraFacingSupported", [](const engine::PluginParameters& p) {
        return p.at(0).asString() == "front";
    });
    CameraManager camera;
    camera.openCamera(CameraManager::kCameraFacingFront, false);
    // 7 is not one of the facings used here: the call still reaches the plugin, with an empty
    // facing text.
    camera.openCamera(7, true);
    EXPECT_TRUE(camera.isCameraFacingSupported(CameraManager::kCameraFacingFront));
    EXPECT_FALSE(camera.isCameraFacingSupported(CameraManager::kCameraFacingBack));
    const auto opens = plugin->callsOf("openCamera");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].map(), (PluginStringMap{{"facing", "front"}, {"any_facing", "false"}}));
    EXPECT_EQ(opens[1].map(), (PluginStringMap{{"facing", ""}, {"any_facing", "true"}}));
    EXPECT_EQ(CameraManager::getCameraFacingString(CameraManager::kCameraFacingBack), "back");
}

struct FacesCase {
    const char* json;
    std::vector<float> confidences;  ///< of the faces appended after one already there
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FacesCase. It makes a failing case show its JSON instead of the raw bytes of the struct.
void PrintTo(const FacesCase& c, std::ostream* out) { *out << '"' << c.json << '"'; }

class ParseFacesTest : public ::testing::TestWithParam<FacesCase> {};

TEST_P(ParseFacesTest, EveryMapOfAJsonListBecomesAFace) {
    const FacesCase& c = GetParam();
    engine::Vector<DetectedFace*> faces;
    // One face is put in first to show that parsing appends and does not replace; hence the + 1 in
    // the size and the index below.
    faces.pushBack(DetectedFace::create({}));
    CameraManager::parseFacesJson(c.json, faces);
    ASSERT_EQ(faces.size(), c.confidences.size() + 1) << c.json;
    for (std::size_t i = 0; i < c.confidences.size(); ++i) {
        EXPECT_FLOAT_EQ(faces.at(i + 1)->getConfidence(), c.confidences[i]);
    }
    // The base here is plain TestWithParam, with no fixture to empty the pool, so the test does it
    // before the next one starts.
    engine::AutoreleasePool::getInstance()->clear();
}

// List entries that are not maps are skipped, so the mixed list yields one face of 0.25. A
// confidence that is not a number still gives a face, with 0. A map at the top or a list cut short
// gives none, even if it holds a complete face.
INSTANTIATE_TEST_SUITE_P(
    Documents, ParseFacesTest,
    ::testing::Values(FacesCase{"[{\"confidence\":0.9},{\"confidence\":1}]", {0.9f, 1.0f}},
                      FacesCase{"[]", {}}, FacesCase{"[1,\"x\",null,{\"confidence\":0.25}]", {0.25f}},
                      FacesCase{"[{\"confidence\":\"high\"}]", {0.0f}},
                      FacesCase{"{\"confidence\":0.9}", {}}, FacesCase{"", {}},
                      FacesCase{"[{\"confidence\":0.9}", {}}, FacesCase{"not json", {}}));

TEST(DetectedFaceTest, EveryFieldIsReadFromItsKey) {
    engine::Vector<DetectedFace*> faces;
    // Each key has a value of its own, so two fields read from each other's keys would be noticed.
    CameraManager::parseFacesJson(
        "[{\"confidence\":0.5,\"leftEyePointX\":1,\"leftEyePointY\":2,\"rightEyePointX\":3,"
        "\"rightEyePointY\":4,\"mounthPointX\":5.5,\"mounthPointY\":6,\"poseX\":-7,"
        "\"poseY\":8,\"poseZ\":9.25}]",
        faces);
    ASSERT_EQ(faces.size(), 1u);
    const DetectedFace* face = faces.at(0);
    EXPECT_FLOAT_EQ(face->getConfidence(), 0.5f);
    EXPECT_EQ(face->getLeftEyePoint(), engine::Vec2(1, 2));
    EXPECT_EQ(face->getRightEyePoint(), engine::Vec2(3, 4));
    EXPECT_EQ(face->getMounthPoint(), engine::Vec2(5.5f, 6));
    EXPECT_EQ(face->getPose(), engine::Vec3(-7, 8, 9.25f));
    engine::AutoreleasePool::getInstance()->clear();
}

// Decodes files that start with "IMG" into a 3 x 2 picture; fails on anything else.
class TinyCodec : public engine::ImageCodec {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, engine::Image& out,
                std::string& error) override {
        // The length is tested first, so an empty or very short file is refused before any byte is
        // indexed.
        if (bytes.size() < 3 || bytes[0] != 'I' || bytes[1] != 'M' || bytes[2] != 'G') {
            error = "not a picture";
            return false;
        }
        out = engine::Image::blank(3, 2);
        return true;
    }
    bool savePng(const engine::Image&, const std::string&, std::string& error) override {
        error = "read only";
        return false;
    }
};

TEST_F(CameraManagerTest, ATextureIsMadeFromAReadablePictureAndNullOtherwise) {
    TinyCodec codec;
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read.
    std::ofstream(folder + "good.jpg") << "IMG";
    std::ofstream(folder + "bad.jpg") << "garbage";

    // The file is the one that succeeds below, so the null here comes from the missing codec
    // alone. This check has to run before the codec is installed.
    EXPECT_EQ(CameraManager::createTextureFromPath(folder + "good.jpg"), nullptr)
        << "no codec installed";
    engine::Platform::setImageCodec(&codec);
    engine::Texture2D* texture = CameraManager::createTextureFromPath(folder + "good.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelSize(), engine::Size(3, 2));
    EXPECT_EQ(CameraManager::createTextureFromPath(folder + "bad.jpg"), nullptr);
    EXPECT_EQ(CameraManager::createTextureFromPath(folder + "missing.jpg"), nullptr);
    EXPECT_EQ(CameraManager::createTextureFromPath(""), nullptr);
    // The codec is a local object, so it is taken out of the platform before it goes out of scope.
    engine::Platform::setImageCodec(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
