#include "engine/motion/TweenShortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::tween {

namespace {

using detail::TweenValue;


// ---------------------------------------------------------------- values

float Length(float v) { return std::abs(v); }
float Length(int v) { return static_cast<float>(std::abs(v)); }
template <glm::length_t N>
float Length(const glm::vec<N, float>& v) {
  return glm::length(v);
}

// A value of T from a start to an end; the end is written exactly.
template <class T>
struct ValueOf final : TweenValue {
  std::function<T()> get;
  std::function<void(T)> set;
  T given{};
  T start{}, end{}, change{};

  void Begin(bool relative) override {
    start = get();
    end = relative ? start + given : given;
    change = end - start;
  }
  void MakeFrom(bool relative) override {
    end = get();
    start = relative ? end + given : given;
    change = end - start;
    set(start);
  }
  void Apply(float, float e, int shift) override {
    if (shift == 0 && e == 1.0f) return set(end);
    if (shift == 0 && e == 0.0f) return set(start);
    const float f = e + static_cast<float>(shift);
    if constexpr (std::is_same_v<T, int>)
      set(static_cast<int>(std::lround(static_cast<float>(start) + static_cast<float>(change) * f)));
    else
      set(start + change * f);
  }
  float Distance() const override { return Length(change); }
};

// A rotation, the shortest way.
struct QuatValue final : TweenValue {
  std::function<Quat()> get;
  std::function<void(Quat)> set;
  Quat given{1, 0, 0, 0}, start{1, 0, 0, 0}, end{1, 0, 0, 0};

  void Begin(bool relative) override {
    start = get();
    end = relative ? start * given : given;
  }
  void MakeFrom(bool relative) override {
    end = get();
    start = relative ? end * given : given;
    set(start);
  }
  void Apply(float, float e, int) override {
    if (e == 1.0f) return set(end);
    if (e == 0.0f) return set(start);
    set(glm::slerp(start, end, e));
  }
  float Distance() const override {
    const float d = std::min(std::abs(glm::dot(start, end)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
  }
};

// Euler angles in degrees, each axis the shortest way or by the whole difference.
struct EulerValue final : TweenValue {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 given{0.0f};
  RotateMode mode = RotateMode::Fast;
  Vec3 start{0.0f}, end{0.0f}, change{0.0f};

  static float Shortest(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
  }
  void Finish(bool relative) {
    change = end - start;
    if (!relative && mode == RotateMode::Fast)
      for (int i = 0; i < 3; ++i) change[i] = Shortest(change[i]);
    end = start + change;
  }
  void Begin(bool relative) override {
    start = get();
    end = relative ? start + given : given;
    Finish(relative);
  }
  void MakeFrom(bool relative) override {
    end = get();
    start = relative ? end + given : given;
    Finish(relative);
    set(start);
  }
  void Apply(float, float e, int shift) override {
    if (shift == 0 && e == 1.0f) return set(end);
    set(start + change * (e + static_cast<float>(shift)));
  }
  float Distance() const override {
    return std::max({std::abs(change.x), std::abs(change.y), std::abs(change.z)});
  }
};

// The alpha of a colour whose other channels are read afresh each frame.
struct FadeValue final : TweenValue {
  std::function<Vec4()> get;
  std::function<void(Vec4)> set;
  float given = 0.0f, start = 0.0f, end = 0.0f;

  void Begin(bool relative) override {
    start = get().a;
    end = relative ? start + given : given;
  }
  void MakeFrom(bool relative) override {
    end = get().a;
    start = relative ? end + given : given;
    Apply(0.0f, 0.0f, 0);
  }
  void Apply(float, float e, int shift) override {
    Vec4 c = get();
    const float change = end - start;
    c.a = (shift == 0 && e == 1.0f) ? end : start + change * (e + static_cast<float>(shift));
    set(c);
  }
  float Distance() const override { return std::abs(end - start); }
};

// Values whose From form means nothing start as usual and say so.
struct NoFrom : TweenValue {
  void MakeFrom(bool relative) override {
    Log::Warning("From has no meaning for look-at, punch, shake, jump and path tweens; it starts as usual");
    Begin(relative);
  }
};

Quat LookRotation(const Vec3& dir, const Vec3& worldUp) {
  // The same frame as Node::LookAt: forward +Z, right = up x forward.
  const Vec3 f = glm::normalize(dir);
  Vec3 upHint = worldUp;
  if (std::abs(glm::dot(f, glm::normalize(upHint))) > 0.9999f) upHint = Vec3(0, 0, 1);
  const Vec3 r = glm::normalize(glm::cross(upHint, f));
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

struct LookValue final : NoFrom {
  Node* node = nullptr;  // guarded: the tween ends before the object goes
  Vec3 point{0.0f}, up{0.0f, 1.0f, 0.0f};
  Quat start{1, 0, 0, 0}, end{1, 0, 0, 0};

  void Begin(bool) override {
    start = end = node->rotation();
    const Vec3 dir = point - node->position();
    if (glm::length(dir) >= 1e-6f) end = LookRotation(dir, up);
  }
  void Apply(float, float e, int) override { node->SetRotation(e == 1.0f ? end : glm::slerp(start, end, e)); }
  float Distance() const override {
    const float d = std::min(std::abs(glm::dot(start, end)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
  }
};

int Swings(int vibrato, float duration) {
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Swings out along `punch` and back, dying away to the start value.
struct PunchValue final : NoFrom {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 punch{0.0f};
  int swings = 2;  // half-waves over the run
  float elasticity = 1.0f;
  Vec3 start{0.0f};

  void Begin(bool) override { start = get(); }
  void Apply(float t, float, int) override {
    if (t >= 1.0f) return set(start);
    float s = std::sin(t * static_cast<float>(swings) * kPi);
    if (s < 0.0f) s *= elasticity;
    set(start + punch * (s * (1.0f - t)));
  }
  float Distance() const override { return glm::length(punch); }
};

// Jumps between random offsets, then back to the start value.
struct ShakeValue final : NoFrom {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 strength{1.0f};
  int shakes = 2;
  float randomness = 90.0f;  // degrees
  bool fadeOut = true;
  Rng* rng = nullptr;
  Vec3 start{0.0f};
  std::vector<Vec3> offsets;  // shakes + 1 points, first and last zero

  Vec3 RandomDirection() {
    for (;;) {
      Vec3 v(rng->Range(-1.0f, 1.0f), rng->Range(-1.0f, 1.0f), rng->Range(-1.0f, 1.0f));
      const float l = glm::length(v);
      if (l > 0.1f && l <= 1.0f) return v / l;
    }
  }
  void Begin(bool) override {
    start = get();
    offsets.assign(static_cast<size_t>(shakes) + 1, Vec3(0.0f));
    Vec3 dir = RandomDirection();
    for (int k = 1; k < shakes; ++k) {
      const float amp = fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(shakes) : 1.0f;
      offsets[static_cast<size_t>(k)] = strength * dir * amp;
      // The next direction: back the other way, turned by up to `randomness`.
      Vec3 axis = glm::cross(dir, RandomDirection());
      if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, Vec3(0.3f, 1.0f, 0.2f));
      const float angle = glm::radians(rng->Range(-randomness, randomness));
      dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -dir);
    }
  }
  void Apply(float t, float, int) override {
    if (t >= 1.0f) return set(start);
    const float f = t * static_cast<float>(shakes);
    const int i = std::min(static_cast<int>(f), shakes - 1);
    const float frac = f - static_cast<float>(i);
    const Vec3 a = offsets[static_cast<size_t>(i)], b = offsets[static_cast<size_t>(i) + 1];
    set(start + a + (b - a) * frac);
  }
  float Distance() const override { return glm::length(strength); }
};

struct JumpValue final : NoFrom {
  Node* node = nullptr;  // guarded
  Vec3 given{0.0f};
  float power = 1.0f;  // world units
  int jumps = 1;
  Vec3 start{0.0f}, end{0.0f};

  void Begin(bool relative) override {
    start = node->position();
    end = relative ? start + given : given;
  }
  void Apply(float t, float e, int) override {
    if (t >= 1.0f && e == 1.0f) return node->SetPosition(end);
    Vec3 p = start + (end - start) * e;
    const float f = t * static_cast<float>(jumps);
    const float frac = f - std::floor(f);
    p.y += power * 4.0f * frac * (1.0f - frac);
    node->SetPosition(p);
  }
  float Distance() const override { return glm::length(end - start); }
};

struct PathValue final : NoFrom {
  Node* node = nullptr;  // guarded
  std::vector<Vec3> points;
  PathType type = PathType::Linear;
  std::vector<Vec3> line;   // the polyline walked, from the start position
  std::vector<float> upTo;  // world units along the line at each point

  static Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
  }
  void Begin(bool relative) override {
    const Vec3 from = node->position();
    std::vector<Vec3> pts{from};
    for (const Vec3& p : points) pts.push_back(relative ? from + p : p);
    line.clear();
    if (type == PathType::Linear || pts.size() < 3) {
      line = pts;
    } else {
      constexpr int kSteps = 10;  // samples per curve piece
      line.push_back(pts[0]);
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3& p0 = pts[i == 0 ? 0 : i - 1];
        const Vec3& p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int s = 1; s <= kSteps; ++s)
          line.push_back(s == kSteps
                             ? pts[i + 1]
                             : CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(s) / kSteps));
      }
    }
    upTo.assign(line.size(), 0.0f);
    for (size_t i = 1; i < line.size(); ++i) upTo[i] = upTo[i - 1] + glm::length(line[i] - line[i - 1]);
  }
  void Apply(float, float e, int) override {
    if (line.empty()) return;
    const float total = upTo.back();
    if (e >= 1.0f || total <= 0.0f) return node->SetPosition(e >= 1.0f ? line.back() : line.front());
    const float d = std::max(e, 0.0f) * total;
    const size_t i = static_cast<size_t>(std::upper_bound(upTo.begin(), upTo.end(), d) - upTo.begin());
    const size_t b = std::min(std::max<size_t>(i, 1), line.size() - 1);
    const float piece = upTo[b] - upTo[b - 1];
    const float f = piece > 0.0f ? (d - upTo[b - 1]) / piece : 1.0f;
    node->SetPosition(line[b - 1] + (line[b] - line[b - 1]) * f);
  }
  float Distance() const override { return upTo.empty() ? 0.0f : upTo.back(); }
};

// ---------------------------------------------------------------- making

TweenManager& ManagerOf(Node* node) {
  return TweenManager::Of(node && node->world() ? *node->world() : World::Current());
}

template <class V>
Tween Free(std::unique_ptr<V> v, float duration) {
  return Tween(TweenManager::Of(World::Current()).Create(std::move(v), duration, nullptr));
}

// A tween that writes to `node`: it ends when the node goes, and the node is its target.
template <class V>
Tween OnNode(Node* node, std::unique_ptr<V> v, float duration) {
  if (!node) {
    Log::Warning("Tween of no object: nothing runs");
    return Tween();
  }
  Tween t(ManagerOf(node).Create(std::move(v), duration, node->life()));
  t.SetTarget(node);
  return t;
}

// A tween that writes into `into`: it ends when that object or component goes,
// and it is the tween's target.
template <class V>
Tween Bound(Into into, std::unique_ptr<V> v, float duration) {
  if (into.node) return OnNode(into.node, std::move(v), duration);
  Component* c = into.component;
  if (!c || !c->node()) {
    Log::Warning("Tween into no object: nothing runs");
    return Tween();
  }
  Tween t(ManagerOf(c->node()).Create(std::move(v), duration, c->life()));
  t.SetTarget(c);
  return t;
}

template <class T>
Tween ValueTween(Into into, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto v = std::make_unique<ValueOf<T>>();
  v->get = std::move(get);
  v->set = std::move(set);
  v->given = end;
  return Bound(into, std::move(v), duration);
}

// Writes nothing: the value of a plain timer.
struct NoValue final : TweenValue {
  void Begin(bool) override {}
  void MakeFrom(bool) override {}
  void Apply(float, float, int) override {}
  float Distance() const override { return 0.0f; }
};

template <class T>
std::unique_ptr<ValueOf<T>> NodeValue(std::function<T()> get, std::function<void(T)> set, T end) {
  auto v = std::make_unique<ValueOf<T>>();
  v->get = std::move(get);
  v->set = std::move(set);
  v->given = end;
  return v;
}

// The setters below hold the raw object: the tween's guard ends it before the object goes.
Tween Axis(Node* n, int axis, bool local, float end, float duration) {
  auto v = NodeValue<float>([n, axis, local] { return (local ? n->localPosition() : n->position())[axis]; },
                            [n, axis, local](float x) {
                              Vec3 p = local ? n->localPosition() : n->position();
                              p[axis] = x;
                              local ? n->SetLocalPosition(p) : n->SetPosition(p);
                            },
                            end);
  return OnNode(n, std::move(v), duration);
}

Tween EulerTween(Node* n, bool local, Vec3 endEuler, float duration, RotateMode mode) {
  auto v = std::make_unique<EulerValue>();
  v->get = [n, local] { return local ? n->localEulerAngles() : n->eulerAngles(); };
  v->set = [n, local](Vec3 e) { local ? n->SetLocalEulerAngles(e) : n->SetEulerAngles(e); };
  v->given = endEuler;
  v->mode = mode;
  return OnNode(n, std::move(v), duration);
}

Tween QuatTween(Node* n, bool local, Quat end, float duration) {
  auto v = std::make_unique<QuatValue>();
  v->get = [n, local] { return local ? n->localRotation() : n->rotation(); };
  v->set = [n, local](Quat q) { local ? n->SetLocalRotation(q) : n->SetRotation(q); };
  v->given = end;
  return OnNode(n, std::move(v), duration);
}

Tween Punch(Node* n, bool scale, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto v = std::make_unique<PunchValue>();
  if (scale) {
    v->get = [n] { return n->localScale(); };
    v->set = [n](Vec3 s) { n->SetLocalScale(s); };
  } else {
    v->get = [n] { return n->localPosition(); };
    v->set = [n](Vec3 p) { n->SetLocalPosition(p); };
  }
  v->punch = punch;
  v->swings = Swings(vibrato, duration);
  v->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return OnNode(n, std::move(v), duration);
}

}  // namespace

// ---------------------------------------------------------------- values

Tween To(Into t, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return ValueTween<float>(t, std::move(get), std::move(set), end, duration);
}
Tween To(Into t, std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return ValueTween<int>(t, std::move(get), std::move(set), end, duration);
}
Tween To(Into t, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return ValueTween<Vec2>(t, std::move(get), std::move(set), end, duration);
}
Tween To(Into t, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return ValueTween<Vec3>(t, std::move(get), std::move(set), end, duration);
}
Tween To(Into t, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration) {
  return ValueTween<Vec4>(t, std::move(get), std::move(set), end, duration);
}
Tween To(Into t, std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration) {
  auto v = std::make_unique<QuatValue>();
  v->get = std::move(get);
  v->set = std::move(set);
  v->given = end;
  return Bound(t, std::move(v), duration);
}
Tween Fade(Into t, std::function<Vec4()> get, std::function<void(Vec4)> set, float alpha, float duration) {
  auto v = std::make_unique<FadeValue>();
  v->get = std::move(get);
  v->set = std::move(set);
  v->given = alpha;
  return Bound(t, std::move(v), duration);
}
Tween Wait(float duration) { return Free(std::make_unique<NoValue>(), duration); }

// ---------------------------------------------------------------- objects

Tween Move(Node* n, Vec3 end, float duration) {
  return OnNode(n, NodeValue<Vec3>([n] { return n->position(); }, [n](Vec3 p) { n->SetPosition(p); }, end),
                duration);
}
Tween MoveX(Node* n, float end, float duration) { return Axis(n, 0, false, end, duration); }
Tween MoveY(Node* n, float end, float duration) { return Axis(n, 1, false, end, duration); }
Tween MoveZ(Node* n, float end, float duration) { return Axis(n, 2, false, end, duration); }

Tween LocalMove(Node* n, Vec3 end, float duration) {
  return OnNode(
      n, NodeValue<Vec3>([n] { return n->localPosition(); }, [n](Vec3 p) { n->SetLocalPosition(p); }, end),
      duration);
}
Tween LocalMoveX(Node* n, float end, float duration) { return Axis(n, 0, true, end, duration); }
Tween LocalMoveY(Node* n, float end, float duration) { return Axis(n, 1, true, end, duration); }
Tween LocalMoveZ(Node* n, float end, float duration) { return Axis(n, 2, true, end, duration); }

Tween Rotate(Node* n, Vec3 endEuler, float duration, RotateMode mode) {
  return EulerTween(n, false, endEuler, duration, mode);
}
Tween Rotate(Node* n, Quat end, float duration) { return QuatTween(n, false, end, duration); }
Tween LocalRotate(Node* n, Vec3 endEuler, float duration, RotateMode mode) {
  return EulerTween(n, true, endEuler, duration, mode);
}
Tween LocalRotate(Node* n, Quat end, float duration) { return QuatTween(n, true, end, duration); }

Tween LookAt(Node* n, Vec3 point, float duration, Vec3 up) {
  auto v = std::make_unique<LookValue>();
  v->node = n;
  v->point = point;
  v->up = up;
  return OnNode(n, std::move(v), duration);
}

Tween Scale(Node* n, float end, float duration) { return Scale(n, Vec3(end), duration); }
Tween Scale(Node* n, Vec3 end, float duration) {
  return OnNode(n,
                NodeValue<Vec3>([n] { return n->localScale(); }, [n](Vec3 s) { n->SetLocalScale(s); }, end),
                duration);
}

Tween PunchPosition(Node* n, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(n, false, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Node* n, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(n, true, punch, duration, vibrato, elasticity);
}

Tween ShakeScale(Node* n, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  auto v = std::make_unique<ShakeValue>();
  v->get = [n] { return n->localScale(); };
  v->set = [n](Vec3 s) { n->SetLocalScale(s); };
  v->strength = strength;
  v->shakes = Swings(vibrato, duration);
  v->randomness = randomness;
  v->fadeOut = fadeOut;
  v->rng = &ManagerOf(n).rng();
  return OnNode(n, std::move(v), duration);
}
Tween ShakeScale(Node* n, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(n, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Jump(Node* n, Vec3 end, float power, int jumps, float duration) {
  auto v = std::make_unique<JumpValue>();
  v->node = n;
  v->given = end;
  v->power = power;
  v->jumps = std::max(jumps, 1);
  return OnNode(n, std::move(v), duration);
}

Tween Path(Node* n, std::vector<Vec3> points, float duration, PathType type) {
  auto v = std::make_unique<PathValue>();
  v->node = n;
  v->points = std::move(points);
  v->type = type;
  return OnNode(n, std::move(v), duration);
}

// ---------------------------------------------------------------- sequences and control

Sequence NewSequence() { return Sequence(TweenManager::Of(World::Current()).CreateSequence()); }

int Kill(Node* target, bool complete) {
  return target ? ManagerOf(target).Kill(target->life(), complete) : 0;
}
int Kill(Component* target, bool complete) {
  return target ? ManagerOf(target->node()).Kill(target->life(), complete) : 0;
}
int Kill(Life* target, bool complete) { return TweenManager::Of(World::Current()).Kill(target, complete); }
int KillById(std::string_view id, bool complete) {
  return TweenManager::Of(World::Current()).KillById(id, complete);
}
int KillById(int id, bool complete) { return TweenManager::Of(World::Current()).KillById(id, complete); }
int KillAll(bool complete) { return TweenManager::Of(World::Current()).KillAll(complete); }
void SetCapacity(int tweens, int sequences) {
  TweenManager::Of(World::Current()).SetCapacity(tweens, sequences);
}

}  // namespace eng::tween
