// Vorn::StringContainer: preference keys and analytics names shared by several
// parts of the game. The texts are stored data and analytics vocabulary: they
// stand exactly as written, odd spellings included.
#pragma once

namespace Vorn {

struct StringContainer {
  // ---- preference keys ----
  static constexpr const char* name = "nameplayer";                        // text: the arena player's name
  static constexpr const char* energyNumberName = "energyNumber";          // int: arena energy
  static constexpr const char* energyNumberCountDown = "energyNumberCountDown";  // deadline text of the energy countdown
  static constexpr const char* isFirstPlayer = "newplayer";                // flag: first launch recorded
  static constexpr const char* isFirstPlayerRe = "newplayerre";            // flag: the collection book's first start recorded
  static constexpr const char* IsfirstRun = "IsfirstRun";                  // int: runs started (a counter despite its name)
  static constexpr const char* StartBattle = "startBattle";                // int: battles started
  static constexpr const char* firstMerge = "firstMerge";                  // flag: a first merge happened
  static constexpr const char* Firstarena = "Firstarena";                  // int: arena matches started (not "FirstArena")
  static constexpr const char* Source = "Source";                          // text: the install source

  // ---- analytics user properties ----
  static constexpr const char* DeviceIDStr = "device_id";
  static constexpr const char* RegisterTime = "register_time";
  static constexpr const char* FirstLoginTime = "first_login_time";
  static constexpr const char* lastLoginTime = "last_login_time";

  // ---- analytics events and properties ----
  static constexpr const char* FinishRun = "finish_run";
  static constexpr const char* FinishBattle = "finish_battle";
  static constexpr const char* FinishArena = "finish_arena";
  static constexpr const char* SpecialEvent = "speical_event";
  static constexpr const char* SpecialEventId = "speical_event_id";
};

}  // namespace Vorn
