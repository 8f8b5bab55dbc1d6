#pragma once
// Horizontal placement of text inside a control.

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
