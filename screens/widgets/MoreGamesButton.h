#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Control.h"

namespace crumbleton {

// The picture of the more-games button in "menus.plist": a jar of candies with a ribbon.
inline constexpr const char* kMoreGamesFrame = "more_games.png";
// The analytics event of a tap on it, in the "application" category.
inline constexpr const char* kEventMoreGames = "more_games";

// The button of the menus' top-left corner that opens the maker's other games: the store
// helper's developer-apps link, opened outside the game through the native helper (on a
// build for no store that is the https default address). Each tap is logged as
// "more_games". A pressed button sinks a little, like the panel buttons.
class MoreGamesButton : public engine::Control {
public:
    // The scale of the picture while pressed.
    static constexpr float kPressedScale = 0.92f;

    // A button showing the jar (autoreleased); without the picture it is an empty
    // control of no size (logged).
    static MoreGamesButton* create();
    // A button made with `create` and added to `layer` at its top-left corner, as the menus
    // place it; null (nothing added) when it could not be made.
    static MoreGamesButton* addToTopLeftOf(engine::Node* layer);

    bool init() override;

    // The link a tap opens: `StoreHelper::getURL(kURLDeveloperApps)`.
    static std::string getMoreGamesURL();
    // Opens the link and logs the tap; false (logged) when the native helper refused it.
    bool openMoreGames();

    engine::Sprite* getPicture() const { return _picture.get(); }

protected:
    MoreGamesButton() = default;
    void needsLayout() override;

private:
    engine::RefPtr<engine::Sprite> _picture;
};

}  // namespace crumbleton
