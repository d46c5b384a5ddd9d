#pragma once

// Keys that work alike in every window of the program, whatever control
// has the focus:
// - Ctrl+PageDown and Ctrl+PageUp go to the next and the previous tab of
//   the nearest tabbed page around the focus, round the end;
// - Enter presses a focused button, as Space does (no button of a dialog
//   is its default button, so Enter in a field still confirms nothing);
// - Ctrl+Tab types a tab into a text box marked "typesTab" in its form,
//   where Tab itself moves the focus on.
// Installed once on the application; more calls do nothing.
void InstallKeyboardConventions();
