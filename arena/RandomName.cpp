#include "arena/RandomName.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace Vorn {

void RandomName::Start() {
  diceBtn = node()->GetComponent<eng::Button>();
  diceImage = node()->GetComponent<eng::Image>();
  if (eng::Button* b = diceBtn.get()) b->onClick.Subscribe([this] { OnClickDiceBtn(); });
  timer1 = 0.0f;
  timer2 = 0.0f;
}

void RandomName::Update() {
  if (timer2 <= 0.0f) return;
  const float dt = world().time().deltaTime;
  timer2 -= dt;
  timer1 -= dt;
  if (timer1 > 0.0f) return;
  indexDice = Draws().Range(0, 6);
  // A short face list leaves the picture unchanged.
  if (eng::Image* img = diceImage.get(); img && static_cast<size_t>(indexDice) < diceImages.size())
    img->SetSprite(diceImages[static_cast<size_t>(indexDice)]);
  timer1 = timerInterval;
}

void RandomName::OnClickDiceBtn() {
  timer2 = timerAll;
  world().scheduler().Invoke(this, "CreatRandomName", kNameDelaySeconds);
}

void RandomName::CreatRandomName() {
  eng::Rng& r = Draws();
  // The upper bound is exclusive: 3 to 5 small letters, so 4 to 6 letters in total.
  nameLength = r.Range(3, 6);
  std::string name(1, static_cast<char>('A' + r.Range(0, 26)));
  for (int i = 0; i < nameLength; ++i) name += static_cast<char>('a' + r.Range(0, 26));
  creatNameStr = name;
  if (eng::InputField* f = nameText.get()) f->SetText(name);
}

bool RandomName::Call(std::string_view method) {
  // Must match the string given to Invoke in OnClickDiceBtn.
  if (method != "CreatRandomName") return false;
  CreatRandomName();
  return true;
}

}  // namespace Vorn
