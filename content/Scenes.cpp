#include "content/Scenes.h"

#include "content/scene/TestPanelScene.h"
#include "foundation/FixMobileDepth.h"

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/Arena.h"
#include "content/ContentPaths.h"
#include "content/SkyboxTemplates.h"
#include "content/scene/RewardScenes.h"
#include "content/scene/RoadScene.h"
#include "content/scene/RunnerScene.h"
#include "content/scene/LuckyPanelsScene.h"
#include "content/scene/ServicesScene.h"
#include "content/scene/BoardScene.h"
#include "content/scene/ResultPanelsScene.h"
#include "content/scene/BattleScene.h"
#include "content/scene/ArenaMatchScene.h"
#include "content/scene/ArenaScene.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/CircleImage.h"
#include "foundation/CoinTween.h"
#include "foundation/CoinTweenPanel.h"
#include "foundation/DontDestroyBehaviour.h"
#include "foundation/GameSettings.h"
#include "foundation/HoleMaskPanel.h"
#include "foundation/LevelManager.h"
#include "foundation/LoadingPanel.h"
#include "foundation/LocalizationManager.h"
#include "foundation/LocalizeText.h"
#include "foundation/MainControl.h"
#include "foundation/Music.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/SettingControl.h"
#include "foundation/Shake.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "runner/LevelUpControl.h"
#include "services/AppsFlyerObjectScript.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;

const Vec2 kDefaultReferenceResolution{540.0f, 960.0f};  // pixels the interface is laid out for
constexpr int kDefaultFontSize = 24;

// The HUD's camera canvas. The UI camera is the canvas's first child and the
// canvas fits itself to the camera's view at planeDistance, so the camera
// stands in the canvas plane (distance 0) and reaches a little behind it with
// a negative near plane; any other distance would push the canvas away from
// its own camera at every fit.
constexpr float kUiCameraOrthographicSize = 5.0f;  // world units: the canvas is 10 units tall
constexpr float kUiCameraNear = -1.0f;
constexpr float kUiCameraFar = 1.0f;
constexpr float kUiCameraDepth = 1.0f;  // drawn after the main camera

// Where the scene's interface objects go, read from content/data/ui/<scene>.json
// (see the comment in those files). A key the file lacks is reported once and
// gets a small centred rectangle, so a bad file shows rather than crashes.
class Layout {
 public:
  explicit Layout(const std::string& path) : path_(path) {
    std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) {
      eng::Log::Error(eng::Str("interface layout ", path, " is missing: the screen is laid out badly"));
      return;
    }
    doc_ = nlohmann::json::parse(*text, nullptr, false);
    if (!doc_.is_object() || !doc_["nodes"].is_object()) {
      eng::Log::Error(eng::Str("interface layout ", path, " has no \"nodes\" record"));
      doc_ = nlohmann::json::object();
    }
  }

  const nlohmann::json& Of(const std::string& key) const {
    static const nlohmann::json kNone = nlohmann::json::object();
    if (doc_.is_object() && doc_.contains("nodes")) {
      const nlohmann::json& nodes = doc_["nodes"];
      if (auto it = nodes.find(key); it != nodes.end() && it->is_object()) return *it;
    }
    if (reported_.insert(key).second)
      eng::Log::Error(eng::Str("interface layout ", path_, " has no entry \"", key, "\""));
    return kNone;
  }

  Vec2 referenceResolution() const {
    if (doc_.is_object() && doc_.contains("referenceResolution"))
      return Vec2Of(doc_["referenceResolution"], kDefaultReferenceResolution);
    return kDefaultReferenceResolution;
  }

  static Vec2 Vec2Of(const nlohmann::json& a, Vec2 fallback) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>()};
  }
  static eng::Color ColorOf(const nlohmann::json& a, eng::Color fallback) {
    if (!a.is_array() || a.size() < 3) return fallback;
    for (const auto& c : a)
      if (!c.is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
  }

 private:
  std::string path_;
  nlohmann::json doc_ = nlohmann::json::object();
  mutable std::set<std::string> reported_;
};

// Creates `name` under parent and places it as the layout's entry `key` says.
Node* Place(const Layout& layout, Node* parent, const std::string& key, const std::string& name) {
  const nlohmann::json& e = layout.Of(key);
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  if (e.value("stretch", false)) {
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetSizeDelta(-2.0f * Layout::Vec2Of(e.value("inset", nlohmann::json()), Vec2(0.0f)));
    // A new object sits on its parent's pivot; a stretched one belongs on its parent's middle.
    rt->SetAnchoredPosition(Vec2(0.0f));
    return n;
  }
  const Vec2 anchor = Layout::Vec2Of(e.value("anchor", nlohmann::json()), Vec2(0.5f));
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(Layout::Vec2Of(e.value("pivot", nlohmann::json()), anchor));
  rt->SetAnchoredPosition(Layout::Vec2Of(e.value("pos", nlohmann::json()), Vec2(0.0f)));
  rt->SetSizeDelta(Layout::Vec2Of(e.value("size", nlohmann::json()), Vec2(100.0f)));
  return n;
}

// Keys are the object's path under the layout's root.
Node* Place(const Layout& layout, Node* parent, const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return Place(layout, parent, path, slash == std::string::npos ? path : path.substr(slash + 1));
}

// The entry's picture: its sprite and colour.
eng::Image* AddImage(const Layout& layout, Node* n, const std::string& key) {
  const nlohmann::json& e = layout.Of(key);
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(e.value("sprite", std::string()));
  img->SetColor(Layout::ColorOf(e.value("color", nlohmann::json()), eng::Color(1.0f)));
  return img;
}

// An image at a layout path that lets the pointer through (backgrounds, red dots, tips).
Node* AddMarker(const Layout& layout, Node* parent, const std::string& path) {
  Node* n = Place(layout, parent, path);
  AddImage(layout, n, path)->raycastTarget = false;
  return n;
}

eng::Text* AddText(const Layout& layout, Node* n, const std::string& key, const std::string& text) {
  const nlohmann::json& e = layout.Of(key);
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = e.value("fontSize", kDefaultFontSize);
  t->alignment = eng::Text::Alignment::MiddleCenter;
  t->richText = false;
  t->raycastTarget = false;
  t->SetColor(Layout::ColorOf(e.value("color", nlohmann::json()), eng::Color(1.0f)));
  t->SetText(text);
  return t;
}

// A fixed interface text: filled from the localisation table when it starts.
eng::Text* AddLocalizedText(const Layout& layout, Node* n, const std::string& key, TextKey textKey) {
  eng::Text* t = AddText(layout, n, key, "");
  n->AddComponent<LocalizeText>()->textKey = textKey;
  return t;
}

// A button with the entry's picture and, optionally, a caption (literal or from the table).
eng::Button* AddButton(const Layout& layout, Node* n, const std::string& key) {
  AddImage(layout, n, key);
  return n->AddComponent<eng::Button>();
}

Node* AddCaptionNode(const Layout& layout, Node* button, const std::string& key, eng::Text** text) {
  Node* label = button->CreateChild("Text");
  auto* rt = label->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));
  const nlohmann::json& e = layout.Of(key);
  *text = label->AddComponent<eng::Text>();
  (*text)->fontSize = e.value("fontSize", kDefaultFontSize);
  (*text)->alignment = eng::Text::Alignment::MiddleCenter;
  (*text)->richText = false;
  (*text)->raycastTarget = false;
  return label;
}

eng::Button* AddButton(const Layout& layout, Node* n, const std::string& key, const std::string& caption) {
  eng::Button* b = AddButton(layout, n, key);
  eng::Text* t = nullptr;
  AddCaptionNode(layout, n, key, &t);
  t->SetText(caption);
  return b;
}

eng::Button* AddButton(const Layout& layout, Node* n, const std::string& key, TextKey caption) {
  eng::Button* b = AddButton(layout, n, key);
  eng::Text* t = nullptr;
  AddCaptionNode(layout, n, key, &t)->AddComponent<LocalizeText>()->textKey = caption;
  return b;
}

Node* MakeCanvas(eng::World& world, const Layout& layout, Node* parent, const std::string& name, int sortingOrder) {
  Node* n = world.CreateNode(name, parent);
  n->AddComponent<eng::RectTransform>();
  auto* c = n->AddComponent<eng::Canvas>();
  c->sortingOrder = sortingOrder;
  auto* scaler = n->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = layout.referenceResolution();
  scaler->matchWidthOrHeight = 0.0f;
  return n;
}

// The fixed interface texts of a scene come from the table the manager loads when it wakes.
void AddLocalization(eng::World& world) { world.CreateNode("LocalizationManager")->AddComponent<LocalizationManager>(); }

// The UI camera on the HUD canvas's first child; the canvas renders through it.
eng::Camera* AddUiCamera(eng::World& world, Node* canvasNode) {
  Node* n = canvasNode->CreateChild("UICamera");
  auto* cam = n->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kUiCameraOrthographicSize;
  cam->nearClipPlane = kUiCameraNear;
  cam->farClipPlane = kUiCameraFar;
  cam->depth = kUiCameraDepth;
  cam->clearFlags = eng::Camera::ClearFlags::Depth;
  const int uiLayer = world.NameToLayer("UI");
  cam->cullingMask = uiLayer >= 0 ? (1u << static_cast<unsigned>(uiLayer)) : 0u;
  auto* canvas = canvasNode->GetComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 0.0f;
  return cam;
}

}  // namespace

// ---------------------------------------------------------------- loading scene

void BuildLoadingScene(eng::World& world) {
  const Layout ui("ui/loading");
  AddLocalization(world);

  // The analytics facade and the attribution callbacks live on past this scene.
  Node* analytics = world.CreateNode("ThinkingAnalytics");
  analytics->AddComponent<Vorn::ThinkingDataManager>();
  analytics->AddComponent<AppsFlyerObjectScript>();
  analytics->AddComponent<DontDestroyBehaviour>();

  world.CreateNode("GAInitializer")->AddComponent<GAInitializer>();

  Node* canvas = MakeCanvas(world, ui, nullptr, "LoadingCanvas", 0);
  AddMarker(ui, canvas, "Background");
  AddMarker(ui, canvas, "Glow");
  AddText(ui, Place(ui, canvas, "Title"), "Title", "Dino Herd");

  Node* panelNode = AddMarker(ui, canvas, "LoadingPanel");
  eng::Image* bar = AddImage(ui, Place(ui, panelNode, "LoadingPanel/Bar"), "LoadingPanel/Bar");
  bar->raycastTarget = false;
  bar->type = eng::Image::Type::Filled;
  bar->fillMethod = eng::Image::FillMethod::Horizontal;
  bar->fillOrigin = eng::Image::FillOrigin::Bottom;  // from the left
  bar->SetFillAmount(0.0f);
  panelNode->AddComponent<LoadingPanel>()->loadingProgressBar = bar;

  AddLocalizedText(ui, Place(ui, canvas, "LoadingText"), "LoadingText", TextKey::Inter1_1);
}

// ---------------------------------------------------------------- game scene

void BuildGameScene(eng::World& world) {
  const Layout ui("ui/game");
  AddLocalization(world);

  Node* cam = world.CreateNode("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0.0f, 6.0f, -8.0f});
  cam->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<FixMobileDepth>();

  world.CreateNode("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
  auto* tools = world.CreateNode("ToolsManager")->AddComponent<ToolsManager>();

  const content::SkyboxSet skies = content::LoadSkyboxes(content::ContentDir(), nullptr);
  if (auto start = skies.Start()) world.GetService<eng::RenderSettings>().SetSkybox(start);
  auto* levels = world.CreateNode("LevelManager")->AddComponent<LevelManager>();
  levels->allSkyBoxes = skies.all;

  world.CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();
  world.CreateNode("GridManager")->AddComponent<GridManager>();
  BuildRunnerObjects(world);
  BuildGameServices(world);

  // ---- the HUD: the screen canvas is the HUD object's first child, the UI camera the canvas's ----
  Node* hudNode = world.CreateNode("HUD");
  auto* hud = hudNode->AddComponent<UI_Manager>();
  Node* canvas = MakeCanvas(world, ui, hudNode, "Canvas", 0);
  tools->UICam = AddUiCamera(world, canvas);
  BuildBoardScene(world, canvas);

  Node* levelPanel = AddMarker(ui, canvas, "LevelTextPanel");
  hud->levelTextPanel = levelPanel->GetComponent<eng::RectTransform>();
  hud->levelText = AddText(ui, Place(ui, levelPanel, "LevelTextPanel/LevelText"), "LevelTextPanel/LevelText", "");

  // The coin counter; the icon that is punched is its parent's third child.
  Node* coin = Place(ui, canvas, "Coin");
  AddMarker(ui, coin, "Coin/Background");
  hud->coinText = AddText(ui, Place(ui, coin, "Coin/CoinText"), "Coin/CoinText", "0");
  Node* coinIcon = AddMarker(ui, coin, "Coin/CoinIcon");
  hud->coinTarTrans = coinIcon;

  Node* startPanel = Place(ui, canvas, "StartPanel");
  startPanel->AddComponent<LevelUpControl>();
  AddLocalizedText(ui, Place(ui, startPanel, "StartPanel/StartText"), "StartPanel/StartText", TextKey::SelectPanel5_1);

  Node* wheel = Place(ui, canvas, "WheelButton");
  AddButton(ui, wheel, "WheelButton", TextKey::Turntable_2);
  AddMarker(ui, wheel, "WheelButton/RedPoint");

  Node* shop = Place(ui, canvas, "SkinShopButton");
  AddButton(ui, shop, "SkinShopButton", TextKey::ShopPanel1_2);
  auto* skinShop = shop->AddComponent<SkinShop>();
  Node* shopDot = AddMarker(ui, shop, "SkinShopButton/RedPoint");
  skinShop->redPoint = shopDot;

  Node* arenaButton = Place(ui, canvas, "ArenaButton");
  AddButton(ui, arenaButton, "ArenaButton", TextKey::Scenes_2);
  auto* arena = arenaButton->AddComponent<Arena>();
  Node* tip = AddMarker(ui, arenaButton, "ArenaButton/TipBg");
  tip->SetActive(false);
  arena->tipBg = tip;
  BuildArenaScene(world, canvas);

  // The drop-down popup with its toggle.
  Node* drop = Place(ui, canvas, "SettingControl");
  AddButton(ui, drop, "SettingControl", std::string("..."));
  Node* show = Place(ui, drop, "SettingControl/Show");
  AddImage(ui, show, "SettingControl/Show");
  Node* toggle = Place(ui, show, "SettingControl/Show/Toggle");
  AddButton(ui, toggle, "SettingControl/Show/Toggle");
  AddMarker(ui, toggle, "SettingControl/Show/Toggle/Mark");
  show->SetActive(false);
  drop->AddComponent<SettingControl>()->show = show;

  // The settings menu's open button on the home screen (a menu icon of three bars).
  Node* open = Place(ui, canvas, "SettingsButton");
  eng::Button* openButton = AddButton(ui, open, "SettingsButton");
  for (const char* line : {"SettingsButton/Line0", "SettingsButton/Line1", "SettingsButton/Line2"})
    AddImage(ui, Place(ui, open, line), line)->raycastTarget = false;


  // The tutorial spotlight: a ring far larger than the screen, of no thickness
  // (nothing dark, every tap goes through) until the first-merge tip opens it.
  Node* spotlight = Place(ui, canvas, "HoleMaskPanel");
  Node* holeMask = Place(ui, spotlight, "HoleMaskPanel/HoleMask");
  auto* ring = holeMask->AddComponent<CircleImage>();
  const nlohmann::json& ringLook = ui.Of("HoleMaskPanel/HoleMask");
  ring->fill = false;
  ring->thickness = 0.0f;
  ring->SetSprite(ringLook.value("sprite", std::string()));
  ring->SetColor(Layout::ColorOf(ringLook.value("color", nlohmann::json()), eng::Color(0.0f, 0.0f, 0.0f, 0.7f)));
  holeMask->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  spotlight->AddComponent<HoleMaskPanel>();

  // The settings menu, above everything but the flying coins.
  Node* settingsNode = Place(ui, canvas, "GameSettings");
  Node* blackBg = Place(ui, settingsNode, "GameSettings/BlackBg");
  AddImage(ui, blackBg, "GameSettings/BlackBg");
  blackBg->SetActive(false);
  Node* settingPanel = Place(ui, settingsNode, "GameSettings/SettingPanel");
  AddImage(ui, settingPanel, "GameSettings/SettingPanel");
  AddText(ui, Place(ui, settingPanel, "GameSettings/SettingPanel/Title"), "GameSettings/SettingPanel/Title",
          "Settings");
  // The sound and vibration switches: two buttons each, one shown at a time.
  auto* music = Place(ui, settingPanel, "GameSettings/SettingPanel/Music")->AddComponent<Music>();
  music->changeToOpenButton = AddButton(ui, Place(ui, music->node(), "SwitchOff", "SoundOn"), "SwitchOff",
                                        std::string("Sound: off"));
  music->changeToCloseButton = AddButton(ui, Place(ui, music->node(), "SwitchOn", "SoundOff"), "SwitchOn",
                                         std::string("Sound: on"));
  auto* shake = Place(ui, settingPanel, "GameSettings/SettingPanel/Shake")->AddComponent<Shake>();
  shake->changeToOpenButton = AddButton(ui, Place(ui, shake->node(), "SwitchOff", "VibrateOn"), "SwitchOff",
                                        std::string("Vibration: off"));
  shake->changeToCloseButton = AddButton(ui, Place(ui, shake->node(), "SwitchOn", "VibrateOff"), "SwitchOn",
                                         std::string("Vibration: on"));
  Node* close = Place(ui, settingPanel, "GameSettings/SettingPanel/CloseButton");
  eng::Button* closeButton = AddButton(ui, close, "GameSettings/SettingPanel/CloseButton", TextKey::ShopPanel13_1);
  settingPanel->SetActive(false);
  auto* settings = settingsNode->AddComponent<GameSettings>();
  settings->openButton = openButton;
  settings->closeButton = closeButton;
  settings->settingObj = settingPanel;

  BuildRewardPanels(world, canvas);  // the collection book and the skin shop
  BuildArenaMatchScene(world, canvas, arena);
  // Over the home buttons: the lucky boxes and the wheel.
  BuildLuckyPanels(world, canvas);
  BuildRoadObjects(world, canvas);   // formation points, upgrade buttons, the death panel

  // Pictures the HUD copies: the marker of a world point's coins and the flying coin.
  Node* templates = hudNode->CreateChild("Templates");
  templates->SetActive(false);
  Node* coinImg = AddMarker(ui, templates, "Templates/CoinImg");
  hud->coinImg = coinImg;
  Node* flyCoin = AddMarker(ui, templates, "Templates/FlyCoin");
  flyCoin->AddComponent<CoinTween>();

  Node* flyNode = Place(ui, canvas, "CoinTweenPanel");
  Place(ui, flyNode, "CoinTweenPanel/Coins");
  Node* tempRect = Place(ui, flyNode, "CoinTweenPanel/TempRect");
  tempRect->SetActive(false);
  Place(ui, flyNode, "CoinTweenPanel/BezierControlPoint");
  auto* flyPanel = flyNode->AddComponent<CoinTweenPanel>();
  flyPanel->coinTemplate = flyCoin;
  hud->coinTweenPanel = flyPanel;
  BuildTestPanel(world, canvas);

  BuildBattleObjects(world, canvas);

  world.CreateNode("AudioManager")->AddComponent<AudioManager>()->allSounds = AudioManager::LoadSoundList();

  BuildResultPanels(world, canvas, hud, startPanel);
  // The settings menu above every panel built after it too (below the flying coins), so its
  // backdrop takes the taps while the game is paused: a purchase under it would open the
  // new-dinosaur panel frozen unseen at the start of its fade, over the menu's own buttons.
  if (Node* coins = canvas->Find("CoinTweenPanel")) settingsNode->SetSiblingIndex(coins->siblingIndex() - 1);

  auto* mainControl = world.CreateNode("MainControl")->AddComponent<MainControl>();
  mainControl->ui = hud;
}

void RegisterScenes(eng::World& world) {
  world.RegisterScene(kLoadingSceneIndex, "Loading", &BuildLoadingScene);
  world.RegisterScene(kGameSceneIndex, "Game", &BuildGameScene);
  world.SetWakeOrder<ToolsManager>(kToolsManagerWakeOrder);
  world.SetWakeOrder<MainControl>(kMainControlWakeOrder);
  world.SetWakeOrder<LocalizationManager>(kLocalizationManagerWakeOrder);
  world.SetWakeOrder<AudioManager>(kAudioManagerWakeOrder);
}

}  // namespace content
