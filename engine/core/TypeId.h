// TypeId: small integer ids for component types, and a cache of casts
// between them, so finding a component by type costs an integer look-up
// instead of the run-time type walk (which compares type names).
//
// The ids are handed out on first use and live for the process. The cast
// cache assumes one thread drives the engine, as everything else here does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

namespace detail {

// A fresh id (1, 2, ...); 0 means "not known".
uint32_t NewTypeId();

// The id of type T (T may be incomplete).
template <class T>
uint32_t TypeIdOf() {
  static const uint32_t id = NewTypeId();
  return id;
}

// Byte offset from a Component* of dynamic type `dyn` to its T* view.
inline constexpr int32_t kCastUnknown = INT32_MIN;
inline constexpr int32_t kCastNone = INT32_MIN + 1;
// Row per dynamic type, column per target type (read inline: every
// GetComponent goes through it).
inline std::vector<std::vector<int32_t>> castTable;
// The cached offset for (dyn, target), kCastUnknown until stored.
inline int32_t CastOffset(uint32_t dyn, uint32_t target) {
  if (dyn >= castTable.size()) return kCastUnknown;
  const std::vector<int32_t>& row = castTable[dyn];
  return target < row.size() ? row[target] : kCastUnknown;
}
void StoreCastOffset(uint32_t dyn, uint32_t target, int32_t offset);

// c as a T (a base, the type itself or an interface it also derives from), or
// nullptr; dyn is the id of c's dynamic type (0: unknown, cast the slow way).
template <class T>
T* CastComponent(Component* c, uint32_t dyn) {
  if (dyn == 0) return dynamic_cast<T*>(c);
  const uint32_t target = TypeIdOf<T>();
  const int32_t off = CastOffset(dyn, target);
  if (off == kCastNone) return nullptr;
  if (off != kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
  // First sight of this pair: the real cast decides, for every object of the type.
  T* t = dynamic_cast<T*>(c);
  StoreCastOffset(dyn, target,
                  t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kCastNone);
  return t;
}

}  // namespace detail
}  // namespace eng
