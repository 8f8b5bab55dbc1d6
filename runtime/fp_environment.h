#pragma once
// The floating-point environment every computation runs in: round to nearest with ties to
// even and, on x87, a 64-bit significand. Faults are detected by testing results, so no
// hardware trap is ever enabled (a toolkit's own code must not die of one).

void SetFloatingPointEnvironment();

// True when the environment is as SetFloatingPointEnvironment leaves it.
bool FloatingPointEnvironmentIsSet();
