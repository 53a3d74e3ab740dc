#include "foundation/TestGame.h"

#include "foundation/FixedText.h"

#include <cmath>
#include <cstdio>

#include "engine/motion/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/motion/Tween.h"
#include "foundation/LevelManager.h"
#include "runner/TestCurvy.h"

void TestGame::Start() {
  if (eng::Text* t = levelText.get()) t->SetText(LevelString + std::to_string(LevelManager::instance()->Level()));
  if (eng::Prefs::HasKey(kTestPlayerKey) && eng::Prefs::GetInt(kTestPlayerKey, 0) == 1) {
    node()->SetActive(true);
    SetIsShow(true);
  } else {
    SetIsShow(false);
    node()->SetActive(false);
  }
}

void TestGame::SetIsShow(bool show) {
  _isShow = show;
  ShowOrHide();
}

void TestGame::ShowOrHide() {
  // Stops a slide still under way, so two opposite moves do not compete for the node when the
  // handle is pressed quickly.
  eng::tween::Kill(node());
  // The completion runs later, so it captures a copy of the handle and of the text instead of
  // this, and checks that the caption still exists.
  eng::Handle<eng::Text> caption = showText;
  const std::string after = _isShow ? pressToHide : pressToShow;
  auto done = [caption, after] {
    if (eng::Text* t = caption.get()) t->SetText(after);
  };
  if (_isShow) {
    eng::tween::LocalMove(node(), localPos, kSlideTime).OnComplete(done);
  } else {
    eng::tween::LocalMoveX(node(), kHiddenLocalX, kSlideTime).OnComplete(done);
  }
}

void TestGame::TestChangeSpeed(float speed) {
  TestCurvy* run = TestCurvy::instance();
  eng::SplineFollower* follower = run ? run->ctl.get() : nullptr;
  if (!follower) return;
  // Written as a negated comparison so that NaN, which fails every comparison, is also replaced by
  // the minimum; a plain less-than test would let it through.
  if (!(speed >= kMinSpeed)) {
    eng::Log::Warning(eng::Str("run speed ", speed, " would stop or reverse the run; using ", kMinSpeed));
    speed = kMinSpeed;
  }
  follower->speed = speed;
  if (eng::Text* t = speedText.get()) t->SetText(SpeedString + FormatSpeed(speed));
}

void TestGame::TestResetSpeed() {
  if (eng::Slider* s = speedSlider.get()) s->SetValue(kResetSpeed);
  if (eng::Text* t = speedText.get()) t->SetText(SpeedString + FormatSpeed(kResetSpeed));
}

void TestGame::TestMaxDamage() {
  isMaxDamage = !isMaxDamage;
  if (eng::Node* mark = activeMaxDamage.get()) mark->SetActive(isMaxDamage);
}

void TestGame::TestShow() { SetIsShow(!_isShow); }

std::string TestGame::FormatSpeed(float speed) {
  // 2.5 becomes 2.50 and then 2.5; 10 becomes 10.00 and ends as 10, since stripping stops at the
  // point; 0.75 ends as .75, -0.5 as -.5, and 0 as the empty text.
  std::string s = FixedText(static_cast<double>(speed), 2);
  // "####.##": optional digits only, so trailing zeros, a bare point and a lone leading zero go.
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  const bool negative = !s.empty() && s[0] == '-';
  std::string body = negative ? s.substr(1) : s;
  if (body.rfind("0", 0) == 0) body.erase(0, 1);
  if (body.empty()) return "";
  return negative ? "-" + body : body;
}
