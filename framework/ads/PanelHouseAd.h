#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Control.h"
#include "framework/ui/ModalPanelContent.h"

namespace framework {

class PanelBackground;

// The modal panel that shows a house ad: the ad's picture framed by a `PanelBackground`, with
// a close button at its top-right corner. Tapping the picture opens the ad's link in the
// browser (NativeHelper::openURL), closes the panel and logs the analytics event
// ("application", "open_house_ad"). The close button (selector "actionClose") and the back key
// (entry "panel_house_ad") close it.
//
// Built from the layout "menus/PanelHouseAd.ccbi", whose root is this class ("PanelHouseAd")
// and which binds the members "sprBanner", "pbBorder" and "btnClose" (target root).
class PanelHouseAd : public ModalPanelContent,
                     public engine::SelectorResolver,
                     public engine::NodeLoaderListener {
public:
    // The layout the panel is read from.
    static constexpr const char* kLayoutFile = "menus/PanelHouseAd.ccbi";
    // The name of the panel's back-key entry.
    static constexpr const char* kBackButtonName = "panel_house_ad";
    // The share of the window the framed picture may take in each direction.
    static constexpr float kWindowShare = 0.7f;
    // The frame's width around the picture, in points.
    static constexpr float kBorderWidth = 5.0f;

    // The panel read from its layout (autoreleased), or null when the layout cannot be read
    // or does not bind the banner, the border and the close button (logged).
    static PanelHouseAd* createFromCCBI();
    // An empty panel (autoreleased): what the layout reader builds for the root.
    static PanelHouseAd* create();

    ~PanelHouseAd() override;

    // The link the picture opens.
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // Shows `texture` (retained) on the banner and sizes the panel around it: the picture
    // keeps its aspect ratio within 70 % of the window less the frame, the frame is 5 points
    // wide and the close button keeps its place at the top-right corner.
    void setBannerTexture(engine::Texture2D* texture);
    engine::Texture2D* getBannerTexture() const { return _bannerTexture.get(); }

    // Closes the panel (pops or dismisses its container, animated).
    void actionClose(engine::Ref* sender, engine::Control::EventType event);

    // The bound members.
    engine::Sprite* getBanner() const { return _sprBanner.get(); }
    PanelBackground* getBorder() const { return _pbBorder.get(); }
    engine::Control* getCloseButton() const { return _btnClose.get(); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;
    MenuItemHandler onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                   const std::string& selectorName) override;
    engine::Control::Handler onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& selectorName) override;
    // Attaches the banner's touch listener once the layout is read.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* nodeLoader) override;

    // Once presented, the banner's touches no longer reach anything below it.
    void afterPresent(bool animated, AppearenceReason reason) override;
    // The back key closes the panel as the close button does.
    void onBackButton() override;

    bool init() override;

protected:
    PanelHouseAd() = default;

private:
    // Opens the link, closes the panel and logs the event.
    void openAd();
    // Closes the panel through its container.
    void close();

    std::string _url;
    engine::RefPtr<engine::Texture2D> _bannerTexture;
    engine::RefPtr<engine::Sprite> _sprBanner;
    engine::RefPtr<PanelBackground> _pbBorder;
    engine::RefPtr<engine::Control> _btnClose;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _bannerListener;
};

}  // namespace framework
