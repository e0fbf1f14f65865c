// SPDX-License-Identifier: GPL-3.0-or-later
// Varnel: renames many files at once. Files come in from the command line and by drag and drop.

#include "app/Application.h"

int main(int argc, char** argv) { return varnel::RunVarnel(argc, argv); }
