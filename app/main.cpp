// Varnel: renames many files at once. Files come in only by drag and drop onto the window.

#include "Application.h"

int main(int argc, char** argv) { return varnel::RunVarnel(argc, argv); }
