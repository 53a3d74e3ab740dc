// Vorn::RandomName: the dice beside the arena name field. A click rolls its
// faces for a moment and, 1.3 s later, fills the field with a random name:
// one capital letter and three to five small ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace Vorn {

class RandomName : public eng::Component {
 public:
  // Seconds of game time from a click to the new name.
  static constexpr double kNameDelaySeconds = 1.3;

  // The six dice faces (sprite names; scene).
  std::vector<std::string> diceImages;
  // The name field it fills (the form's field; scene).
  eng::Handle<eng::InputField> nameText;
  // The component's own button and image, taken when it starts.
  eng::Handle<eng::Button> diceBtn;
  eng::Handle<eng::Image> diceImage;
  // The face shown.
  int indexDice = 0;
  // Small letters of the last generated name.
  int nameLength = 0;
  // The last generated name.
  std::string creatNameStr;
  // Seconds between two face changes (0 to 0.5).
  float timerInterval = 0.1f;
  // Seconds the faces change after a click (0 to 2).
  float timerAll = 1.0f;
  // Seconds to the next face change, and seconds of face changes left.
  float timer1 = 0.0f;
  float timer2 = 0.0f;
  // The draws of faces and names (tests seed their own; none: the shared generator).
  eng::Rng* rng = nullptr;

  // Takes its own button and image and binds the click.
  void Start() override;
  // Changes the face while the faces roll.
  void Update() override;
  // Starts the faces and schedules a name.
  void OnClickDiceBtn();
  // Fills the name field with a new name (not an end of editing).
  void CreatRandomName();

  bool Call(std::string_view method) override;
  const char* TypeName() const override { return "RandomName"; }

 private:
  eng::Rng& Draws() { return rng ? *rng : eng::Random::Shared(); }
};

}  // namespace Vorn
