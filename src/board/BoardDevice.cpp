/*
 * Answers the board's questions about the device from a provider when one is set, otherwise from
 * DeviceHelper, which is asked afresh on each call.
 */
#include "board/BoardDevice.h"

#include "foundation/core/DeviceHelper.h"
#include "platform/core/AppContext.h"

namespace sl {

namespace {
struct FactsProvider {
    std::function<board::DeviceFacts()> fn;
};
// Kept in the current AppContext, so a provider belongs to the context in which it was set.
std::function<board::DeviceFacts()>& provider() { return AppContext::current().get<FactsProvider>().fn; }
} // namespace

board::DeviceFacts BoardDevice::facts() {
    if (provider()) return provider()();
    DeviceHelper& d = *DeviceHelper::Instance();
    board::DeviceFacts f;
    f.screen = d.getUIScreenSize();
    f.pad = d.IsPad();
    f.longScreen = d.isLongScreen();
    f.safeTop = d.getSafeAreaOffset(1);
    f.safeBottom = d.getSafeAreaOffset(-1);
    return f;
}

void BoardDevice::setProvider(std::function<board::DeviceFacts()> p) { provider() = std::move(p); }
void BoardDevice::resetProvider() { provider() = nullptr; }

} // namespace sl
