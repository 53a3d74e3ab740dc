// UI: the interface tree of the game's panels, and the cameras.
//
// Canvases (screen overlay, camera, world space) with a scaler; rect
// transforms; graphics (Image, RawImage, Text, MeshGraphic); controls
// (Button, Slider, InputField, Dropdown, ScrollRect with Scrollbar);
// CanvasGroup, Mask, LayoutElement; the EventSystem (raycasts and pointer
// events); sprites and fonts by name; ImmediateGui labels for developer
// overlays. Headless; the front end draws it.
#pragma once

#include "engine/scene/Camera.h"
#include "engine/core/Picture.h"
#include "engine/core/Ray.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
