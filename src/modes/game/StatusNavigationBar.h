#pragma once
// The system status bar and navigation bar of the main scene. The desktop window has neither,
// so this keeps what was asked (shown, hidden, light or dark icons) for the screens and tests
// that read it; a phone build would hand the same calls to its platform.
#include <string>

#include "platform/scene/Component.h"

namespace sl {

class StatusNavigationBar : public ComponentOf<StatusNavigationBar> {
public:
    enum class Style { Dark, Light };

    void showStatusBar(bool show) { _statusShown = show; }
    void showNavigationBar(bool show) { _navigationShown = show; }
    void setDebug(bool on) { _debug = on; }
    void setStyle(Style style) { _style = style; }

    bool statusBarShown() const { return _statusShown; }
    bool navigationBarShown() const { return _navigationShown; }
    Style style() const { return _style; }
    // Design units; the desktop draws no bar.
    float statusBarHeight() const { return 0.f; }

    std::string typeName() const override { return "StatusNavigationBar"; }

private:
    bool _statusShown = false;
    bool _navigationShown = true;
    bool _debug = false;
    Style _style = Style::Dark;
};

} // namespace sl
