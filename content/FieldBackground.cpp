/*
 * Holds the layout of a game field's background as read from a skin entry: pictures, the span of
 * the squares, panel positions and line pictures. createWithDictionary names the source file, then
 * initWithDictionary reads the top-level keys, checks how they fit together, and hands two nested
 * dictionaries to readPanelLayout and readLine. A false from one step makes the whole record fail,
 * with the fields read so far left in place. The setters store what they are given without those
 * checks.
 */
#include "content/FieldBackground.h"

#include "content/FieldShape.h"

namespace crumbleton {

namespace {

// Each name serves both as the key to look up and as the parent in log paths, so a message matches
// the place in the file, such as "line/vertical-image".
constexpr const char* kPanelLayout = "panel-layout";
constexpr const char* kLine = "line";

}  // namespace

FieldBackground::FieldBackground() : DataModel("FieldBackground") {}

FieldBackground* FieldBackground::createWithDictionary(const engine::ValueMap& dictionary,
                                                       const std::string& sourceFile) {
    auto* background = new FieldBackground();
    background->setSourceFile(sourceFile);
    if (!background->initWithDictionary(dictionary)) {
        // The object is deleted directly here because nothing else holds it yet; autorelease is
        // called only for a record that initialised.
        delete background;
        return nullptr;
    }
    background->autorelease();
    return background;
}

bool FieldBackground::initWithDictionary(const engine::ValueMap& dictionary) {
    std::string alignment;
    // The chain stops at the first failing key, so one bad key is logged at a time. The base class
    // goes first to make the identifier available to the messages. "row-height" is needed even
    // when "rows-count" is 0, though it may then be 0; its empty parent argument is there to reach
    // the minimum that follows.
    if (!DataModel::initWithDictionary(dictionary) || !readString(dictionary, "type", _type) ||
        !readString(dictionary, "image", _imageFile) ||
        !readString(dictionary, "cell-background", _cellsBackgroundImageFile) ||
        !readPoint(dictionary, "min-cell-position", _minCellPosition) ||
        !readPoint(dictionary, "max-cell-position", _maxCellPosition) ||
        !readFloat(dictionary, "row-height", _rowHeight, "", 0.0f) ||
        !readInteger(dictionary, "rows-count", _rowsCount, 0,
                     static_cast<int32_t>(FieldShape::kMaxSide)) ||
        !readRect(dictionary, "preview-rect", _previewRect) ||
        !readString(dictionary, "cell-alignment-mode", alignment)) {
        return false;
    }
    // The board is stretched between the first and the last square (vertically too unless the
    // rows keep the row height): a span of zero or less would stack every square on one spot.
    if (_maxCellPosition.x <= _minCellPosition.x) {
        logContentError(
            "the key \"max-cell-position/x\" must lie right of \"min-cell-position/x\"");
        return false;
    }
    // With "rows-count" 0 and both y values at 100 the record is refused; with another count the
    // same values pass and the row height has to be positive instead.
    if (_rowsCount == 0 && _maxCellPosition.y <= _minCellPosition.y) {
        logContentError(
            "the key \"max-cell-position/y\" must lie above \"min-cell-position/y\" when "
            "\"rows-count\" is 0");
        return false;
    }
    if (_rowsCount != 0 && _rowHeight <= 0.0f) {
        logContentError("the key \"row-height\" must be above 0 when \"rows-count\" is not 0");
        return false;
    }
    // Text other than "bottom", even "Bottom", gives CENTER without a log line, so this step
    // cannot fail.
    _cellAlignmentMode = alignmentModeFromString(alignment);
    // Both lookups run before either result is tested, so an entry lacking both dictionaries gets
    // two log lines. The nested reads run only if both were found, and the panel is read before
    // the line.
    const engine::ValueMap* panel = readDictionary(dictionary, kPanelLayout);
    const engine::ValueMap* line = readDictionary(dictionary, kLine);
    return panel != nullptr && line != nullptr && readPanelLayout(*panel) && readLine(*line);
}

// Positions and anchor points share readPoint, so an anchor point is held to the general
// coordinate range and not to 0 to 1. A missing y of the time label is logged as
// "panel-layout/time-label-pos/y".
bool FieldBackground::readPanelLayout(const engine::ValueMap& panel) {
    return readPoint(panel, "scores-icon-pos", _scoresIconPosition, kPanelLayout) &&
           readPoint(panel, "scores-label-pos", _scoresLabelPosition, kPanelLayout) &&
           readPoint(panel, "scores-label-ap", _scoresLabelAnchorPoint, kPanelLayout) &&
           readPoint(panel, "time-icon-pos", _timeIconPosition, kPanelLayout) &&
           readPoint(panel, "time-label-pos", _timeLabelPosition, kPanelLayout) &&
           readPoint(panel, "time-label-ap", _timeLabelAnchorPoint, kPanelLayout) &&
           readPoint(panel, "music-button-pos", _musicButtonPosition, kPanelLayout) &&
           readPoint(panel, "hint-button-pos", _hintButtonPosition, kPanelLayout) &&
           readPoint(panel, "menu-button-pos", _menuButtonPosition, kPanelLayout);
}

// Only the type is checked here: the names are stored as they stand, with no folder added and no
// look at whether the pictures exist.
bool FieldBackground::readLine(const engine::ValueMap& line) {
    // The right-bottom picture's key is spelled with one "t" in the skin descriptions.
    return readString(line, "horizontal-image", _lineHorizontalImageFile, kLine) &&
           readString(line, "vertical-image", _lineVerticalImageFile, kLine) &&
           readString(line, "right-top-image", _lineRightTopImageFile, kLine) &&
           readString(line, "right-botom-image", _lineRightBottomImageFile, kLine) &&
           readString(line, "left-top-image", _lineLeftTopImageFile, kLine) &&
           readString(line, "left-bottom-image", _lineLeftBottomImageFile, kLine);
}

CellAlignmentMode FieldBackground::alignmentModeFromString(const std::string& text) {
    return text == "bottom" ? CellAlignmentMode::BOTTOM : CellAlignmentMode::CENTER;
}

// The reference is to the field itself, so it shows later changes by setType and ends with the
// record; the other getters that return references behave alike.
const std::string& FieldBackground::getType() const {
    return _type;
}

void FieldBackground::setType(const std::string& value) {
    _type = value;
}

const std::string& FieldBackground::getImageFile() const {
    return _imageFile;
}

void FieldBackground::setImageFile(const std::string& value) {
    _imageFile = value;
}

const std::string& FieldBackground::getCellsBackgroundImageFile() const {
    return _cellsBackgroundImageFile;
}

void FieldBackground::setCellsBackgroundImageFile(const std::string& value) {
    _cellsBackgroundImageFile = value;
}

const engine::Vec2& FieldBackground::getMinCellPosition() const {
    return _minCellPosition;
}

// Keep x below the x of the maximum position, and y below its y when the rows count is 0;
// initWithDictionary enforces this only while reading.
void FieldBackground::setMinCellPosition(const engine::Vec2& value) {
    _minCellPosition = value;
}

const engine::Vec2& FieldBackground::getMaxCellPosition() const {
    return _maxCellPosition;
}

void FieldBackground::setMaxCellPosition(const engine::Vec2& value) {
    _maxCellPosition = value;
}

float FieldBackground::getRowHeight() const {
    return _rowHeight;
}

// The height must be above 0 whenever the rows count is not 0, so set it before changing the count
// from 0.
void FieldBackground::setRowHeight(float value) {
    _rowHeight = value;
}

int32_t FieldBackground::getRowsCount() const {
    return _rowsCount;
}

void FieldBackground::setRowsCount(int32_t value) {
    _rowsCount = value;
}

const engine::Rect& FieldBackground::getPreviewRect() const {
    return _previewRect;
}

void FieldBackground::setPreviewRect(const engine::Rect& value) {
    _previewRect = value;
}

CellAlignmentMode FieldBackground::getCellAlignmentMode() const {
    return _cellAlignmentMode;
}

void FieldBackground::setCellAlignmentMode(CellAlignmentMode value) {
    _cellAlignmentMode = value;
}

const engine::Vec2& FieldBackground::getScoresIconPosition() const {
    return _scoresIconPosition;
}

// Content may give negative coordinates here, down to -100000 on either axis, as for the other
// panel positions.
void FieldBackground::setScoresIconPosition(const engine::Vec2& value) {
    _scoresIconPosition = value;
}

const engine::Vec2& FieldBackground::getScoresLabelPosition() const {
    return _scoresLabelPosition;
}

void FieldBackground::setScoresLabelPosition(const engine::Vec2& value) {
    _scoresLabelPosition = value;
}

const engine::Vec2& FieldBackground::getScoresLabelAnchorPoint() const {
    return _scoresLabelAnchorPoint;
}

void FieldBackground::setScoresLabelAnchorPoint(const engine::Vec2& value) {
    _scoresLabelAnchorPoint = value;
}

const engine::Vec2& FieldBackground::getTimeIconPosition() const {
    return _timeIconPosition;
}

void FieldBackground::setTimeIconPosition(const engine::Vec2& value) {
    _timeIconPosition = value;
}

const engine::Vec2& FieldBackground::getTimeLabelPosition() const {
    return _timeLabelPosition;
}

void FieldBackground::setTimeLabelPosition(const engine::Vec2& value) {
    _timeLabelPosition = value;
}

const engine::Vec2& FieldBackground::getTimeLabelAnchorPoint() const {
    return _timeLabelAnchorPoint;
}

void FieldBackground::setTimeLabelAnchorPoint(const engine::Vec2& value) {
    _timeLabelAnchorPoint = value;
}

const engine::Vec2& FieldBackground::getMusicButtonPosition() const {
    return _musicButtonPosition;
}

void FieldBackground::setMusicButtonPosition(const engine::Vec2& value) {
    _musicButtonPosition = value;
}

const engine::Vec2& FieldBackground::getHintButtonPosition() const {
    return _hintButtonPosition;
}

void FieldBackground::setHintButtonPosition(const engine::Vec2& value) {
    _hintButtonPosition = value;
}

const engine::Vec2& FieldBackground::getMenuButtonPosition() const {
    return _menuButtonPosition;
}

void FieldBackground::setMenuButtonPosition(const engine::Vec2& value) {
    _menuButtonPosition = value;
}

const std::string& FieldBackground::getLineHorizontalImageFile() const {
    return _lineHorizontalImageFile;
}

void FieldBackground::setLineHorizontalImageFile(const std::string& value) {
    _lineHorizontalImageFile = value;
}

const std::string& FieldBackground::getLineVerticalImageFile() const {
    return _lineVerticalImageFile;
}

void FieldBackground::setLineVerticalImageFile(const std::string& value) {
    _lineVerticalImageFile = value;
}

const std::string& FieldBackground::getLineRightTopImageFile() const {
    return _lineRightTopImageFile;
}

void FieldBackground::setLineRightTopImageFile(const std::string& value) {
    _lineRightTopImageFile = value;
}

const std::string& FieldBackground::getLineRightBottomImageFile() const {
    return _lineRightBottomImageFile;
}

void FieldBackground::setLineRightBottomImageFile(const std::string& value) {
    _lineRightBottomImageFile = value;
}

const std::string& FieldBackground::getLineLeftTopImageFile() const {
    return _lineLeftTopImageFile;
}

void FieldBackground::setLineLeftTopImageFile(const std::string& value) {
    _lineLeftTopImageFile = value;
}

const std::string& FieldBackground::getLineLeftBottomImageFile() const {
    return _lineLeftBottomImageFile;
}

// Each of the six line pictures has its own field, so swapping the whole set means calling all six
// setters.
void FieldBackground::setLineLeftBottomImageFile(const std::string& value) {
    _lineLeftBottomImageFile = value;
}

}  // namespace crumbleton
