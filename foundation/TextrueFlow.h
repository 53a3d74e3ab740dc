// TextrueFlow: scrolls the texture of its skinned mesh slowly back and forth
// (a flowing surface), forever.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

class TextrueFlow : public eng::Component {
 public:
  static constexpr float kEndOffset = 10.0f;       // texture units
  static constexpr float kFlowDuration = 100.0f;   // seconds of game time, one way
  static constexpr const char* kTextureProperty = "_BaseMap";

  eng::Handle<eng::SkinnedMeshRenderer> meshRenderer;  // its own renderer, whose material it scrolls
  float a = 0.0f;  // the offset it starts from (scene)

  // Takes its renderer's own material.
  void Awake() override;
  // Starts the endless back-and-forth scroll.
  void Start() override;

  const char* TypeName() const override { return "TextrueFlow"; }
};
