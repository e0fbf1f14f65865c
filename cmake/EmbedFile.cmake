# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds a file's bytes as an array, so that the program carries the
# file inside: cmake -DINPUT=<file> -DOUTPUT=<source> -DSYMBOL=<name> -P EmbedFile.cmake
# defines varnel::<name>[] and varnel::<name>Size.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT} "// Made by the build from ${name}; not to be edited.\n"
                     "#include <cstddef>\nnamespace varnel {\n"
                     "extern const unsigned char ${SYMBOL}[] = {\n${bytes}};\n"
                     "extern const std::size_t ${SYMBOL}Size = sizeof(${SYMBOL});\n"
                     "}  // namespace varnel\n")
