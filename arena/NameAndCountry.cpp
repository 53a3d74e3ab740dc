#include "arena/NameAndCountry.h"

#include "arena/Arena.h"
#include "arena/PlayerName.h"
#include "arena/ScoreManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Prefs.h"
#include "foundation/StringContainer.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"

void NameAndCountry::Awake() {
  MonoSingleton<NameAndCountry>::Awake();
  if (eng::Button* b = confirmButton.get()) b->onClick.Subscribe([this] { OnConfirm(); });
  if (eng::InputField* f = inputField.get()) {
    // A positive limit set in the scene is kept.
    if (f->characterLimit <= 0) f->characterLimit = arena::kMaxPlayerNameChars;
    f->onEndEdit.Subscribe([this](const std::string& t) { End(t); });
  }
  if (eng::Node* first = node()->childCount() > 0 ? node()->child(0) : nullptr)
    canvasGroup = first->GetComponent<eng::CanvasGroup>();
  // Must come before the drop-down is filled, since the options are built from this list and their
  // positions become country ids.
  if (allCountries.empty())
    for (int i = 0; i < kCountryCount; ++i) allCountries.push_back(CountryFlags::SpriteName(i));
  if (eng::Dropdown* d = dropdown.get()) {
    std::vector<eng::Dropdown::OptionData> options;
    for (const std::string& flag : allCountries) options.push_back({"", flag});
    d->AddOptions(options);
    d->onValueChanged.Subscribe([this](int v) {
      if (eng::Dropdown* dd = dropdown.get()) CountryFlags::Paint(dd->captionImage.get(), FlagOf(v));
    });
    // Paints the starting choice, which has no value change to trigger the subscription above.
    CountryFlags::Paint(d->captionImage.get(), FlagOf(d->value()));
  }
}

void NameAndCountry::Fade(float alpha, float timer, std::function<void()> done) {
  eng::CanvasGroup* g = canvasGroup.get();
  fade_.Kill();
  if (!g) {
    // With no group to fade, the follow-up runs at once, so Show and Hide still finish their work.
    if (done) done();
    return;
  }
  eng::Handle<eng::CanvasGroup> h = canvasGroup;
  fade_ = eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; },
                         [h](float a) {
                           if (h) h->alpha = a;
                         },
                         alpha, timer)
              .SetTarget(g)
              .OnComplete(std::move(done));
}

void NameAndCountry::Show(float timer, std::function<void()> action) {
  // Set before the fade, while Hide clears it after its own, so a half-faded form counts as open
  // in both directions.
  isOpen = true;
  Fade(1.0f, timer, [this, action = std::move(action)] {
    if (eng::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = true;
    if (action) action();
  });
}

void NameAndCountry::Hide(float timer, std::function<void()> action) {
  Fade(0.0f, timer, [this, action = std::move(action)] {
    isOpen = false;
    if (eng::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = false;
    if (action) action();
  });
}

void NameAndCountry::End(const std::string& text) { targetCountryName = text; }

void NameAndCountry::OnConfirm() {
  eng::InputField* field = inputField.get();
  // Read from the field itself rather than from targetCountryName, so a name filled in by the dice
  // counts without an end of editing.
  const std::string text = field ? arena::CleanPlayerName(field->text()) : std::string();
  if (text.empty()) return;  // no name (or only blanks): the form stays open
  if (text != targetCountryName) targetCountryName = text;
  // The wheel shows the stored name, typed or rolled alike.
  eng::Prefs::SetString(Vorn::StringContainer::name, targetCountryName);
  const int country = dropdown ? dropdown->value() : 0;
  if (ScoreManager* scores = ScoreManager::Instance()) scores->SetPlayerData(targetCountryName, country, 0);
  else eng::Log::Error("arena: no ScoreManager in the scene; the player's record is not made");
  if (eng::Prefs::GetInt(FirstArenaKey, 0) == 0) {
    eng::Prefs::SetInt(FirstArenaKey, 1);
    // At once: shown again after a kill, the form would zero the trophies and add a second row.
    eng::Prefs::Save();
  }
  // Runs after the fade; each object is looked up at that moment and skipped when absent.
  Hide(kConfirmHideSeconds, [] {
    if (Arena* a = Arena::Instance())
      if (eng::Button* b = a->startMatchingButton.get()) b->node()->SetActive(true);
    if (DinosaurCtr::isInstanceAlive()) DinosaurCtr::instance()->startSelect = true;
    if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBuyPanelShowSeconds);
  });
}

const std::string& NameAndCountry::FlagOf(int countryIndex) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  if (allCountries.empty()) return kNone;
  // With 10 flags, ids -1 and 10 both give the first flag.
  if (countryIndex < 0 || countryIndex >= static_cast<int>(allCountries.size())) return allCountries.front();
  return allCountries[static_cast<size_t>(countryIndex)];
}

void NameAndCountry::ShowFlag(eng::Image* image, int countryIndex) const {
  CountryFlags::Paint(image, FlagOf(countryIndex));
}
