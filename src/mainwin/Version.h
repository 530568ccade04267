#pragma once

// The program's version, shown by the splash and the about window.
inline constexpr const char *kProgramVersion = "3.0";
