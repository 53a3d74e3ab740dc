#include "testkit/Touch.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testkit {

void Touch::FeedNext() {
  if (ops_.empty()) return;
  const Event e = ops_.front();
  ops_.pop_front();
  eng::Input& in = world_.input();
  switch (e.op) {
    case Op::Down:
      in.FeedPointerDown(e.p);
      down_ = true;
      last_ = e.p;
      break;
    case Op::Move:
      in.FeedPointerMove(e.p);
      last_ = e.p;
      break;
    case Op::Up:
      in.FeedPointerUp(e.p);
      down_ = false;
      last_ = e.p;
      break;
    case Op::None:
      break;
  }
}

void Touch::Cancel() {
  ops_.clear();
  tail_ = last_;
  if (down_) Push(Op::Up, last_);
}

void Touch::Push(Op op, glm::vec2 p) {
  ops_.push_back({op, p});
  tail_ = p;
}

void Touch::Tap(glm::vec2 p, int restFrames) {
  Press(p);
  Release();
  Wait(restFrames);
}

void Touch::Drag(glm::vec2 from, glm::vec2 to, int frames, int restFrames) {
  Press(from);
  MoveTo(to, frames);
  Release(to);
  Wait(restFrames);
}

void Touch::Swipe(glm::vec2 from, glm::vec2 step, int frames, int holdFrames) {
  Press(from);
  MoveBy(step, frames);
  Wait(holdFrames);
  Release();
}

void Touch::Press(glm::vec2 p) { Push(Op::Down, p); }

void Touch::MoveBy(glm::vec2 step, int frames) {
  for (int k = 0; k < frames; ++k) Push(Op::Move, tail_ + step);
}

void Touch::MoveTo(glm::vec2 p, int frames) {
  const glm::vec2 from = tail_;
  for (int k = 1; k < frames; ++k)
    Push(Op::Move, from + (p - from) * (static_cast<float>(k) / static_cast<float>(frames)));
  if (frames > 0) Push(Op::Move, p);  // the last step lands on the point itself
}

void Touch::Release() { Push(Op::Up, tail_); }

void Touch::Release(glm::vec2 p) { Push(Op::Up, p); }

void Touch::Step() {
  FeedNext();
  world_.Step();
}

void Touch::Run() {
  while (busy()) Step();
}

void Touch::Wait(int frames) {
  for (int i = 0; i < frames; ++i) ops_.push_back({Op::None, {}});
}

glm::vec2 Touch::CenterOf(const eng::Node* n) {
  if (!n) return {-1.0f, -1.0f};
  auto* rt = const_cast<eng::Node*>(n)->GetComponent<eng::RectTransform>();
  if (!rt) return {-1.0f, -1.0f};
  return rt->screenRect().center();
}

bool Touch::Reachable(const eng::Node* n) const {
  if (!n || !n->activeInHierarchy()) return false;
  const glm::vec2 p = CenterOf(n);
  const auto& app = world_.app();
  if (p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(app.screenWidth) || p.y > static_cast<float>(app.screenHeight))
    return false;
  auto hits = world_.GetService<eng::EventSystem>().RaycastAll(p);
  if (hits.empty()) return false;
  // Climbs from the topmost hit, so a label or icon inside the control counts as the control.
  for (const eng::Node* h = hits.front().node.get(); h; h = h->parent())
    if (h == n) return true;
  return false;
}

bool Touch::Pressable(const eng::Button* b) const { return b && b->IsInteractable() && Reachable(b->node()); }

bool Touch::TapButton(const eng::Button* b, int restFrames) {
  if (!Pressable(b)) return false;
  Tap(CenterOf(b->node()), restFrames);
  return true;
}

}  // namespace testkit
