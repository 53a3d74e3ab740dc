// GameInvariants: what must hold of a running game whatever the player did:
// coins not below 0, keys 0 to 3, energy 0 to 5 (in memory and as stored),
// and the roster as stored equal to the units standing on the board.
#pragma once

#include <map>
#include <string>

class GameInvariants {
 public:
  // Level to count of one kind (entries of count 0 left out).
  using Table = std::map<int, int>;

  // Coins, keys and energy; one line per broken rule, empty when all hold.
  static std::string Counters();
  // The stored roster against the board's units (and the units the last
  // rebuild found no cell for); one line per difference, empty when equal.
  static std::string Roster();

  // The stored roster as text ("ground { 0:2 1:1 } flying { }"), for the log.
  static std::string StoredRoster();
  // The stored table of one kind, read the way the board writes it.
  static Table StoredKind(const std::string& listKey, const std::string& countsKey);
};
