/*
 * Copies a kind's record onto a new unit component, then links that component to the life bar
 * image and fire ball point found under the root.
 */
#include "content/DinosaurUnit.h"

#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/ui/Image.h"
#include "merge/Dinosaur.h"

namespace content {

void AddDinosaurUnit(const DinosaurKind& kind, const std::string& fireBallTemplate, eng::Node& root) {
  auto* d = root.AddComponent<Dinosaur>();
  d->level = kind.level;
  d->isFireDragon = kind.isFireDragon;
  d->photo = kind.photo;
  d->dinosaurName = kind.dinosaurName;
  d->isCollected = kind.isCollected;
  d->criticalChance = kind.criticalChance;
  d->idleHeight = kind.idleHeight;
  d->obsPos = detail::ToEng(kind.obsPos);
  d->obsScale = detail::ToEng(kind.obsScale);
  d->fireBallPrefab = fireBallTemplate;
  // A kind without a fire ball leaves the component's own default size in place.
  if (kind.fireBall.present) d->fireBallSize = kind.fireBall.size;
  // The holder, then the bar inside it, must both exist; otherwise lifeBar is left as it was.
  if (eng::Node* holder = root.Find(kLifeBarHolderName)) {
    const std::string fill = kind.lifeBar.fill.empty() ? kLifeBarName : kind.lifeBar.fill;
    if (eng::Node* bar = holder->Find(fill)) d->lifeBar = bar->GetComponent<eng::Image>();
  }
  d->fireBallPoint = root.Find(kFireBallPointName);
}

}  // namespace content
