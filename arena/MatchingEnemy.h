// MatchingEnemy: one card of the versus screen's opponent roulette. Each card
// shows a made-up opponent (a hero model's portrait, a generated surname and
// a flag), steps from slot to slot as the roulette turns and rolls a new
// opponent each time it wraps around; the card in the centre slot when the
// roulette stops is the opponent.
#pragma once

#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runner/PlayerMods.h"

class MatchingEnemy : public eng::Component {
 public:
  static constexpr int kSlots = 5;       // roulette slots 0 to 4
  static constexpr int kCentreSlot = 2;  // the slot of the opponent

  // The card's portrait: child 1 of the card's first child.
  eng::Handle<eng::Image> enemyPhoto;
  // The card's flag: child 3 of the card's first child.
  eng::Handle<eng::Image> enemyCountry;
  // The card's name: child 4 of the card's first child.
  eng::Handle<eng::Text> enemyName;
  // The hero model the card shows.
  eng::Handle<PlayerMods> mod;
  // Index of that model among the hero models; also of the enemy rider shown for it.
  int modIndex = 0;
  // The card's transparency, taken at wake.
  eng::Handle<eng::CanvasGroup> canvasGroup;
  // The slot the card is in or moving to, 0 to 4 (the scene gives the first).
  int targetIndex = 0;

  // Takes the portrait, flag, name and group from the card's layout.
  void Awake() override;
  // A card enabled with the panel shows a new opponent; only the centre card stays visible.
  void OnEnable() override;
  // Rolls a new made-up opponent onto the card.
  void SetInfo();
  // Moves the card one slot on over `timer` seconds of game time.
  void GoToNext(float timer);
  // Fades the card out (0.2 s).
  void Hide();

  const char* TypeName() const override { return "MatchingEnemy"; }

 private:
  void FadeTo(float alpha, float timer);
  eng::Tween fade_;
  eng::Tween move_;
};
