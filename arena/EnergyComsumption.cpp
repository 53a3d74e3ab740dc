#include "arena/EnergyComsumption.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/StringContainer.h"

namespace Vorn {

namespace {

using std::chrono::floor;
using std::chrono::seconds;

// 10 minutes times 60 gives 600 seconds.
seconds Period() { return seconds(static_cast<long long>(EnergyComsumption::kPeriodMinutes * 60.0f)); }

// A new deadline one period from now, stored and flushed.
void WriteNextDeadline() {
  eng::Prefs::SetString(StringContainer::energyNumberCountDown,
                        CountDown::DeadlineText(floor<seconds>(CountDown::Now()) + Period()));
  eng::Prefs::Save();
}

}  // namespace

void EnergyComsumption::Awake() {
  // A stored 9 is taken as 5, but the store keeps 9 until the energy next changes.
  const int stored = eng::Prefs::GetInt(StringContainer::energyNumberName, kFirstLaunchEnergy);
  energyNumber = std::clamp(stored, kMinEnergy, kMaxEnergy);
  if (energyNumber != stored)
    eng::Log::Warning(eng::Str("arena: stored energy ", stored, " is outside ", kMinEnergy, "..", kMaxEnergy,
                               "; taken as ", energyNumber));
  countDown = CountDown();
  StartCountDown();
  SetEnergyText();
}

void EnergyComsumption::RepairDeadline() {
  const char* key = StringContainer::energyNumberCountDown;
  if (!eng::Prefs::HasKey(key)) return;  // the countdown writes the first one itself
  const std::string text = eng::Prefs::GetString(key);
  const auto deadline = CountDown::ParseDeadlineText(text);
  const auto now = floor<seconds>(CountDown::Now());
  // With the time at 12:00:00, a deadline of 12:10:00 is kept and one of 12:10:01 is replaced. A
  // deadline already past is kept too, as it is not too far ahead.
  if (deadline && *deadline <= now + Period()) return;
  eng::Log::Warning(eng::Str("arena: energy deadline \"", text, "\" ",
                             deadline ? "lies beyond one period (clock set back)" : "does not read",
                             "; the next energy is due in ", kPeriodMinutes, " minutes"));
  WriteNextDeadline();
}

void EnergyComsumption::StartCountDown() {
  RepairDeadline();
  // The callback holds a handle to the text rather than this widget, so a text that is gone is
  // skipped.
  eng::Handle<eng::Text> shown = countDownText;
  countDown.StartCountTime(
      [shown](const std::string& t) {
        if (eng::Text* text = shown.get()) text->SetText(t);
      },
      kPeriodMinutes, StringContainer::energyNumberCountDown);
  isCountdown = true;
}

void EnergyComsumption::Update() {
  if (!isCountdown) return;
  // A deadline far ahead (the clock set back while the game runs) is brought in again.
  if (countDown.endTime > floor<seconds>(CountDown::Now()) + Period()) {
    RepairDeadline();
    StartCountDown();
  }
  if (countDown.IsTimeOut()) {
    // At full energy 6 is clamped back to 5, and a new period starts all the same.
    EneryNumber(energyNumber + 1);
    // Must come before StartCountDown, which works from the deadline in the store.
    WriteNextDeadline();
    StartCountDown();
  } else {
    countDown.UpdateTextValue();
  }
}

void EnergyComsumption::EneryNumber(int value) {
  energyNumber = std::clamp(value, kMinEnergy, kMaxEnergy);
  StaticEnergyUpIconPunch();
  SetEnergyText();
  eng::Prefs::SetInt(StringContainer::energyNumberName, energyNumber);
}

// A running punch is killed first so that quick changes don't stack. Without an icon the
// continuation runs at once, so the caller's sequence still goes on.
void EnergyComsumption::StaticEnergyUpIconPunch(std::function<void()> continuation) {
  punchTween.Kill();
  eng::Node* icon = staticEnergyUpIcon.get();
  if (!icon) {
    if (continuation) continuation();
    return;
  }
  punchTween = eng::tween::PunchScale(icon, eng::Vec3(kPunchStrength), kPunchSeconds, 10, 1.0f);
  if (continuation) punchTween.OnComplete(std::move(continuation));
}

// At 0 the clamp holds the count at 0, and the flight and the continuation still follow.
void EnergyComsumption::OnClickMatchingBtn(std::function<void()> continuation) {
  EneryNumber(energyNumber - 1);
  EnergyIconMove(std::move(continuation));
}

void EnergyComsumption::EnergyIconMove(std::function<void()> continuation) {
  eng::Node* icon = movingEnergyIcon.get();
  eng::Node* down = staticEnergyDownIcon.get();
  if (!icon || !down) {
    if (continuation) continuation();
    return;
  }
  icon->SetLocalScale(eng::Vec3(1.0f));
  eng::Handle<eng::Node> moving = movingEnergyIcon, up = staticEnergyUpIcon;
  // Landing restores the rest pose, zero scale on the up icon, from which the next flight starts.
  // The continuation runs even if the icons have gone by then.
  eng::tween::Move(icon, down->position(), kFlySeconds).OnComplete([moving, up, continuation] {
    if (eng::Node* m = moving.get()) {
      m->SetLocalScale(eng::Vec3(0.0f));
      if (eng::Node* u = up.get()) m->SetPosition(u->position());
    }
    if (continuation) continuation();
  });
}

void EnergyComsumption::SetEnergyText() {
  if (eng::Text* t = energyNumberText.get()) t->SetText(std::to_string(energyNumber));
}

}  // namespace Vorn
