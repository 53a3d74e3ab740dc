// SO_Skin: the data of one skin. Placeholder with only the fields the lucky
// boxes and the wheel read.
#pragma once

#include <string>

struct SO_Skin {
  int id = 0;             // the skin's number; part of its storage key
  int price = 1000;       // coins, reported as the value of an unlock reported as bought
  bool isGet = false;     // owned
  std::string skinInfo;   // appended to the coin-cost report of a purchase
  std::string photo;      // sprite shown by the lucky boxes and the wheel
};
