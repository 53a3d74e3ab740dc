#include "content/Scenes.h"

#include "content/scene/TestPanelScene.h"
#include "foundation/FixMobileDepth.h"

#include <string>

#include "arena/Arena.h"
#include "content/ContentPaths.h"
#include "content/SkyboxTemplates.h"
#include "content/scene/RewardScenes.h"
#include "content/scene/RoadScene.h"
#include "content/scene/RunnerScene.h"
#include "content/scene/LuckyPanelsScene.h"
#include "content/scene/PanelLayout.h"
#include "content/scene/ServicesScene.h"
#include "content/scene/BoardScene.h"
#include "content/scene/ResultPanelsScene.h"
#include "content/scene/BattleScene.h"
#include "content/scene/ArenaMatchScene.h"
#include "content/scene/ArenaScene.h"
#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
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
// through PanelLayout (see the comment in those files).

// An image at a layout path that lets the pointer through (backgrounds, red dots, tips).
Node* AddMarker(const PanelLayout& layout, Node* parent, const std::string& path) {
  return layout.Picture(parent, path, false);
}

// A fixed interface text: filled from the localisation table when it starts.
eng::Text* AddLocalizedText(const PanelLayout& layout, Node* n, const std::string& key, TextKey textKey) {
  eng::Text* t = layout.AddText(n, key, "");
  n->AddComponent<LocalizeText>()->textKey = textKey;
  return t;
}

// A button with the entry's picture and, optionally, a caption (literal or from the table).
eng::Button* AddButton(const PanelLayout& layout, Node* n, const std::string& key) {
  layout.AddImage(n, key, true);
  return n->AddComponent<eng::Button>();
}

eng::Button* AddButton(const PanelLayout& layout, Node* n, const std::string& key, const std::string& caption) {
  eng::Button* b = AddButton(layout, n, key);
  layout.AddCaption(n, key, caption);
  return b;
}

eng::Button* AddButton(const PanelLayout& layout, Node* n, const std::string& key, TextKey caption) {
  eng::Button* b = AddButton(layout, n, key);
  layout.AddCaption(n, key, "")->node()->AddComponent<LocalizeText>()->textKey = caption;
  return b;
}

Node* MakeCanvas(eng::World& world, const PanelLayout& layout, Node* parent, const std::string& name,
                 int sortingOrder) {
  Node* n = world.CreateNode(name, parent);
  n->AddComponent<eng::RectTransform>();
  auto* c = n->AddComponent<eng::Canvas>();
  c->sortingOrder = sortingOrder;
  auto* scaler = n->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = layout.ReferenceResolution(kDefaultReferenceResolution);
  scaler->matchWidthOrHeight = 0.0f;
  // The reference screen fits whole on any screen: on a 4:3 tablet the width
  // match would make the screen shorter than the panels.
  scaler->screenMatchMode = eng::CanvasScaler::ScreenMatchMode::Expand;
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
  const PanelLayout ui("ui/loading");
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
  ui.AddText(ui.Place(canvas, "Title"), "Title", "Dino Herd");

  Node* panelNode = AddMarker(ui, canvas, "LoadingPanel");
  eng::Image* bar = ui.AddImage(ui.Place(panelNode, "LoadingPanel/Bar"), "LoadingPanel/Bar", true);
  bar->raycastTarget = false;
  bar->type = eng::Image::Type::Filled;
  bar->fillMethod = eng::Image::FillMethod::Horizontal;
  bar->fillOrigin = eng::Image::FillOrigin::Bottom;  // from the left
  bar->SetFillAmount(0.0f);
  panelNode->AddComponent<LoadingPanel>()->loadingProgressBar = bar;

  AddLocalizedText(ui, ui.Place(canvas, "LoadingText"), "LoadingText", TextKey::Inter1_1);
}

// ---------------------------------------------------------------- game scene

namespace {

// The main camera, the managers, and the runner's and the services' objects;
// returns the tools manager, which is given the HUD's camera.
ToolsManager* BuildSceneObjects(eng::World& world) {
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
  return tools;
}

// The level label, the coin counter and the start panel; returns the start panel.
Node* AddHudLabels(const PanelLayout& ui, Node* canvas, UI_Manager* hud) {
  Node* levelPanel = AddMarker(ui, canvas, "LevelTextPanel");
  hud->levelTextPanel = levelPanel->GetComponent<eng::RectTransform>();
  hud->levelText = ui.AddText(ui.Place(levelPanel, "LevelTextPanel/LevelText"), "LevelTextPanel/LevelText", "");

  // The coin counter; the icon that is punched is its parent's third child.
  Node* coin = ui.Place(canvas, "Coin");
  AddMarker(ui, coin, "Coin/Background");
  hud->coinText = ui.AddText(ui.Place(coin, "Coin/CoinText"), "Coin/CoinText", "0");
  Node* coinIcon = AddMarker(ui, coin, "Coin/CoinIcon");
  hud->coinTarTrans = coinIcon;

  Node* startPanel = ui.Place(canvas, "StartPanel");
  startPanel->AddComponent<LevelUpControl>();
  AddLocalizedText(ui, ui.Place(startPanel, "StartPanel/StartText"), "StartPanel/StartText", TextKey::SelectPanel5_1);
  return startPanel;
}

// The home screen's wheel, skin shop and arena buttons; returns the arena button's Arena.
Arena* AddHomeButtons(const PanelLayout& ui, Node* canvas) {
  Node* wheel = ui.Place(canvas, "WheelButton");
  AddButton(ui, wheel, "WheelButton", TextKey::Turntable_2);
  AddMarker(ui, wheel, "WheelButton/RedPoint");

  Node* shop = ui.Place(canvas, "SkinShopButton");
  AddButton(ui, shop, "SkinShopButton", TextKey::ShopPanel1_2);
  auto* skinShop = shop->AddComponent<SkinShop>();
  Node* shopDot = AddMarker(ui, shop, "SkinShopButton/RedPoint");
  skinShop->redPoint = shopDot;

  Node* arenaButton = ui.Place(canvas, "ArenaButton");
  AddButton(ui, arenaButton, "ArenaButton", TextKey::Scenes_2);
  auto* arena = arenaButton->AddComponent<Arena>();
  Node* tip = AddMarker(ui, arenaButton, "ArenaButton/TipBg");
  tip->SetActive(false);
  arena->tipBg = tip;
  return arena;
}

// The drop-down popup with its toggle.
void AddDropDown(const PanelLayout& ui, Node* canvas) {
  Node* drop = ui.Place(canvas, "SettingControl");
  AddButton(ui, drop, "SettingControl", std::string("..."));
  Node* show = ui.Place(drop, "SettingControl/Show");
  ui.AddImage(show, "SettingControl/Show", true);
  Node* toggle = ui.Place(show, "SettingControl/Show/Toggle");
  AddButton(ui, toggle, "SettingControl/Show/Toggle");
  AddMarker(ui, toggle, "SettingControl/Show/Toggle/Mark");
  show->SetActive(false);
  drop->AddComponent<SettingControl>()->show = show;
}

// The settings menu's open button on the home screen (a menu icon of three bars).
eng::Button* AddSettingsButton(const PanelLayout& ui, Node* canvas) {
  Node* open = ui.Place(canvas, "SettingsButton");
  eng::Button* openButton = AddButton(ui, open, "SettingsButton");
  for (const char* line : {"SettingsButton/Line0", "SettingsButton/Line1", "SettingsButton/Line2"})
    ui.AddImage(ui.Place(open, line), line, false);
  return openButton;
}

// The tutorial spotlight: a ring far larger than the screen, of no thickness
// (nothing dark, every tap goes through) until the first-merge tip opens it.
void AddSpotlight(const PanelLayout& ui, Node* canvas) {
  Node* spotlight = ui.Place(canvas, "HoleMaskPanel");
  Node* holeMask = ui.Place(spotlight, "HoleMaskPanel/HoleMask");
  auto* ring = holeMask->AddComponent<CircleImage>();
  ring->fill = false;
  ring->thickness = 0.0f;
  ring->SetSprite(ui.Sprite("HoleMaskPanel/HoleMask"));
  ring->SetColor(ui.ColorOf("HoleMaskPanel/HoleMask", eng::Color(0.0f, 0.0f, 0.0f, 0.7f)));
  holeMask->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  spotlight->AddComponent<HoleMaskPanel>();
}

// The settings menu, above everything but the flying coins; returns its node.
Node* AddSettingsMenu(const PanelLayout& ui, Node* canvas, eng::Button* openButton) {
  Node* settingsNode = ui.Place(canvas, "GameSettings");
  Node* blackBg = ui.Place(settingsNode, "GameSettings/BlackBg");
  ui.AddImage(blackBg, "GameSettings/BlackBg", true);
  blackBg->SetActive(false);
  Node* settingPanel = ui.Place(settingsNode, "GameSettings/SettingPanel");
  ui.AddImage(settingPanel, "GameSettings/SettingPanel", true);
  ui.AddText(ui.Place(settingPanel, "GameSettings/SettingPanel/Title"), "GameSettings/SettingPanel/Title", "Settings")
      ->node()
      ->AddComponent<LocalizeText>()
      ->textKey = TextKey::Settings_1;
  // The sound and vibration switches: two buttons each, one shown at a time.
  auto* music = ui.Place(settingPanel, "GameSettings/SettingPanel/Music")->AddComponent<Music>();
  music->changeToOpenButton = AddButton(ui, ui.Place(music->node(), "SwitchOff", "SoundOn"), "SwitchOff",
                                        TextKey::SoundOff_1);
  music->changeToCloseButton = AddButton(ui, ui.Place(music->node(), "SwitchOn", "SoundOff"), "SwitchOn",
                                         TextKey::SoundOn_1);
  auto* shake = ui.Place(settingPanel, "GameSettings/SettingPanel/Shake")->AddComponent<Shake>();
  shake->changeToOpenButton = AddButton(ui, ui.Place(shake->node(), "SwitchOff", "VibrateOn"), "SwitchOff",
                                        TextKey::VibrationOff_1);
  shake->changeToCloseButton = AddButton(ui, ui.Place(shake->node(), "SwitchOn", "VibrateOff"), "SwitchOn",
                                         TextKey::VibrationOn_1);
  Node* close = ui.Place(settingPanel, "GameSettings/SettingPanel/CloseButton");
  eng::Button* closeButton = AddButton(ui, close, "GameSettings/SettingPanel/CloseButton", TextKey::ShopPanel13_1);
  settingPanel->SetActive(false);
  auto* settings = settingsNode->AddComponent<GameSettings>();
  settings->openButton = openButton;
  settings->closeButton = closeButton;
  settings->settingObj = settingPanel;
  return settingsNode;
}

// Pictures the HUD copies (the marker of a world point's coins and the flying
// coin) and the panel the coins fly on.
void AddFlyingCoins(const PanelLayout& ui, Node* hudNode, Node* canvas, UI_Manager* hud) {
  Node* templates = hudNode->CreateChild("Templates");
  templates->SetActive(false);
  Node* coinImg = AddMarker(ui, templates, "Templates/CoinImg");
  hud->coinImg = coinImg;
  Node* flyCoin = AddMarker(ui, templates, "Templates/FlyCoin");
  flyCoin->AddComponent<CoinTween>();

  Node* flyNode = ui.Place(canvas, "CoinTweenPanel");
  ui.Place(flyNode, "CoinTweenPanel/Coins");
  Node* tempRect = ui.Place(flyNode, "CoinTweenPanel/TempRect");
  tempRect->SetActive(false);
  ui.Place(flyNode, "CoinTweenPanel/BezierControlPoint");
  auto* flyPanel = flyNode->AddComponent<CoinTweenPanel>();
  flyPanel->coinTemplate = flyCoin;
  hud->coinTweenPanel = flyPanel;
}

// The canvas's drawing order once every panel is built.
void OrderTheCanvas(Node* canvas, int boardControlsAt, Node* settingsNode) {
  for (const char* name : {"FightButton", "BuyDinosaur"})
    if (Node* n = canvas->Find(name)) n->SetSiblingIndex(boardControlsAt);
  // The settings menu above every panel and button (only the flying coins go over it), so its
  // backdrop takes the taps while the game is paused: a purchase under it would open the
  // new-dinosaur panel frozen unseen, a fight started under it would begin paused.
  settingsNode->SetAsLastSibling();
  if (Node* coins = canvas->Find("CoinTweenPanel")) coins->SetAsLastSibling();
  // The arena's panels that take the whole screen (the ranking board, the name form with the
  // back button that leaves it) over the HUD's own buttons and the fight display, under the
  // lucky panels, the result panels and the settings menu.
  if (Node* arenaUi = canvas->Find("ArenaUI")) {
    // Under the frame captured for the cut-over, which takes the pointer while it dissolves.
    Node* cut = canvas->Find("CutToImage");
    const int at = cut ? cut->siblingIndex() : settingsNode->siblingIndex();
    int k = 0;
    for (const char* name : {"ScoreRank", "NameAndCountry", "ArenaBackButton"})
      if (Node* n = arenaUi->Find(name)) {
        n->SetParent(canvas);
        n->SetSiblingIndex(at + k++);
      }
  }
}

}  // namespace

// The canvas's children are made in drawing order, bottom first, and
// OrderTheCanvas then lifts the few that must go elsewhere.
void BuildGameScene(eng::World& world) {
  const PanelLayout ui("ui/game");
  AddLocalization(world);
  ToolsManager* tools = BuildSceneObjects(world);

  // The HUD: the screen canvas is the HUD object's first child, the UI camera the canvas's.
  Node* hudNode = world.CreateNode("HUD");
  auto* hud = hudNode->AddComponent<UI_Manager>();
  Node* canvas = MakeCanvas(world, ui, hudNode, "Canvas", 0);
  tools->UICam = AddUiCamera(world, canvas);
  BuildBoardScene(world, canvas);
  // The board's own controls (buy panel, fight button) are moved here once built:
  // drawn under every panel that opens over the board.
  const int boardControlsAt = static_cast<int>(canvas->childCount());

  Node* startPanel = AddHudLabels(ui, canvas, hud);
  Arena* arena = AddHomeButtons(ui, canvas);
  BuildArenaScene(world, canvas);
  AddDropDown(ui, canvas);
  eng::Button* openSettings = AddSettingsButton(ui, canvas);
  AddSpotlight(ui, canvas);
  Node* settingsNode = AddSettingsMenu(ui, canvas, openSettings);

  BuildRewardPanels(world, canvas);  // the collection book and the skin shop
  BuildArenaMatchScene(world, canvas, arena);
  // Over the home buttons: the lucky boxes and the wheel.
  BuildLuckyPanels(world, canvas);
  BuildRoadObjects(world, canvas);   // formation points, upgrade buttons, the death panel
  AddFlyingCoins(ui, hudNode, canvas, hud);
  BuildTestPanel(world, canvas);
  BuildBattleObjects(world, canvas);

  world.CreateNode("AudioManager")->AddComponent<AudioManager>()->allSounds = AudioManager::LoadSoundList();

  BuildResultPanels(world, canvas, hud, startPanel);
  OrderTheCanvas(canvas, boardControlsAt, settingsNode);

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
