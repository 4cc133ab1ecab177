#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Label.h"
#include "engine/ui/ControlButton.h"
#include "framework/ui/ModalPanelContent.h"
#include "plugins/desktop/MessageBoxStyle.h"

namespace plugins {

// What a message box says: its title, its message and the texts of its buttons (an empty
// negative text shows the positive button alone).
struct MessageBoxText {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;
};

// One in-game message box, shown in a modal panel container: a plain panel with the title, the
// message (wrapped to the panel's width) and the buttons below. A tap on a button or the back
// key (which answers as the negative button does) answers the box once; then the box leaves
// its container (popping to the box beneath it, or dismissing the container).
class MessageBoxPanel : public framework::ModalPanelContent {
public:
    // Receives the answer: true for the positive button.
    using AnswerHandler = std::function<void(bool positive)>;

    // The name of every message box's back-key entry.
    static constexpr const char* kBackButtonName = "message_box";

    // A message box (autoreleased) that reports its one answer to `onAnswer`.
    static MessageBoxPanel* create(const MessageBoxText& text, const MessageBoxStyle& style,
                                   AnswerHandler onAnswer);

    // Answers the box (the first answer only counts) and takes it off screen.
    void answer(bool positive);
    // Whether the box has been answered.
    bool isAnswered() const { return _answered; }

    // The back key answers "no".
    void onBackButton() override;

    engine::Label* getTitleLabel() const { return _title.get(); }
    engine::Label* getMessageLabel() const { return _message.get(); }
    engine::ControlButton* getPositiveButton() const { return _positive.get(); }
    // The negative button, or null when the box has one button.
    engine::ControlButton* getNegativeButton() const { return _negative.get(); }

private:
    MessageBoxPanel() = default;
    bool initWithText(const MessageBoxText& text, const MessageBoxStyle& style,
                      AnswerHandler onAnswer);
    engine::ControlButton* makeButton(const std::string& title, const engine::Color4B& fill,
                                      const engine::Size& size, const MessageBoxStyle& style,
                                      bool positive);

    AnswerHandler _onAnswer;
    bool _answered = false;
    engine::RefPtr<engine::Label> _title;
    engine::RefPtr<engine::Label> _message;
    engine::RefPtr<engine::ControlButton> _positive;
    engine::RefPtr<engine::ControlButton> _negative;
};

}  // namespace plugins
