// NameAndCountry: the form of the first arena visit: a name field (typed, or
// filled by the dice beside it), a drop-down of flags and a confirm button.
// Confirming creates the player's arena record with 0 trophies, marks the
// first visit as done and opens the arena's merge controls. Also owns the list
// of flags, whose index is the country id of every arena record.
//
// The name is kept plain (never read as markup), at most
// arena::kMaxPlayerNameChars characters; a name of only blanks counts as none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "arena/CountryFlags.h"
#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "foundation/MonoSingleton.h"

class NameAndCountry : public MonoSingleton<NameAndCountry> {
 public:
  // Flags when the scene gives no list.
  static constexpr int kCountryCount = CountryFlags::kCount;
  // Store key of the first-visit flag: 1 once the form has been confirmed.
  static constexpr const char* FirstArenaKey = "FirstArena";
  // Seconds of the closing fade after a confirmation.
  static constexpr float kConfirmHideSeconds = 0.4f;
  // Seconds of the buy panel's slide-in once the form has closed.
  static constexpr float kBuyPanelShowSeconds = 1.0f;

  // The form's transparency and input blocking (on the form's first child; taken when it wakes).
  eng::Handle<eng::CanvasGroup> canvasGroup;
  // Runs OnConfirm (scene).
  eng::Handle<eng::Button> confirmButton;
  // One flag per option; the chosen index is the country id (scene).
  eng::Handle<eng::Dropdown> dropdown;
  // The name (scene).
  eng::Handle<eng::InputField> inputField;
  // The name last received from the field's end of editing, or stored by a confirmation.
  std::string targetCountryName;
  // The flag sprites; index = country id (scene; the order never changes once records exist).
  std::vector<std::string> allCountries;
  // True from the start of Show to the end of Hide.
  bool isOpen = false;

  // Registers, binds the confirm button and the field, takes the canvas group, fills the drop-down.
  void Awake() override;

  // Fades the form in over `timer` seconds; then blocks input behind it and runs action.
  void Show(float timer, std::function<void()> action = {});
  // Fades the form out over `timer` seconds; then lets input through and runs action.
  void Hide(float timer, std::function<void()> action = {});
  // Confirms the form: the record, the first-visit flag, then the merge controls.
  void OnConfirm();
  // The field's end of editing: keeps the text.
  void End(const std::string& text);

  // The flag sprite of a country id; the first flag for an id outside the list.
  const std::string& FlagOf(int countryIndex) const;
  // Shows the flag of a country id on an image.
  void ShowFlag(eng::Image* image, int countryIndex) const;

  const char* TypeName() const override { return "NameAndCountry"; }

 private:
  void Fade(float alpha, float timer, std::function<void()> done);
  eng::Tween fade_;
};
