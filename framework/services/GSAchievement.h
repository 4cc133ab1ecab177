#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace framework {

// The local copy of one game-services achievement: its texts, points, whether it is
// completed and how far its progress has come. Filled from the achievement map the game
// services plugin answers with ("identifier", "title", "unachieved_description",
// "achieved_description", "points", "completed", "progressComplete", "progressTotal").
class GSAchievement : public engine::Ref {
public:
    // The text of a description or title the plugin did not give.
    static constexpr const char* kNotAvailable = "<N/A>";

    // An empty record (autoreleased).
    static GSAchievement* create();
    // A record filled from `map` (autoreleased), or null when the map names no identifier.
    static GSAchievement* createWithMap(const engine::ValueMap& map);

    virtual const std::string& getIdentifier() const { return _identifier; }
    virtual void setIdentifier(const std::string& value) { _identifier = value; }
    virtual const std::string& getTitle() const { return _title; }
    virtual void setTitle(const std::string& value) { _title = value; }
    virtual const std::string& getUnachievedDescription() const { return _unachievedDescription; }
    virtual void setUnachievedDescription(const std::string& value) {
        _unachievedDescription = value;
    }
    virtual const std::string& getAchievedDescription() const { return _achievedDescription; }
    virtual void setAchievedDescription(const std::string& value) { _achievedDescription = value; }
    virtual int getPoints() const { return _points; }
    virtual void setPoints(int value) { _points = value; }
    virtual bool getCompleted() const { return _completed; }
    virtual void setCompleted(bool value) { _completed = value; }
    virtual double getProgressComplete() const { return _progressComplete; }
    virtual void setProgressComplete(double value) { _progressComplete = value; }
    virtual double getProgressTotal() const { return _progressTotal; }
    virtual void setProgressTotal(double value) { _progressTotal = value; }

    // Replaces every field from `map`; a missing key or a value of another kind gives that
    // field's default (texts "<N/A>", the identifier "", numbers 0, not completed). False
    // when the map names no identifier (a record nobody can look up).
    virtual bool initWithMap(const engine::ValueMap& map);

    // How far the achievement is, 0 to 100: progress complete / progress total × 100, clamped.
    // Without a usable total (0, negative or not finite) or with a progress that is not
    // finite, 100 when completed and 0 otherwise, so the answer is never NaN.
    double getPercentComplete() const;

protected:
    GSAchievement() = default;

private:
    std::string _identifier;
    std::string _title = kNotAvailable;
    std::string _unachievedDescription = kNotAvailable;
    std::string _achievedDescription = kNotAvailable;
    int _points = 0;
    bool _completed = false;
    double _progressComplete = 0.0;
    double _progressTotal = 0.0;
};

}  // namespace framework
