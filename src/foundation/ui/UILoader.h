#pragma once
// What a screen remembers of the layout it was made from: the pack whose reference it holds
// (AssetName, the key ResManager counts under) and its controller class.
#include <string>
#include <typeindex>

#include "foundation/content/ResManager.h"

namespace sl {

class UILoader : public ResLoader {
public:
    UILoader() : UIType(typeid(void)) {}
    std::type_index UIType;

    static UILoader Create(std::type_index uiType, const ResLoader& resLoader) {
        UILoader l;
        static_cast<ResLoader&>(l) = resLoader;
        l.UIType = uiType;
        return l;
    }
};

} // namespace sl
