#include "engine/core/TypeId.h"

namespace eng::detail {

namespace {
uint32_t& LastId() {
  static uint32_t last = 0;
  return last;
}
}  // namespace

uint32_t NewTypeId() { return ++LastId(); }

void StoreCastOffset(uint32_t dyn, uint32_t target, int32_t offset) {
  auto& t = castTable;
  if (dyn >= t.size()) t.resize(dyn + 1);
  auto& row = t[dyn];
  if (target >= row.size()) row.resize(target + 1, kCastUnknown);
  row[target] = offset;
}

}  // namespace eng::detail
