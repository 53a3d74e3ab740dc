// SO_Skin: the data of one skin, shared by its shop button and by the
// prize screens that show or grant it.
#pragma once

#include <string>

class SO_Skin {
 public:
  // The skin's number; part of its ownership key.
  int id = 0;
  // Reported as the coin value of an unlock reported as bought (nothing is charged from it).
  int price = 1000;
  // Owned; set from the store when the skin's button wakes.
  bool isGet = false;
  // Appended to the coin-cost report of a coin purchase.
  std::string skinInfo;
  // The skin's picture (a picture name), shown by the shop and the prize screens.
  std::string photo;
};
