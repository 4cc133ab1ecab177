#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/ui/ControlButton.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

// The analytics screen name of the rate popup.
inline constexpr const char* kEventScreenRate = "screen_rate";
// The event of a rating; filled in with the number of stars (an int).
inline constexpr const char* kEventRateFormat = "rate_%d";
// The events of the answers to the review request.
inline constexpr const char* kEventReviewYes = "review_yes";
inline constexpr const char* kEventReviewNo = "review_no";

// Asks the player for a rating of one to five stars. A rating below the server's threshold
// is answered with thanks; one at or above it asks for a review, and the yes candy opens the
// game's page in the store. Any rating is stored, so the popup is not offered again; closing
// it before rating stores nothing.
//
// The five stars are the layout's members "_star1" to "_star5", kept by their tags 1 to 5.
class RateMenuOwner : public PopupMenuOwner {
public:
    // The layout of the popup.
    static constexpr const char* kDefaultLayout = "menus/rate_popup_menu.ccbi";
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "rate";
    // The picture a chosen star shows.
    static constexpr const char* kLitStarFrame = "rate_star_1.png";
    static constexpr int kStarCount = 5;
    // The cross-fade from the stars to the message, in seconds.
    static constexpr float kMessageFadeDuration = 0.5f;

    // Whether launch number `launchNumber` asks for a rating: the 2nd, 5th, 8th … launch,
    // until the player has rated.
    static bool shouldAskOnLaunch(int launchNumber, bool alreadyRated);
    // Whether the main menu offers the popup now: at most once per launch, on the launches
    // `shouldAskOnLaunch` picks, by the stored launch counter and rated flag.
    static bool shouldShow();
    // Whether a rate popup has been made during this launch (set by every `init`).
    static bool wasShownDuringThisLaunch() { return s_shownDuringThisLaunch; }
    // Forgets that a popup was made (a new launch, for tests).
    static void resetShownDuringThisLaunch() { s_shownDuringThisLaunch = false; }

    // A rate popup read from `file` (autoreleased), or null when it cannot be read or lacks
    // one of its members.
    static RateMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the layout, logs the screen view, sets the back key ("rate"), moves the yes and
    // no candies out of sight and hides the messages.
    bool init(const std::string& file) override;
    using PopupMenuOwner::init;

    // A star's handler: lights the stars up to the tapped one, stores the rating and shows
    // the thanks or the review request.
    virtual void actionRate(Ref* sender, engine::Control::EventType event);
    // Taps the yes candy, then opens the game's store page and dismisses the popup.
    virtual void actionYes(Ref* sender, engine::Control::EventType event);
    // Taps the no candy, then dismisses the popup.
    virtual void actionNo(Ref* sender, engine::Control::EventType event);

    // Resolves the base names, then "actionRate", "actionYes" and "actionNo".
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the base members, then the candies, the message nodes and the stars.
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    // The star of `tag` (1 to 5), or null.
    engine::ControlButton* getStar(int tag) const;
    engine::Node* getYesNode() const { return _nodeYes.get(); }
    engine::Node* getNoNode() const { return _nodeNo.get(); }
    engine::Node* getStarsNode() const { return _nodeStars.get(); }
    engine::Node* getThanksNode() const { return _nodeThanks.get(); }
    engine::Node* getAskReviewNode() const { return _nodeAskReview.get(); }

protected:
    RateMenuOwner() = default;

private:
    bool assignStar(const std::string& memberVariableName, engine::Node* node);
    void showMessage(engine::Node* message);
    void answerReview(Ref* sender, engine::Node* candy, const char* event, bool openStore);

    static bool s_shownDuringThisLaunch;

    engine::RefPtr<engine::Node> _nodeYes;
    engine::RefPtr<engine::Node> _nodeNo;
    engine::RefPtr<engine::Node> _nodeStars;
    engine::RefPtr<engine::Node> _nodeThanks;
    engine::RefPtr<engine::Node> _nodeAskReview;
    std::array<engine::RefPtr<engine::ControlButton>, kStarCount> _stars;
};

}  // namespace crumbleton
