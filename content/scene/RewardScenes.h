// The reward panels of the game scene's HUD: the monster collection book and
// the skin shop with their home buttons, and the pictures they show.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content {

struct DinosaurCatalog;

// Builds the book and the shop under the HUD canvas (and the hero models the
// shop needs when the scene has none yet).
void BuildRewardPanels(eng::World& world, eng::Node* canvas);
// The collection book, its home button and the registry of its kinds.
void BuildMonsterMap(eng::World& world, eng::Node* canvas, const DinosaurCatalog* catalog);
// The skin shop's panel, pages and buttons, on the shop found on the home button.
void BuildSkinShop(eng::World& world, eng::Node* canvas);
// Registers a side-view picture of every kind under its photo name.
void RegisterKindPhotos(const DinosaurCatalog& catalog);
// Registers the icons the panels and the road name (keys, video, coin, dice...).
void RegisterIconPictures();

}  // namespace content
