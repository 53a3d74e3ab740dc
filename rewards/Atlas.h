// Atlas: one card of the collection book: a kind's picture, name, hit points
// and attack when it is unlocked, a black silhouette and "???" while locked.
// Grid cards are refilled by the scroll grid with a book index; fixed page
// cards keep the kind the scene gave them. Refreshing a card also tells the
// kind's record whether it is collected, which the board reads.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "merge/Dinosaur.h"
#include "rewards/IScrollItem.h"

class Atlas : public eng::Component, public Vorn::IScrollItem {
 public:
  // Text of a locked card's name.
  static constexpr const char* kLockedName = "???";

  // The card's kind: set by UpdateContent on grid cards, by the scene on fixed cards.
  eng::Handle<Dinosaur> targetDinosaur;
  // The kind's picture (a KindPhoto, or an image showing the photo sprite).
  eng::Handle<eng::Graphic> showImg;
  eng::Handle<eng::Text> nameText;
  // The kind is unlocked on this card.
  bool isUnlocked = false;
  // The glow behind an unlocked card: child 0, taken at wake.
  eng::Handle<eng::Node> light;
  eng::Handle<eng::Text> hpText;
  eng::Handle<eng::Text> attackText;
  // The card's book index.
  eng::Handle<eng::Text> iDText;

  void Awake() override;

  // Fills a grid card with the kind of a book index; a card past the book hides itself.
  void UpdateContent(int index) override;
  // Shows the card's locked or unlocked state and marks the kind's record.
  void UpdateInfo();
  // Unlocks the card and stores the kind's flag (no report).
  void UnLocked(Dinosaur* din);

  // A number as the book shows it: 12 as "12", 12.5 as "12.5".
  static std::string FloatText(float value);

  const char* TypeName() const override { return "Atlas"; }
};
