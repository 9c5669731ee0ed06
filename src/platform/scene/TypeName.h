#pragma once
// Readable class names ("CoroutineProvider", not "N2sl17CoroutineProviderE"), without namespaces.
#include <string>
#include <typeinfo>

namespace sl {

std::string readableTypeName(const std::type_info& type);
template <class T> std::string typeNameOf() { return readableTypeName(typeid(T)); }

} // namespace sl
