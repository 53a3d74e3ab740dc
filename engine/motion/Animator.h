// Animator: state machines that play clips on a model, and the events the
// clips raise.
//
// An AnimatorController is the data of one model kind (a template sets it on
// its Animator; copies share it): states with one clip each, parameters
// (bool, int, float, trigger), transitions on those parameters and a default
// state. The Animator plays it on game time, in the animation phase of the
// frame (after tweens, before LateUpdate): time scale 0 stops it.
//
// Each frame an animator first takes at most one transition (any-state ones
// first, then the current state's, in the order added), then advances its
// clips. A transition with a duration cross-fades: the current state stays
// the source until the fade ends, both clips play meanwhile. A trigger is
// used up by the transition it fires.
//
// Animation events: a clip raises named events at times in the clip; each
// calls Component::Call(name) on every component of the animator's object.
// An event fires once each time clip time passes it (once per loop for
// looping clips); an event at 0 fires when the state starts.
//
// Enabling an animator (also re-activating a pooled object) resets it to its
// default state and default parameter values.
//
// Depends on: Component, Node, World (a per-world service and the frame).
#pragma once

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/World.h"

namespace eng {

// ---------------------------------------------------------------- controller data

struct AnimationEvent {
  float time = 0.0f;     // seconds into the clip
  std::string function;  // the method called by name
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  std::vector<AnimationEvent> events;  // in time order

  // Adds an event, keeping the list in time order (equal times keep their order).
  AnimationClip& AddEvent(float time, std::string function);
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;  // multiplies the clip's playback speed
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // bool and trigger: nonzero is set; int: rounded
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.0f;  // Greater, Less (float, int); Equals, NotEqual (int)
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition waits until the source's normalized
  // time reaches exitTime. A transition without conditions always waits.
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalized time of the source (1: its clip's end)
  float duration = 0.0f;   // seconds of cross-fade; 0 switches at once

  AnimatorTransition& If(std::string parameter);     // bool or trigger set
  AnimatorTransition& IfNot(std::string parameter);  // bool clear
  AnimatorTransition& Greater(std::string parameter, float value);
  AnimatorTransition& Less(std::string parameter, float value);
  AnimatorTransition& Equals(std::string parameter, int value);
  AnimatorTransition& NotEqual(std::string parameter, int value);
  AnimatorTransition& ExitTime(float normalized);
  AnimatorTransition& Duration(float seconds);
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  // Adds a state; returns it for further setup (valid until the next AddState).
  AnimatorState& AddState(std::string name, AnimationClip clip);
  // Adds a parameter with its default value.
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  // Adds a transition; returns it for its conditions (valid until the next AddTransition).
  AnimatorTransition& AddTransition(std::string from, std::string to);
  // Index of a state or parameter by name, or -1.
  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;
};

// ---------------------------------------------------------------- animator

// What a state is doing, as read from an animator.
struct AnimatorStateInfo {
  std::string name;            // empty when no state plays
  float normalizedTime = 0.0f;  // clip time / length; grows past 1 by the loop count on loops
  float length = 0.0f;         // seconds at speed 1
  bool loop = false;
  // True when this is the state of that name.
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
 public:
  // Play's default: keep the state's time when it is already playing.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.0f;  // multiplies every state's playback

  // Sets the controller and starts its default state with default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Switches to a state at once. With kKeepTime a state that already plays
  // goes on (from the start otherwise); else it starts at that normalized time.
  void Play(std::string_view state, float normalizedTime = kKeepTime);
  // Cross-fades to a state over `seconds` (0: at once), from its start.
  void CrossFade(std::string_view state, float seconds);

  // Parameters by name. A name the controller lacks (or of another type) is
  // logged once and ignored; it reads as 0 or false.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Sets a trigger; it stays set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // The current state (the source during a cross-fade).
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // Its index among the controller's states; -1 when nothing plays.
  int currentStateIndex() const { return current_.state; }
  // The state being faded in; empty name when no fade runs.
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return fading_; }
  // Name of the current state's clip; empty when nothing plays.
  std::string currentClipName() const;

  // Advances by `seconds` of game time (the animation phase calls it).
  void Advance(float seconds);

  // Enabling resets to the default state and joins the frame; disabling leaves it.
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Animator"; }

 private:
  struct Playing {
    int state = -1;
    int loops = 0;        // completed loops (looping clips)
    float time = 0.0f;    // seconds into the clip
    bool fresh = true;    // not advanced since it started: an event at 0 is due
  };
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  void Rebind();
  void Enter(int state, float fadeSeconds, float normalizedTime);
  // The controller's transitions with their states and parameters found by
  // index once (the controller is shared and never changes once set).
  struct Resolved {
    struct Transition {
      int from;  // -1: from any state; -2: from no state there is
      int to;    // -1: to no state there is
      std::vector<int> params;  // per condition, -1: a parameter there is not
    };
    std::vector<int> sameName;  // per state: the first state of its name
    std::vector<Transition> transitions;
    // The transitions, in their order, from any state and from each state (by its first of the name).
    std::vector<int> fromAny;
    std::vector<std::vector<int>> fromState;
  };
  static std::shared_ptr<const Resolved> Resolve(const AnimatorController& c);
  bool TryTransitions();
  bool Holds(const AnimatorTransition& t, const Resolved::Transition& r, const Playing& from) const;
  // Advances one playing state; collects the events passed.
  void Step(Playing& p, float seconds, std::vector<std::string>& events) const;
  float Normalized(const Playing& p) const;
  AnimatorStateInfo Info(const Playing& p) const;
  Value* Param(std::string_view name, AnimatorParameterType type);
  const Value* Param(std::string_view name, AnimatorParameterType type) const;
  void Dispatch(const std::vector<std::string>& events, uint64_t epoch);

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Resolved> resolved_;  // of controller_, shared with copies
  std::vector<Value> values_;  // by controller parameter index
  Playing current_;
  Playing next_;
  bool fading_ = false;
  float fadeSeconds_ = 0.0f;   // length of the running fade
  float fadeElapsed_ = 0.0f;   // seconds of it done
  uint64_t epoch_ = 0;         // bumped on every state change; stale events stop
  mutable std::set<std::string, std::less<>> warned_;  // names already reported missing
};

// The world's running animators; advances them each frame.
class AnimatorSystem : public Service {
 public:
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem() override;
  // Joins or leaves the frame (Animator's enable and disable call these).
  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  void Run();
  World& world_;
  int systemId_ = -1;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace eng
