// NameAndCountry: the arena's name and country form. For now only what the
// arena switch and the versus screen ask of it: opening, closing, whether it
// is open, and the list of flags; the form itself comes later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"

class NameAndCountry : public MonoSingleton<NameAndCountry> {
 public:
  // The flag images; the index is the country id kept in every arena record (scene).
  std::vector<std::string> allCountries;
  // The form is open.
  bool isOpen = false;

  // Opens the form over `timer` seconds, then runs the continuation (if any).
  void Show(float timer, std::function<void()> action = nullptr) {
    (void)timer;
    isOpen = true;
    if (action) action();
  }
  // Closes the form over `timer` seconds, then runs the continuation (if any).
  void Hide(float timer, std::function<void()> action = nullptr) {
    (void)timer;
    isOpen = false;
    if (action) action();
  }

  const char* TypeName() const override { return "NameAndCountry"; }
};
