#pragma once
// <windows.h> for this backend. The layer's font header declares the Windows character-set
// constants as names, which windows.h defines as macros, so it must be seen first.

#include "forms/font.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
