/*
 * Looks up and formats item data and builds two looping tween sequences. Both sequence builders
 * first kill the tweens of their target, so that an earlier run cannot pull against the new one,
 * and give back an empty sequence for a null target.
 */
#include "foundation/look/GameUtil.h"

#include "foundation/content/AtlasLoader.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace sl {

std::optional<SpriteRef> GameUtil::getItemSprite(ItemType itemType) {
    if (itemType != ItemType::Hint) return std::nullopt;
    if (!AtlasLoader::Instance().GetAtlas(AtlasLoader::AtlasName::Common)) return std::nullopt;
    return SpriteRef{AtlasLoader::AtlasName::Common, "reward_icon_hint"};
}

std::string GameUtil::getItemCountValue(ItemType, int itemCount) { return format("x{0}", itemCount); }

std::vector<Item> GameUtil::copyItems(const std::vector<Item>& src) {
    std::vector<Item> out;
    out.reserve(src.size());
    for (const Item& i : src) out.emplace_back(i.itemType, i.itemCount);
    return out;
}

Sequence GameUtil::jumpAnim(Node* node) {
    if (!node) return {};
    Tweens::kill(node);
    // The moves are relative and cancel in pairs (90, 35 and 15 up, then down), so a full pass
    // ends at the height it began and the second loop starts from there. One pass lasts 0.95 s:
    // 0.75 s of moves and the 0.2 s pause.
    auto up = [node](float dy, float t) { return Tweens::moveLocalY(node, dy, t).setRelative(); };
    Sequence s = Tweens::sequence(node);
    s.append(up(90, 0.3f)).join(Tweens::scale(node, Vec3(1.1f, 1.1f, 1), 0.15f));
    s.append(up(-90, 0.16f)).join(Tweens::scale(node, Vec3(1, 1, 1), 0.08f));
    s.append(up(35, 0.06f)).join(Tweens::scale(node, Vec3(1.05f, 1.05f, 1), 0.06f));
    s.append(up(-35, 0.1f)).join(Tweens::scale(node, Vec3(1, 1, 1), 0.1f));
    s.append(up(15, 0.03f));
    s.append(up(-15, 0.1f));
    s.appendInterval(0.2f);
    s.setLoops(2);
    return s;
}

Sequence GameUtil::breathAnim(Text* label) {
    if (!label) return {};
    Tweens::kill(label);
    // 102 / 255 is 0.4, the value the second fade ends on, so each new pass starts without a
    // visible step.
    label->setAlpha(102.f / 255.f);
    Ref<Text> ref(label);
    auto fade = [label, ref](float to) {
        return Tweens::to<float>(
            Owner(label), [ref] { return ref ? ref->alpha() : 0.f; },
            [ref](float a) {
                if (ref) ref->setAlpha(a);
            },
            to, 1.f);
    };
    Sequence s = Tweens::sequence(label);
    s.appendCallback([ref] {
        if (ref) ref->setAlpha(102.f / 255.f);
    });
    s.append(fade(1.f)).append(fade(0.4f));
    s.setLoops(-1);
    return s;
}

} // namespace sl
