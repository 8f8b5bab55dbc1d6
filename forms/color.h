#pragma once
// Colours as Windows stores them: 0x00BBGGRR for a plain colour; a system colour (one the user's
// theme decides) has the top byte 0xFF and the theme colour's index in the low byte.

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }
constexpr bool IsSystemColor(TColor color) { return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }
constexpr int SystemColorIndex(TColor color) { return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu); }

// The indices are those of the Windows colour table, so the Win32 backend passes them on as is.
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
