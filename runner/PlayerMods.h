// PlayerMods: one hero model of the runner. For now only what the skin shop
// uses: its number, the shop skins that show it, and showing or hiding it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Node.h"

class Skin;

class PlayerMods : public eng::Component {
 public:
  // The model's number; the stored model choice uses it.
  int id = 0;
  // The shop skins that show this model, in the order they woke.
  std::vector<eng::Handle<Skin>> modSkins;

  // Shows the model.
  void Show() { node()->SetActive(true); }
  // Hides the model.
  void Init() { node()->SetActive(false); }
  // A shop skin that shows this model registers itself.
  void GetAllModSkins(Skin* skin);

  const char* TypeName() const override { return "PlayerMods"; }
};
