// The tween library: values and objects moved over time with easing, loops,
// delays, callbacks and sequences, on game time or on real time.
//
//   tween::LocalMove(node, {0, 1, 0}, 0.6f).SetEase(Ease::Linear).OnComplete(done);
//   tween::To(panel, [panel] { return panel->alpha(); }, [panel](float a) { panel->SetAlpha(a); }, 0.0f, 0.4f)
//       .SetIndependentUpdate();
//   tween::Fade(group, 0.0f, 0.4f);  // TweenTargets.h: alpha, colours, field of view
//   Sequence s = tween::NewSequence();
//   s.Append(fadeIn).AppendInterval(1.0f).Append(fadeOut);
//
// Ease.h: the curves and the default ease. TweenHandle.h: the Tween handle
// and its settings. TweenSequence.h: sequences. TweenShortcuts.h: the calls
// that start and kill tweens; TweenTargets.h: those for component properties. TweenManager.h: the per-world runner, its
// frame-exact timing and its capacity.
#pragma once

#include "engine/motion/Ease.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/TweenSequence.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/motion/TweenTargets.h"
