#pragma once
// One member of a feedback group: a reaction to a game event (flash, effect, sound, text).
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"

namespace Velk::Tool {

class Feedbacks;

/// Base of every feedback kind. The kinds override Init and PlayFeedback; Play and Stop are
/// shared. A member belongs to the group that played it first.
class Feedback : public Platform::Component {
public:
    Platform::Ref<Feedbacks> Owner_Feedbacks;
    /// Seconds of game time before the reaction; 0 reacts at once.
    float DeleyTime_float = 0;
    bool IsInit_bool = false;

    virtual void Init(Feedbacks& Owner);
    /// The reaction itself; the base does nothing.
    virtual void PlayFeedback(int value);
    /// Initialises when needed, then reacts now or after the delay.
    virtual void Play(Feedbacks& Owner, int value);
    virtual void Stop();

private:
    // The delay outlives nothing: it checks the member and the group that played it are still
    // alive before reacting.
    static Platform::Task<> DelayedPlay(Platform::Ref<Feedback> self, Platform::Ref<Feedbacks> group, int ms,
                                        int value);
};

}  // namespace Velk::Tool
