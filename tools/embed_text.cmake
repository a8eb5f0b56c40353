# Writes a C++ source that returns a file's bytes exactly, line ends included, as
# `std::string_view zorvel::FUNCTION()`. A raw string literal would lose the carriage returns
# (the compiler reads CR LF in a source as one line end), so the bytes are written as numbers.
#
#   cmake -DINPUT=text.txt -DOUTPUT=text.cpp -DFUNCTION=name -P embed_text.cmake
foreach(var INPUT OUTPUT FUNCTION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "embed_text.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
    message(FATAL_ERROR "embed_text.cmake: ${INPUT} is empty")
endif()
# Sixteen bytes a line, then each byte as a number.
string(REPEAT "[0-9a-f]" 32 line)
string(REGEX REPLACE "(${line})" "\\1\n    " hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(source "${INPUT}" NAME)

file(WRITE "${OUTPUT}.new"
"// Made from ${source} at build time by tools/embed_text.cmake; edit the text, not this file.

#include <string_view>

namespace zorvel {

namespace {

constexpr unsigned char kBytes[] = {
    ${bytes}
};

}  // namespace

std::string_view ${FUNCTION}() {
    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};
}

}  // namespace zorvel
")
# Only a changed text recompiles the core.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
