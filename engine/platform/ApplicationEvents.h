#pragma once

namespace engine {

// Custom events the platform back end dispatches through the director's event dispatcher, so
// that screens can react to what happens to the window without knowing the back end.

// The window lost the keyboard focus (another window came in front).
inline constexpr const char* kEventApplicationFocusLost = "application_focus_lost";
// The application went to the background (the window was minimised); dispatched after the
// application object's own hook.
inline constexpr const char* kEventApplicationDidEnterBackground =
    "application_did_enter_background";
// The application came back to the foreground; dispatched after the application object's hook.
inline constexpr const char* kEventApplicationWillEnterForeground =
    "application_will_enter_foreground";

}  // namespace engine
