#pragma once
// Two rules for every window of the program, so that the mouse and the keyboard change no value
// the user did not aim at:
// - A control that holds a value and steps it at a wheel notch (a drop-down list, a spin box, a
//   slider or value scroll bar, a tab row) takes the wheel only while it holds the keyboard focus
//   (after a click or Tab); the wheel does not give it the focus. Otherwise the wheel goes to what
//   lies around it, and a scrolling page there scrolls. A user scrolling a form past its lists
//   changes none of them.
// - An Alt+key that no mnemonic claims types nothing: the character would otherwise land in the
//   box with the focus (or choose a list entry). Menus keep their own Alt+letter, and AltGr
//   (Ctrl+Alt where a keyboard sends it so) types as before.
namespace tesk {

// Installs both rules for the whole application, once; later calls do nothing.
void InstallInputRules();

}  // namespace tesk
