// MonsterMap: the monster collection book. It lists every kind as a card in
// a scrolling grid (built each time the book opens) and on fixed pages that
// the player turns, shows how many kinds are collected, and records the kinds
// the board obtains for the first time.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "merge/Dinosaur.h"
#include "rewards/MapPage.h"
#include "rewards/ScrollController.h"

class MonsterMap : public MonoSingleton<MonsterMap> {
 public:
  // Store key of the fixed page shown last.
  static constexpr const char* kMapPageIndexKey = "_mapPageIndex";
  // Seconds the open and close buttons fade and slide the book.
  static constexpr float kOpenCloseSeconds = 0.4f;
  // Page turns: the old page leaves in 0.25 s, the new one arrives in 1 s.
  static constexpr float kPageOutSeconds = 0.25f;
  static constexpr float kPageInSeconds = 1.0f;
  // The book's body waits this far left while closed (UI units along x).
  static constexpr float kHiddenBookX = -1500.0f;
  // The home button slides this far left while a panel is open (UI units), over 0.5 s.
  static constexpr float kButtonAwayX = -200.0f;
  static constexpr float kButtonSlideSeconds = 0.5f;

  // The fixed pages (scene; at least one).
  std::vector<eng::Handle<MapPage>> allMapPages;
  // The fixed page shown.
  eng::Handle<MapPage> currentMapPage;
  // The card grid and its window (scene).
  eng::Handle<Vorn::ScrollController> scrollController;
  eng::Handle<eng::Mask> mask;
  // The overall progress: a filled bar and its "n/35" text.
  eng::Handle<eng::Image> cardBar;
  eng::Handle<eng::Text> textBar;
  // The last counted number of unlocked kinds.
  float _unlockNumber = 0.0f;
  // Not used.
  int first = 0;
  // The progress over the fixed pages' cards.
  eng::Handle<eng::Image> mapSlider;
  eng::Handle<eng::Text> mapSliderText;
  // The home-screen button and the book's own buttons (scene).
  eng::Handle<eng::Button> openButton;
  eng::Handle<eng::Button> closeButton;
  eng::Handle<eng::Button> nextPage;
  eng::Handle<eng::Button> prePage;
  // Page number and page count.
  eng::Handle<eng::Text> pageIndexText;
  // The book's body that slides in and out: child 2 of child 0, taken at wake.
  eng::Handle<eng::RectTransform> bookBg;
  // A page turn is running.
  bool isFliping = false;
  // The book panel: the canvas group of child 0, taken at wake.
  eng::Handle<eng::CanvasGroup> canvasGroup;

  // The fixed page shown, stored (not flushed) whenever it is set.
  int mapPageIndex() const { return _mapPageIndex; }
  void SetMapPageIndex(int value);

  void Awake() override;
  void OnDestroy() override;

  // Opens the book over timer seconds and builds the card grid (only while the home screen is free).
  void Open(float timer);
  // Closes the book over timer seconds; the home screen returns at the end.
  void Close(float timer);
  // Turns to the next fixed page (after the last: the first).
  void NextPage();
  // Turns to the previous fixed page (before the first: the last).
  void PrePage();
  // Refreshes the page shown, the page number and both progress displays.
  void UpdateMap();
  // Unlocked cards over all fixed pages.
  int GetAllUnlockedAltalsCount() const;
  // Cards over all fixed pages.
  int GetAllAltalsCount() const;
  // Refreshes the overall progress.
  void UpdateCradNumber();
  // The board obtained a kind for the first time.
  void AddMonsterMap(Dinosaur* dinosaur);
  // Slides the home button away (true) or back (false).
  void ControllerEnterButton(bool isOpen);

  const char* TypeName() const override { return "MonsterMap"; }

 private:
  void Turn(bool forward);
  MapPage* PageAt(int index) const;

  int _mapPageIndex = 0;
  float buttonHomeX_ = 0.0f;  // the home button's anchored x in the scene
};
