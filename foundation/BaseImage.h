// BaseImage: an interface graphic with a sprite, built as a mesh its
// subclasses shape (the spotlight's ring). It offers the layout values of an
// image sized by its sprite. Sprites are named; an empty name draws plain
// white.
#pragma once

#include <string>

#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Sprite.h"

class BaseImage : public eng::MeshGraphic {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;  // sprite pixels per UI unit without a sprite or canvas

  std::string m_Sprite;          // the sprite's name
  std::string m_OverrideSprite;  // a sprite shown in place of m_Sprite; empty: none

  // The sprite's name.
  const std::string& sprite() const { return m_Sprite; }
  // Sets the sprite; a different one rebuilds the graphic.
  void SetSprite(const std::string& name);
  // The sprite shown: the override, else the sprite.
  const std::string& overrideSprite() const { return m_OverrideSprite.empty() ? m_Sprite : m_OverrideSprite; }
  // Sets the override sprite; a different one rebuilds the graphic.
  void SetOverrideSprite(const std::string& name);
  // The texture drawn: the shown sprite, or plain white.
  std::string mainTexture() const override { return overrideSprite(); }

  // Sprite pixels per UI unit: the sprite's over the canvas's reference.
  float pixelsPerUnit() const;
  // Layout values: no minimum, the shown sprite's size as preferred, no flexible share.
  float minWidth() const { return 0.0f; }
  float preferredWidth() const;
  float flexibleWidth() const { return -1.0f; }
  float minHeight() const { return 0.0f; }
  float preferredHeight() const;
  float flexibleHeight() const { return -1.0f; }
  int layoutPriority() const { return 0; }

  const char* TypeName() const override { return "BaseImage"; }
};
