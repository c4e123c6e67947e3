// A state machine of frame animations driven by integer and boolean parameters:
//
//   animator->AddState({"idle", idleFrames, 8});
//   animator->AddState({"correct", correctFrames, 12, /*loop=*/false});
//   animator->AddTransition({"", "correct", {{"state", AnimatorCondition::Equals, 2}}});
//   animator->SetInteger("state", 2);   // the next Update enters "correct"
//
// Frames go to `target` (a sprite) and to ON_FRAME (for anything else that shows a picture).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/node.h"

namespace engine {

class SpriteRenderer;
class Texture;

struct AnimationState {
    std::string name;
    std::vector<std::shared_ptr<Texture>> frames;
    float framesPerSecond = 12;
    bool loop = true;
};

struct AnimatorCondition {
    enum Mode { Equals, NotEquals, Greater, Less, IsTrue, IsFalse };
    std::string parameter;
    Mode mode = Equals;
    int value = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (but never into the state it is in)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool waitForEnd = false;                    // only once the state's frames have played out
};

class Animator : public Node {
public:
    explicit Animator(std::string nodeName = "Animator") : Node(std::move(nodeName)) {}
    const char* ClassName() const override { return "Animator"; }

    // Playback rate: 1 normal, 0 frozen.
    float speed = 1;
    SpriteRenderer* target = nullptr;
    Callback<const std::shared_ptr<Texture>&> ON_FRAME;
    Callback<const std::string&> ON_STATE_ENTER;

    // The first state added is the default: entered on every activation.
    void AddState(AnimationState state);
    void AddTransition(AnimatorTransition transition);

    // Unknown parameters read as 0 / false; setting one creates it.
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // Jumps to a state now; false (and a log line) if there is none of that name.
    bool Play(std::string_view stateName);
    const std::string& CurrentStateName() const;
    int CurrentFrameIndex() const { return frameIndex_; }
    // Played-out time of the current state in units of its length (may pass 1 when looping).
    float NormalizedTime() const;

    // Advances by `seconds` of frame time (Update does this with Time::DeltaTime()).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Parameter {
        std::string name;
        int value = 0;
    };
    int FindState(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;
    void SetParameter(std::string_view name, int value);
    bool Holds(const AnimatorCondition& condition) const;
    bool StateEnded() const;
    void Enter(int stateIndex);
    void ShowFrame();
    void TakeTransition();

    std::vector<AnimationState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    int frameIndex_ = -1;
    double stateTime_ = 0;
};

}  // namespace engine
