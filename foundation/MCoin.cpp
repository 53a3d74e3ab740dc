#include "foundation/MCoin.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "services/ThinkingDataManager.h"
#include "foundation/UI_Manager.h"

namespace {
constexpr const char* kCurrentCoinProperty = "current_coin";
constexpr const char* kCoinResourceId = "1001";
constexpr const char* kCoinResourceType = "coin";
constexpr int kPunchedIconChild = 2;  // the coin icon among the counter's siblings

// Clamps to 0..INT_MAX: a cost of 50 against a balance of 30 ends at 0, not -20.
int SaturateToBalance(int64_t v) {
  if (v < 0) return 0;
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}
}  // namespace

int MCoin::Coin() {
  if (!eng::Prefs::HasKey(kCoinKey)) {
    eng::Prefs::SetInt(kCoinKey, 0);
    eng::Prefs::Save();
    return 0;
  }
  const int stored = eng::Prefs::GetInt(kCoinKey, 0);
  // The negative value stays in the store until the next SetCoin; only the result is corrected
  // here.
  if (stored < 0) {
    eng::Log::Warning(eng::Str("stored coin balance ", stored, " is negative; it counts as 0"));
    return 0;
  }
  return stored;
}

void MCoin::SetCoin(int64_t value) {
  const int stored = SaturateToBalance(value);
  eng::Prefs::SetInt(kCoinKey, stored);
  if (auto* td = Vorn::ThinkingDataManager::Instance())
    td->SetUserSet(Vorn::ThinkingDataManager::SetUserValue(kCurrentCoinProperty, stored));
}

void MCoin::GetCoin(int num) {
  // Added in 64 bits, so a sum beyond INT_MAX reaches the clamp in SetCoin instead of overflowing.
  SetCoin(static_cast<int64_t>(Coin()) + num);
  // Before the HUD exists (or once it is gone) the balance still changes; there is just nothing to show.
  eng::Text* counter = UI_Manager::CoinText.get();
  if (!counter) return;
  counter->SetText(FormatN0(Coin()));
  Punch();
}

void MCoin::Punch() {
  eng::Text* counter = UI_Manager::CoinText.get();
  eng::Node* holder = counter ? counter->node()->parent() : nullptr;
  eng::Node* icon = holder ? holder->child(kPunchedIconChild) : nullptr;
  // Kill the whole earlier punch, both halves, so that two never pull at the icon.
  scale.Kill();
  scaleBack_.Kill();
  if (!icon) return;
  // The setter holds a handle instead of the raw pointer, so a step that comes after the icon is
  // gone does nothing.
  eng::Handle<eng::Node> target(icon);
  auto apply = [target](float s) {
    if (eng::Node* n = target.get()) n->SetLocalScale(eng::Vec3(s));
  };
  // Starts from 1 whatever the icon's present scale, so an icon stopped halfway through an earlier
  // punch does not grow further with each new one.
  scale = eng::tween::To(icon, [] { return 1.0f; }, apply, kPunchScale, kPunchHalfTime).OnComplete([apply, icon] {
    scaleBack_ = eng::tween::To(icon, [] { return kPunchScale; }, apply, 1.0f, kPunchHalfTime);
  });
}

void MCoin::ThinkingSetDate(int n, const std::string& _reason, const std::string& _changeDetail) {
  auto* td = Vorn::ThinkingDataManager::Instance();
  if (!td) return;
  using TD = Vorn::ThinkingDataManager;
  // Zero is reported as a cost too; n itself is passed on with its sign.
  const char* eventName = n > 0 ? "resource_get" : "resource_cost";
  td->UploadEvent(eventName, TD::ResourceChange(_reason, _changeDetail,
                                                TD::SetResourceInfo(kCoinResourceId, kCoinResourceType, n, Coin())));
}

std::string MCoin::FormatN0(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567, i = 1 leaves 6
    // and i = 4 leaves 3, giving 1,234,567. The test i > 0 keeps 123 from becoming ,123.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<size_t>(i)];
  }
  return value < 0 ? "-" + out : out;
}
