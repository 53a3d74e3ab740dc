// A small game scene for the coin tests: the HUD with its canvas, UI camera,
// coin counter and punched icon, the coin-fly panel, a main camera, the tools
// manager and the event-analytics facade (started, so events are logged).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/CoinTweenPanel.h"
#include "foundation/MCoin.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "sdk/SdkLogReader.h"
#include "services/ThinkingDataManager.h"

struct CoinScene {
  eng::World& w;
  eng::Node* hud = nullptr;
  eng::Node* canvas = nullptr;
  eng::Text* counter = nullptr;
  eng::Node* icon = nullptr;
  CoinTweenPanel* panel = nullptr;
  UI_Manager* ui = nullptr;

  explicit CoinScene(eng::World& world, bool withPanel = true) : w(world) {
    eng::Node* cam = w.CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    w.CreateNode("Tools")->AddComponent<ToolsManager>();
    w.CreateNode("Analytics")->AddComponent<Vorn::ThinkingDataManager>()->Initial();

    hud = w.CreateNode("HUD");
    canvas = hud->CreateChild("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->CreateChild("UICamera");
    eng::Node* holder = canvas->CreateChild("CoinHolder");
    holder->AddComponent<eng::RectTransform>();
    holder->CreateChild("Back")->AddComponent<eng::RectTransform>();
    counter = holder->CreateChild("Count")->AddComponent<eng::Text>();
    icon = holder->CreateChild("Icon");
    icon->AddComponent<eng::RectTransform>();
    if (withPanel) {
      eng::Node* p = canvas->CreateChild("CoinTweenPanel");
      p->AddComponent<eng::RectTransform>();
      p->CreateChild("Coins")->AddComponent<eng::RectTransform>();
      p->CreateChild("TempRect")->AddComponent<eng::RectTransform>();
      p->CreateChild("BezierControlPoint")->AddComponent<eng::RectTransform>();
      panel = p->AddComponent<CoinTweenPanel>();
    }
    ui = hud->AddComponent<UI_Manager>();
    ui->coinText = counter;
    ui->coinTarTrans = icon;
    ui->coinTweenPanel = panel;
    UI_Manager::levelAllCoinNum = 0;
  }

  // The analytics events of that name logged so far.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
    return sdk::SdkLogReader::Of(w).Events(name);
  }
};
