#pragma once
// A key combination, as the platform's class library packs it: a virtual-key code ('A'-'Z',
// '0'-'9' are their characters) with modifier bits.

#include <cstdint>

using TShortCut = std::uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

constexpr TShortCut ShortCut(std::uint16_t key, TShortCut modifiers) { return static_cast<TShortCut>(key | modifiers); }
constexpr std::uint16_t ShortCutKey(TShortCut shortCut) { return shortCut & 0x00FF; }
