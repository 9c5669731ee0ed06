#pragma once
// The interface click sound of buttons and toggles.
namespace sl {

void playButtonSound();

} // namespace sl
