#pragma once

// Every window asks for "MS Sans Serif" 8 pt; that font is mapped to an
// installed one of close metrics that has Cyrillic (Liberation Sans, else
// DejaVu Sans), which becomes the application font.
void InstallApplicationFont();
