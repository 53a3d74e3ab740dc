// Checks the content data folder (content/data) for the faults that would break
// the Parts that consume it. Returns every problem found, each with its file
// and a line or JSON pointer; an empty list means the data is consistent.
//
// What is checked:
// - levels/BLevel1..53.json: format, name and index; road smooth (no turn above
//   runner.json maxSegmentTurnDegrees between consecutive control-point
//   segments, no degenerate segment); lane half-width equals the scene value;
//   runner objects within the lane and between the start margin and the end
//   trigger; exactly one end trigger, before the road's end; one plate row
//   beyond it; no intact cage within bullet reach (plus the 0.5 s mount swap)
//   of the end trigger; no turn trigger within 2.4 s of running before it; turn
//   triggers at every bend with the right `left`; a passable gap at every
//   obstacle row; cage levels with a mount and a "Dinosaur" template; gate
//   labels matching their BuffType; board cells (>= 2, distinct, "GridTip" on
//   cells 0 and 1 of level index 0), "Enemy" holder, grid-line picture; the
//   road's end next to the board; LevelID with a non-empty line-up; level
//   index 0 frees exactly two ground dinosaurs of the same level.
// - Xml/LevelInfo.xml: parses; every root child is a level element (comments
//   would shift the index); rows "row1".."row3" of at most 5 integer entries,
//   at most 15 per level, levels in -1..MaxDinosaurLevel.
// - Xml/LocalizeExcel.xml + textkeys.txt: root "Root", unique keys, a row for
//   every TextKey member and for each row the game reads by name (the save
//   notice), no unknown key, all ten columns non-empty, Hd = En.
// - dinosaurs.json: maxima (buy caps + 1, "FlyDinosaur"0..9, 35 book kinds,
//   MaxDinosaurLevel >= MaxFlyDinosaurLevel - 1), one kind per level and kind,
//   animator states, clips and hit events, dragons' fireballs, looks that grow
//   with the level, mounts numbered from 0, book order.
// - fonts.json (ten columns in order, files present) and skyboxes.json (>= 4).
#pragma once

#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace content {

// Validates the content folder `dir` (see ContentDir()).
std::vector<ContentProblem> ValidateContent(const std::string& dir);

// The parts, for tools and tests. Each appends to `out`.
void ValidateDinosaurs(const std::string& dir, std::vector<ContentProblem>& out);
void ValidateLineUpTable(const std::string& dir, int maxDinosaurLevel, int levelCount, std::vector<ContentProblem>& out);
void ValidateLocalization(const std::string& dir, std::vector<ContentProblem>& out);
void ValidateLevels(const std::string& dir, std::vector<ContentProblem>& out);
void ValidateFontsAndSkyboxes(const std::string& dir, std::vector<ContentProblem>& out);

// The TextKey member names of content/data/textkeys.txt, in order.
std::vector<std::string> LoadTextKeyNames(const std::string& dir, std::vector<ContentProblem>* problems);

}  // namespace content
