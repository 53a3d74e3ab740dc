#include "rewards/Atlas.h"

#include <charconv>

#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "rewards/KindPhoto.h"
#include "rewards/ResourceManager.h"

namespace {
const eng::Vec4 kUnlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
const eng::Vec4 kLockedColor{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// Gives the shortest text that reads back as the same float, whatever the locale: 30.0 becomes
// "30", 12.5 stays "12.5". to_chars writes no terminator, so the end comes from `res.ptr`.
std::string Atlas::FloatText(float value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void Atlas::Awake() {
  if (node()->childCount() > 0) light = node()->child(0);
}

void Atlas::UpdateContent(int index) {
  if (eng::Text* t = iDText.get()) t->SetText(std::to_string(index));
  Vorn::ResourceManager* registry = Vorn::ResourceManager::Instance();
  Dinosaur* d = registry ? registry->GetDinosaurs(index) : nullptr;
  // Stored before the test, so an index without a dinosaur also drops the previous target.
  targetDinosaur = d;
  if (!d) {
    node()->SetActive(false);
    return;
  }
  // An entry hidden by an earlier index without a dinosaur becomes visible again when reused.
  if (!node()->activeSelf()) node()->SetActive(true);
  if (eng::Text* t = hpText.get()) t->SetText(FloatText(d->GetHp()));
  if (eng::Text* t = attackText.get()) t->SetText(FloatText(d->GetAttack()));
  if (eng::Graphic* g = showImg.get()) {
    if (auto* photo = dynamic_cast<KindPhoto*>(g))
      photo->SetPhoto(d->photo);
    else if (auto* img = dynamic_cast<eng::Image*>(g))
      img->SetSprite(d->photo);
  }
  isUnlocked = Vorn::ResourceManager::IsStoredUnlocked(*d);
  // The first ground dinosaur is every player's from the start.
  if (!isUnlocked && d->level == 0 && !d->isFireDragon)
    UnLocked(d);
  else
    UpdateInfo();
}

void Atlas::UpdateInfo() {
  if (eng::Graphic* g = showImg.get()) g->SetColor(isUnlocked ? kUnlockedColor : kLockedColor);
  Dinosaur* d = targetDinosaur.get();
  if (eng::Text* t = nameText.get()) t->SetText(isUnlocked && d ? d->dinosaurName : std::string(kLockedName));
  if (eng::Node* l = light.get()) l->SetActive(isUnlocked);
  if (d) d->isCollected = isUnlocked;
}

void Atlas::UnLocked(Dinosaur* din) {
  isUnlocked = true;
  // The unlock is stored under the dinosaur's own key, so it survives a restart; without a
  // dinosaur only the entry's look changes.
  if (din) eng::Prefs::SetInt(Vorn::ResourceManager::FlagKey(*din), 1);
  UpdateInfo();
}
