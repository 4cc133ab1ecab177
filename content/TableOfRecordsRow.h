#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace crumbleton {

// The best result on one board configuration: the candy set and board shape identifiers, the
// best score and the best (shortest) winning time in seconds, 0 meaning no time recorded.
class TableOfRecordsRow : public engine::Ref {
public:
    // A row with the four fields set (autoreleased; never null).
    static TableOfRecordsRow* create(const std::string& cellsSetId, const std::string& fieldSizeId,
                                     unsigned int scores, double time);
    // A row read from one element of the stored array (autoreleased; never null): a missing
    // "cellsSetId" or "fieldSizeId" gives "", a missing "scores" 0 and a missing "time" 0.
    // The score saturates (see scoresFromValue).
    static TableOfRecordsRow* create(const engine::ValueMap& map);
    // The score a value holds, saturated to 0 ... 4294967295: a negative number or NaN gives 0,
    // a larger one 4294967295, numeric text is read as its number, other kinds give 0.
    static unsigned int scoresFromValue(const engine::Value& value);

    // The identifier of the candy set the round was played with.
    virtual const std::string& getCellsSetId() const;
    // Sets the identifier of the candy set.
    virtual void setCellsSetId(const std::string& cellsSetId);
    // The identifier of the board shape the round was played on.
    virtual const std::string& getFieldSizeId() const;
    // Sets the identifier of the board shape.
    virtual void setFieldSizeId(const std::string& fieldSizeId);
    // The best score.
    virtual unsigned int getScores() const;
    // Sets the best score.
    virtual void setScores(unsigned int scores);
    // The best winning time in seconds; 0 when none is recorded.
    virtual double getTime() const;
    // Sets the best winning time in seconds (0: none).
    virtual void setTime(double time);

    // The stored form: {"cellsSetId", "fieldSizeId", "scores", "time"}; "scores" holds the
    // score's number (an integer up to 2147483647, a double above).
    engine::ValueMap toMap() const;

protected:
    TableOfRecordsRow() = default;

private:
    std::string _cellsSetId;
    std::string _fieldSizeId;
    unsigned int _scores = 0;
    double _time = 0.0;
};

}  // namespace crumbleton
