#include "UiTestScene.h"

namespace uitest {
namespace {

struct Controls : UiScene {
  Button* button = nullptr;
  int clicks = 0;
  Controls() {
    Node* b = Panel("Button", nullptr, {0, 0}, {200, 100});
    Panel("Label", b, {0, 0}, {100, 50});  // a child without handlers
    button = b->AddComponent<Button>();
    button->onClick.Subscribe([this] { ++clicks; });
  }
};

TEST_F(Controls, ClickNeedsDownAndUpOverTheButton) {
  struct Case {
    const char* what;
    Vec2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"down and up on it", kCentre, kCentre + Vec2(5, 5), 1},
      {"on its label", kCentre + Vec2(10, 0), kCentre, 1},
      {"up elsewhere", kCentre, kCentre + Vec2(150, 0), 0},
      {"down elsewhere", kCentre + Vec2(150, 0), kCentre, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Down(c.down);
    Up(c.up);
    world.Step();
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
  // Down and up fed between two frames still click once.
  clicks = 0;
  finger.Press(kCentre);
  finger.Release();
  finger.FeedNext();
  finger.FeedNext();
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, NoClickWhenNotInteractableOrCovered) {
  button->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  auto* g = button->node()->AddComponent<CanvasGroup>();
  g->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  g->interactable = true;
  Panel("Cover", nullptr, {0, 0}, {600, 600});
  Tap(kCentre);
  EXPECT_EQ(clicks, 0) << "a panel on top takes the press";
}

// What the player sees of a button: its image's colour times the state's tint.
TEST_F(Controls, TheButtonsLookFollowsItsState) {
  auto* img = button->node()->GetComponent<Image>();
  img->SetColor({0.2f, 0.8f, 0.2f, 1.0f});
  const Vec4 green = img->color();
  auto* group = button->node()->AddComponent<CanvasGroup>();
  struct Case {
    const char* what;
    bool interactable, groupAllows;
    Vec4 tint;
  };
  const ColorBlock& c = button->colors;
  const Case cases[] = {
      {"live", true, true, c.normalColor},
      {"not interactable", false, true, c.disabledColor},
      {"a group above turns interaction off", true, false, c.disabledColor},
      {"live again", true, true, c.normalColor},
  };
  for (const Case& k : cases) {
    button->interactable = k.interactable;
    group->interactable = k.groupAllows;
    world.Step();
    EXPECT_EQ(img->drawnColor(), green * k.tint) << k.what;
  }
  EXPECT_NE(c.disabledColor, c.normalColor) << "a disabled button must not look like a live one";
  EXPECT_EQ(img->color(), green) << "the tint leaves the image's own colour alone";

  // Held down it shows the pressed tint; let go it is back to normal.
  Down(kCentre);
  EXPECT_EQ(img->drawnColor(), green * c.pressedColor);
  Up(kCentre);
  EXPECT_EQ(img->drawnColor(), green * c.normalColor);

  // A chosen target graphic takes the tint instead of the button's own image.
  auto* label = button->node()->children().front()->GetComponent<Image>();
  button->targetGraphic = Handle<Graphic>(label);
  button->interactable = false;
  world.Step();
  EXPECT_EQ(label->drawnColor(), label->color() * c.disabledColor);
}

struct Hover : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler {
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { log->push_back(node()->name() + " enter"); }
  void OnPointerExit(PointerEventData&) override { log->push_back(node()->name() + " exit"); }
  void OnPointerDown(PointerEventData&) override { log->push_back(node()->name() + " down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back(node()->name() + " up"); }
};

TEST_F(UiScene, EnterAndExitFollowTheHoverAlsoWhileHeld) {
  std::vector<std::string> log;
  Node* can = Panel("Can", nullptr, {0, 0}, {100, 100});
  can->AddComponent<Hover>()->log = &log;
  Down(kCentre + Vec2(200, 0));
  Move(kCentre);
  Move(kCentre + Vec2(10, 0));
  Up(kCentre + Vec2(10, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"Can enter"})) << "no exit on release";
  Move(kCentre + Vec2(200, 0));
  EXPECT_EQ(log.back(), "Can exit");
  log.clear();
  Tap(kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"Can enter", "Can down", "Can up"}));
  // A panel that stops blocking the pointer lets go of the hover.
  can->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  world.Step();
  EXPECT_EQ(log.back(), "Can exit");
}

TEST_F(UiScene, HoverFollowsWhatComesAndGoesUnderAStillPointer) {
  std::vector<std::string> log;
  Node* can = Panel("Can", nullptr, {200, 0}, {100, 100});
  can->AddComponent<Hover>()->log = &log;
  Move(kCentre);
  EXPECT_TRUE(log.empty());
  // A lid reaching out under the pointer is part of the can.
  Panel("Lid", can, {-180, 0}, {100, 100});
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Can enter"}));
  // A panel drawn over it, in its canvas or in one above, takes the pointer away.
  Node* cover = Panel("Cover", nullptr, {0, 0}, {50, 50});
  world.Step();
  cover->SetActive(false);
  world.Step();
  Node* top = world.CreateNode("Top");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  Panel("Sheet", top, {0, 0}, {540, 960});
  world.Step();
  top->SetActive(false);
  world.Step();
  // The can's mask clips the lid.
  can->AddComponent<Mask>();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Can enter", "Can exit", "Can enter", "Can exit", "Can enter", "Can exit"}));
  // What the pointer is over is still told when nothing that listens is under it.
  cover->SetActive(true);
  world.Step();
  EXPECT_EQ(log.size(), 6u);
  EXPECT_TRUE(events().IsPointerOverGameObject());
  ASSERT_EQ(events().pointerHits().size(), 1u);
  EXPECT_EQ(events().pointerHits().front().node.get(), cover);
}

struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  int begins = 0, drags = 0, ends = 0;
  Vec2 moved{0.0f};
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& e) override {
    ++drags;
    moved += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(Controls, ADragTakenByAnotherObjectCancelsTheClick) {
  auto* d = canvas->node()->AddComponent<DragLog>();  // the canvas takes drags
  Down(kCentre);
  Move(kCentre + Vec2(5, 0));
  EXPECT_EQ(d->begins, 0) << "under the drag threshold";
  Move(kCentre + Vec2(30, 0));
  Move(kCentre + Vec2(40, 0));
  Up(kCentre + Vec2(40, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(d->begins, 1);
  EXPECT_EQ(d->drags, 2);
  EXPECT_EQ(d->ends, 1);
  EXPECT_EQ(d->moved, Vec2(35, 0));
}

TEST_F(UiScene, InputFieldEndsEditOnlyOnThePlayersEdits) {
  Node* f = Panel("Name", nullptr, {0, 0}, {300, 60});
  Node* label = Panel("Text", f, {0, 0}, {300, 60}, false);
  auto* text = label->AddComponent<Text>();
  text->richText = false;
  auto* field = f->AddComponent<InputField>();
  field->textComponent = text;
  field->characterLimit = 6;
  std::vector<std::string> ends;
  field->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

  field->SetText("Dicebot");  // from code, as the dice fills it
  world.Step();
  EXPECT_EQ(field->text(), "Dicebo") << "cut to the limit";
  EXPECT_EQ(field->text(), text->text());
  EXPECT_TRUE(ends.empty());

  Tap(kCentre);
  EXPECT_TRUE(field->isFocused());
  world.input().FeedKeyDown("backspace");
  world.Step();
  world.input().FeedKeyUp("backspace");
  world.input().FeedText("\xC3\xA9!");  // é is one character of two bytes
  world.Step();
  EXPECT_EQ(field->text(), "Diceb\xC3\xA9");
  EXPECT_TRUE(ends.empty()) << "typing is not the end of the edit";
  world.input().FeedKeyDown("return");
  world.Step();
  world.input().FeedKeyUp("return");
  EXPECT_EQ(ends, (std::vector<std::string>{"Diceb\xC3\xA9"}));
  EXPECT_FALSE(field->isFocused());

  // Pressing elsewhere ends an edit too.
  Tap(kCentre);
  Tap({5, 5});
  EXPECT_EQ(ends.size(), 2u);
  // Escape puts back the text the edit started with.
  Tap(kCentre);
  field->SetText("");
  world.input().FeedText("abc");
  world.Step();
  EXPECT_EQ(field->text(), "abc");
  world.input().FeedKeyDown("escape");
  world.Step();
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_EQ(field->text(), "Diceb\xC3\xA9");
}

struct ScrollView : UiScene {
  ScrollRect* scroll = nullptr;
  Scrollbar* bar = nullptr;
  RectTransform* content = nullptr;
  std::vector<float> values;

  ScrollView() {
    Node* view = Panel("View", nullptr, {0, 0}, {400, 400});
    view->AddComponent<Mask>();
    Node* c = Panel("Content", view, {0, 0}, {400, 1200}, false);
    content = c->GetComponent<RectTransform>();
    content->SetAnchoredPosition({0, -400});  // the top of the content at the top of the window
    Node* b = Panel("Bar", nullptr, {220, 0}, {20, 400});
    bar = b->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->verticalScrollbar = bar;
    scroll->SetEnabled(false);  // take the bar now that it is set
    scroll->SetEnabled(true);
  }
};

TEST_F(ScrollView, DraggingTheContentRaisesTheBarsValue) {
  world.Step();
  ASSERT_EQ(values, (std::vector<float>{1.0f})) << "the top shows";
  EXPECT_FLOAT_EQ(bar->size(), 1.0f / 3.0f);
  // Drag the content up by 400 after the drag began: half of the hidden 800.
  Down(kCentre);
  Move(kCentre + Vec2(0, 100));
  Move(kCentre + Vec2(0, 500));
  Up(kCentre + Vec2(0, 500));
  EXPECT_FLOAT_EQ(values.back(), 0.5f);
  // Clamped: dragging past the bottom stops at 0.
  Down(kCentre);
  Move(kCentre + Vec2(0, 100));
  Move(kCentre + Vec2(0, 900));
  Up(kCentre + Vec2(0, 900));
  EXPECT_FLOAT_EQ(values.back(), 0.0f);
  for (float v : values) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST_F(ScrollView, SettingTheBarMovesTheContent) {
  world.Step();
  values.clear();
  bar->SetValue(0.25f);
  world.Step();
  EXPECT_EQ(values, (std::vector<float>{0.25f})) << "one event, no echo";
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
  EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
}

TEST_F(UiScene, SliderValueAndDrag) {
  Node* s = Panel("Speed", nullptr, {0, 0}, {200, 20});
  auto* slider = s->AddComponent<Slider>();
  slider->SetRange(0, 10);
  std::vector<float> values;
  slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  slider->SetValue(3);
  slider->SetValue(3);
  slider->SetValueWithoutNotify(4);
  EXPECT_EQ(values, (std::vector<float>{3}));
  Down(kCentre + Vec2(50, 0));  // three quarters along
  Up(kCentre + Vec2(50, 0));
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  slider->SetValue(20);
  EXPECT_EQ(slider->value(), 10.0f);
}

TEST_F(UiScene, DropdownWithImageOptions) {
  Node* d = Panel("Flags", nullptr, {0, 0}, {100, 40});
  Node* cap = Panel("Caption", d, {0, 0}, {40, 40});
  auto* dd = d->AddComponent<Dropdown>();
  dd->captionImage = cap->GetComponent<Image>();
  dd->AddOptions({{"", "flag0"}, {"", "flag1"}, {"", "flag2"}});
  std::vector<int> picked;
  dd->onValueChanged.Subscribe([&](int v) { picked.push_back(v); });
  world.Step();
  EXPECT_EQ(cap->GetComponent<Image>()->sprite(), "flag0");

  Tap(kCentre);
  ASSERT_TRUE(dd->isExpanded());
  ASSERT_EQ(dd->items().size(), 3u);
  const Vec2 third = dd->items()[2]->GetComponent<RectTransform>()->screenRect().center();
  EXPECT_LT(third.y, kCentre.y - 20.0f) << "the list hangs below the control";
  Tap(third);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(picked, (std::vector<int>{2}));
  EXPECT_EQ(cap->GetComponent<Image>()->sprite(), "flag2");
  world.Step();
  EXPECT_FALSE(dd->isExpanded());

  // A press beside the open list closes it without a choice.
  Tap(kCentre);
  Tap({5, 5});
  world.Step();
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 2);
  dd->SetValue(9);
  EXPECT_EQ(dd->value(), 2) << "clamped to the options";
}

}  // namespace
}  // namespace uitest
