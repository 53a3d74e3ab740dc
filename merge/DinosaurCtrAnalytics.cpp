// DinosaurCtr: the unit lists and the purchase summary the analytics events carry.
#include "foundation/MCoin.h"
#include "merge/DinosaurCtr.h"

std::vector<std::string> DinosaurCtr::GetNeedList(const std::vector<eng::Handle<Dinosaur>>& units) {
  std::vector<std::string> out;
  for (const auto& h : units)
    if (const Dinosaur* d = h.get()) out.push_back((d->isFireDragon ? "Range:" : "Melee:") + std::to_string(d->level));
  if (out.empty()) out.push_back("NULL");
  return out;
}

std::tuple<std::optional<std::string>, int, int> DinosaurCtr::GetThinkingNeedData() const {
  return {idMonsterStr, buyNum, allMoney - MCoin::Coin()};
}
