#pragma once
// The few tweens the screen classes need, each owned by the node it moves (destroying the
// node stops it quietly).
#include <functional>

#include "platform/anim/Sequence.h"
#include "platform/anim/Tween.h"
#include "platform/core/Math.h"

namespace sl {

class Node;
class Graphic;
class CanvasGroup;

namespace uitween {

TweenHandle localY(Node* n, float to, float seconds);
TweenHandle localMove(Node* n, Vec3 to, float seconds);
TweenHandle worldMove(Node* n, Vec3 to, float seconds);
TweenHandle scale(Node* n, Vec3 to, float seconds);
TweenHandle rotateZ(Node* n, float toDegrees, float seconds);
TweenHandle fade(Graphic* g, float toAlpha, float seconds);
TweenHandle fade(CanvasGroup* g, float toAlpha, float seconds);
Sequence sequence(Owner owner);

} // namespace uitween
} // namespace sl
