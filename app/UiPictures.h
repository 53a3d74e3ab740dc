// UiPictures: images whose sprite names a registered flat picture (a kind's
// or skin's photo, an icon) draw that picture's shapes, fitted into the
// image's rectangle keeping their proportions, tinted by the image's colour.
// Depends on: Draw2D, KindPhoto's registry of pictures.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/Draw2D.h"

namespace app {

// Draws the picture of the name into the corners (bottom-left, bottom-right,
// top-right, top-left); false, drawing nothing, when no picture has that name.
bool DrawNamedPicture(Draw2D& draw, const std::string& name, const glm::vec2 corners[4], const glm::vec4& tint);

}  // namespace app
