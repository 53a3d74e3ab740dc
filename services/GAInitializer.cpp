#include "services/GAInitializer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/StringContainer.h"
#include "sdk/GameMetrics.h"
#include "services/AppsFlyerObjectScript.h"
#include "services/RemoteValue.h"
#include "services/ThinkingDataManager.h"

namespace {

// Key under which the start-up subscriptions are held (one set per launch).
const int kSubscriptionOwner = 0;

// Looked up through the current world on each call, because the static methods have no component
// to ask. Null when there is no world, so callers test it.
sdk::GameMetrics* Analytics() {
  eng::World* w = eng::World::CurrentOrNull();
  return w ? &sdk::GameMetrics::Of(*w) : nullptr;
}

// The texts are kept apart because they can differ for one network: Mintegral goes out as
// "mintegral" in the media source but as "Mintegral" in the dimension and the stored source.
struct Network {
  const char* contained;  // lower-case text looked for in the conversion data
  const char* dimension;  // custom dimension 02
  const char* media;      // the media-source user property and channel
  const char* source;     // the stored install source
};

// Tested in this order; the first contained wins.
constexpr std::array<Network, 6> kNetworks{{
    {"facebook", "Facebook", "Facebook", "Facebook"},
    {"mintegral", "Mintegral", "mintegral", "Mintegral"},
    {"google", "Google", "Google", "Google"},
    {"tiktok", "Tiktok", "Tiktok", "Tiktok"},
    {"ironsource", "Ironsource", "Ironsource", "Ironsource"},
    {"engineadnet", "Engineadnet", "Engineadnet", "Engineadnet"},
}};

}  // namespace

void GAInitializer::Awake() {
  // Read before the update handler is subscribed, so a group delivered in this launch does not
  // change the one in force. An empty store gives 0, which is version A.
  RemoteValue::ABTestValue = eng::Prefs::GetInt(kAbValuePrefKey, 0);
  sdk::GameMetrics& ga = sdk::GameMetrics::Of(world());
  ga.Initialize();
  if (eng::Prefs::GetInt(kFirstInitGAPrefKey, 0) == 0) {
    ga.SetCustomDimension(1, "new_user_tag");
    eng::Prefs::SetInt(kFirstInitGAPrefKey, 1);
  }
  ga.onRemoteConfigsUpdated.Subscribe([] { MyOnRemoteConfigsUpdateFunction(); });
  // The handler is the game's, not this object's: it stays after the loading scene.
  AppsFlyerObjectScript::appsFlyerDataSuccess.UnsubscribeAll(&kSubscriptionOwner);
  // Held under the address of a file constant, so a second Awake replaces the earlier handler and
  // the data is not recorded twice.
  AppsFlyerObjectScript::appsFlyerDataSuccess.Subscribe([](const std::string& data) { DataRecord(data); },
                                                        &kSubscriptionOwner);
}

void GAInitializer::NewDesignEvent(const std::string& eventName) {
  if (sdk::GameMetrics* ga = Analytics()) ga->AddDesignEvent(eventName);
  eng::Log::Trace(eng::Str("design event ", eventName));
}

std::optional<int64_t> GAInitializer::ParseGroup(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b < e && text[b] == '+') ++b;
  if (b == e) return std::nullopt;
  int64_t v = 0;
  // from_chars accepts a minus but neither blanks nor a plus, hence the skipping above. " +3 "
  // gives 3 and "-2" gives -2, while "3.5" stops at the point, short of the end, and gives
  // nothing.
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  if (ec != std::errc() || end != text.data() + e) return std::nullopt;
  return v;
}

void GAInitializer::MyOnRemoteConfigsUpdateFunction() {
  sdk::GameMetrics* ga = Analytics();
  if (!ga) return;
  const std::string text = ga->GetRemoteConfigValue(kRemoteABKey, kRemoteABDefault);
  const std::optional<int64_t> group = ParseGroup(text);
  if (!group) {
    eng::Log::Warning(eng::Str("remote value ", kRemoteABKey, " = \"", text,
                               "\" is not a whole number of at most 64 bits; nothing stored, the next launch keeps "
                               "its A/B group"));
    return;
  }
  RemoteValue::ABInterInterval2 = *group;
  // The store keeps 32 bits: a larger group is clamped to the nearest end of that
  // range, which keeps its sign and names no group either (only 0, 1, 3 and 4 do).
  eng::Prefs::SetInt(kAbValuePrefKey, static_cast<int>(std::clamp<int64_t>(*group, INT_MIN, INT_MAX)));
  // Set after the group, so whoever sees the flag also finds the delivered value.
  RemoteValue::remoteValueFetched = true;
  SetABDimension();
}

// Works from the delivered 64-bit group, not the clamped stored one. A 3 sends "C"; a 2 sends
// nothing and leaves the dimension as it was.
void GAInitializer::SetABDimension() {
  const char* name = nullptr;
  switch (RemoteValue::ABInterInterval2) {
    case 0: name = "A"; break;
    case 1: name = "B"; break;
    case 3: name = "C"; break;
    case 4: name = "D"; break;
    default: return;  // 2 and everything else name no group
  }
  if (sdk::GameMetrics* ga = Analytics()) ga->SetCustomDimension(3, name);
}

// Runs in two passes: organic or not, then the network, whose media source and install source
// overwrite those of the first pass. Data with "Non-organic" and "Facebook" ends with dimension 1
// "Non-organic", dimension 2 "Facebook" and the source "Facebook".
void GAInitializer::DataRecord(const std::string& conversionData) {
  sdk::GameMetrics* ga = Analytics();
  if (!ga) return;
  if (conversionData.find("Non-organic") != std::string::npos) {
    ga->SetCustomDimension(1, "Non-organic");
    ThinkingSetData(kMediaSourceKey, "Non-organic");
    SetSource("Non-organic");
  } else {
    ga->SetCustomDimension(1, "Organic");
    ThinkingSetData(kMediaSourceKey, "Organic");
    // An organic result fills the source only when none is stored, so it does not replace a
    // network found in an earlier launch.
    if (!eng::Prefs::HasKey(Vorn::StringContainer::Source)) SetSource("Organic");
  }
  std::string lower = conversionData;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Network& n : kNetworks) {
    if (lower.find(n.contained) == std::string::npos) continue;
    ga->SetCustomDimension(2, n.dimension);
    ThinkingSetData(kMediaSourceKey, n.media);
    SetSource(n.source);
    return;
  }
}

void GAInitializer::ThinkingSetData(const std::string& _key, const std::string& pathGet) {
  Vorn::ThinkingDataManager* tdm = Vorn::ThinkingDataManager::Instance();
  if (!tdm) {
    eng::Log::Warning(eng::Str("no event-analytics facade for ", _key));
    return;
  }
  // The channel is set as well as the user property, so events uploaded later carry the same text.
  tdm->SetChannel(pathGet);
  tdm->SetUserSet(Vorn::ThinkingDataManager::SetUserValue(_key, pathGet));
}

void GAInitializer::SetSource(const std::string& source) {
  if (Vorn::ThinkingDataManager* tdm = Vorn::ThinkingDataManager::Instance()) {
    // The facade updates its cached copy along with the store. The fallback below writes the same
    // key, which the facade reads on its first Source call.
    tdm->SetSource(source);
    return;
  }
  eng::Log::Warning("no event-analytics facade; the install source is stored without it");
  eng::Prefs::SetString(Vorn::StringContainer::Source, source);
}
