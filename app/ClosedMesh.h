// ClosedMesh: whether a triangle mesh is made of closed solids whose faces
// all turn one way, so that the drawing may cull the faces turned from the
// eye (they lie behind the solid's front and never show). Header-only, on glm
// alone, so the tests can reach it without a window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// +1 when every part of the mesh is a closed surface wound counter-clockwise
// seen from outside (a positive volume), -1 when every part is wound
// clockwise, 0 otherwise: an open surface (a plane, a box without a lid), a
// part turned the other way from the rest, an edge shared by faces of one
// winding, no triangle at all. Corners at the same place (the seams and
// poles of the built shapes) count as one; triangles with no area are left
// out.
inline int ClosedWinding(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices) {
  if (positions.empty() || indices.size() < 3) return 0;
  // Corners within a small share of the mesh's size are one point.
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  if (!(extent > 0.0f) || !std::isfinite(extent)) return 0;
  const float cell = extent * 1e-4f;
  struct KeyHash {
    size_t operator()(const glm::ivec3& k) const {
      return (static_cast<size_t>(static_cast<uint32_t>(k.x)) * 73856093u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k.y)) * 19349663u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k.z)) * 83492791u);
    }
  };
  std::unordered_map<glm::ivec3, uint32_t, KeyHash> ids;
  std::vector<uint32_t> point(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::ivec3 k(glm::round((positions[i] - lo) / cell));
    point[i] = ids.emplace(k, static_cast<uint32_t>(ids.size())).first->second;
  }

  // Parts: points joined by the triangles' edges.
  std::vector<uint32_t> part(ids.size());
  std::iota(part.begin(), part.end(), 0u);
  auto root = [&](uint32_t x) {
    while (part[x] != x) x = part[x] = part[part[x]];
    return x;
  };
  // Each edge a triangle goes along, by its direction: a closed surface of one winding goes along every edge once
  // each way.
  std::unordered_map<uint64_t, int> edges;
  auto edge = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
  std::vector<uint32_t> tris;  // the triangles with an area, as points
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= positions.size() || indices[t + 1] >= positions.size() || indices[t + 2] >= positions.size())
      return 0;
    const uint32_t a = point[indices[t]], b = point[indices[t + 1]], c = point[indices[t + 2]];
    if (a == b || b == c || a == c) continue;
    tris.insert(tris.end(), {a, b, c});
    for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      ++edges[edge(u, v)];
      part[root(u)] = root(v);
    }
  }
  if (tris.empty()) return 0;
  for (const auto& [e, n] : edges) {
    auto back = edges.find((e << 32) | (e >> 32));
    if (back == edges.end() || back->second != n) return 0;
  }
  // Each part's volume: its sign is its winding.
  std::unordered_map<uint32_t, double> volume;
  std::vector<glm::dvec3> at(ids.size());
  for (size_t i = 0; i < positions.size(); ++i) at[point[i]] = glm::dvec3(positions[i] - lo);
  for (size_t t = 0; t < tris.size(); t += 3)
    volume[root(tris[t])] += glm::dot(at[tris[t]], glm::cross(at[tris[t + 1]], at[tris[t + 2]]));
  int sign = 0;
  for (const auto& [p, v] : volume) {
    const int s = v > 0.0 ? 1 : v < 0.0 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}

}  // namespace app
