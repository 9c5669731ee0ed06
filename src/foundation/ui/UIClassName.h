#pragma once
// The class name a screen is known by in the path table, the component registry and its
// instance names: the C++ class name without namespaces.
#include <string>

#include "platform/scene/TypeName.h"

namespace sl {

template <class T> std::string uiClassName() { return typeNameOf<T>(); }

} // namespace sl
