#include "content/scene/TestPanelScene.h"

#include "engine/core/Prefs.h"
#include "engine/ui/UI.h"
#include "foundation/FPS.h"
#include "foundation/TestGame.h"

namespace content {

namespace {
using eng::Node;
using eng::Vec2;

constexpr const char* kTestPlayerKey = "TestPlayer";
constexpr float kPanelWidth = 200.0f, kPanelHeight = 300.0f;  // reference pixels
constexpr float kRowHeight = 44.0f;                          // reference pixels
constexpr int kFontSize = 24;
constexpr float kReferenceHalfWidth = 270.0f;  // reference pixels: half the 540-wide canvas

// A child placed from the panel's top-left corner, in reference pixels.
Node* Row(Node* parent, const char* name, float y, Vec2 size, float x = 10.0f) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rt->SetPivot({0.0f, 1.0f});
  rt->SetAnchoredPosition({x, -y});
  rt->SetSizeDelta(size);
  return n;
}

eng::Text* Label(Node* n, const std::string& text) {
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = kFontSize;
  t->alignment = eng::Text::Alignment::MiddleLeft;
  t->raycastTarget = false;
  t->SetText(text);
  return t;
}

eng::Button* PanelButton(Node* n, const std::string& caption) {
  n->AddComponent<eng::Image>()->SetColor({0.25f, 0.25f, 0.3f, 0.9f});
  auto* b = n->AddComponent<eng::Button>();
  Node* label = n->CreateChild("Text");
  auto* rt = label->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition({0.0f, 0.0f});  // a new object sits on its parent's pivot
  Label(label, caption)->alignment = eng::Text::Alignment::MiddleCenter;
  return b;
}
}  // namespace

void BuildTestPanel(eng::World& world, Node* canvas) {
  // The panel hangs from its right edge: shown it reaches the screen's left edge,
  // hidden (local x -200) only its handle and a strip stay on screen.
  Node* n = canvas->CreateChild("TestGame");
  n->SetActive(false);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetPivot({1.0f, 0.5f});
  rt->SetSizeDelta({kPanelWidth, kPanelHeight});
  n->AddComponent<eng::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  auto* panel = n->AddComponent<TestGame>();
  panel->localPos = eng::Vec3(kPanelWidth - kReferenceHalfWidth, 0.0f, 0.0f);
  panel->levelText = Label(Row(n, "Level", 10.0f, {180.0f, kRowHeight}), "");
  panel->dinosaurLevelText = Label(Row(n, "DinosaurLevel", 10.0f + kRowHeight, {180.0f, kRowHeight}), "");
  panel->speedText = Label(Row(n, "Speed", 10.0f + 2 * kRowHeight, {180.0f, kRowHeight}), "");

  Node* sliderNode = Row(n, "SpeedSlider", 10.0f + 3 * kRowHeight, {180.0f, 30.0f});
  sliderNode->AddComponent<eng::Image>()->SetColor({0.5f, 0.5f, 0.5f, 0.8f});
  auto* slider = sliderNode->AddComponent<eng::Slider>();
  slider->SetRange(0.0f, 20.0f);
  panel->speedSlider = slider;
  eng::Handle<TestGame> self(panel);
  slider->onValueChanged.Subscribe([self](float v) {
    if (TestGame* p = self.get()) p->TestChangeSpeed(v);
  });

  PanelButton(Row(n, "ResetSpeed", 10.0f + 4 * kRowHeight, {85.0f, 40.0f}), "Reset")->onClick.Subscribe([self] {
    if (TestGame* p = self.get()) p->TestResetSpeed();
  });
  Node* damage = Row(n, "MaxDamage", 10.0f + 4 * kRowHeight, {85.0f, 40.0f}, 105.0f);
  PanelButton(damage, "Damage")->onClick.Subscribe([self] {
    if (TestGame* p = self.get()) p->TestMaxDamage();
  });
  Node* mark = Row(damage, "Active", 0.0f, {12.0f, 12.0f});
  mark->AddComponent<eng::Image>()->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
  mark->SetActive(false);
  panel->activeMaxDamage = mark;

  // The handle stays on screen beside the panel, so a hidden panel can be brought back.
  Node* handle = n->CreateChild("ShowHandle");
  auto* hrt = handle->AddComponent<eng::RectTransform>();
  hrt->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  hrt->SetPivot({0.0f, 0.5f});
  hrt->SetSizeDelta({50.0f, 80.0f});
  hrt->SetAnchoredPosition({0.0f, 0.0f});
  eng::Button* show = PanelButton(handle, ">>");
  panel->showText = handle->GetComponentInChildren<eng::Text>(true);
  show->onClick.Subscribe([self] {
    if (TestGame* p = self.get()) p->TestShow();
  });
  n->SetActive(true);  // it starts, reads the switch and hides itself for players

  if (eng::Prefs::GetInt(kTestPlayerKey, 0) == 1) world.CreateNode("FPS")->AddComponent<FPS>();
}

}  // namespace content
