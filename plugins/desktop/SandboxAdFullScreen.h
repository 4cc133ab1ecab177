#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"
#include "framework/ui/BackButtonRegistration.h"
#include "plugins/desktop/AdNetworkRequest.h"

namespace plugins {

// The sandbox network's full-screen test creative: an interstitial, a video or a rewarded
// video, drawn over the whole visible area as a milk card on a dimmed screen, labelled
// "TEST AD — <kind>" with the network and ad unit it stands for.
//
// An interstitial shows its close button at once. A video counts down first (a number and a
// filling bar) and shows the close button when the countdown ends; a rewarded video reports
// the reward at that moment, before the close.
//
// While it is on the stage it claims and swallows every touch (the close button, above it,
// is asked first) and holds the top back-key entry: the back key closes it once the close
// button shows and is swallowed during a countdown, so the screen below never sees it.
class SandboxAdFullScreen : public engine::Node {
public:
    // How long a video runs before it may be closed.
    static constexpr int kVideoCountdownSeconds = 5;
    // The name of its back-key entry.
    static constexpr const char* kBackButtonName = "sandbox_ad";

    // A creative of `kind` (interstitial, video or rewarded video) for `identifier`, naming
    // `networkName`, in the font `fontFile`, covering the visible area (autoreleased).
    static SandboxAdFullScreen* create(AdCreativeKind kind, const std::string& identifier,
                                       const std::string& networkName, const std::string& fontFile);

    // Called once when a video's countdown ends (before the close button shows).
    void setOnCountdownFinished(std::function<void()> callback) {
        _onCountdownFinished = std::move(callback);
    }
    // Called once when the player closes the creative (close button or back key); the
    // creative has then left its parent.
    void setOnClosed(std::function<void()> callback) { _onClosed = std::move(callback); }

    AdCreativeKind getKind() const { return _kind; }
    const std::string& getIdentifier() const { return _identifier; }
    // Whether a video is still counting down (the close button is hidden meanwhile).
    bool isCountingDown() const { return _secondsLeft > 0; }
    int getSecondsLeft() const { return _secondsLeft; }
    // The close button (hidden during a countdown).
    engine::Control* getCloseButton() const { return _closeButton.get(); }

    // Closes the creative as the close button does: removes it from its parent and reports
    // the close. Ignored during a countdown and after the first close.
    bool close();

    void onEnter() override;
    void onExit() override;

protected:
    SandboxAdFullScreen() = default;
    bool initWithKind(AdCreativeKind kind, const std::string& identifier,
                      const std::string& networkName, const std::string& fontFile);

private:
    void buildCard(const std::string& networkName);
    void buildInterstitialArt(engine::Node* area);
    void buildVideoArt(engine::Node* area);
    void buildCloseButton();
    void listenToTouches();
    void tickCountdown();
    void showSecondsLeft();
    void finishCountdown();
    // Fills the bar to the share of the countdown that `elapsed` seconds make.
    void showProgress(float elapsed);

    AdCreativeKind _kind = AdCreativeKind::kInterstitial;
    std::string _identifier;
    std::string _fontFile;
    int _secondsLeft = 0;
    bool _closed = false;
    engine::RefPtr<engine::Control> _closeButton;
    engine::RefPtr<engine::Label> _countdownLabel;
    engine::RefPtr<engine::Label> _statusLabel;
    engine::RefPtr<engine::Label> _closeHint;
    engine::RefPtr<engine::ClippingRectangleNode> _progressClip;
    engine::RefPtr<engine::Node> _timerDot;
    float _elapsed = 0.0f;  ///< seconds of the countdown run
    framework::BackButtonRegistration _backButton;
    std::function<void()> _onCountdownFinished;
    std::function<void()> _onClosed;
};

}  // namespace plugins
