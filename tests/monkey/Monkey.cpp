#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "foundation/GameSettings.h"

namespace {

// Rounded for the trail only; the input itself is fed with the exact point.
std::string Pt(glm::vec2 p) {
  char b[48];
  std::snprintf(b, sizeof b, "(%.0f,%.0f)", p.x, p.y);
  return b;
}

// Keys a desktop player may press; the text fields and the developer panel listen for some.
constexpr std::array<const char*, 12> kKeys = {"escape", "backspace", "return", "enter", "kp_enter", "space",
                                               "c", "t", "tab", "left", "right", "a"};
// Texts a keyboard may type: plain, accented, other scripts, an emoji, markup, a long name.
constexpr std::array<const char*, 9> kTexts = {"a", "Rex", "Zoë", "恐龙", "ティラノ", "🦖", "<b>&amp;\"'",
                                               " ", "Abcdefghijklmnopqrstuvwxyz0123456789abcdefghij"};

// Names of controls that close a panel or move on: tried first when the monkey looks for the way on.
bool LooksLikeAWayOut(const std::string& name) {
  for (const char* word : {"Close", "Back", "NoThanks", "Normal", "Continue", "Retry", "Fight", "the world"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

// Both ends are included, so picks from a list use size - 1 and need a list that is not empty. The
// standard does not fix how distributions map the generator's output, so another standard library
// may play the same seed differently.
int Monkey::Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
double Monkey::Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
bool Monkey::Chance(double p) { return Real(0.0, 1.0) < p; }

// Braces evaluate left to right, so x is drawn before y on every compiler; plain function
// arguments would not promise that. Taking 1 off the size keeps the point inside the screen.
glm::vec2 Monkey::RandomPoint() {
  const glm::vec2 s = screen_.Size();
  return {static_cast<float>(Real(0.0, s.x - 1.0)), static_cast<float>(Real(0.0, s.y - 1.0))};
}

void Monkey::Note(const std::string& what) {
  trail_.Note(frame_, static_cast<int>(GameSettings::GameProcess()), what);
}

void Monkey::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The count goes up after the step, so a note made from inside the step function carries the
    // number of the frame being run.
    step_();
    ++frame_;
  }
}

void Monkey::Feed() {
  while (finger_.busy()) {
    finger_.FeedNext();
    Frames(1);
  }
}

void Monkey::Act() {
  triedOn_.clear();
  const int roll = Int(0, 99);
  if (roll < 34) TapControl();
  else if (roll < 48) TapRandomPoint();
  else if (roll < 60) BoardDrag();
  else if (roll < 70) RoadSwipe();
  else if (roll < 77) Keys();
  else if (roll < 80) LongPress();
  else if (roll < 82) DoubleTap();
  else if (roll < 84) SameFrameTap();
  else if (roll < 87) Spam();
  else if (roll < 90) RandomDrag();
  else Rest(1.0, 8.0);
  Rest(0.0, 1.2);
}

void Monkey::ActPurposefully() {
  const int roll = Int(0, 9);
  if (roll < 7) TapUntriedControl();
  else if (roll < 9) MergeDrag();
  else Rest(1.0, 4.0);
  // Long enough for a panel's close and the home screen's half second before it takes a start tap.
  Rest(1.0, 2.0);
}

void Monkey::TapControl() {
  const std::vector<ScreenReader::Spot> spots = screen_.Controls();
  if (spots.empty()) {
    TapRandomPoint();
    return;
  }
  // The reference points into the local list, so it stays valid while the tap's frames change the
  // screen.
  const ScreenReader::Spot& s = spots[static_cast<size_t>(Int(0, static_cast<int>(spots.size()) - 1))];
  tapped_.insert(s.name);
  TapAt(s.point, "tap " + s.name);
}

void Monkey::TapUntriedControl() {
  std::vector<ScreenReader::Spot> spots = screen_.Controls();
  // The game world counts as one more control: a tap outside the UI (the start tap, say).
  glm::vec2 free;
  const bool world = FindFreePoint(&free);
  if (world) spots.push_back({free, "the world"});
  if (spots.empty()) {
    TapRandomPoint();
    return;
  }
  // Each screen (a set of controls) keeps what was tried on it since the search began, so a
  // panel opened and closed again does not make its controls new; a screen not seen before
  // is looked at afresh, as a person would.
  std::string screen;
  for (const ScreenReader::Spot& s : spots)
    if (s.name != "the world") screen += s.name + "|";
  std::set<std::string>& tried = triedOn_[screen];
  std::vector<ScreenReader::Spot> untried, ways;
  for (const ScreenReader::Spot& s : spots)
    if (!tried.count(s.name)) {
      untried.push_back(s);
      if (LooksLikeAWayOut(s.name)) ways.push_back(s);
    }
  if (untried.empty()) {
    tried.clear();
    untried = spots;
  }
  // A player looking for the way on tries what leaves the screen first: a close or
  // back button, a "no thanks", or the game world behind the panels.
  if (!ways.empty() && Chance(0.6)) untried = ways;
  const ScreenReader::Spot& s = untried[static_cast<size_t>(Int(0, static_cast<int>(untried.size()) - 1))];
  tried.insert(s.name);
  if (s.name != "the world") tapped_.insert(s.name);
  TapAt(s.point, "tap " + s.name);
}

bool Monkey::FindFreePoint(glm::vec2* out) {
  // The limit keeps a fully covered screen from looping forever. With three quarters covered, all
  // 20 draws miss only about 0.3% of the time.
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 p = RandomPoint();
    if (screen_.IsFree(p)) {
      *out = p;
      return true;
    }
  }
  return false;
}

void Monkey::TapRandomPoint() { TapAt(RandomPoint(), "tap"); }

void Monkey::TapAt(glm::vec2 p, const std::string& what) {
  Note(what + " " + Pt(p));
  finger_.Press(p);
  finger_.Wait(Int(1, 6) - 1);
  finger_.Release();
  Feed();
}

void Monkey::SameFrameTap() {
  const glm::vec2 p = RandomPoint();
  Note("down and up in one frame " + Pt(p));
  finger_.Press(p);
  finger_.Release();
  finger_.FeedNext();
  finger_.FeedNext();
  Frames(1);
}

void Monkey::DoubleTap() {
  const std::vector<ScreenReader::Spot> spots = screen_.Controls();
  const glm::vec2 p = spots.empty() ? RandomPoint() : spots[static_cast<size_t>(Int(0, static_cast<int>(spots.size()) - 1))].point;
  Note("double tap " + Pt(p));
  for (int i = 0; i < 2; ++i) finger_.Tap(p, 0);
  Feed();
}

void Monkey::Spam() {
  const std::vector<ScreenReader::Spot> spots = screen_.Controls();
  if (spots.empty()) {
    DoubleTap();
    return;
  }
  const ScreenReader::Spot& s = spots[static_cast<size_t>(Int(0, static_cast<int>(spots.size()) - 1))];
  const int taps = Int(3, 8);
  const int gap = Int(0, 3);
  Note("tap " + s.name + " " + std::to_string(taps) + " times, " + std::to_string(gap) + " frames apart " + Pt(s.point));
  tapped_.insert(s.name);
  for (int i = 0; i < taps; ++i) finger_.Tap(s.point, gap);
  Feed();
}

void Monkey::LongPress() {
  const glm::vec2 p = RandomPoint();
  const int frames = Int(30, 240);
  Note("hold " + std::to_string(frames) + " frames " + Pt(p));
  finger_.Press(p);
  finger_.Wait(frames - 1);
  finger_.Release();
  Feed();
}

void Monkey::Slide(glm::vec2 a, glm::vec2 b, int frames) {
  finger_.Press(a);
  finger_.MoveTo(b, frames);
  if (Chance(0.3)) finger_.Wait(Int(1, 30));  // the finger rests before it lets go
  finger_.Release(b);
  Feed();
}

void Monkey::MergeDrag() {
  const auto pairs = screen_.EqualPairs();
  if (pairs.empty()) {
    BoardDrag();
    return;
  }
  const auto& [a, b] = pairs[static_cast<size_t>(Int(0, static_cast<int>(pairs.size()) - 1))];
  Note("drag " + a.name + " " + Pt(a.point) + " onto its equal on " + b.name + " " + Pt(b.point));
  Slide(a.point, b.point, Int(10, 30));
}

void Monkey::BoardDrag() {
  const std::vector<ScreenReader::Spot> units = screen_.Cells(true);
  if (units.empty()) {
    RandomDrag();
    return;
  }
  const ScreenReader::Spot& from = units[static_cast<size_t>(Int(0, static_cast<int>(units.size()) - 1))];
  glm::vec2 to;
  std::string onto;
  // 0 to 5 aims at a cell, 6 and 7 at the trash can, 8 and 9 anywhere. If no trash can is found, 6
  // and 7 fall through to a random point as well.
  const int roll = Int(0, 9);
  glm::vec2 can;
  if (roll < 6) {
    const std::vector<ScreenReader::Spot> cells = screen_.Cells(false);
    const ScreenReader::Spot& c = cells[static_cast<size_t>(Int(0, static_cast<int>(cells.size()) - 1))];
    to = c.point;
    onto = c.name;
  } else if (roll < 8 && screen_.TrashCan(&can)) {
    to = can;
    onto = "the trash can";
  } else {
    to = RandomPoint();
    onto = "anywhere";
  }
  const int frames = Int(2, 40);
  Note("drag " + from.name + " " + Pt(from.point) + " to " + onto + " " + Pt(to) + " in " + std::to_string(frames) +
       " frames");
  Slide(from.point, to, frames);
}

void Monkey::RoadSwipe() {
  const glm::vec2 s = screen_.Size();
  const glm::vec2 a{static_cast<float>(Real(0.1, 0.9) * s.x), static_cast<float>(Real(0.2, 0.7) * s.y)};
  // The end may lie up to 40 above or below the start. On a screen 960 high the start is between
  // 192 and 672, so the end stays between 152 and 712.
  const glm::vec2 b{static_cast<float>(Real(0.0, 1.0) * s.x), a.y + static_cast<float>(Real(-40.0, 40.0))};
  const int frames = Int(5, 90);
  Note("swipe " + Pt(a) + " to " + Pt(b) + " in " + std::to_string(frames) + " frames");
  Slide(a, b, frames);
}

void Monkey::RandomDrag() {
  const glm::vec2 a = RandomPoint(), b = RandomPoint();
  const int frames = Int(2, 60);
  Note("drag " + Pt(a) + " to " + Pt(b) + " in " + std::to_string(frames) + " frames");
  Slide(a, b, frames);
}

void Monkey::Keys() {
  if (Chance(0.4)) {
    const char* text = kTexts[static_cast<size_t>(Int(0, static_cast<int>(kTexts.size()) - 1))];
    Note(std::string("type \"") + text + "\"");
    world_.input().FeedText(text);
    Frames(1);
    return;
  }
  const std::string key = kKeys[static_cast<size_t>(Int(0, static_cast<int>(kKeys.size()) - 1))];
  const int held = Int(1, 20);
  Note("key " + key + " held " + std::to_string(held) + " frames");
  // The key is released before the action ends, so it is not still held when the next one begins.
  world_.input().FeedKeyDown(key);
  Frames(held);
  world_.input().FeedKeyUp(key);
  Frames(1);
}

void Monkey::Rest(double minSeconds, double maxSeconds) {
  // Seconds become frames at 60 a second, cut to a whole number: 0.01 s gives 0 frames and returns
  // at once.
  const int frames = static_cast<int>(Real(minSeconds, maxSeconds) * 60.0);
  if (frames <= 0) return;
  // Rests under a second go unnoted, so the short pauses between actions do not push real inputs
  // out of the limited trail.
  if (frames >= 60) Note("rest " + std::to_string(frames) + " frames");
  Frames(frames);
}
