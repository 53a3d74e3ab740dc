#include "engine/physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::phys {

namespace {

constexpr float kTiny = 1e-6f;

Vec3 ClosestOnSegment(const Vec3& p0, const Vec3& p1, const Vec3& q) {
  const Vec3 d = p1 - p0;
  const float dd = glm::dot(d, d);
  if (dd < 1e-12f) return p0;
  const float t = std::clamp(glm::dot(q - p0, d) / dd, 0.0f, 1.0f);
  return p0 + d * t;
}

// Closest points of two segments (p1-q1 and p2-q2).
void ClosestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a < 1e-12f && e < 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a < 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e < 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vec3 ClosestOnBox(const WorldShape& b, const Vec3& q) {
  const Vec3 local = q - b.center;
  Vec3 out = b.center;
  for (int i = 0; i < 3; ++i) out += b.axis[i] * std::clamp(glm::dot(local, b.axis[i]), -b.half[i], b.half[i]);
  return out;
}

bool SphereSphere(const Vec3& ca, float ra, const Vec3& cb, float rb, Vec3& normal, float& depth) {
  const Vec3 d = ca - cb;
  const float dist2 = glm::dot(d, d);
  const float sum = ra + rb;
  if (dist2 >= sum * sum) return false;
  const float dist = std::sqrt(dist2);
  normal = dist > kTiny ? d / dist : Vec3(0, 1, 0);
  depth = sum - dist;
  return depth > 0.0f;
}

bool SphereBox(const Vec3& c, float r, const WorldShape& b, Vec3& normal, float& depth) {
  const Vec3 local = c - b.center;
  float l[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    l[i] = glm::dot(local, b.axis[i]);
    if (std::abs(l[i]) > b.half[i]) inside = false;
  }
  if (!inside) {
    const Vec3 d = c - ClosestOnBox(b, c);
    const float dist2 = glm::dot(d, d);
    if (dist2 >= r * r) return false;
    const float dist = std::sqrt(dist2);
    normal = dist > kTiny ? d / dist : b.axis[1];
    depth = r - dist;
    return depth > 0.0f;
  }
  // Centre inside: leave through the nearest face.
  int best = 0;
  float bestGap = b.half[0] - std::abs(l[0]);
  for (int i = 1; i < 3; ++i) {
    const float gap = b.half[i] - std::abs(l[i]);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  normal = b.axis[best] * (l[best] >= 0.0f ? 1.0f : -1.0f);
  depth = r + bestGap;
  return true;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
  const Vec3 t = b.center - a.center;
  float bestScore = std::numeric_limits<float>::max();
  auto test = [&](Vec3 axis, bool edge) {
    const float len = glm::length(axis);
    if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
    axis /= len;
    float ra = 0.0f, rb = 0.0f;
    for (int k = 0; k < 3; ++k) {
      ra += std::abs(glm::dot(a.axis[k], axis)) * a.half[k];
      rb += std::abs(glm::dot(b.axis[k], axis)) * b.half[k];
    }
    const float dist = glm::dot(t, axis);
    const float overlap = ra + rb - std::abs(dist);
    if (overlap <= 0.0f) return false;
    // Face axes win near-ties, so a box resting on a floor is pushed straight up.
    const float score = edge ? overlap * 1.05f + 1e-4f : overlap;
    if (score < bestScore) {
      bestScore = score;
      depth = overlap;
      normal = dist > 0.0f ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], false) || !test(b.axis[i], false)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axis[i], b.axis[j]), true)) return false;
  return true;
}

// The point of a capsule's segment nearest to a box (alternating projections).
Vec3 SegmentPointNearBox(const WorldShape& cap, const WorldShape& box) {
  Vec3 q = (cap.p0 + cap.p1) * 0.5f;
  for (int i = 0; i < 8; ++i) q = ClosestOnSegment(cap.p0, cap.p1, ClosestOnBox(box, q));
  return q;
}

bool RayEntrySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t, Vec3& normal) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f || b > 0.0f) return false;  // inside, or pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  if (t < 0.0f) t = 0.0f;
  normal = r > kTiny ? (o + d * t - c) / r : -d;
  return true;
}

}  // namespace

void WorldShape::ComputeBounds() {
  switch (kind) {
    case ShapeKind::Box: {
      Vec3 ext(0.0f);
      for (int i = 0; i < 3; ++i) ext += glm::abs(axis[i]) * half[i];
      bounds = {center - ext, center + ext};
      break;
    }
    case ShapeKind::Sphere:
      bounds = {center - Vec3(radius), center + Vec3(radius)};
      break;
    case ShapeKind::Capsule:
      bounds = {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
      break;
  }
}

WorldShape MakeSphere(const Vec3& center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  s.ComputeBounds();
  return s;
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
  using K = ShapeKind;
  auto flipped = [&]() {
    if (!Penetration(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
  };
  switch (a.kind) {
    case K::Sphere:
      if (b.kind == K::Sphere) return SphereSphere(a.center, a.radius, b.center, b.radius, normal, depth);
      if (b.kind == K::Box) return SphereBox(a.center, a.radius, b, normal, depth);
      return flipped();
    case K::Box:
      if (b.kind == K::Box) return BoxBox(a, b, normal, depth);
      return flipped();
    case K::Capsule:
      if (b.kind == K::Sphere)
        return SphereSphere(ClosestOnSegment(a.p0, a.p1, b.center), a.radius, b.center, b.radius, normal, depth);
      if (b.kind == K::Box) return SphereBox(SegmentPointNearBox(a, b), a.radius, b, normal, depth);
      {
        Vec3 ca, cb;
        ClosestBetweenSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
        return SphereSphere(ca, a.radius, cb, b.radius, normal, depth);
      }
  }
  return false;
}

bool RayEntry(const WorldShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) {
  float t = 0.0f;
  Vec3 n(0.0f);
  switch (s.kind) {
    case ShapeKind::Sphere:
      if (!RayEntrySphere(s.center, s.radius, o, d, t, n)) return false;
      break;
    case ShapeKind::Box: {
      const Vec3 local = o - s.center;
      float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
      int enter = -1;
      float enterSign = 0.0f;
      for (int i = 0; i < 3; ++i) {
        const float oi = glm::dot(local, s.axis[i]);
        const float di = glm::dot(d, s.axis[i]);
        if (std::abs(di) < 1e-12f) {
          if (std::abs(oi) > s.half[i]) return false;
          continue;
        }
        float t1 = (-s.half[i] - oi) / di, t2 = (s.half[i] - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
          tmin = t1;
          enter = i;
          enterSign = di > 0.0f ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (enter < 0 || tmin < 0.0f) return false;  // inside, or behind
      t = tmin;
      n = s.axis[enter] * enterSign;
      break;
    }
    case ShapeKind::Capsule: {
      const Vec3 nearest = ClosestOnSegment(s.p0, s.p1, o);
      if (glm::dot(o - nearest, o - nearest) <= s.radius * s.radius) return false;  // inside
      // The capsule is the union of a finite cylinder and two end spheres: the
      // first entry into it is the first entry into any of the three.
      bool any = false;
      t = std::numeric_limits<float>::max();
      float ts;
      Vec3 ns;
      if (RayEntrySphere(s.p0, s.radius, o, d, ts, ns) && ts < t) t = ts, n = ns, any = true;
      if (RayEntrySphere(s.p1, s.radius, o, d, ts, ns) && ts < t) t = ts, n = ns, any = true;
      const Vec3 ba = s.p1 - s.p0, oa = o - s.p0;
      const float baba = glm::dot(ba, ba);
      if (baba > 1e-12f) {
        const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        const float a = baba - bard * bard;
        const float b = baba * glm::dot(d, oa) - baoa * bard;
        const float c = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = b * b - a * c;
        if (a > 1e-9f && h >= 0.0f) {
          const float tc = (-b - std::sqrt(h)) / a;
          const float y = baoa + tc * bard;
          if (tc >= 0.0f && y > 0.0f && y < baba && tc < t) {
            t = tc;
            n = (o + d * tc - (s.p0 + ba * (y / baba))) / s.radius;
            any = true;
          }
        }
      }
      if (!any) return false;
      break;
    }
  }
  if (t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

bool RayHitsAabb(const Aabb& box, const Vec3& o, const Vec3& inv, float maxDistance) {
  float tmin = 0.0f, tmax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float t1 = (box.min[i] - o[i]) * inv[i];
    const float t2 = (box.max[i] - o[i]) * inv[i];
    const float lo = t1 < t2 ? t1 : t2, hi = t1 < t2 ? t2 : t1;
    // Comparisons with the NaN of 0 x infinity (a ray along a slab's face) are
    // false, so that slab leaves the interval as it is.
    if (lo > tmin) tmin = lo;
    if (hi < tmax) tmax = hi;
  }
  return tmin <= tmax;
}

}  // namespace eng::phys
