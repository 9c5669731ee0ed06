/*
 * Fills a ComponentRegistry with the component types a JSON layout may name, binding each JSON key
 * to a typed setter, member, node reference, event or method. Values pass through the strict
 * readers of layoutvalue, and a LayoutError thrown here rejects a bad value. Helper templates hold
 * the keys that several types share, and the register functions add each type's own keys on the
 * same builder. Events go the other way: a component's typed signal is packed into a MethodArg and
 * handed to the bound function. Registration has to come before a layout is parsed against the
 * registry, because an unknown type fails the load.
 */
#include "platform/layout/EngineComponents.h"

#include "platform/anim/AnimClipLibrary.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageView.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sl {

namespace {
using namespace layoutvalue;

// Shared by text alignment and layout group alignment. The index readEnum returns is cast straight
// to Text::Align or Alignment, so this order must match both enums: "MiddleCenter" becomes 4.
// Reordering either enum without this list would silently shift alignments.
const std::initializer_list<const char*> kAlignNames = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                         "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Accepts the four sides in the order left, right, top, bottom, or one number for all of them: 8
// gives {8, 8, 8, 8}.
Padding readPadding(const Json& v, const std::string& what) {
    // An array of another length fails this test and the number test below, so it ends in the
    // error instead of being padded or cut.
    if (v.is_array() && v.size() == 4)
        return {readFloat(v[0], what), readFloat(v[1], what), readFloat(v[2], what), readFloat(v[3], what)};
    if (v.is_number()) {
        const float p = readFloat(v, what);
        return {p, p, p, p};
    }
    throw LayoutError(what + " must be [left, right, top, bottom] or a number");
}

// Keys common to Image, RawImage and Text. The template keeps the builder typed to the concrete
// class, so the caller can go on chaining its own setters. A colour can carry its own alpha, so
// "alpha" is applied last and wins over "color" whatever their order in the JSON.
template <class G> void graphicProps(TypeBuilder<G>& b) {
    b.setter("color", [](G& g, const Json& v) { g.setColor(readColor(v, "color")); })
        .setter("alpha", [](G& g, const Json& v) { g.setAlpha(readFloat(v, "alpha")); })
        .appliedLast("alpha")
        .setter("raycastTarget", [](G& g, const Json& v) { g.setRaycastTarget(readBool(v, "raycastTarget")); })
        .setter("material", [](G& g, const Json& v) {
            // {"shader": "...", "floats": {"_Slider": 0}, "vectors": {"_Center": [0, 0, 0, 0]}}
            if (!v.is_object()) throw LayoutError("material must be an object");
            // The material has to be obtained first, since the floats and vectors below are
            // written into the object returned here.
            auto& m = g.ownMaterial(v.contains("shader") ? readString(v["shader"], "material shader") : "");
            if (v.contains("floats")) {
                if (!v["floats"].is_object()) throw LayoutError("material floats must be an object");
                // The uniform's name doubles as the label for the reader, so an error names the
                // exact entry, such as "_Slider", and not just the material.
                for (auto it = v["floats"].begin(); it != v["floats"].end(); ++it) m.setFloat(it.key(), readFloat(it.value(), it.key()));
            }
            if (v.contains("vectors")) {
                if (!v["vectors"].is_object()) throw LayoutError("material vectors must be an object");
                for (auto it = v["vectors"].begin(); it != v["vectors"].end(); ++it) {
                    const Json& a = it.value();
                    // The size is checked before indexing, because reading past the end of a const
                    // JSON array is undefined.
                    if (!a.is_array() || a.size() != 4) throw LayoutError(it.key() + " must be [x, y, z, w]");
                    m.setVector(it.key(), {readFloat(a[0], it.key()), readFloat(a[1], it.key()), readFloat(a[2], it.key()), readFloat(a[3], it.key())});
                }
            }
        });
}

// Graphic is added as a type of its own, and Image and RawImage then refer to it by the name
// "Graphic" as their base.
void registerImage(ComponentRegistry& reg) {
    reg.add<Graphic>();
    auto b = reg.add<Image>("Graphic");
    graphicProps(b);
    b.setter("sprite", [](Image& i, const Json& v) {
         // "atlas/sprite"
         const std::string s = readString(v, "sprite");
         // Splits at the first slash, so an atlas name can't contain one but a sprite name can:
         // "ui/icons/star" gives atlas "ui" and sprite "icons/star".
         const auto slash = s.find('/');
         if (slash == std::string::npos) throw LayoutError("sprite must be \"atlas/sprite\"");
         i.setSprite(s.substr(0, slash), s.substr(slash + 1));
     })
        .setter("imageType", [](Image& i, const Json& v) {
            // The position in the list is the enum value, here "Filled" as 3. The names must
            // follow the enumerators' order, as in the other readEnum calls that are cast.
            i.setType(static_cast<Image::Type>(readEnum(v, "imageType", {"Simple", "Sliced", "Tiled", "Filled"})));
        })
        .setter("fillMethod", [](Image& i, const Json& v) {
            i.setFillMethod(static_cast<Image::FillMethod>(
                readEnum(v, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})));
        })
        .setter("fillOrigin", [](Image& i, const Json& v) { i.setFillOrigin(readInt(v, "fillOrigin")); })
        .setter("fillAmount", [](Image& i, const Json& v) { i.setFillAmount(readFloat(v, "fillAmount")); })
        .setter("fillClockwise", [](Image& i, const Json& v) { i.setFillClockwise(readBool(v, "fillClockwise")); })
        .setter("fillCenter", [](Image& i, const Json& v) { i.setFillCenter(readBool(v, "fillCenter")); })
        .setter("preserveAspect", [](Image& i, const Json& v) { i.setPreserveAspect(readBool(v, "preserveAspect")); })
        .setter("effect", [](Image& i, const Json& v) {
            i.setEffect(static_cast<Image::Effect>(readEnum(v, "effect", {"None", "Grey", "SingleColor", "Hue"})));
        })
        .setter("hue", [](Image& i, const Json& v) { i.setHue(readFloat(v, "hue")); });

    auto r = reg.add<RawImage>("Graphic");
    graphicProps(r);
    r.setter("texture", [](RawImage& i, const Json& v) { i.setTexture(readString(v, "texture")); })
        .setter("uvRect", [](RawImage& i, const Json& v) {
            // Exactly four numbers are required, so a short array is rejected before its elements
            // are read.
            if (!v.is_array() || v.size() != 4) throw LayoutError("uvRect must be [x, y, w, h]");
            i.setUvRect({readFloat(v[0], "uvRect"), readFloat(v[1], "uvRect"), readFloat(v[2], "uvRect"), readFloat(v[3], "uvRect")});
        });
}

void registerText(ComponentRegistry& reg) {
    auto b = reg.add<Text>("Graphic");
    graphicProps(b);
    b.setter("text", [](Text& t, const Json& v) { t.setText(readString(v, "text")); })
        .setter("font", [](Text& t, const Json& v) { t.setFont(readString(v, "font")); })
        .setter("fontSize", [](Text& t, const Json& v) { t.setFontSize(readInt(v, "fontSize")); })
        .setter("bold", [](Text& t, const Json& v) { t.setBold(readBool(v, "bold")); })
        .setter("lineSpacing", [](Text& t, const Json& v) { t.setLineSpacing(readFloat(v, "lineSpacing")); })
        .setter("alignment", [](Text& t, const Json& v) { t.setAlignment(static_cast<Text::Align>(readEnum(v, "alignment", kAlignNames))); })
        .setter("wrap", [](Text& t, const Json& v) { t.setWrapping(readBool(v, "wrap")); })
        .setter("minusSigns", [](Text& t, const Json& v) { t.setMinusSigns(readBool(v, "minusSigns")); })
        .setter("bestFit", [](Text& t, const Json& v) {
            // true, or [min, max]
            if (v.is_boolean()) t.setBestFit(v.get<bool>());
            else if (v.is_array() && v.size() == 2) {
                // A range also switches best fit on: [12, 30] enables it with 12 as minimum and 30
                // as maximum, so no separate true is needed.
                t.setBestFit(true);
                t.setBestFitRange(readInt(v[0], "bestFit"), readInt(v[1], "bestFit"));
            } else throw LayoutError("bestFit must be true/false or [min, max]");
        })
        .setter("outline", [](Text& t, const Json& v) {
            // Takes a bare colour or an object with "color" and an optional "distance". "#000000"
            // alone gives a black outline with distance (1, -1). An object without "color" is
            // passed whole to readColor, which expects a colour string or an array.
            t.setOutline(true, readColor(v.is_object() && v.contains("color") ? v["color"] : v, "outline"),
                         v.is_object() && v.contains("distance") ? readVec2(v["distance"], "outline distance") : Vec2{1, -1});
        })
        .setter("shadow", [](Text& t, const Json& v) {
            // Same two forms and the same default distance as the outline.
            t.setShadow(true, readColor(v.is_object() && v.contains("color") ? v["color"] : v, "shadow"),
                        v.is_object() && v.contains("distance") ? readVec2(v["distance"], "shadow distance") : Vec2{1, -1});
        });
}

void registerControls(ComponentRegistry& reg) {
    reg.add<Button>()
        .setter("interactable", [](Button& b, const Json& v) { b.setInteractable(readBool(v, "interactable")); })
        .setter("transition", [](Button& b, const Json& v) {
            b.setTransition(static_cast<Button::Transition>(readEnum(v, "transition", {"None", "Scale", "ColorTint"})));
        })
        .setter("pressedScale", [](Button& b, const Json& v) { b.setPressedScale(readFloat(v, "pressedScale")); })
        .fieldWith("targetGraphic", [](Button& b, Node* n) {
            // The reference names a node, but the button needs the Image on it. A node without one
            // fails here, while the layout is being built, and the message gives the node's name.
            auto* img = n->getComponent<Image>();
            if (!img) throw LayoutError("targetGraphic: node " + n->name() + " has no Image");
            b.setTargetGraphic(img);
        })
        .event("onClick", [](Button& b, std::function<void(const MethodArg&)> fn) {
            // A click carries no value, so the bound function receives a default MethodArg.
            b.onClick().add([fn] { fn({}); });
        })
        .method("click", &Button::click);

    // The initial "isOn" is set without notification, so building a layout doesn't fire the
    // onValueChanged handlers as if the user had switched the toggle.
    reg.add<Toggle>()
        .setter("isOn", [](Toggle& t, const Json& v) { t.setIsOnWithoutNotify(readBool(v, "isOn")); })
        .setter("interactable", [](Toggle& t, const Json& v) { t.setInteractable(readBool(v, "interactable")); })
        .fieldWith("graphic", [](Toggle& t, Node* n) { t.setGraphic(n); })
        .fieldWith("group", [](Toggle& t, Node* n) {
            // The referenced node must carry the ToggleGroup itself; its parents and children
            // aren't searched here.
            auto* g = n->getComponent<ToggleGroup>();
            if (!g) throw LayoutError("group: node " + n->name() + " has no ToggleGroup");
            t.setGroup(g);
        })
        .event("onValueChanged", [](Toggle& t, std::function<void(const MethodArg&)> fn) {
            t.onValueChanged().add([fn](bool on) {
                // The new state travels in the flag slot, and the other slots keep their defaults.
                // A bound method must therefore read the slot that its event fills.
                MethodArg a;
                a.flag = on;
                fn(a);
            });
        });
    reg.add<ToggleGroup>().setter("allowSwitchOff", [](ToggleGroup& g, const Json& v) {
        g.setAllowSwitchOff(readBool(v, "allowSwitchOff"));
    });

    reg.add<CanvasGroup>()
        .setter("alpha", [](CanvasGroup& g, const Json& v) { g.setAlpha(readFloat(v, "alpha")); })
        .setter("interactable", [](CanvasGroup& g, const Json& v) { g.setInteractable(readBool(v, "interactable")); })
        .setter("blocksRaycasts", [](CanvasGroup& g, const Json& v) { g.setBlocksRaycasts(readBool(v, "blocksRaycasts")); })
        .setter("ignoreParentGroups", [](CanvasGroup& g, const Json& v) { g.setIgnoreParentGroups(readBool(v, "ignoreParentGroups")); });

    // These members are bound directly, with no setter call, so assigning them from a layout
    // triggers no extra work in the component.
    reg.add<RectMask>().property("padding", &RectMask::padding);
    reg.add<CachedLayer>().property("margin", &CachedLayer::margin);
    reg.add<Canvas>();
}

// Scroll keys shared through a template. The member pointers belong to ScrollView, so S must be
// ScrollView or a class derived from it.
template <class S> void scrollProps(TypeBuilder<S>& b) {
    b.property("horizontal", &ScrollView::horizontal)
        .property("vertical", &ScrollView::vertical)
        .setter("movementType", [](S& s, const Json& v) {
            s.movementType = static_cast<ScrollView::Movement>(readEnum(v, "movementType", {"Unrestricted", "Elastic", "Clamped"}));
        })
        .property("elasticity", &ScrollView::elasticity)
        .property("inertia", &ScrollView::inertia)
        .property("decelerationRate", &ScrollView::decelerationRate)
        .property("clipping", &ScrollView::clipping)
        .fieldWith("content", [](S& s, Node* n) { s.setContent(n); })
        .fieldWith("viewport", [](S& s, Node* n) { s.setViewport(n); })
        .event("onValueChanged", [](S& s, std::function<void(const MethodArg&)> fn) {
            // The axis is read once, when the handler is bound. Changing vertical on the component
            // afterwards doesn't alter what this handler receives.
            const bool vertical = s.vertical;
            s.onValueChanged().add([fn, vertical](Vec2 p) {
                MethodArg a;
                // A MethodArg takes one float here, so only one axis is passed on. With p = (0.2,
                // 0.7) a vertical view sends 0.7 and a purely horizontal one 0.2; when both
                // directions are enabled, y is sent.
                a.floatValue = vertical ? p.y : p.x;
                fn(a);
            });
        });
}

void registerScroll(ComponentRegistry& reg) {
    auto s = reg.add<ScrollView>();
    scrollProps(s);
    // PageView names ScrollView as its base and adds its paging keys. "content" and "viewport" are
    // bound again through a PageView reference, so the calls are looked up on PageView and not on
    // ScrollView.
    auto p = reg.add<PageView>("ScrollView");
    p.property("snapDuration", &PageView::snapDuration)
        .property("flickVelocity", &PageView::flickVelocity)
        .fieldWith("content", [](PageView& v, Node* n) { v.setContent(n); })
        .fieldWith("viewport", [](PageView& v, Node* n) { v.setViewport(n); })
        .event("onPageChanged", [](PageView& v, std::function<void(const MethodArg&)> fn) {
            // The page number goes into intValue, unlike the scroll position above, which uses
            // floatValue.
            v.onPageChanged().add([fn](int page) {
                MethodArg a;
                a.intValue = page;
                fn(a);
            });
        });
    reg.add<PageViewPage>()
        .event("onAboutToShow", [](PageViewPage& pg, std::function<void(const MethodArg&)> fn) {
            // Carries no value, while onShownChanged below reports the new state in flag, so one
            // handler there can serve both showing and hiding.
            pg.onAboutToShow().add([fn] { fn({}); });
        })
        .event("onShownChanged", [](PageViewPage& pg, std::function<void(const MethodArg&)> fn) {
            pg.onShownChanged().add([fn](bool shown) {
                MethodArg a;
                a.flag = shown;
                fn(a);
            });
        });
}

// Writes padding and childAlignment straight into the group's public members. Used by the line
// groups and the grid alike.
template <class G> void groupProps(TypeBuilder<G>& b) {
    b.setter("padding", [](G& g, const Json& v) { g.padding = readPadding(v, "padding"); })
        .setter("childAlignment", [](G& g, const Json& v) {
            g.childAlignment = static_cast<Alignment>(readEnum(v, "childAlignment", kAlignNames));
        });
}

// Horizontal and vertical groups differ only in type here: the members come from their common
// base, so one function binds both and a new shared key belongs in this place.
template <class G> void lineGroupProps(TypeBuilder<G>& b) {
    groupProps(b);
    b.property("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .property("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void registerLayout(ComponentRegistry& reg) {
    auto h = reg.add<HorizontalLayoutGroup>();
    lineGroupProps(h);
    auto v = reg.add<VerticalLayoutGroup>();
    lineGroupProps(v);
    // The grid takes only the group keys, because its spacing is a member of its own, not the one
    // lineGroupProps binds.
    auto g = reg.add<GridLayoutGroup>();
    groupProps(g);
    g.property("cellSize", &GridLayoutGroup::cellSize)
        .property("spacing", &GridLayoutGroup::spacing)
        .setter("startCorner", [](GridLayoutGroup& gr, const Json& j) {
            gr.startCorner = static_cast<GridLayoutGroup::Corner>(readEnum(j, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}));
        })
        .setter("startAxis", [](GridLayoutGroup& gr, const Json& j) {
            gr.startAxis = static_cast<GridLayoutGroup::StartAxis>(readEnum(j, "startAxis", {"Horizontal", "Vertical"}));
        })
        .setter("constraint", [](GridLayoutGroup& gr, const Json& j) {
            // constraintCount is a separate key and isn't checked against the constraint chosen
            // here.
            gr.constraint = static_cast<GridLayoutGroup::Constraint>(
                readEnum(j, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}));
        })
        .property("constraintCount", &GridLayoutGroup::constraintCount);
    reg.add<ContentSizeFitter>()
        .setter("horizontalFit", [](ContentSizeFitter& f, const Json& j) {
            f.horizontalFit = static_cast<ContentSizeFitter::Fit>(readEnum(j, "horizontalFit", {"Unconstrained", "MinSize", "PreferredSize"}));
        })
        .setter("verticalFit", [](ContentSizeFitter& f, const Json& j) {
            f.verticalFit = static_cast<ContentSizeFitter::Fit>(readEnum(j, "verticalFit", {"Unconstrained", "MinSize", "PreferredSize"}));
        });
    reg.add<LayoutElement>()
        .property("ignoreLayout", &LayoutElement::ignoreLayout)
        .property("preferredWidth", &LayoutElement::preferredWidth)
        .property("preferredHeight", &LayoutElement::preferredHeight);
}

// {"type": "Animator", "controller": "popup_standard"}: a clip set of AnimClipLibrary. Clip
// events reach the registered methods of the node's components by name, except those that
// AnimationEvents already called.
void registerAnimator(ComponentRegistry& reg) {
    reg.add<Animator>()
        .setter("controller", [](Animator& a, const Json& v) {
            const std::string name = readString(v, "controller");
            std::string why;
            // A null result means the clip set couldn't be had; the reason left in why becomes
            // part of the layout error.
            auto c = AnimClipLibrary::get(name, &why);
            if (!c) throw LayoutError("controller: " + why);
            a.setController(std::move(c));
        })
        .onBuilt([](Animator& a, const ComponentRegistry& r) {
            // The receiver keeps a plain pointer to the registry and looks methods up at each
            // event. The registry must therefore outlive the animators built from it.
            const ComponentRegistry* registry = &r;
            a.setEventReceiver([registry](Node& n, const std::string& name) {
                int taken = 0;
                // This is a copy of the list, so components added by a method during the loop
                // aren't called for this event, and removed ones stay valid to test.
                const auto comps = n.components(); // a method may add or remove components
                for (const auto& c : comps) {
                    // Skips components that an earlier method killed. Animators are skipped too,
                    // since SetTrigger and ResetTrigger are registered methods and a clip event of
                    // that name would otherwise reach them.
                    if (!c->isAlive() || dynamic_cast<Animator*>(c.get())) continue;
                    // Without this test a component already served by AnimationEvents would get
                    // the same event twice.
                    if (AnimationEvents::answers(*c, name)) continue;
                    // Counts just the components that had the method. On a node with an Animator,
                    // one component that takes the event and one that doesn't, the result is 1.
                    if (registry->invoke(*c, name)) ++taken;
                    // A method may destroy the node itself; the remaining components are then left
                    // alone and the count so far is returned.
                    if (!n.isAlive()) break;
                }
                return taken;
            });
        })
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger);
}

} // namespace

// Adds to the registry it is given, so a separate registry, for instance in a test, needs its own
// call.
void registerEngineComponents(ComponentRegistry& reg) {
    registerImage(reg);
    registerText(reg);
    registerControls(reg);
    registerScroll(reg);
    registerLayout(reg);
    registerAnimator(reg);
}

} // namespace sl
