#include "engine/core/Random.h"

namespace eng {

Rng& Random::Shared() {
  static Rng rng;
  return rng;
}

}  // namespace eng
