#pragma once

#include <QString>

// The whole-number conversion of settings values and typed times: optional leading blanks,
// then a signed decimal or a hexadecimal number ("$", "x", "0x"); anything else gives def.
int strToIntDef(const QString& text, int def);
