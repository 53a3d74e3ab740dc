#include "arena/Arena.h"

void Arena::DoTip() {
  if (eng::Node* bg = tipBg.get()) bg->SetActive(true);
}
