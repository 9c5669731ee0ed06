#pragma once
// Helpers on nodes, widgets and buttons. Colours and alphas given as 0-255 channels.
#include <string>

#include "platform/core/Math.h"

namespace sl {

class Node;
class Image;
class Text;
class Graphic;
class Button;

struct ViewExtensionMethods {
    static void Reset(Node* transform);
    static void SetScale2d(Node* transform, float s);
    static void setLocalScale(Node* transform, float s);
    static void SetLocalPosition(Node* transform, Vec3 position);
    static void SetLocalPosition(Node* transform, float x, float y, float z);
    static void SetLocalPositionX(Node* transform, float x);
    static void SetLocalPositionY(Node* transform, float y);
    static void SetLocalPositionZ(Node* transform, float z);
    static void SetPositionX(Node* transform, float x);
    static void SetPositionY(Node* transform, float y);
    static void SetPositionZ(Node* transform, float z);
    static void setLocalRotationZ(Node* transform, float z);
    static void setRotationZ(Node* transform, float z);
    static float getRotationZ(const Node* transform);

    // alpha / 255, colour kept.
    static void setAlpha(Graphic* graphic, float alpha);
    // (r, g, b) / 255 with alpha 1.
    static void setColor(Graphic* graphic, float r, float g, float b);
    // Nothing when the label has no outline or shadow; the outline keeps its alpha.
    static void setOutlineAlpha(Text* label, float alpha);
    static void setOutlineColor(Text* label, float r, float g, float b);
    static void setShadowAlpha(Text* label, float alpha);

    // The button's image shows the named sprite of the atlas; when the atlas has none the
    // image is left as it is and "spriteName is not found : <name>" is logged.
    static void ChangeButtonSprite(Button* button, const std::string& atlas, const std::string& spriteName);
    // Destroys every child at the end of the frame.
    static void removeAllChildren(Node* transform);
};

} // namespace sl
