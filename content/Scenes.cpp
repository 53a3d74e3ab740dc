#include "content/Scenes.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/Arena.h"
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
#include "foundation/CoinTweenPanel.h"
#include "foundation/DontDestroyBehaviour.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/LoadingPanel.h"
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

const Vec2 kTopLeft{0.0f, 1.0f};
const Vec2 kTopRight{1.0f, 1.0f};
const Vec2 kTopCenter{0.5f, 1.0f};
const Vec2 kCenter{0.5f, 0.5f};
const Vec2 kBottomCenter{0.5f, 0.0f};
const Vec2 kReferenceResolution{540.0f, 960.0f};  // pixels the HUD is laid out for

// A UI object anchored at `anchor` of its parent, its pivot there too.
Node* UiNode(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return n;
}

// A UI object covering its whole parent.
Node* Stretch(Node* parent, const std::string& name) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  return n;
}

eng::Image* AddImage(Node* n, const eng::Color& color) {
  auto* img = n->AddComponent<eng::Image>();
  img->SetColor(color);
  return img;
}

eng::Text* AddText(Node* n, const std::string& text, int size) {
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = size;
  t->alignment = eng::Text::Alignment::MiddleCenter;
  t->richText = false;
  t->SetText(text);
  return t;
}

// A button with a plain picture and a caption.
eng::Button* AddButton(Node* n, const eng::Color& color, const std::string& caption) {
  AddImage(n, color);
  auto* b = n->AddComponent<eng::Button>();
  if (!caption.empty()) {
    Node* label = Stretch(n, "Text");
    eng::Text* t = AddText(label, caption, 22);
    t->raycastTarget = false;
  }
  return b;
}

Node* MakeCanvas(eng::World& world, const std::string& name, int sortingOrder) {
  Node* n = world.CreateNode(name);
  n->AddComponent<eng::RectTransform>();
  auto* c = n->AddComponent<eng::Canvas>();
  c->sortingOrder = sortingOrder;
  return n;
}

// The skyboxes of the game (content/data/skyboxes.json) and the index of the starting one.
struct Skies {
  std::vector<std::shared_ptr<eng::Material>> all;
  int start = 0;
};

eng::Color Rgb(const nlohmann::json& a) {
  if (!a.is_array() || a.size() < 3) return eng::Color(1.0f);
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), 1.0f};
}

Skies LoadSkies() {
  Skies out;
  std::optional<std::string> text = eng::Resources::LoadText("skyboxes");
  if (!text) {
    eng::Log::Warning("skyboxes.json is missing: the sky stays plain");
    return out;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j["skyboxes"].is_array()) {
    eng::Log::Warning("skyboxes.json is not a list of skyboxes: the sky stays plain");
    return out;
  }
  for (auto& s : j["skyboxes"]) {
    if (!s.is_object()) continue;
    out.all.push_back(eng::RenderSettings::MakeSky(s.value("name", "Sky"), Rgb(s["top"]), Rgb(s["horizon"]),
                                                   Rgb(s["bottom"])));
  }
  out.start = j.value("start", 0);
  if (out.start < 0 || out.start >= static_cast<int>(out.all.size())) out.start = 0;
  return out;
}

}  // namespace

// ---------------------------------------------------------------- loading scene

void BuildLoadingScene(eng::World& world) {
  // The analytics facade and the attribution callbacks live on past this scene.
  Node* analytics = world.CreateNode("ThinkingAnalytics");
  analytics->AddComponent<Vorn::ThinkingDataManager>();
  analytics->AddComponent<AppsFlyerObjectScript>();
  analytics->AddComponent<DontDestroyBehaviour>();

  world.CreateNode("GAInitializer")->AddComponent<GAInitializer>();

  Node* canvas = MakeCanvas(world, "LoadingCanvas", 0);
  AddImage(Stretch(canvas, "Background"), {0.12f, 0.2f, 0.16f, 1.0f});
  Node* title = UiNode(canvas, "Title", kCenter, {0.0f, 120.0f}, {480.0f, 80.0f});
  AddText(title, "Dino Herd", 48);

  Node* panelNode = UiNode(canvas, "LoadingPanel", kBottomCenter, {0.0f, 160.0f}, {400.0f, 28.0f});
  AddImage(panelNode, {0.05f, 0.08f, 0.06f, 1.0f});
  Node* barNode = Stretch(panelNode, "Bar");
  eng::Image* bar = AddImage(barNode, {0.95f, 0.75f, 0.2f, 1.0f});
  bar->type = eng::Image::Type::Filled;
  bar->fillMethod = eng::Image::FillMethod::Horizontal;
  bar->fillOrigin = eng::Image::FillOrigin::Bottom;  // from the left
  bar->SetFillAmount(0.0f);
  auto* panel = panelNode->AddComponent<LoadingPanel>();
  panel->loadingProgressBar = bar;
}

// ---------------------------------------------------------------- game scene

void BuildGameScene(eng::World& world) {
  Node* cam = world.CreateNode("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0.0f, 6.0f, -8.0f});
  cam->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  cam->AddComponent<eng::Camera>();

  world.CreateNode("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
  world.CreateNode("ToolsManager")->AddComponent<ToolsManager>();

  Skies skies = LoadSkies();
  if (!skies.all.empty()) world.GetService<eng::RenderSettings>().SetSkybox(skies.all[skies.start]);
  auto* levels = world.CreateNode("LevelManager")->AddComponent<LevelManager>();
  levels->allSkyBoxes = skies.all;

  world.CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();
  world.CreateNode("GridManager")->AddComponent<GridManager>();

  // ---- the HUD: the screen canvas is the HUD object's first child ----
  Node* hudNode = world.CreateNode("HUD");
  auto* hud = hudNode->AddComponent<UI_Manager>();
  Node* canvas = hudNode->CreateChild("Canvas");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::Canvas>();
  auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.0f;

  Node* levelPanel = UiNode(canvas, "LevelTextPanel", kTopCenter, {0.0f, -40.0f}, {300.0f, 60.0f});
  hud->levelTextPanel = levelPanel->GetComponent<eng::RectTransform>();
  hud->levelText = AddText(Stretch(levelPanel, "LevelText"), "", 36);

  // The coin counter; the icon that is punched is its parent's third child.
  Node* coin = UiNode(canvas, "Coin", kTopRight, {-20.0f, -30.0f}, {180.0f, 50.0f});
  AddImage(Stretch(coin, "Background"), {0.0f, 0.0f, 0.0f, 0.35f});
  Node* coinLabel = Stretch(coin, "CoinText");
  hud->coinText = AddText(coinLabel, "0", 28);
  hud->coinText->raycastTarget = false;
  Node* coinIcon = UiNode(coin, "CoinIcon", {0.0f, 0.5f}, {-10.0f, 0.0f}, {48.0f, 48.0f});
  coinIcon->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  AddImage(coinIcon, {1.0f, 0.82f, 0.2f, 1.0f})->raycastTarget = false;
  hud->coinTarTrans = coinIcon;

  Node* startPanel = Stretch(canvas, "StartPanel");
  startPanel->AddComponent<LevelUpControl>();

  Node* wheel = UiNode(canvas, "WheelButton", kTopLeft, {20.0f, -200.0f}, {90.0f, 90.0f});
  AddButton(wheel, {0.9f, 0.5f, 0.2f, 1.0f}, "Spin");
  auto* spin = wheel->AddComponent<Spin>();
  Node* wheelDot = UiNode(wheel, "RedPoint", kTopRight, {0.0f, 0.0f}, {24.0f, 24.0f});
  AddImage(wheelDot, {0.9f, 0.1f, 0.1f, 1.0f})->raycastTarget = false;
  spin->redPoint = wheelDot;

  Node* shop = UiNode(canvas, "SkinShopButton", kTopLeft, {20.0f, -310.0f}, {90.0f, 90.0f});
  AddButton(shop, {0.3f, 0.6f, 0.9f, 1.0f}, "Skins");
  auto* skinShop = shop->AddComponent<SkinShop>();
  Node* shopDot = UiNode(shop, "RedPoint", kTopRight, {0.0f, 0.0f}, {24.0f, 24.0f});
  AddImage(shopDot, {0.9f, 0.1f, 0.1f, 1.0f})->raycastTarget = false;
  skinShop->redPoint = shopDot;

  Node* arenaButton = UiNode(canvas, "ArenaButton", kTopRight, {-20.0f, -200.0f}, {90.0f, 90.0f});
  AddButton(arenaButton, {0.6f, 0.3f, 0.8f, 1.0f}, "Arena");
  auto* arena = arenaButton->AddComponent<Arena>();
  Node* tip = UiNode(arenaButton, "TipBg", kCenter, {0.0f, 0.0f}, {120.0f, 120.0f});
  AddImage(tip, {1.0f, 1.0f, 0.6f, 0.4f})->raycastTarget = false;
  tip->SetActive(false);
  arena->tipBg = tip;

  // The drop-down popup with its toggle.
  Node* drop = UiNode(canvas, "SettingControl", kTopRight, {-20.0f, -90.0f}, {60.0f, 60.0f});
  AddButton(drop, {0.25f, 0.25f, 0.3f, 1.0f}, "...");
  Node* show = UiNode(drop, "Show", {0.5f, 0.0f}, {0.0f, -10.0f}, {160.0f, 70.0f});
  show->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 1.0f});  // hangs below the button
  AddImage(show, {0.15f, 0.15f, 0.2f, 0.95f});
  Node* toggle = UiNode(show, "Toggle", kCenter, {0.0f, 0.0f}, {50.0f, 50.0f});
  AddButton(toggle, {0.8f, 0.8f, 0.8f, 1.0f}, "");
  Node* mark = UiNode(toggle, "Mark", kCenter, {0.0f, 0.0f}, {30.0f, 30.0f});
  AddImage(mark, {0.2f, 0.7f, 0.3f, 1.0f})->raycastTarget = false;
  show->SetActive(false);
  drop->AddComponent<SettingControl>()->show = show;

  // The settings menu: its open button on the home screen, then the menu above everything.
  Node* open = UiNode(canvas, "SettingsButton", kTopLeft, {20.0f, -30.0f}, {70.0f, 70.0f});
  eng::Button* openButton = AddButton(open, {0.3f, 0.3f, 0.35f, 1.0f}, "Set");
  Node* settingsNode = Stretch(canvas, "GameSettings");
  Node* blackBg = Stretch(settingsNode, "BlackBg");
  AddImage(blackBg, {0.0f, 0.0f, 0.0f, 0.6f});
  blackBg->SetActive(false);
  Node* settingPanel = UiNode(settingsNode, "SettingPanel", kCenter, {0.0f, 0.0f}, {420.0f, 360.0f});
  AddImage(settingPanel, {0.95f, 0.92f, 0.85f, 1.0f});
  AddText(UiNode(settingPanel, "Title", kTopCenter, {0.0f, -20.0f}, {300.0f, 50.0f}), "Settings", 32)
      ->raycastTarget = false;
  // The sound and vibration switches: two buttons each, one shown at a time.
  auto* music = UiNode(settingPanel, "Music", kCenter, {0.0f, 50.0f}, {300.0f, 70.0f})->AddComponent<Music>();
  music->changeToOpenButton = AddButton(UiNode(music->node(), "SoundOn", kCenter, {0.0f, 0.0f}, {300.0f, 70.0f}),
                                        {0.6f, 0.6f, 0.6f, 1.0f}, "Sound: off");
  music->changeToCloseButton = AddButton(UiNode(music->node(), "SoundOff", kCenter, {0.0f, 0.0f}, {300.0f, 70.0f}),
                                         {0.35f, 0.6f, 0.3f, 1.0f}, "Sound: on");
  auto* shake = UiNode(settingPanel, "Shake", kCenter, {0.0f, -40.0f}, {300.0f, 70.0f})->AddComponent<Shake>();
  shake->changeToOpenButton = AddButton(UiNode(shake->node(), "VibrateOn", kCenter, {0.0f, 0.0f}, {300.0f, 70.0f}),
                                        {0.6f, 0.6f, 0.6f, 1.0f}, "Vibration: off");
  shake->changeToCloseButton = AddButton(UiNode(shake->node(), "VibrateOff", kCenter, {0.0f, 0.0f}, {300.0f, 70.0f}),
                                         {0.35f, 0.6f, 0.3f, 1.0f}, "Vibration: on");
  Node* close = UiNode(settingPanel, "CloseButton", kBottomCenter, {0.0f, 30.0f}, {180.0f, 60.0f});
  eng::Button* closeButton = AddButton(close, {0.35f, 0.6f, 0.3f, 1.0f}, "Close");
  settingPanel->SetActive(false);
  auto* settings = settingsNode->AddComponent<GameSettings>();
  settings->openButton = openButton;
  settings->closeButton = closeButton;
  settings->settingObj = settingPanel;

  Node* flyNode = Stretch(canvas, "CoinTweenPanel");
  flyNode->CreateChild("Coins");
  Node* tempRect = Stretch(flyNode, "TempRect");
  tempRect->SetActive(false);
  flyNode->CreateChild("BezierControlPoint")->AddComponent<eng::RectTransform>();
  hud->coinTweenPanel = flyNode->AddComponent<CoinTweenPanel>();

  // After the HUD, so every button of the scene gets its click sound.
  world.CreateNode("AudioManager")->AddComponent<AudioManager>()->allSounds = AudioManager::LoadSoundList();

  auto* mainControl = world.CreateNode("MainControl")->AddComponent<MainControl>();
  mainControl->ui = hud;
}

void RegisterScenes(eng::World& world) {
  world.RegisterScene(kLoadingSceneIndex, "Loading", &BuildLoadingScene);
  world.RegisterScene(kGameSceneIndex, "Game", &BuildGameScene);
  world.SetWakeOrder<ToolsManager>(kToolsManagerWakeOrder);
  world.SetWakeOrder<MainControl>(kMainControlWakeOrder);
}

}  // namespace content
