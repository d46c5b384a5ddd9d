// A window that reaches into the program above it.
#pragma once

#include "app/main_window.h"
