// PlayerMods: one hero model under the hero, with its gun, accessories and
// start marker, and the shop skins that show it.
#pragma once

#include <vector>

#include "engine/motion/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"

class Weapon;
class Skin;

class PlayerMods : public eng::Component {
 public:
  // The model's number (analytics and the stored model choice).
  int id = 0;
  // The model's gun.
  eng::Handle<Weapon> weapon;
  // The model's animator.
  eng::Handle<eng::Animator> anim;
  // Shown and hidden with the model.
  std::vector<eng::Handle<eng::Node>> accessories;
  // The shop skins that show this model.
  std::vector<eng::Handle<Skin>> modSkins;
  // The model's start marker, or none.
  eng::Handle<eng::ParticleSystem> hole;

  // Fills a missing animator and gun; follows the phase when it has a marker.
  void Awake() override;
  void OnDestroy() override;
  // Shows the gun parts, the accessories and the model.
  void Show();
  // Hides them.
  void Init();
  // The marker plays on the home screen and stops otherwise.
  void ChangeHole(bool isPlay);
  // A shop skin of this model registers.
  void GetAllModSkins(Skin* skin);

  const char* TypeName() const override { return "PlayerMods"; }

 private:
  void SetShown(bool on);
  eng::Event<bool>::Id phaseId_ = 0;
  bool subscribed_ = false;
};
