/*
 * Builds a dialog whose height follows its texts, and turns a button tap or the back key into one
 * reported answer. The creation path measures the two labels, sizes the panel from them and then
 * places the children from the bottom edge up, so the labels must exist before any position is
 * worked out. Both buttons and the back key end in answer(), where a flag lets the first call
 * through. That call reports to the handler and then asks the container to remove the box.
 */
#include "plugins/desktop/MessageBoxPanel.h"

#include <algorithm>
#include <utility>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/LayerColor.h"
#include "framework/ui/ModalPanelContainer.h"

namespace plugins {

namespace {

constexpr float kPadding = 32.0f;  // between the panel's edge and what it holds
constexpr float kSpacing = 20.0f;  // between the title, the message and the buttons
constexpr float kButtonHeight = 72.0f;
constexpr float kButtonGap = 24.0f;  // between two buttons

}  // namespace

MessageBoxPanel* MessageBoxPanel::create(const MessageBoxText& text, const MessageBoxStyle& style,
                                         AnswerHandler onAnswer) {
    auto* panel = new MessageBoxPanel();
    if (!panel->initWithText(text, style, std::move(onAnswer))) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool MessageBoxPanel::initWithText(const MessageBoxText& text, const MessageBoxStyle& style,
                                   AnswerHandler onAnswer) {
    if (!ModalPanelContent::init()) {
        return false;
    }
    _onAnswer = std::move(onAnswer);
    setBackButtonName(kBackButtonName);
    // Quicker than a menu's popup: a box is a question, not a screen.
    setAppearenceDuration(0.5f);

    // The floor keeps the sizes below positive for a very small style width: 2 * 32 + 2 * 24 = 112
    // leaves 48 inside the padding, so two buttons still get (48 - 24) / 2 = 12 each.
    const float width = std::max(style.width, 2.0f * kPadding + 2.0f * kButtonGap);
    const float innerWidth = width - 2.0f * kPadding;
    // The height is left at zero because it is not known yet; the labels' own content heights are
    // read back further down.
    const engine::Size textBox(innerWidth, 0.0f);
    _title = engine::Label::createWithTTF(text.title, style.fontFile, style.titleFontSize, textBox,
                                          engine::TextHAlignment::CENTER);
    _message = engine::Label::createWithTTF(text.message, style.fontFile, style.messageFontSize,
                                            textBox, engine::TextHAlignment::CENTER);
    if (!_title || !_message) {
        return false;
    }
    _title->setColor(style.titleColor);
    _message->setColor(style.messageColor);

    const bool twoButtons = !text.negative.empty();
    // With the default width of 600 the inner width is 536, so a lone button is 536 wide and a
    // pair gets (536 - 24) / 2 = 256 each.
    const engine::Size buttonSize(twoButtons ? (innerWidth - kButtonGap) / 2.0f : innerWidth,
                                  kButtonHeight);
    _positive = makeButton(text.positive, style.positiveButtonColor, buttonSize, style, true);
    if (twoButtons) {
        _negative = makeButton(text.negative, style.negativeButtonColor, buttonSize, style, false);
    }
    if (!_positive || (twoButtons && !_negative)) {
        return false;
    }

    // Laid out from the bottom: the buttons, the message, the title.
    const float titleHeight = _title->getContentSize().height;
    const float messageHeight = _message->getContentSize().height;
    // The fixed parts add up to 64 + 72 + 40 = 176, and the two measured text heights come on top
    // of that.
    const float height =
        2.0f * kPadding + kButtonHeight + 2.0f * kSpacing + messageHeight + titleHeight;
    setContentSize(engine::Size(width, height));

    auto* panel = engine::LayerColor::create(style.panelColor, width, height);
    addChild(panel, -1);

    // Button positions are centres, hence the halves: y is 32 + 36 = 68. At width 600 a pair sits
    // at x = 160 and x = 440, which leaves the 24 gap between 288 and 312.
    const float buttonY = kPadding + kButtonHeight / 2.0f;
    const float buttonWidth = buttonSize.width;
    if (_negative) {
        // The negative answer on the left, the positive one on the right.
        _negative->setPosition(kPadding + buttonWidth / 2.0f, buttonY);
        _positive->setPosition(width - kPadding - buttonWidth / 2.0f, buttonY);
        addChild(_negative.get());
    } else {
        _positive->setPosition(width / 2.0f, buttonY);
    }
    addChild(_positive.get());

    // Anchored at the bottom centre, so y is the text's lower edge. The message starts at 32 + 72
    // + 20 = 124 and the title one message height and one more spacing above that.
    _message->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    _message->setPosition(width / 2.0f, kPadding + kButtonHeight + kSpacing);
    addChild(_message.get());
    _title->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    _title->setPosition(width / 2.0f, kPadding + kButtonHeight + 2.0f * kSpacing + messageHeight);
    addChild(_title.get());
    return true;
}

engine::ControlButton* MessageBoxPanel::makeButton(const std::string& title,
                                                   const engine::Color4B& fill,
                                                   const engine::Size& size,
                                                   const MessageBoxStyle& style, bool positive) {
    engine::ControlButton* button =
        engine::ControlButton::create(title, style.fontFile, style.buttonFontSize);
    if (button == nullptr) {
        return nullptr;
    }
    button->setTitleColorForState(style.buttonTextColor, engine::Control::State::NORMAL);
    button->setPreferredSize(size);
    // The fill sits at z-order -1 to stay behind the button's title, and it has the same size as
    // the button.
    button->addChild(engine::LayerColor::create(fill, size.width, size.height), -1);
    button->setCascadeOpacityEnabled(true);
    button->addTargetWithActionForControlEvents(
        this, [this, positive](engine::Ref*, engine::Control::EventType) { answer(positive); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    return button;
}

void MessageBoxPanel::answer(bool positive) {
    if (_answered) {
        return;
    }
    // Set before the handler runs, so a handler that calls answer() again returns at the check
    // above instead of reporting twice.
    _answered = true;
    _positive->setEnabled(false);
    if (_negative) {
        _negative->setEnabled(false);
    }
    // Held: taking the box off screen may drop the container's reference to it.
    engine::RefPtr<MessageBoxPanel> self(this);
    if (_onAnswer) {
        _onAnswer(positive);
    }
    // The container is looked up after the handler has run, so a box that no longer has one at
    // that point skips the removal.
    if (framework::ModalPanelContainer* container = getContainer()) {
        container->popOrDismiss(true);
    }
}

void MessageBoxPanel::onBackButton() {
    answer(false);
}

}  // namespace plugins
