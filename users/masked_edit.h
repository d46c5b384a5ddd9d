#pragma once

class QLineEdit;

// Lets edit show each typed character as "*", whatever the style's own
// password character is.
void MaskWithAsterisks(QLineEdit& edit);
