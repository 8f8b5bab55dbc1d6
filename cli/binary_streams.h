#pragma once
// Standard input and output as bytes.

// On Windows the C library's standard streams turn "\n" into "\r\n" when writing and the
// reverse when reading, which would double a CSV table's CRs and hide its line endings; this
// switches both to binary. Elsewhere streams are bytes already and nothing changes.
void UseBinaryStandardStreams();
