#pragma once

class QPaintDevice;

// The program's icon, drawn by code at any size: a register of four cells
// whose last one feeds an XOR with a lamp, on a rounded card. The same
// drawing makes the window icon at run time and the desktop's PNGs at build
// time.
void DrawStreamlabIcon(QPaintDevice& device);
