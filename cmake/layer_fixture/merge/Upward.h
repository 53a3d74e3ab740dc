// An upward include the layer check must report.
#pragma once
#include "content/Scenes.h"
