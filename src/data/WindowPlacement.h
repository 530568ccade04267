#pragma once

// A window's normal (restored) rectangle in screen pixels and its show state:
// 1 normal, 2 minimised, 3 maximised. How it is stored is in Settings; how it
// is read off and put on a window is in platform/gui/WindowGeometry.h.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int showState = 1;
};
