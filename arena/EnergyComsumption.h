// Vorn::EnergyComsumption: the arena's energy widget. Every match costs one
// energy; the energy runs from 0 to 5 (2 on the first launch) and one comes
// back every 10 minutes of local wall-clock time while the widget is active,
// through a countdown kept in the store. The widget shows the count and the
// time to the next energy, punches its icon on every change and flies an
// icon away when energy is spent.
//
// Stored: "energyNumber" (the energy; written on every change, flushed with
// the store's own flush) and "energyNumberCountDown" (the next deadline).
// A stored energy outside 0..5 is clamped when read; a deadline that does not
// read, or lies more than one period ahead (a clock set back), is replaced by
// now + one period, with a log line.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/CountDown.h"
#include "engine/scene/Component.h"

namespace Vorn {

class EnergyComsumption : public eng::Component {
 public:
  static constexpr int kMaxEnergy = 5;
  static constexpr int kMinEnergy = 0;
  static constexpr int kFirstLaunchEnergy = 2;
  static constexpr float kPeriodMinutes = 10.0f;     // minutes per energy
  static constexpr float kPunchSeconds = 0.3f;       // seconds of the icon's punch
  static constexpr float kPunchStrength = 0.1f;      // scale added at the punch's height
  static constexpr float kFlySeconds = 0.8f;         // seconds of the spent energy's flight

  // Shows the energy as a plain number (scene).
  eng::Handle<eng::Text> energyNumberText;
  // The energy, 0 to 5.
  int energyNumber = kFirstLaunchEnergy;
  // The icon that flies when energy is spent; at rest of zero scale on the up icon (scene).
  eng::Handle<eng::Node> movingEnergyIcon;
  // The widget's energy icon, punched on every change (scene).
  eng::Handle<eng::Node> staticEnergyUpIcon;
  // Where the spent energy flies to (scene).
  eng::Handle<eng::Node> staticEnergyDownIcon;
  // The running punch of the up icon.
  eng::Tween punchTween;
  // The regeneration countdown, made when the widget wakes.
  CountDown countDown;
  // Shows the time to the next energy as "h:m:s" (scene).
  eng::Handle<eng::Text> countDownText;
  // The countdown has been started.
  bool isCountdown = false;

  // Reads the energy, starts or resumes the countdown, shows the count.
  void Awake() override;
  // Adds an energy when the countdown has run out, else refreshes the time shown.
  void Update() override;

  // The energy.
  int EneryNumber() const { return energyNumber; }
  // Sets the energy (clamped to 0..5), punches the icon, shows and stores it.
  void EneryNumber(int value);
  // Spends one energy, flies the icon, then runs the continuation (0.8 s later).
  void OnClickMatchingBtn(std::function<void()> continuation);
  // Punches the up icon; then runs the continuation (may be none).
  void StaticEnergyUpIconPunch(std::function<void()> continuation = {});
  // Flies the moving icon to the down icon; then puts it back and runs the continuation.
  void EnergyIconMove(std::function<void()> continuation);
  // Shows the energy as text.
  void SetEnergyText();
  // Starts or resumes the regeneration countdown.
  void StartCountDown();

  const char* TypeName() const override { return "EnergyComsumption"; }

 private:
  void RepairDeadline();
};

}  // namespace Vorn
