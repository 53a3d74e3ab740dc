#include "engine/TypeId.h"

namespace eng::detail {

namespace {
uint32_t& LastId() {
  static uint32_t last = 0;
  return last;
}
// Row per dynamic type, column per target type.
std::vector<std::vector<int32_t>>& Table() {
  static std::vector<std::vector<int32_t>> table;
  return table;
}
}  // namespace

uint32_t NewTypeId() { return ++LastId(); }

int32_t CastOffset(uint32_t dyn, uint32_t target) {
  const auto& t = Table();
  if (dyn >= t.size() || target >= t[dyn].size()) return kCastUnknown;
  return t[dyn][target];
}

void StoreCastOffset(uint32_t dyn, uint32_t target, int32_t offset) {
  auto& t = Table();
  if (dyn >= t.size()) t.resize(dyn + 1);
  auto& row = t[dyn];
  if (target >= row.size()) row.resize(target + 1, kCastUnknown);
  row[target] = offset;
}

}  // namespace eng::detail
