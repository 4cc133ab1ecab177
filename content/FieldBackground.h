#pragma once

#include <cstdint>
#include <string>

#include "content/CellAlignmentMode.h"
#include "content/DataModel.h"
#include "engine/base/Value.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

// A background of a skin: its pictures, where the board's squares lie on it, the game screen's
// panel layout and the pictures of the connection line.
class FieldBackground : public DataModel {
public:
    // A background from an entry of the skin's "backgrounds"; null (logged) when a key is
    // missing, of another kind or out of range: "rows-count" lies from 0 to the largest layout
    // side, "row-height" is above 0 when "rows-count" is not 0, the last square lies right of
    // the first (and above it when "rows-count" is 0), and no position or size exceeds
    // kMaxCoordinate. `sourceFile` names the file holding the entry in log lines.
    static FieldBackground* createWithDictionary(const engine::ValueMap& dictionary,
                                                 const std::string& sourceFile = "");

    // Reads every key of the entry, the "panel-layout" and "line" dictionaries included.
    bool initWithDictionary(const engine::ValueMap& dictionary) override;

    // The kind of background, handed to the node that draws it.
    virtual const std::string& getType() const;
    // Replaces the kind of background.
    virtual void setType(const std::string& value);
    // The picture of the whole background.
    virtual const std::string& getImageFile() const;
    // Replaces the background picture.
    virtual void setImageFile(const std::string& value);
    // The picture placed under each square of the board.
    virtual const std::string& getCellsBackgroundImageFile() const;
    // Replaces the picture placed under each square.
    virtual void setCellsBackgroundImageFile(const std::string& value);
    // The position of the square (0, 0) on the background.
    virtual const engine::Vec2& getMinCellPosition() const;
    // Replaces the position of the square (0, 0).
    virtual void setMinCellPosition(const engine::Vec2& value);
    // The position of the last square (width - 1, height - 1) on the background.
    virtual const engine::Vec2& getMaxCellPosition() const;
    // Replaces the position of the last square.
    virtual void setMaxCellPosition(const engine::Vec2& value);
    // The vertical step between rows when the rows count is used.
    virtual float getRowHeight() const;
    // Replaces the vertical step between rows.
    virtual void setRowHeight(float value);
    // The number of rows the background is drawn for; 0 when the step follows from the two cell
    // positions.
    virtual int32_t getRowsCount() const;
    // Replaces the number of rows the background is drawn for.
    virtual void setRowsCount(int32_t value);
    // The part of the background shown as its preview in the new-game menu.
    virtual const engine::Rect& getPreviewRect() const;
    // Replaces the preview part of the background.
    virtual void setPreviewRect(const engine::Rect& value);
    // How candies sit on their squares: BOTTOM for "bottom", CENTER for any other text.
    virtual CellAlignmentMode getCellAlignmentMode() const;
    // Replaces how candies sit on their squares.
    virtual void setCellAlignmentMode(CellAlignmentMode value);
    // The position of the score icon on the game screen.
    virtual const engine::Vec2& getScoresIconPosition() const;
    // Replaces the position of the score icon.
    virtual void setScoresIconPosition(const engine::Vec2& value);
    // The position of the score label on the game screen.
    virtual const engine::Vec2& getScoresLabelPosition() const;
    // Replaces the position of the score label.
    virtual void setScoresLabelPosition(const engine::Vec2& value);
    // The anchor point of the score label (fractions of the label's size).
    virtual const engine::Vec2& getScoresLabelAnchorPoint() const;
    // Replaces the anchor point of the score label.
    virtual void setScoresLabelAnchorPoint(const engine::Vec2& value);
    // The position of the clock icon on the game screen.
    virtual const engine::Vec2& getTimeIconPosition() const;
    // Replaces the position of the clock icon.
    virtual void setTimeIconPosition(const engine::Vec2& value);
    // The position of the clock label on the game screen.
    virtual const engine::Vec2& getTimeLabelPosition() const;
    // Replaces the position of the clock label.
    virtual void setTimeLabelPosition(const engine::Vec2& value);
    // The anchor point of the clock label (fractions of the label's size).
    virtual const engine::Vec2& getTimeLabelAnchorPoint() const;
    // Replaces the anchor point of the clock label.
    virtual void setTimeLabelAnchorPoint(const engine::Vec2& value);
    // The position of the music button on the game screen.
    virtual const engine::Vec2& getMusicButtonPosition() const;
    // Replaces the position of the music button.
    virtual void setMusicButtonPosition(const engine::Vec2& value);
    // The position of the hint button on the game screen.
    virtual const engine::Vec2& getHintButtonPosition() const;
    // Replaces the position of the hint button.
    virtual void setHintButtonPosition(const engine::Vec2& value);
    // The position of the menu button on the game screen.
    virtual const engine::Vec2& getMenuButtonPosition() const;
    // Replaces the position of the menu button.
    virtual void setMenuButtonPosition(const engine::Vec2& value);
    // The picture of a horizontal piece of the connection line.
    virtual const std::string& getLineHorizontalImageFile() const;
    // Replaces the horizontal line picture.
    virtual void setLineHorizontalImageFile(const std::string& value);
    // The picture of a vertical piece of the connection line.
    virtual const std::string& getLineVerticalImageFile() const;
    // Replaces the vertical line picture.
    virtual void setLineVerticalImageFile(const std::string& value);
    // The picture of the line turning between right and top.
    virtual const std::string& getLineRightTopImageFile() const;
    // Replaces the right-top turn picture.
    virtual void setLineRightTopImageFile(const std::string& value);
    // The picture of the line turning between right and bottom.
    virtual const std::string& getLineRightBottomImageFile() const;
    // Replaces the right-bottom turn picture.
    virtual void setLineRightBottomImageFile(const std::string& value);
    // The picture of the line turning between left and top.
    virtual const std::string& getLineLeftTopImageFile() const;
    // Replaces the left-top turn picture.
    virtual void setLineLeftTopImageFile(const std::string& value);
    // The picture of the line turning between left and bottom.
    virtual const std::string& getLineLeftBottomImageFile() const;
    // Replaces the left-bottom turn picture.
    virtual void setLineLeftBottomImageFile(const std::string& value);

    // The alignment mode named by the text of "cell-alignment-mode".
    static CellAlignmentMode alignmentModeFromString(const std::string& text);

protected:
    FieldBackground();

private:
    bool readPanelLayout(const engine::ValueMap& panel);
    bool readLine(const engine::ValueMap& line);

    std::string _type;
    std::string _imageFile;
    std::string _cellsBackgroundImageFile;
    engine::Vec2 _minCellPosition;
    engine::Vec2 _maxCellPosition;
    float _rowHeight = 0.0f;
    int32_t _rowsCount = 0;
    engine::Rect _previewRect;
    CellAlignmentMode _cellAlignmentMode = CellAlignmentMode::CENTER;
    engine::Vec2 _scoresIconPosition;
    engine::Vec2 _scoresLabelPosition;
    engine::Vec2 _scoresLabelAnchorPoint;
    engine::Vec2 _timeIconPosition;
    engine::Vec2 _timeLabelPosition;
    engine::Vec2 _timeLabelAnchorPoint;
    engine::Vec2 _musicButtonPosition;
    engine::Vec2 _hintButtonPosition;
    engine::Vec2 _menuButtonPosition;
    std::string _lineHorizontalImageFile;
    std::string _lineVerticalImageFile;
    std::string _lineRightTopImageFile;
    std::string _lineRightBottomImageFile;
    std::string _lineLeftTopImageFile;
    std::string _lineLeftBottomImageFile;
};

}  // namespace crumbleton
