// The screen tests of this suite run on the screen framework's own headless main scene.
#include "foundation_ui/UiFixture.cpp"
