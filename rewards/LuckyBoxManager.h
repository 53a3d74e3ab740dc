// LuckyBoxManager: the player's keys (0 to 3, kept across launches), the key
// counter shown during a run with the key that flies to it from a broken key
// box, and the lucky-box screen: a row of eggs that cost one key each, a video
// that refills the keys, the best reward the last egg of an opening gives (a
// skin not owned yet, else coins), and the way on to the dinosaur offer or the
// next level when the screen closes.
//
// Layout: the component sits on the screen's object, which carries a canvas
// group (transparent and not catching the pointer while closed); the key
// counter's group is on the parent of keyText.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"
#include "rewards/LuckyBox.h"
#include "rewards/Skin.h"

class LuckyBoxManager : public Singleton<LuckyBoxManager> {
 public:
  static constexpr int kMaxKeys = 3;                 // keys held at most
  static constexpr float kScreenFadeSeconds = 0.6f;  // seconds of game time, screen in and out
  static constexpr float kShowKeyCountSeconds = 0.6f;
  static constexpr float kHideKeyCountSeconds = 1.6f;
  static constexpr float kKeyFlySeconds = 0.6f;       // seconds of game time of a key's flight
  static constexpr float kButtonsDelaySeconds = 0.5f;  // after the last key is spent
  static constexpr float kNextStepDelaySeconds = 0.8f;  // after the screen has faded out
  static constexpr float kKeyTipSeconds = 0.4f;       // one half of a key slot's blink
  static constexpr float kDinosaurOfferFade = 0.4f;   // seconds, the offer's fade-in

  std::vector<eng::Handle<LuckyBox>> allLuckyBoxes;  // the eggs, in screen order (scene)
  eng::Handle<eng::Button> AdButton;                 // refill the keys through a video (scene)
  eng::Handle<eng::Button> normalButton;             // close without a video (scene)
  eng::Handle<eng::Button> continueButton;           // close after the last egg (scene)
  std::vector<eng::Handle<eng::Image>> keys;         // key slots; slot i shows while more than i keys are held (scene)
  eng::Handle<eng::Text> keyText;                    // the key count of the run's counter (scene)
  eng::Handle<eng::CanvasGroup> keyGroup;            // the run's key counter, from keyText's parent at wake
  eng::Handle<eng::RectTransform> keyImgTrans;       // where a flying key lands (scene)
  eng::Handle<eng::Node> keyPrefab;                  // the flying key icon's template (scene)
  int keysCount = 0;                                 // keys held, 0 to 3
  std::string keysCountString = "KeysCount";         // store key of the keys
  eng::Handle<eng::CanvasGroup> group;               // the screen's own group, taken at wake
  bool isOpen = false;                               // from Show until Hide
  eng::Handle<Skin> bestReward;                      // the last egg's skin of this opening, or none
  eng::Handle<eng::Image> bestRewardPhoto;           // shows bestReward's photo (scene)
  eng::Handle<eng::Node> moneyRewardPhoto;           // the coins picture when no skin is left (scene)

  // Registers, takes the groups, binds the buttons and reads the stored keys (clamped to 0..3).
  void Awake() override;
  // Shows the keys; the run's counter starts transparent.
  void Start() override;
  // The video button follows the video's availability; a screen asked for during a pause opens after it;
  // the developer's key shortcut.
  void Update() override;

  // Opens the screen with every egg closed and a new best reward (waits out a pause).
  void Show();
  // Closes the screen, then opens the dinosaur offer when it is due, else advances the level.
  void Hide();
  // Adds keys up to 3; refreshes the slots and the number; stores and flushes.
  void AddKey(int count);
  // Spends keys for an egg; false (and the slots blink) when too few are held.
  bool UseKey(int count);
  // Blinks every key slot once.
  void NeedKeyTip();
  // The video refill: keys back to 3 when the video closes.
  void AddKeyToMax();
  // Fades the run's key counter in.
  void ShowKeyCount();
  // Fades the run's key counter out.
  void HideKeyCount();
  // A key icon flies from a world position to the counter and adds one key.
  void Fly(eng::Vec3 pos);
  // Refreshes the three buttons after the buy panel hid.
  void ShowAllButton();
  // Hides the video, close and continue buttons.
  void HideAllButton();
  // Eggs not opened yet.
  int GetLeftBoxCount() const;
  // A random skin not owned yet: of the rare page, else of the common page, else none.
  Skin* RandomBestReward();
  // Slots 0 to keysCount - 1 shown at full opacity, the others hidden.
  void UpdateKeyShow();
  // Reports a key change of n (a gain when positive); _detail is not sent.
  void ThinkingSetData(int n, const std::string& _detail = "");

  const char* TypeName() const override { return "LuckyBoxManager"; }

 private:
  // After the screen closed: the dinosaur offer, or the advance to the next level.
  static void NextStep();
  // Store and flush the keys.
  void StoreKeys();
  bool showPending_ = false;  // a Show came while the game was paused
};
