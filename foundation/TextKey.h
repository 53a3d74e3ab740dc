// TextKey: the keys of the fixed interface texts that text controls name in
// the scenes. Each member's name is a "Key" of the localisation table; the
// member order is the order scene data counts them in.
#pragma once

#include <string_view>

// Every member, in order.
#define DINO_TEXT_KEYS(X) \
  X(Lv1_1) X(Lv1_2) X(Lv2_1) X(Lv2_2) X(Lv3_1) X(Lv3_2) X(Lv4_1) X(Lv4_2) X(Lv5_1) X(Lv5_2) \
  X(Lv6_1) X(Lv6_2) X(Lv7_1) X(Lv7_2) X(Lv8_1) X(Lv8_2) X(Lv9_1) X(Lv9_2) X(Lv10_1) X(Lv10_2) \
  X(Lv11_1) X(Lv11_2) X(Lv12_1) X(Lv12_2) X(Lv13_1) X(Lv13_2) X(Lv14_1) X(Lv14_2) X(Lv15_1) \
  X(Lv15_2) X(Lv16_1) X(Lv16_2) X(Lv17_1) X(Lv17_2) X(Lv18_1) X(Lv18_2) X(Lv19_1) X(Lv19_2) \
  X(Lv20_1) X(Lv20_2) X(Lv21_1) X(Lv21_2) X(Lv22_1) X(Lv22_2) X(Lv23_1) X(Lv23_2) X(Lv24_1) \
  X(Lv24_2) X(Lv25_1) X(Lv25_2) X(Lv26_1) X(Lv26_2) X(Lv27_1) X(Lv27_2) X(Lv28_1) X(Lv28_2) \
  X(Lv29_1) X(Lv29_2) X(Lv30_1) X(Lv30_2) X(Lv31_1) X(Lv31_2) X(Lv32_1) X(Lv32_2) X(Lv33_1) \
  X(Lv33_2) X(Lv34_1) X(Lv34_2) X(Lv35_1) X(Lv35_2) X(Lv35_3) X(Lv36_1) X(Lv36_2) X(Lv37_1) \
  X(Lv37_2) X(Lv38_1) X(Lv38_2) X(Lv39_1) X(Lv39_2) X(Lv40_1) X(Lv40_2) X(Lv41_1) X(Lv41_2) \
  X(Lv42_1) X(Lv42_2) X(Lv43_1) X(Lv43_2) X(Lv44_1) X(Lv44_2) X(Lv45_1) X(Lv45_2) X(Lv46_1) \
  X(Lv46_2) X(Lv47_1) X(Lv47_2) X(Lv48_1) X(Lv48_2) X(Lv48_3) X(Lv49_1) X(Lv49_2) X(Lv50_1) \
  X(Lv50_2) X(Lv50_3) X(Lv51_1) X(Lv51_2) X(Lv51_3) X(Lv52_1) X(Lv52_2) X(Lv53_1) X(Lv53_2) \
  X(Lv54_1) X(Lv54_2) X(Lv55_1) X(Lv55_2) X(Lv56_1) X(Lv56_2) X(Lv57_1) X(Lv57_2) X(Lv58_1) \
  X(Lv58_2) X(Lv59_1) X(Lv59_2) X(Lv60_1) X(Lv60_2) X(Lv61_1) X(Lv61_2) X(Lv62_1) X(Lv62_2) \
  X(Lv63_1) X(Lv63_2) X(Lv64_1) X(Lv64_2) X(Lv65_1) X(Lv65_2) X(Lv65_3) X(Lv66_1) X(Lv66_2) \
  X(Lv67_1) X(Lv67_2) X(Lv68_1) X(Lv68_2) X(Lv69_1) X(Lv69_2) X(Lv69_3) X(Lv70_1) X(Lv70_2) \
  X(Lv70_3) X(Lv71_1) X(Lv71_2) X(Lv72_1) X(Lv72_2) X(Lv73_1) X(Lv73_2) X(Lv74_1) X(Lv74_2) \
  X(Lv75_1) X(Lv75_2) X(Lv75_3) X(Lv76_1) X(Lv76_2) X(Lv77_1) X(Lv77_2) X(Lv78_1) X(Lv78_2) \
  X(Lv79_1) X(Lv79_2) X(Lv80_1) X(Lv80_2) X(Lv81_1) X(Lv81_2) X(Lv82_1) X(Lv82_2) X(Lv83_1) \
  X(Lv83_2) X(Lv84_1) X(Lv84_2) X(Lv85_1) X(Lv85_2) X(Lv86_1) X(Lv86_2) X(Lv87_1) X(Lv87_2) \
  X(Lv88_1) X(Lv88_2) X(Lv89_1) X(Lv89_2) X(Lv89_3) X(Lv90_1) X(Lv90_2) X(Lv91_1) X(Lv91_2) \
  X(Lv92_1) X(Lv92_2) X(Lv93_1) X(Lv93_2) X(Lv94_1) X(Lv94_2) X(Lv95_1) X(Lv95_2) X(Lv96_1) \
  X(Lv96_2) X(Lv97_1) X(Lv97_2) X(Lv98_1) X(Lv98_2) X(Lv99_1) X(Lv99_2) X(Lv100_1) X(Lv100_2) \
  X(SelectPanel1_1) X(SelectPanel2_1) X(SelectPanel3_1) X(SelectPanel4_1) X(SelectPanel5_1) \
  X(SelectPanel6_1) X(ShopPanel1_1) X(ShopPanel1_2) X(ShopPanel2_1) X(ShopPanel2_2) X(ShopPanel3_1) \
  X(ShopPanel3_2) X(ShopPanel4_1) X(ShopPanel4_2) X(ShopPanel5_1) X(ShopPanel6_1) X(ShopPanel7_1) \
  X(ShopPanel8_1) X(ShopPanel8_2) X(ShopPanel9_1) X(ShopPanel9_2) X(ShopPanel10_1) X(ShopPanel10_2) \
  X(ShopPanel11_1) X(ShopPanel12_1) X(ShopPanel13_1) X(GamePanel1_1) X(GamePanel2_1) \
  X(GamePanel3_1) X(GamePanel4_1) X(GamePanel5_1) X(GamePanel6_1) X(GamePanel7_1) X(GamePanel8_1) \
  X(WinPanel1_1) X(WinPanel2_1) X(GamePanel9_1) X(Evaluation1_1) X(Evaluation1_2) X(Evaluation1_3) \
  X(Evaluation2_1) X(Ad1_1) X(Inter1_1) X(Inter2_1) X(Lv201_1) X(Lv201_2) X(Lv202_1) X(Lv202_2) \
  X(Lv203_1) X(Lv203_2) X(Lv204_1) X(Lv204_2) X(Lv205_1) X(Lv205_2) X(reward_1) X(reward_2) \
  X(props_1) X(props_2) X(props_3) X(Scenes_1) X(Scenes_2) X(FailPanel_1) X(FailPanel_2) \
  X(FailPanel_3) X(Turntable_1) X(Turntable_2) X(Turntable_3) X(Turntable1_1) X(Turntable1_2) \
  X(Turntable1_3) X(Lv300_1) X(Lv300_2) X(Lv301_1) X(Lv301_2) X(Lv302_1) X(Lv302_2) X(Lv303_1) \
  X(Lv303_2) X(Lv304_1) X(Lv304_2) X(Lv305_1) X(Lv305_2) X(Lv306_1) X(Lv306_2) X(Lv307_1) \
  X(Lv307_2) X(Lv308_1) X(Lv308_2) X(Lv309_1) X(Lv309_2) X(Lv310_1) X(Lv310_2) \
  X(Level) X(BookButton_1) X(VideoCaption_1) X(VideoCollectMore) X(VideoRevive) X(ArenaVictory) X(ArenaDefeat) X(YouFell) \
  X(ReviveVideo) X(Settings_1) X(SoundOn_1) X(SoundOff_1) X(VibrationOn_1) X(VibrationOff_1) X(MonsterBook_1) \
  X(DualShot_1) X(Back_1) X(Confirm_1) X(Roll_1) X(TypeName_1) X(NameAndFlag_1) X(WorldRanking_1) X(Ranking_1) \
  X(Match_1) X(Great_1) X(OneMore_1) X(OneMoreVideo_1) X(Watch_1) X(TwoVideos_1) X(StrongerDragon_1) X(MergeTip_1) \
  X(Fight_1)

// Values are implicit and follow the list from 0, so Lv1_1 is 0, Lv1_2 is 1 and Lv2_1 is 2. The
// number at the end of a name can't be used to compute a value: levels 1 to 34 have two keys each,
// but Lv35 has three, so Lv35_1 is 68, Lv35_3 is 70 and Lv36_1 is 71. Because scene data counts
// members by this order, inserting, removing or moving one in the middle makes stored numbers
// point at other texts. Add new keys at the end of the list, after Lv310_2, which is 300.
enum class TextKey {
// Turns each list entry into a bare enumerator followed by a comma; the comma left after the last
// one is legal in an enum. The macro is undefined again right after use, so it does not leak into
// the sources that include this header.
#define DINO_TEXT_KEY_MEMBER(name) name,
  // Expanding the shared list here, and again for the name table behind ToString, keeps values and
  // names aligned without a second list to maintain. A new key therefore needs one X entry plus a
  // raised kTextKeyCount, which is written by hand and checked at compile time. That check
  // compares only the number of entries, so it cannot notice a changed order.
  DINO_TEXT_KEYS(DINO_TEXT_KEY_MEMBER)
#undef DINO_TEXT_KEY_MEMBER
};

// How many members TextKey has.
inline constexpr int kTextKeyCount = 333;

// The member's name, which is its key in the localisation table ("" for a value outside the enumeration).
std::string_view ToString(TextKey key);
